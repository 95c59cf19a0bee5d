/*
 * Shows a pane's rows in two colours and turns keys into movement of the selected row. The view
 * fetches its rows from the PaneSource in update() and draws from its own copy, so a change in the
 * source shows only after the next update(). Keys reach paneKey before the movement keys in the
 * console, after them elsewhere. The source must outlive the window unless detach() is called
 * first.
 */
#include "debugger/debug_window.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/draw_buffer.h"

namespace debugger {

namespace {
constexpr std::uint8_t kNormal = 6, kMarked = 7;
}  // namespace

DebugRowsView::DebugRowsView(const tv::Rect& bounds, DebugPane pane, PaneSource& source)
    : View(bounds), pane_(pane), source_(&source) {
    // F1 and the status line's hint: the topic of the window's Run menu entry.
    helpCtx = tv::HelpCtx{static_cast<std::uint16_t>(kFirstPaneHelp + static_cast<int>(pane))};
    options |= tv::ofSelectable | tv::ofFirstClick;
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    // Calls paneRows at once, so the source must be ready to answer before the window is built.
    update();
}

void DebugRowsView::update() {
    if (!source_) return;
    rows_ = source_->paneRows(pane_);
    // The output and the code follow their end and their current row.
    if (pane_ == DebugPane::Output || pane_ == DebugPane::Console) selected_ = static_cast<int>(rows_.size()) - 1;
    // With several current rows the last one wins; with none, the selection set so far stands.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].current) selected_ = static_cast<int>(i);
    // An empty output gives -1 above; the inner max keeps the upper bound at 0, since std::clamp
    // needs it not below the lower.
    selected_ = std::clamp(selected_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
    keepVisible();
    drawView();
}

void DebugRowsView::toTop() {
    selected_ = top_ = 0;
    drawView();
}

// Scrolls no further than needed: with 10 rows visible from 0, selecting row 12 moves the top to
// 3. Without the height check, a view of no height would put its top past the selection.
void DebugRowsView::keepVisible() {
    if (selected_ < top_) top_ = selected_;
    if (size_.y > 0 && selected_ >= top_ + size_.y) top_ = selected_ - size_.y + 1;
    top_ = std::max(0, top_);
}

void DebugRowsView::draw() {
    const std::uint8_t normal = getColor(kNormal), marked = getColor(kMarked);
    const bool focused = getState(tv::sfFocused);
    tv::DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        b.moveChar(0, U' ', normal, size_.x);
        const int i = top_ + y;
        if (i >= 0 && i < static_cast<int>(rows_.size())) {
            const DebugRow& r = rows_[static_cast<std::size_t>(i)];
            const bool whole =
                r.current || (focused && i == selected_ && pane_ != DebugPane::Output && pane_ != DebugPane::Console);
            b.moveStr(0, r.text, whole ? marked : normal, size_.x);
            if (whole) b.moveChar(0, 0, marked, size_.x);
            // Changed parts take the opposite colour, so they stand out in a marked row too.
            for (int x = r.markStart; x < r.markStart + r.markLength && x < size_.x; ++x)
                b.putAttribute(x, whole ? normal : marked);
            for (const auto& [start, length] : r.moreMarks)
                for (int x = std::max(0, start); x < start + length && x < size_.x; ++x)
                    b.putAttribute(x, whole ? normal : marked);
        }
        writeLine(0, y, size_.x, 1, b);
    }
}

void DebugRowsView::handleEvent(tv::Event& event) {
    View::handleEvent(event);
    if (event.what != tv::evKeyDown) return;
    const tv::KeyEvent& k = event.key;
    // The command line takes its keys (history on Up and Down) before the rows move.
    if (pane_ == DebugPane::Console && source_ && source_->paneKey(pane_, k, selected_)) {
        clearEvent(event);
        return;
    }
    const int last = std::max(0, static_cast<int>(rows_.size()) - 1);
    int to = selected_;
    if (k.code == term::kbUp) to = selected_ - 1;
    else if (k.code == term::kbDown) to = selected_ + 1;
    else if (k.code == term::kbPgUp) to = selected_ - std::max(1, size_.y - 1);
    else if (k.code == term::kbPgDn) to = selected_ + std::max(1, size_.y - 1);
    else if (k.code == term::kbHome) to = 0;
    else if (k.code == term::kbEnd) to = last;
    else {
        if (source_ && source_->paneKey(pane_, k, selected_)) clearEvent(event);
        return;
    }
    // Arrow and page steps may run past either end; the clamp brings them back.
    selected_ = std::clamp(to, 0, last);
    keepVisible();
    drawView();
    clearEvent(event);
}

DebugWindow::DebugWindow(const tv::Rect& bounds, std::string title, DebugPane pane, PaneSource& source)
    : Window(bounds, std::move(title), tv::wnNoNumber), pane_(pane), source_(&source) {
    paletteKind = tv::WindowPalette::Cyan;
    minSize = {16, 4};
    tv::Rect inside = getExtent();
    inside.grow(-1, -1);
    view_ = add(std::make_unique<DebugRowsView>(inside, pane, source));
    view_->select();
}

DebugWindow::~DebugWindow() {
    if (source_) source_->paneClosed(pane_);
}

// Clears both pointers, so the view's update() returns early and the destructor does not call a
// source that is gone.
void DebugWindow::detach() {
    source_ = nullptr;
    view_->detach();
}

}  // namespace debugger
