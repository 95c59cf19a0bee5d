/*
 * Shows items in columns and handles moving among them and pressing them; what a press does to
 * value_ is left to CheckBoxes and RadioButtons. sel_, the item under the cursor, is kept apart
 * from value_: arrows move it and report through movedTo, while Space, a shortcut or a mouse
 * release on the current item goes through pressItem to press. Drawing, hit testing and the cursor
 * share row() and column(), so they agree on where an item stands.
 */
#include "tv/cluster.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/hot_key.h"

namespace tv {

namespace {
// 1 normal, 2 selected (the current item of a focused cluster), 3 shortcut,
// 4 disabled.
constexpr char kClusterPalette[] = {dpColor::clusterNormal, dpColor::clusterSelected,
                                    dpColor::clusterShortcut, dpColor::buttonDisabled};
}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state_ |= sfCursorVis;
    setCursor(2, 0);
}

Palette Cluster::getPalette() const { return Palette(kClusterPalette, sizeof kClusterPalette); }

// Items run down each column first: with a height of 3, item 7 is in row 1 of column 2, both
// counted from 0.
int Cluster::row(int item) const { return size_.y > 0 ? item % size_.y : 0; }

int Cluster::column(int item) const {
    if (size_.y <= 0) return 0;
    // Each column is as wide as its longest item plus the brackets and gaps.
    int x = 0;
    const int col = item / size_.y;
    for (int c = 0; c < col; ++c) {
        int w = 0;
        for (int i = c * size_.y; i < std::min(count(), (c + 1) * size_.y); ++i)
            w = std::max(w, cstrLen(items_[static_cast<size_t>(i)]));
        // A longest item of 6 letters makes the column 12 cells wide: 5 before the text, the text,
        // and one gap.
        x += w + 6;
    }
    return x;
}

int Cluster::itemAt(Point p) const {
    if (p.y < 0 || p.y >= size_.y || p.x < 0) return -1;
    // Goes from the last item back, so the rightmost column on this row that starts at or before
    // the point decides. The gap behind a text hits nothing: a 4-letter item at column 0 covers
    // cells 0 to 8.
    for (int i = count() - 1; i >= 0; --i) {
        if (row(i) != p.y) continue;
        if (p.x >= column(i)) {
            const int end = column(i) + cstrLen(items_[static_cast<size_t>(i)]) + 5;
            return p.x < end ? i : -1;
        }
    }
    return -1;
}

// The mask has one bit for each of the first 32 items; later ones cannot be disabled.
bool Cluster::itemEnabled(int item) const {
    return item >= 0 && item < count() && (item >= 32 || !((disabledItems_ >> item) & 1));
}

void Cluster::setItemEnabled(int item, bool enabled) {
    if (item < 0 || item >= 32) return;
    if (enabled) disabledItems_ &= ~(1u << item); else disabledItems_ |= 1u << item;
    drawView();
}

void Cluster::setCurrent(int item) {
    if (item < 0 || item >= count()) return;
    sel_ = item;
    setCursor(column(sel_) + 2, row(sel_));
    drawView();
}

// Walks by delta past disabled items and returns `from` when it finds no other. Only steps of 1
// wrap, which includes Left and Right in a one-row cluster: with 5 items, Down from 4 gives 5 % 5
// = 0, and Up from 0 gives (-1 + 5) % 5 = 4.
int Cluster::step(int from, int delta) const {
    for (int i = from + delta; i >= 0 && i < count(); i += delta)
        if (itemEnabled(i)) return i;
    // Up and Down wrap around, as a column list does.
    if (delta == 1 || delta == -1) {
        const int n = count();
        for (int k = 1; k < n; ++k) {
            const int i = ((from + delta * k) % n + n) % n;
            if (itemEnabled(i)) return i;
        }
    }
    return from;
}

void Cluster::pressItem(int item) {
    if (!itemEnabled(item)) return;
    press(item);
    drawView();
}

void Cluster::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    if (flags & (sfSelected | sfFocused | sfActive | sfDisabled)) drawView();
}

void Cluster::draw() {
    const bool off = getState(sfDisabled);
    const std::uint8_t normal = getColor(off ? 4 : 1), selected = getColor(2), hot = getColor(3),
                       disabled = getColor(4);
    const std::string_view br = brackets();
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer b(size_.x);
        b.moveChar(0, U' ', normal, size_.x);
        for (int i = y; i < count(); i += std::max(1, size_.y)) {
            const int x = column(i);
            const bool itemOff = off || !itemEnabled(i);
            std::uint8_t c = itemOff ? disabled : normal;
            if (!itemOff && i == sel_ && getState(sfFocused)) c = selected;
            const int w = cstrLen(items_[static_cast<size_t>(i)]) + 5;
            b.moveChar(x, U' ', c, w);
            b.moveStr(x + 1, br, c);
            b.moveChar(x + 2, markChar(i), c, 1);
            b.moveCStr(x + 5, items_[static_cast<size_t>(i)], c, itemOff || c == selected ? c : hot);
        }
        writeLine(0, y, size_.x, 1, b);
    }
    setCursor(column(sel_) + 2, row(sel_));
}

void Cluster::handleEvent(Event& event) {
    View::handleEvent(event);
    if (getState(sfDisabled)) return;
    if (event.what == evMouseDown) {
        Event m = event;
        int item = itemAt(makeLocal(m.mouse.where));
        if (item >= 0 && itemEnabled(item)) setCurrent(item);
        // Swallows moves until the mouse button is released; a release away from the current item
        // leaves the cursor moved but presses nothing.
        while (mouseEvent(m, evMouseMove | evMouseAuto)) {
        }
        if (m.what == evMouseUp) item = itemAt(makeLocal(m.mouse.where));
        if (item >= 0 && item == sel_) pressItem(item);
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const bool focused = getState(sfFocused) && owner() && owner()->phase() == Phase::Focused;
    if (focused) {
        const int h = std::max(1, size_.y);
        int to = -1;
        const KeyCode k = event.key.code;
        if (k == term::kbUp) to = step(sel_, -1);
        else if (k == term::kbDown) to = step(sel_, 1);
        else if (k == term::kbLeft) to = step(sel_, -h);
        else if (k == term::kbRight) to = step(sel_, h);
        else if (k == term::kbSpace) { pressItem(sel_); clearEvent(event); return; }
        if (to >= 0) {
            if (to != sel_) { setCurrent(to); movedTo(to); }
            clearEvent(event);
            return;
        }
    }
    // Shortcuts: Alt+letter always, the plain letter when focused or when
    // the focused control leaves it.
    const bool plain = focused || (owner() && owner()->phase() == Phase::PostProcess);
    for (int i = 0; i < count(); ++i) {
        if (!itemEnabled(i) || !isHotKey(event, hotKey(items_[static_cast<size_t>(i)]), plain)) continue;
        // Focus comes first, then the move, then the press; the return lets the first of several
        // enabled items with the same shortcut win.
        select();
        setCurrent(i);
        pressItem(i);
        clearEvent(event);
        return;
    }
}

void CheckBoxes::press(int item) {
    // Toggles the item's bit: a value of 5 becomes 1 when item 2 is pressed. Items from 16 on have
    // no bit in the value.
    if (item < 16) value_ ^= static_cast<std::uint16_t>(1u << item);
}

void RadioButtons::setValue(std::uint16_t v) {
    value_ = v;
    // A value beyond the items is still stored, but the cursor stays where it was.
    if (v < count()) sel_ = v;
    drawView();
}

void RadioButtons::press(int item) { value_ = static_cast<std::uint16_t>(item); }

}  // namespace tv
