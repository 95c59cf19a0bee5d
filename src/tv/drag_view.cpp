// Moving and resizing a view by mouse or keyboard.
#include "term/keys.h"
#include "tv/group.h"
#include "tv/view.h"

namespace tv {

namespace {

int clampTo(int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }

// The bounds a view gets at origin `p` and size `s`: the size within its
// limits, the origin keeping at least one cell inside `limits` (or the whole
// edge, for the sides the mode limits).
Rect placed(Point p, Point s, std::uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
    s.x = clampTo(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = clampTo(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    p.x = clampTo(p.x, limits.a.x - s.x + 1, limits.b.x - 1);
    p.y = clampTo(p.y, limits.a.y - s.y + 1, limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    return Rect(p, p + s);
}

}  // namespace

void View::dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
    Group* o = owner();
    if (!o) return;
    setState(sfDragging, true);
    auto apply = [&](Point p, Point s) {
        const Rect r = placed(p, s, mode, limits, minSize, maxSize);
        if (!(r == getBounds())) changeBounds(r);
    };
    if (event.what == evMouseDown) {
        const Point start = o->makeLocal(event.mouse.where);
        if (mode & dmDragMove) {
            const Point grip = origin_ - start;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                apply(o->makeLocal(event.mouse.where) + grip, size_);
        } else if (mode & dmDragGrow) {
            const Point grip = size_ - start;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                apply(origin_, o->makeLocal(event.mouse.where) + grip);
        }
    } else {
        // Keyboard: arrows move, Shift+arrows resize, Ctrl+arrows move by 8,
        // Home/End/PgUp/PgDn move to the edges; Enter keeps, Esc restores.
        const Rect saved = getBounds();
        for (;;) {
            keyEvent(event);
            if (event.what != evKeyDown) break;  // the input ran dry
            using namespace term;
            const KeyCode k = event.key.code;
            const bool shift = (event.key.mods & modShift) != 0;
            Point p = origin_, s = size_;
            Point d{0, 0};
            if (k == kbLeft) d.x = -1;
            else if (k == kbRight) d.x = 1;
            else if (k == kbUp) d.y = -1;
            else if (k == kbDown) d.y = 1;
            else if (k == kbCtrlLeft) d.x = -8;
            else if (k == kbCtrlRight) d.x = 8;
            if (k == kbEnter) break;
            if (k == kbEsc) {
                apply(saved.a, saved.size());
                break;
            }
            if (shift && (mode & dmDragGrow) && !(d == Point{0, 0})) {
                s += d;
            } else if (mode & dmDragMove) {
                p += d;
                if (k == kbHome) p.x = limits.a.x;
                else if (k == kbEnd) p.x = limits.b.x - s.x;
                else if (k == kbPgUp) p.y = limits.a.y;
                else if (k == kbPgDn) p.y = limits.b.y - s.y;
            } else if ((mode & dmDragGrow) && !(d == Point{0, 0})) {
                s += d;
            }
            apply(p, s);
        }
    }
    event.what = evNothing;
    setState(sfDragging, false);
}

}  // namespace tv
