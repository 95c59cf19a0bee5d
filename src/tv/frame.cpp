/*
 * Paints a window's border through row buffers and turns mouse presses on that border into
 * commands or drags of the owning window. State flags choose the line set and colour, then the top
 * row is filled in the order close icon, zoom icon, number, title, where a later item gets only
 * the columns the earlier ones left. Mouse handling repeats the icon columns and minimum widths
 * used for drawing, so the two must change together. Closing and zooming are posted as commands
 * aimed at the window, while moving and resizing run directly through its dragView.
 */
#include "tv/frame.h"

#include <string>

#include "tv/window.h"

namespace tv {

namespace {

struct Lines {
    char32_t tl, tr, bl, br, h, v;
};
constexpr Lines kDouble{U'\u2554', U'\u2557', U'\u255A', U'\u255D', U'\u2550', U'\u2551'};
constexpr Lines kSingle{U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u2500', U'\u2502'};

// Colour indexes in the window palette.
constexpr std::uint8_t kPassive = 1, kActive = 2, kIcons = 3;

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

// Null when there is no owner or the owner is not a Window, so callers must test the result.
Window* Frame::window() const { return dynamic_cast<Window*>(owner()); }

void Frame::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    // draw() picks its lines and colours from these two flags, so it must run after View::setState
    // has stored them.
    if (flags & (sfActive | sfDragging)) drawView();
}

void Frame::draw() {
    const int w = size_.x, h = size_.y;
    if (w <= 0 || h <= 0) return;
    const Window* win = window();
    const bool active = getState(sfActive);
    const bool dragging = getState(sfDragging);
    // Dragging wins over active: an active window under the mouse drops to single lines and takes
    // the icon colour.
    const Lines& ln = active && !dragging ? kDouble : kSingle;
    const std::uint8_t frameAttr = getColor(dragging ? kIcons : active ? kActive : kPassive);
    const std::uint8_t iconAttr = getColor(kIcons);
    const std::uint8_t flags = win ? win->flags : 0;

    DrawBuffer b(w);
    // Top row.
    b.moveChar(0, ln.h, frameAttr, w);
    b.putChar(0, ln.tl);
    b.putChar(w - 1, ln.tr);
    int leftUsed = 1, rightUsed = w - 1;  // free columns lie in [leftUsed, rightUsed)
    if (active && (flags & wfClose) && w >= 8) {
        b.moveStr(kCloseIconX, "[", frameAttr);
        b.moveChar(kCloseIconX + 1, U'\u25A0', iconAttr, 1);
        b.moveStr(kCloseIconX + 2, "]", frameAttr);
        leftUsed = kCloseIconX + 4;
    }
    if (active && (flags & wfZoom) && w >= 12 && win) {
        Point min, max;
        win->sizeLimits(min, max);
        // A window already at its largest allowed size counts as zoomed and shows the double
        // arrow.
        const bool zoomed = win->size() == max;
        const int x = zoomIconX();
        b.moveStr(x, "[", frameAttr);
        b.moveChar(x + 1, zoomed ? U'\u2195' : U'\u2191', iconAttr, 1);
        b.moveStr(x + 2, "]", frameAttr);
        // For w = 20 the icon fills columns 15 to 17, and column 14 stays a line, so the free
        // range now ends before 14.
        rightUsed = x - 1;
    }
    if (win && win->number() != wnNoNumber) {
        const std::string n = std::to_string(win->number());
        // An untouched rightUsed means no zoom icon was drawn. For w = 20 the number then ends in
        // column 17; with the icon it ends in column 13.
        const int end = rightUsed == w - 1 ? w - 3 : rightUsed - 1;  // last column of the number
        const int x = end - static_cast<int>(n.size()) + 1;
        // A number that would reach the left icon is dropped whole, and its columns stay free for
        // the title.
        if (x > leftUsed) {
            b.moveStr(x, n, frameAttr);
            rightUsed = x - 1;
        }
    }
    if (win) {
        // Two columns are set aside for the blanks around the title.
        const int room = rightUsed - leftUsed - 2;
        if (room > 0) {
            std::string title = win->getTitle(room);
            if (!title.empty()) {
                const int tw = std::min(textWidth(title), room);
                int x = (w - tw - 2) / 2;
                // Centred on the full width, then pushed off the icons. For w = 20 with both
                // icons, no number and a title 4 wide, x is 7 within the limits 6 and 8. Capping
                // tw at room keeps the upper limit from falling below the lower one, which
                // std::clamp requires.
                x = std::clamp(x, leftUsed, rightUsed - tw - 2);
                b.moveChar(x, U' ', frameAttr, 1);
                b.moveStr(x + 1, title, frameAttr, tw);
                b.moveChar(x + 1 + tw, U' ', frameAttr, 1);
            }
        }
    }
    writeLine(0, 0, w, 1, b);
    // With a single row the bottom line would land on row 0 and overwrite the title.
    if (h == 1) return;

    // Sides.
    DrawBuffer side(w);
    // The inside is filled too: it is the window's background where its views leave gaps.
    side.moveChar(0, U' ', frameAttr, w);
    side.moveChar(0, ln.v, frameAttr, 1);
    side.moveChar(w - 1, ln.v, frameAttr, 1);
    for (int y = 1; y < h - 1; ++y) writeLine(0, y, w, 1, side);

    // Bottom row; the resize corner shows in the icon colour.
    DrawBuffer bottom(w);
    bottom.moveChar(0, ln.h, frameAttr, w);
    bottom.putChar(0, ln.bl);
    bottom.putChar(w - 1, ln.br);
    if (active && (flags & wfGrow) && w >= 2) {
        bottom.putAttribute(w - 1, iconAttr);
        bottom.putAttribute(w - 2, iconAttr);
    }
    writeLine(0, h - 1, w, 1, bottom);
}

void Frame::handleEvent(Event& event) {
    View::handleEvent(event);
    Window* win = window();
    // The owner is required because its extent limits the drags below.
    if (event.what != evMouseDown || !win || !win->owner()) return;
    const Point p = makeLocal(event.mouse.where);
    const int w = size_.x, h = size_.y;
    Point min, max;
    win->sizeLimits(min, max);
    const Rect limits = win->owner()->getExtent();
    const bool active = getState(sfActive);
    if (p.y == 0) {
        if (active && (win->flags & wfClose) && w >= 8 && p.x >= kCloseIconX && p.x < kCloseIconX + 3) {
            putEvent(Event::command(cmClose, win));
            clearEvent(event);
        } else if ((win->flags & wfZoom) &&
                   (event.mouse.doubleClick || (active && w >= 12 && p.x >= zoomIconX() && p.x < zoomIconX() + 3))) {
            // A double click zooms from anywhere on the top row outside the close icon, even on an
            // inactive or narrow window; a single press must hit the drawn icon.
            putEvent(Event::command(cmZoom, win));
            clearEvent(event);
        } else if (win->flags & wfMove) {
            win->dragView(event, static_cast<std::uint8_t>(win->dragMode | dmDragMove), limits, min, max);
            clearEvent(event);
        }
    } else if (p.y == h - 1 && p.x >= w - 2 && (win->flags & wfGrow)) {
        // The grip is the last two cells of the bottom row, the same cells draw() colours.
        win->dragView(event, static_cast<std::uint8_t>(win->dragMode | dmDragGrow), limits, min, max);
        clearEvent(event);
    }
}

}  // namespace tv
