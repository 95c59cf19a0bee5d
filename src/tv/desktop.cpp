/*
 * Keeps a patterned background at the bottom of a group of windows and arranges the windows above
 * it. The code relies on children() running from back to front: tileable() walks it in reverse, so
 * tile() and cascade() find the front window at index 0, and cmNext and cmPrev search it from the
 * ends. In handleEvent() a window number key is tried before the group sees it, while the four
 * window commands are acted on only if the group leaves them uncleared.
 */
#include "tv/desktop.h"

#include <cmath>

#include "term/keys.h"

namespace tv {

Background::Background(const Rect& bounds, char32_t p) : View(bounds), pattern(p) { growMode = gfGrowHiX | gfGrowHiY; }

void Background::draw() { fillView(*this, pattern, 1); }

Palette Background::getPalette() const { return Palette("\x01", 1); }

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    // The group owns the background and background_ only points to it. It is added first so that
    // windows added later lie above it.
    background_ = add(std::make_unique<Background>(getExtent(), U'\u2591'));
}

void Desktop::setBackgroundChar(char32_t ch) {
    background_->pattern = ch;
    background_->drawView();
}

std::vector<View*> Desktop::tileable() const {
    std::vector<View*> out;
    const auto& c = children();
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (((*it)->options & ofTileable) && (*it)->getState(sfVisible)) out.push_back(*it);
    return out;
}

void Desktop::tile(const Rect& r) {
    const std::vector<View*> views = tileable();
    const int n = static_cast<int>(views.size());
    // With no windows cols would be 0 and the division below would fail.
    if (n == 0 || r.empty()) return;
    // Columns as near a square as possible; the spare windows go to the
    // rightmost columns, one more row each.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // Five windows give cols 3, base 1 and extra 2, so the columns hold 1, 2 and 2 windows.
    const int base = n / cols, extra = n % cols;
    int k = 0;
    for (int c = 0; c < cols; ++c) {
        const int rows = base + (c >= cols - extra ? 1 : 0);
        // Neighbours compute their shared edge by the same formula, so rounding leaves no gap:
        // width 80 in 3 columns from 0 has edges 0, 26, 53 and 80.
        const int x0 = r.a.x + c * r.width() / cols, x1 = r.a.x + (c + 1) * r.width() / cols;
        for (int row = 0; row < rows && k < n; ++row, ++k) {
            const int y0 = r.a.y + row * r.height() / rows, y1 = r.a.y + (row + 1) * r.height() / rows;
            views[static_cast<size_t>(k)]->locate(Rect(x0, y0, x1, y1));
        }
    }
}

void Desktop::cascade(const Rect& r) {
    const std::vector<View*> views = tileable();
    const int n = static_cast<int>(views.size());
    if (n == 0 || r.empty()) return;
    // The front window gets the deepest offset; the ones behind show their
    // title rows above and their left frames beside it.
    for (int i = 0; i < n; ++i) {
        // Three windows get the offsets 2, 1 and 0 from front to back.
        const int off = n - 1 - i;
        Rect b(r.a.x + off, r.a.y + off, r.b.x, r.b.y);
        // An offset that uses up the area falls back to a single cell in the bottom right corner.
        if (b.width() < 1 || b.height() < 1) b = Rect(r.b.x - 1, r.b.y - 1, r.b.x, r.b.y);
        views[static_cast<size_t>(i)]->locate(b);
    }
}

bool Desktop::selectWindowNum(int number) {
    Event e = Event::broadcast(cmSelectWindowNum);
    e.message.infoLong = number;
    handleEvent(e);
    return e.what == evNothing;
}

int Desktop::windowNumberOfKey(KeyCode code) {
    const char c = term::altKeyLetter(code);
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

void Desktop::handleEvent(Event& event) {
    if (event.what == evKeyDown) {
        // A number that no window takes goes on to the group as an ordinary key.
        if (const int n = windowNumberOfKey(event.key.code); n != 0 && selectWindowNum(n)) {
            clearEvent(event);
            return;
        }
    }
    Group::handleEvent(event);
    if (event.what != evCommand) return;
    const CommandCode c = event.message.command;
    if (c == cmNext) {
        for (View* v : children()) {
            if (v->isSelectable()) {
                if (v != current()) v->select();
                break;
            }
        }
        clearEvent(event);
    } else if (c == cmPrev) {
        View* cur = current();
        if (cur) {
            View* bottom = nullptr;
            for (View* v : children())
                if (v->isSelectable()) { bottom = v; break; }
            if (bottom && bottom != cur) {
                // The current window goes below the bottom one, then the topmost selectable window
                // is selected in its place.
                putBehind(cur, bottom);
                for (auto it = children().rbegin(); it != children().rend(); ++it)
                    if ((*it)->isSelectable()) { (*it)->select(); break; }
            }
        }
        clearEvent(event);
    } else if (c == cmTile) {
        tile(getExtent());
        clearEvent(event);
    } else if (c == cmCascade) {
        cascade(getExtent());
        clearEvent(event);
    }
}

}  // namespace tv
