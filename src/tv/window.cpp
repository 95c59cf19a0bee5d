/*
 * Builds a framed window on Group. Events go to the group first, and only what it leaves is read
 * as a window command, a number broadcast or a Tab key. Zooming and keyboard resizing take their
 * limits from sizeLimits(), and a new title or number redraws the frame. Closing may destroy the
 * window, so it must come last in whatever calls it.
 */
#include "tv/window.h"

#include "term/keys.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace tv {

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number) {
    state_ |= sfShadow;
    options |= ofSelectable | ofTopSelect | ofFirstClick;
    growMode = gfGrowAll | gfGrowRel;
    zoomRect = getBounds();
    // initFrame() may return null, which is why frame_ is tested before use.
    if (auto f = initFrame(getExtent())) frame_ = add(std::move(f));
}

Window::~Window() = default;

std::unique_ptr<Frame> Window::initFrame(const Rect& r) { return std::make_unique<Frame>(r); }

void Window::setNumber(int n) {
    number_ = n;
    if (frame_) frame_->drawView();
}

void Window::setTitle(std::string t) {
    title_ = std::move(t);
    if (frame_) frame_->drawView();
}

std::string Window::getTitle(int maxWidth) const {
    if (maxWidth <= 0) return {};
    if (textWidth(title_) <= maxWidth) return title_;
    // Cut at a character boundary.
    std::string out;
    int w = 0;
    for (size_t i = 0; i < title_.size();) {
        const size_t start = i;
        // decodeChar() moves i past the character, so the bytes from start to i are that
        // character. Three two-column characters cut to 5 columns give two of them, 4 columns
        // wide.
        const int cw = cellWidth(decodeChar(title_, i));
        if (w + cw > maxWidth) break;
        w += cw;
        out.append(title_, start, i - start);
    }
    return out;
}

void Window::close() {
    if (getState(sfModal)) {
        endModal(cmCancel);
        return;
    }
    if (!valid(cmClose)) return;
    if (Group* o = owner()) o->destroy(this);  // `this` is gone from here on
}

bool Window::zoomed() const {
    Point min, max;
    sizeLimits(min, max);
    return size_ == max;
}

void Window::zoom() {
    Point min, max;
    sizeLimits(min, max);
    // Only the size is compared, so a window resized by hand to the full size counts as zoomed
    // too. It then goes back to zoomRect, which starts as the constructor's bounds.
    if (!(size_ == max)) {
        zoomRect = getBounds();
        locate(Rect({0, 0}, max));
    } else {
        locate(zoomRect);
    }
}

ScrollBar* Window::standardScrollBar(bool vertical, bool handleKeys) {
    const Rect r = getExtent();
    // Right and bottom edges are exclusive, and the corners stay free. In a 40 by 10 window the
    // vertical bar takes column 39, rows 1 to 8, and the horizontal one row 9, columns 2 to 37.
    const Rect b = vertical ? Rect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                            : Rect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto bar = std::make_unique<ScrollBar>(b);
    if (handleKeys) bar->options |= ofPostProcess;
    return add(std::move(bar));
}

Palette Window::getPalette() const {
    switch (paletteKind) {
    case WindowPalette::Cyan: return Palette("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
    case WindowPalette::Gray: return Palette("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
    case WindowPalette::Blue: break;
    }
    return Palette("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
}

// The nested call carries sfActive alone, so it does not nest again.
void Window::setState(std::uint16_t f, bool enable) {
    Group::setState(f, enable);
    // The selected window is the active one; its frame shows it.
    if (f & sfSelected) setState(sfActive, enable);
}

void Window::sizeLimits(Point& min, Point& max) const {
    View::sizeLimits(min, max);
    min = minSize;
}

void Window::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what == evCommand) {
        const CommandCode c = event.message.command;
        const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        if (c == cmResize && forMe && (flags & (wfMove | wfGrow)) && owner()) {
            Point min, max;
            sizeLimits(min, max);
            clearEvent(event);
            // With the default dragMode of 0x20 and both flags set the mode is 0x23.
            dragView(event, static_cast<std::uint8_t>(dragMode | (flags & (wfMove | wfGrow))),
                     owner()->getExtent(), min, max);
        } else if (c == cmZoom && forMe && (flags & wfZoom)) {
            clearEvent(event);
            zoom();
        } else if (c == cmClose && forMe && (flags & wfClose)) {
            // Cleared first, since clearEvent() uses `this` and close() may destroy it.
            clearEvent(event);
            close();
            return;  // the window may be gone
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        // A window without a number does not answer, even to a broadcast of 0.
        if (number_ != wnNoNumber && event.message.infoLong == number_ && isSelectable()) {
            select();
            clearEvent(event);
        }
    } else if (event.what == evKeyDown) {
        if (event.key.code == term::kbTab || event.key.code == term::kbShiftTab) {
            selectNext(event.key.code == term::kbTab);
            clearEvent(event);
        }
    }
}

}  // namespace tv
