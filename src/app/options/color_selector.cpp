/*
 * Draws a grid of colours and turns clicks and arrow keys into a new choice. User input goes
 * through `choose`, which filters it and reports it; the owner sets a colour through `setColor`,
 * which stays silent, so a dialog can update the picker from inside its own callback without a
 * loop.
 */
#include "app/options/color_selector.h"

#include "term/keys.h"
#include "tv/draw_buffer.h"
#include "tv/group.h"

namespace app {

namespace {

constexpr int kPerRow = 4;
constexpr int kCellWidth = 3;
constexpr char32_t kFill = U'\u2588';  // full block in the colour itself
constexpr char32_t kMark = U'\u25D8';  // inverse bullet on the chosen colour

}  // namespace

// Keeps the high nibble: 0x1E with `fg` 4 gives 0x14.
std::uint8_t withForeground(std::uint8_t attr, int fg) {
    return static_cast<std::uint8_t>((attr & 0xF0) | (fg & 0x0F));
}

// Keeps bit 7 as well as the foreground: 0x9E with `bg` 4 gives 0xCE.
std::uint8_t withBackground(std::uint8_t attr, int bg) {
    return static_cast<std::uint8_t>((attr & 0x8F) | ((bg & 0x07) << 4));
}

ColorSelector::ColorSelector(const tv::Rect& bounds, Kind kind) : View(bounds), kind_(kind) {
    options |= tv::ofSelectable | tv::ofFirstClick;
    eventMask |= tv::evMouseDown;
}

void ColorSelector::setColor(int c) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 of 16
    // becomes 15.
    color_ = ((c % colors()) + colors()) % colors();
    drawView();
}

void ColorSelector::choose(int c) {
    // Out-of-range targets are dropped, not wrapped, so the arrows stop at the edges of the grid.
    if (c < 0 || c >= colors() || c == color_) return;
    setColor(c);
    if (onChange) onChange(color_);
}

void ColorSelector::draw() {
    // The frame colour of the dialog around the grid.
    const std::uint8_t around = getColor(2);
    for (int y = 0; y < size_.y; ++y) {
        tv::DrawBuffer b(size_.x);
        b.moveChar(0, U' ', around, size_.x);
        for (int x = 0; x < kPerRow; ++x) {
            const int c = y * kPerRow + x;
            if (c >= colors()) break;
            const auto attr = static_cast<std::uint8_t>(c);  // the colour on black
            b.moveChar(x * kCellWidth, kFill, attr, kCellWidth);
            // Colour 0 would be black on black, so its mark uses 0x70 instead.
            if (c == color_) b.moveChar(x * kCellWidth + 1, kMark, static_cast<std::uint8_t>(c == 0 ? 0x70 : c), 1);
        }
        writeLine(0, y, size_.x, 1, b);
    }
    setCursor((color_ % kPerRow) * kCellWidth + 1, color_ / kPerRow);
    showCursor();
}

void ColorSelector::handleEvent(tv::Event& event) {
    View::handleEvent(event);
    if (event.what == tv::evMouseDown) {
        const tv::Point p = makeLocal(event.mouse.where);
        const int c = (p.y * kPerRow) + p.x / kCellWidth;
        // Without the column test, x = 13 in row 0 would count as colour 4, the start of row 1.
        if (p.x >= 0 && p.x < kPerRow * kCellWidth) choose(c);
        clearEvent(event);
        return;
    }
    if (event.what != tv::evKeyDown || !getState(tv::sfFocused)) return;
    const term::KeyCode k = event.key.code;
    int to = -1;
    if (k == term::kbLeft) to = color_ - 1;
    else if (k == term::kbRight) to = color_ + 1;
    else if (k == term::kbUp) to = color_ - kPerRow;
    else if (k == term::kbDown) to = color_ + kPerRow;
    else return;
    choose(to);
    clearEvent(event);
}

}  // namespace app
