/*
 * Draws a scroll bar and turns mouse, wheel and key input into a value kept between the two
 * limits. The setters, the drag loop and the key cases all end in setParams(), which clamps,
 * stores, redraws and then broadcasts to the owner. thumbPos() maps the value to a cell for both
 * drawing and hit testing, so what is clicked agrees with what is shown.
 */
#include "tv/scroll_bar.h"

#include "term/keys.h"
#include "tv/group.h"

namespace tv {

namespace {
constexpr char32_t kUp = U'\u25B2', kDown = U'\u25BC', kLeft = U'\u25C4', kRight = U'\u25BA';
constexpr char32_t kPage = U'\u2592', kThumb = U'\u25A0';
}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds), vertical_(bounds.width() == 1) {
    eventMask |= evMouseWheel | evBroadcast;
    // The bar keeps its thickness and follows the owner's far edge, while its length stretches
    // with the owner.
    growMode = vertical_ ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

Palette ScrollBar::getPalette() const { return Palette("\x04\x05\x05", 3); }

// An inverted range collapses to `mn`. All fields are stored before the broadcast, so a receiver
// reads the new state, and a receiver that sets the same value again causes no second broadcast. A
// change of range alone redraws without broadcasting, unless clamping moves the value.
void ScrollBar::setParams(int v, int mn, int mx, int pg, int ar) {
    if (mx < mn) mx = mn;
    v = std::clamp(v, mn, mx);
    const bool valueChanged = v != value;
    const bool drawChanged = valueChanged || mn != minVal || mx != maxVal;
    value = v;
    minVal = mn;
    maxVal = mx;
    pgStep = pg;
    arStep = ar;
    if (drawChanged) drawView();
    if (valueChanged) changed();
}

void ScrollBar::changed() {
    if (owner()) View::message(owner(), evBroadcast, cmScrollBarChanged, this);
}

int ScrollBar::thumbPos() const {
    const int len = length();
    if (len <= 3) return 1;
    const int range = maxVal - minVal;
    if (range <= 0) return 1;
    const long span = len - 3;
    // Adding half the range rounds to the nearest cell: length 10, range 0 to 100 and value 50
    // give (350 + 50) / 100 = 4, so cell 5.
    return 1 + static_cast<int>((static_cast<long>(value - minVal) * span + range / 2) / range);
}

void ScrollBar::draw() {
    const int len = length();
    if (len <= 0) return;
    DrawBuffer b(len);
    b.moveChar(0, kPage, getColor(1), len);
    b.moveChar(0, vertical_ ? kUp : kLeft, getColor(2), 1);
    if (len > 1) b.moveChar(len - 1, vertical_ ? kDown : kRight, getColor(2), 1);
    if (len > 2) b.moveChar(thumbPos(), kThumb, getColor(3), 1);
    // The buffer is one horizontal row, so a vertical bar is written cell by cell.
    if (vertical_) {
        for (int i = 0; i < len; ++i) writeBuf(0, i, 1, 1, &b[i]);
    } else {
        writeLine(0, 0, len, 1, b);
    }
}

ScrollBar::Part ScrollBar::partAt(Point p) const {
    if (!getExtent().contains(p)) return Part::None;
    const int at = vertical_ ? p.y : p.x;
    const int len = length();
    // Arrows are tested before the thumb, because on a two-cell bar thumbPos() returns 1, which is
    // the far arrow's cell.
    if (at == 0) return Part::ArrowLo;
    if (at == len - 1) return Part::ArrowHi;
    const int t = thumbPos();
    if (at == t) return Part::Thumb;
    return at < t ? Part::PageLo : Part::PageHi;
}

int ScrollBar::stepOf(Part part) const {
    switch (part) {
    case Part::ArrowLo: return -arStep;
    case Part::ArrowHi: return arStep;
    case Part::PageLo: return -pgStep;
    case Part::PageHi: return pgStep;
    default: return 0;
    }
}

void ScrollBar::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        if (owner()) View::message(owner(), evBroadcast, cmScrollBarClicked, this);
        const Part part = partAt(makeLocal(event.mouse.where));
        if (part == Part::Thumb) {
            // Drag the thumb: the value follows the mouse along the bar.
            const int len = length();
            while (mouseEvent(event, evMouseMove | evMouseAuto)) {
                // With no room to travel the loop still runs on, leaving the value alone.
                if (len <= 3) continue;
                const Point p = makeLocal(event.mouse.where);
                const int at = std::clamp((vertical_ ? p.y : p.x) - 1, 0, len - 3);
                const long range = maxVal - minVal;
                // Inverse of thumbPos(), also rounded: at length 10 and range 0 to 100, cell 5
                // gives (400 + 3) / 7 = 57, which maps back to cell 5.
                setValue(minVal + static_cast<int>((at * range + (len - 3) / 2) / (len - 3)));
            }
        } else if (part != Part::None) {
            // Arrows and page areas repeat while the button is held over them.
            setValue(value + stepOf(part));
            while (mouseEvent(event, evMouseAuto | evMouseMove)) {
                // Only auto events step, so moving the mouse does not speed up the repeat. Paging
                // stops once the thumb reaches the pointer, as the part there is then no longer
                // the page area.
                if (event.what == evMouseAuto && partAt(makeLocal(event.mouse.where)) == part)
                    setValue(value + stepOf(part));
            }
        }
        clearEvent(event);
        break;
    }
    case evMouseWheel:
        // A horizontal bar leaves the wheel event uncleared for other views.
        if (vertical_) {
            setValue(value + event.mouse.wheel * 3 * arStep);
            clearEvent(event);
        }
        break;
    case evKeyDown: {
        if (!(options & ofPostProcess) || !getState(sfVisible)) break;
        using namespace term;
        const KeyCode k = event.key.code;
        int v = value;
        if (vertical_) {
            if (k == kbUp) v -= arStep;
            else if (k == kbDown) v += arStep;
            else if (k == kbPgUp) v -= pgStep;
            else if (k == kbPgDn) v += pgStep;
            else if (k == kbCtrlPgUp) v = minVal;
            else if (k == kbCtrlPgDn) v = maxVal;
            else break;
        } else {
            if (k == kbLeft) v -= arStep;
            else if (k == kbRight) v += arStep;
            else if (k == kbCtrlLeft) v -= pgStep;
            else if (k == kbCtrlRight) v += pgStep;
            else if (k == kbHome) v = minVal;
            else if (k == kbEnd) v = maxVal;
            else break;
        }
        // A handled key is consumed even when the value is already at its limit; unlisted keys
        // left the switch above uncleared.
        setValue(v);
        clearEvent(event);
        break;
    }
    default: break;
    }
}

}  // namespace tv
