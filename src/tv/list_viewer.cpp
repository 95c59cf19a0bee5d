/*
 * Shows a range of items in columns filled from top to bottom, with the texts supplied by a
 * derived class through getText(). Keys, clicks and item scroll bars lead to focusItemNum(), which
 * clamps the index, and on to focusItem(), which scrolls topItem_, updates the bars and redraws.
 * In the other direction, barChanged() turns a bar's value back into a focused item or an indent.
 * setRange() has to be called when the items change, since it corrects the stored indices and
 * measures the texts.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {
// 1 normal, 2 focused item, 3 selected item, 4 divider (mapped by owners).
constexpr char kListPalette[] = {26, 27, 28, 29};
constexpr char32_t kDivider = U'\u2502';
}  // namespace

// At least one column is enforced because widths are divided by numCols_.
ListViewer::ListViewer(const Rect& bounds, int numCols, ScrollBar* h, ScrollBar* v)
    : View(bounds), hScrollBar_(h), vScrollBar_(v), numCols_(std::max(1, numCols)) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast | evMouseWheel;
    updateBars();
}

Palette ListViewer::getPalette() const { return Palette(kListPalette, sizeof kListPalette); }

void ListViewer::setRange(int range) {
    range_ = std::max(0, range);
    // A shorter list pulls the focus back to its last item: going from 10 items to 4 with the
    // focus on 7 gives 3.
    if (focused_ >= range_) focused_ = std::max(0, range_ - 1);
    if (topItem_ >= range_) topItem_ = 0;
    widest_ = 0;
    // Only a one-column list scrolls sideways, so only then is the text of every item fetched and
    // measured.
    if (hScrollBar_ && numCols_ == 1)
        for (int i = 0; i < range_; ++i) widest_ = std::max(widest_, textWidth(getText(i, 255)));
    updateBars();
    drawView();
}

// Does not check the range itself; focusItemNum() is the clamped way in.
void ListViewer::focusItem(int item) {
    focused_ = item;
    const int rows = std::max(1, size_.y);
    // One column scrolls by single items: with 5 rows and the top at 0, item 7 moves the top to 3
    // and lands in the last row.
    if (numCols_ == 1) {
        if (item < topItem_) topItem_ = item;
        else if (item >= topItem_ + rows) topItem_ = item - rows + 1;
    } else {
        // Several columns scroll by whole columns, so the top stays a multiple of `rows`: with 5
        // rows, 2 columns and the top at 0, item 12 moves the top to 5.
        if (item < topItem_) topItem_ = item - item % rows;
        else if (item >= topItem_ + rows * numCols_) topItem_ = item - item % rows - rows * (numCols_ - 1);
    }
    topItem_ = std::max(0, topItem_);
    updateBars();
    drawView();
}

void ListViewer::focusItemNum(int item) {
    if (range_ <= 0) return;
    focusItem(std::clamp(item, 0, range_ - 1));
}

bool ListViewer::selectItem(int) {
    // False without an owner or when no view takes the broadcast; the Enter key depends on this
    // result.
    return owner() && View::message(owner(), evBroadcast, cmListItemSelected, this) != nullptr;
}

int ListViewer::itemAt(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= size_.x || p.y >= size_.y) return -1;
    const int colWidth = std::max(1, size_.x / numCols_);
    // Cells left over by the division belong to the last column: at width 21 with 2 columns, x =
    // 20 gives 2 and is cut to 1.
    const int col = std::min(numCols_ - 1, p.x / colWidth);
    const int item = topItem_ + col * size_.y + p.y;
    return item < range_ ? item : -1;
}

void ListViewer::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    if (flags & (sfSelected | sfActive | sfFocused)) drawView();
}

void ListViewer::changeBounds(const Rect& bounds) {
    View::changeBounds(bounds);
    // Page steps and the sideways limit depend on the size, so the bars are recomputed after the
    // base class has handled the new bounds.
    updateBars();
}

void ListViewer::draw() {
    const bool focusedView = getState(sfSelected) && getState(sfActive);
    const std::uint8_t normal = getColor(1), focusC = getColor(2), selC = getColor(3), divC = getColor(4);
    const int colWidth = std::max(1, size_.x / numCols_);
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer b(size_.x);
        b.moveChar(0, U' ', normal, size_.x);
        for (int c = 0; c < numCols_; ++c) {
            const int x = c * colWidth;
            // Every column but the last gives one cell to the divider, and the last takes the
            // remainder: width 21 with 2 columns gives 9 and 11.
            const int w = c == numCols_ - 1 ? size_.x - x : colWidth - 1;
            const int item = topItem_ + c * size_.y + y;
            std::uint8_t color = normal;
            if (item < range_) {
                // In a view without the focus the item falls through to isSelected(), which by
                // default still marks it, in the other colour.
                if (focusedView && item == focused_) color = focusC;
                else if (isSelected(item)) color = selC;
                b.moveChar(x, U' ', color, w);
                // Asks for the indented columns as well, since they are skipped again below.
                const std::string text = getText(item, w - 1 + indent_);
                DrawBuffer t(w);
                t.moveChar(0, U' ', color, w);
                // The horizontal indent scrolls long names; one blank leads each cell.
                size_t skip = 0;
                for (int cols = 0; cols < indent_ && skip < text.size();) {
                    cols += cellWidth(decodeChar(text, skip));
                }
                t.moveStr(1, std::string_view(text).substr(skip), color, w - 1);
                b.moveBuf(x, t.data(), w);
                if (focusedView && item == focused_) setCursor(x + 1, y);
            } else if (item == 0 && range_ == 0 && y == 0) {
                b.moveStr(x + 1, "<empty>", normal, w - 1);
            }
            if (c < numCols_ - 1) b.moveChar(x + colWidth - 1, kDivider, divC, 1);
        }
        writeLine(0, y, size_.x, 1, b);
    }
}

void ListViewer::handleEvent(Event& event) {
    View::handleEvent(event);
    const int rows = std::max(1, size_.y);
    if (event.what == evMouseDown) {
        if (event.mouse.doubleClick) {
            const int item = itemAt(makeLocal(event.mouse.where));
            if (item >= 0) { focusItemNum(item); selectItem(item); }
            clearEvent(event);
            return;
        }
        Event m = event;
        do {
            const Point p = makeLocal(m.mouse.where);
            int item = itemAt(p);
            // Dragging above or below the list scrolls it.
            if (p.y < 0) item = focused_ - 1;
            else if (p.y >= size_.y) item = focused_ + 1;
            // Indices past the end are clamped by focusItemNum(); a negative one, from beside the
            // list or above its first item, leaves the focus alone.
            if (item >= 0) focusItemNum(item);
        } while (mouseEvent(m, evMouseMove | evMouseAuto));
        clearEvent(event);
        return;
    }
    if (event.what == evMouseWheel) {
        if (!containsMouse(event)) return;
        // Stops scrolling with the last page full: 20 items in 5 rows and one column give a
        // highest top of 15.
        const int maxTop = std::max(0, range_ - rows * numCols_);
        // The wheel moves only the view, three items per step; the focused item stays and may
        // scroll out of sight.
        topItem_ = std::clamp(topItem_ + 3 * event.mouse.wheel, 0, maxTop);
        drawView();
        clearEvent(event);
        return;
    }
    if (event.what == evBroadcast) {
        if ((event.message.command == cmScrollBarChanged || event.message.command == cmScrollBarClicked) &&
            barChanged(event.message.infoPtr)) {
            // A click on one of the list's bars also selects the list, so the keys go to it
            // afterwards.
            if (event.message.command == cmScrollBarClicked) select();
        }
        return;
    }
    if (event.what != evKeyDown) return;
    const KeyCode k = event.key.code;
    const int page = numCols_ == 1 ? rows : rows * numCols_;
    // The targets below may fall outside the range, as Up on item 0 gives -1; focusItemNum()
    // clamps them.
    int to = -1;
    if (k == term::kbUp) to = focused_ - 1;
    else if (k == term::kbDown) to = focused_ + 1;
    else if (k == term::kbLeft && numCols_ > 1) to = focused_ - rows;
    else if (k == term::kbRight && numCols_ > 1) to = focused_ + rows;
    else if (k == term::kbPgUp) to = focused_ - page;
    else if (k == term::kbPgDn) to = focused_ + page;
    else if (k == term::kbHome || k == term::kbCtrlPgUp) to = 0;
    else if (k == term::kbEnd || k == term::kbCtrlPgDn) to = range_ - 1;
    else if (k == term::kbSpace) {
        if (range_ > 0) selectItem(focused_);
        clearEvent(event);
        return;
    } else if (k == term::kbEnter) {
        // Enter is cleared only when a view took the selection, otherwise it goes on to the
        // dialog; Space is consumed either way.
        if (range_ > 0 && selectItem(focused_)) clearEvent(event);
        return;
    } else {
        return;
    }
    if (range_ > 0) focusItemNum(to);
    clearEvent(event);
}

void ListViewer::updateBars() {
    const int rows = std::max(1, size_.y);
    const int last = std::max(0, range_ - 1);
    // With several columns a horizontal bar moves through the items, as a
    // vertical one does; with one column it scrolls long texts sideways.
    if (vScrollBar_) {
        // The page step is one less than the rows, so a row of the old page stays visible as
        // context.
        if (numCols_ == 1) vScrollBar_->setParams(focused_, 0, last, std::max(1, rows - 1), 1);
        else vScrollBar_->setParams(focused_, 0, last, rows * numCols_, rows);
    }
    if (hScrollBar_) {
        if (numCols_ > 1) {
            hScrollBar_->setParams(focused_, 0, last, rows * numCols_, rows);
        } else {
            // The indent may grow until the widest text ends at the right edge: 50 columns of text
            // in a view 22 wide allow 30.
            hScrollBar_->setParams(indent_, 0, std::max(0, widest_ - (size_.x - 2)), std::max(1, size_.x - 2), 1);
        }
    }
}

bool ListViewer::barChanged(void* bar) {
    // A null `bar` would otherwise equal the pointer of an absent scroll bar and be read through.
    if (!bar) return false;
    if (bar == vScrollBar_ || (bar == hScrollBar_ && numCols_ > 1)) {
        const int v = static_cast<ScrollBar*>(bar)->value;
        // focusItemNum() writes the focus back to the bar; if that is reported here again, the
        // values already agree and the exchange ends.
        if (v != focused_) focusItemNum(v);
        return true;
    }
    if (bar == hScrollBar_) {
        indent_ = hScrollBar_->value;
        drawView();
        return true;
    }
    return false;
}

}  // namespace tv
