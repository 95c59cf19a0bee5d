// Points and rectangles in screen cells. A rectangle runs from `a` (its
// top-left cell) up to but not including `b`.
#pragma once
#include <algorithm>

namespace tv {

// Plain cell coordinates and half-open rectangles, passed by value and computed without range
// checks. The rectangle's changing operations work in place and return it, so calls can be
// chained.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
};

struct Rect {
    Point a;
    Point b;

    Rect() = default;
    Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    Rect(Point pa, Point pb) : a(pa), b(pb) {}

    int width() const { return b.x - a.x; }
    int height() const { return b.y - a.y; }
    Point size() const { return {b.x - a.x, b.y - a.y}; }
    // Inverted rectangles count as empty too, which is what intersect leaves for areas that do not
    // meet: columns 0 to 5 and 8 to 10 give a.x = 8, b.x = 5.
    bool empty() const { return a.x >= b.x || a.y >= b.y; }
    bool contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool operator==(const Rect&) const = default;

    Rect& move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
    // Negative amounts shrink: (0,0,10,5) grown by -1, -1 becomes (1,1,9,4).
    Rect& grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
    Rect& intersect(const Rect& r) {
        a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
        return *this;
    }
    Rect& unite(const Rect& r) {
        a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
        return *this;
    }
};

}  // namespace tv
