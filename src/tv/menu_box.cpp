/*
 * Lays out and draws a framed box of entries and runs it as a modal view. execute feeds events to
 * input until one ends the box, leaving an outcome that the caller reads after execView returns.
 * Submenus nest by recursion: openSubmenu runs a child box in the same owner, absorbs a Back, may
 * replay a mouse event on itself and passes other outcomes up, so a choice deep down unwinds
 * through the boxes above it. Outcomes point into the caller's entries, which must therefore
 * outlive both box and outcome.
 */
#include "tv/menu_box.h"

#include "term/keys.h"
#include "tv/group.h"
#include "tv/menu_bar.h"
#include "tv/program.h"

namespace tv {

namespace {

// Colour indexes of menu views (mapped to application entries 2-7).
constexpr std::uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelDisabled = 5,
                       kSelShortcut = 6;

struct Columns {
    int text = 0;  // widest entry text
    int key = 0;   // widest key text (1 for a submenu arrow)
};

// Separators add no width. A key width of 0 means that no entry has key text or a submenu, and
// widthFor then drops the gap as well. With a widest text of 10 and a widest key of 2 the box is 2
// + 1 + 10 + 5 + 1 = 19 columns wide.
Columns columnsOf(const std::vector<MenuItem>& items) {
    Columns c;
    for (const auto& it : items) {
        if (it.isSeparator()) continue;
        c.text = std::max(c.text, cstrLen(it.text));
        c.key = std::max(c.key, it.isSubmenu() ? 1 : textWidth(it.keyText));
    }
    return c;
}

// Border, blank, text, gap, key, blank, border.
int widthFor(const Columns& c) { return 2 + 1 + c.text + (c.key ? 3 + c.key : 0) + 1; }

bool isEsc(const Event& e) { return e.key.code == term::kbEsc; }

}  // namespace

bool itemEnabled(const View& v, const MenuItem& item) {
    if (item.isSeparator() || item.disabled) return false;
    // A header stays enabled even when none of its entries is, and its own command is not looked
    // at.
    if (item.isSubmenu()) return true;
    // Without a command there is nothing to look up in the command set, so the entry counts as
    // enabled.
    return item.command == cmNone || v.commandEnabled(item.command);
}

MenuBox::MenuBox(const Rect& bounds, const std::vector<MenuItem>& items, MenuBar* bar, MenuBox* parent)
    : View(bounds), items_(items), bar_(bar), parent_(parent) {
    state_ |= sfShadow;
    eventMask |= evBroadcast;
    // current_ stays -1 when there is no entry but separators, and the code that indexes with it
    // has to allow for that.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].isSeparator()) { current_ = static_cast<int>(i); break; }
}

// The size is cut to the limits first, so the shift that follows can bring the whole box inside. A
// box 20 wide asked for at column 70 within columns 0 to 79 moves to column 60.
Rect MenuBox::boundsFor(const std::vector<MenuItem>& items, Point at, const Rect& limits) {
    int w = std::min(widthFor(columnsOf(items)), limits.width());
    int h = std::min(static_cast<int>(items.size()) + 2, limits.height());
    int x = at.x, y = at.y;
    if (x + w > limits.b.x) x = limits.b.x - w;
    if (y + h > limits.b.y) y = limits.b.y - h;
    x = std::max(x, limits.a.x);
    y = std::max(y, limits.a.y);
    return Rect(x, y, x + w, y + h);
}

Palette MenuBox::getPalette() const { return Palette("\x02\x03\x04\x05\x06\x07", 6); }

HelpCtx MenuBox::getHelpCtx() const {
    if (current_ < 0 || current_ >= static_cast<int>(items_.size())) return helpCtx;
    return items_[static_cast<size_t>(current_)].helpCtx;
}

void MenuBox::setCurrent(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || items_[static_cast<size_t>(index)].isSeparator())
        return;
    current_ = index;
    if (current_ < top_) top_ = current_;
    // Scrolls just far enough to show the entry: with 5 rows and top_ at 0, index 7 gives top_ 3
    // and stands on the last row.
    if (rows() > 0 && current_ >= top_ + rows()) top_ = current_ - rows() + 1;
    drawView();
}

void MenuBox::draw() {
    const int w = size_.x, h = size_.y;
    if (w <= 0 || h <= 0) return;
    const Columns cols = columnsOf(items_);
    const std::uint8_t normal = getColor(kNormal);
    DrawBuffer b(w);
    b.moveChar(0, U'\u2500', normal, w);
    b.putChar(0, U'\u250C');
    b.putChar(w - 1, U'\u2510');
    writeLine(0, 0, w, 1, b);
    for (int row = 0; row < rows(); ++row) {
        const int i = top_ + row;
        b.moveChar(0, U' ', normal, w);
        b.putChar(0, U'\u2502');
        b.putChar(w - 1, U'\u2502');
        if (i < static_cast<int>(items_.size())) {
            const MenuItem& it = items_[static_cast<size_t>(i)];
            if (it.isSeparator()) {
                // A separator overwrites the row from edge to edge, and its end pieces join the
                // line to the frame.
                b.moveChar(0, U'\u2500', normal, w);
                b.putChar(0, U'\u251C');
                b.putChar(w - 1, U'\u2524');
            } else {
                const bool on = itemEnabled(*this, it);
                const bool sel = i == current_;
                const std::uint8_t a = getColor(sel ? (on ? kSelected : kSelDisabled) : (on ? kNormal : kDisabled));
                const std::uint8_t hi = on ? getColor(sel ? kSelShortcut : kShortcut) : a;
                b.moveChar(1, U' ', a, w - 2);
                b.moveCStr(2, it.text, a, hi);
                if (it.isSubmenu()) {
                    b.moveChar(w - 3, U'\u25BA', a, 1);
                } else if (!it.keyText.empty() && cols.key > 0) {
                    // Right-aligned so that the last character falls in column w - 3, in line with
                    // the submenu arrows.
                    b.moveStr(w - 2 - textWidth(it.keyText), it.keyText, a);
                }
                // In a box cut to its limits the entry's text may run over the frame, so both
                // sides are put back.
                b.putChar(0, U'\u2502');
                b.putChar(w - 1, U'\u2502');
            }
        }
        writeLine(0, row + 1, w, 1, b);
    }
    // In a box one row high the top edge already fills the only line.
    if (h >= 2) {
        b.moveChar(0, U'\u2500', normal, w);
        b.putChar(0, U'\u2514');
        b.putChar(w - 1, U'\u2518');
        writeLine(0, h - 1, w, 1, b);
    }
}

void MenuBox::handleEvent(Event& event) {
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) drawView();
}

CommandCode MenuBox::execute() {
    // The caller reads the outcome whatever execute returns, so nothing may remain from an earlier
    // run.
    outcome_ = MenuOutcome{};
    Program* p = program();
    if (!p) return cmCancel;
    for (;;) {
        Event e;
        p->getEvent(e);
        if (p->inputExhausted()) {
            // Close makes each level above end too, which is needed when no further input will
            // come.
            outcome_ = MenuOutcome{};
            break;
        }
        if (e.what == evNothing) continue;
        if (input(e)) break;
    }
    return outcome_.kind == MenuOutcome::Kind::Chosen ? cmOK : cmCancel;
}

// Steps over separators and wraps at both ends. At most n steps are tried, so a box of separators
// ends the loop with nothing changed.
void MenuBox::move(int delta) {
    const int n = static_cast<int>(items_.size());
    if (n == 0) return;
    // With no current entry the start is chosen so that the first step lands on an end: forward
    // from -1 gives 0, and backward from 0 with 6 entries gives 5. Home and End set current_ to -1
    // to use this.
    int i = current_ < 0 ? (delta > 0 ? -1 : 0) : current_;
    for (int step = 0; step < n; ++step) {
        i = ((i + delta) % n + n) % n;
        if (!items_[static_cast<size_t>(i)].isSeparator()) { setCurrent(i); return; }
    }
}

int MenuBox::itemAt(Point global) const {
    const Point p = makeLocal(global);
    // The frame belongs to no entry; inside it, row 1 shows entry top_.
    if (p.x <= 0 || p.x >= size_.x - 1 || p.y <= 0 || p.y >= size_.y - 1) return -1;
    const int i = top_ + p.y - 1;
    return i < static_cast<int>(items_.size()) ? i : -1;
}

bool MenuBox::choose(bool openSub) {
    if (current_ < 0) return false;
    const MenuItem& it = items_[static_cast<size_t>(current_)];
    if (!itemEnabled(*this, it)) {
        if (Program* p = program()) p->beep();
        return false;
    }
    // A header passes on its child's result: false when the user came back from the submenu, so
    // this box keeps running.
    if (it.isSubmenu()) return openSub ? openSubmenu() : false;
    outcome_ = MenuOutcome{MenuOutcome::Kind::Chosen, &it, -1, {}};
    return true;
}

bool MenuBox::openSubmenu() {
    Group* host = owner();
    if (!host) return false;
    const MenuItem& header = items_[static_cast<size_t>(current_)];
    // In the owner's coordinates: the child's top edge lies on the header's row and covers this
    // box's last two columns, unless boundsFor moves it.
    const Point at{origin_.x + size_.x - 2, origin_.y + 1 + current_ - top_};
    MenuBox sub(boundsFor(header.submenu, at, host->getExtent()), header.submenu, bar_, this);
    host->execView(sub);
    const MenuOutcome& o = sub.outcome();
    switch (o.kind) {
    case MenuOutcome::Kind::Back: return false;
    case MenuOutcome::Kind::Redirect:
        if (o.event.what & evMouse) {
            // A press or drag back into this box is handled as if it had just arrived here, and
            // the result decides whether this box ends as well.
            if (mouseInView(o.event.mouse.where)) {
                Event e = o.event;
                return input(e);
            }
        }
        outcome_ = o;
        return true;
    default:
        // Copied, because sub and its outcome are gone on return; the item pointer inside stays
        // good, as it points into the menu's entries.
        outcome_ = o;
        return true;
    }
}

bool MenuBox::input(Event& e) {
    using namespace term;
    switch (e.what) {
    case evKeyDown: {
        const KeyCode k = e.key.code;
        if (k == kbUp) move(-1);
        else if (k == kbDown) move(1);
        else if (k == kbHome) { current_ = -1; move(1); }
        else if (k == kbEnd) { current_ = -1; move(-1); }
        else if (k == kbEnter) return choose(true);
        else if (isEsc(e)) { outcome_ = MenuOutcome{MenuOutcome::Kind::Back, nullptr, -1, {}}; return true; }
        else if (k == kbLeft) {
            // Left closes just a submenu, while in a box hanging from the bar it moves on to the
            // previous title.
            if (parent_ || !bar_) {
                if (!parent_) return false;  // a pop-up has nowhere to go
                outcome_ = MenuOutcome{MenuOutcome::Kind::Back, nullptr, -1, {}};
            } else {
                outcome_ = MenuOutcome{MenuOutcome::Kind::Prev, nullptr, -1, {}};
            }
            return true;
        } else if (k == kbRight) {
            if (current_ >= 0 && items_[static_cast<size_t>(current_)].isSubmenu() &&
                itemEnabled(*this, items_[static_cast<size_t>(current_)]))
                return openSubmenu();
            if (!bar_) return false;
            outcome_ = MenuOutcome{MenuOutcome::Kind::Next, nullptr, -1, {}};
            return true;
        } else if (const char alt = altKeyLetter(k); alt != 0 && bar_ && bar_->findTitle(alt) >= 0) {
            outcome_ = MenuOutcome{MenuOutcome::Kind::Switch, nullptr, bar_->findTitle(alt), {}};
            return true;
        } else if (const std::uint8_t ch = e.key.charCode(); ch > ' ' && ch < 0x80 && !(e.key.mods & (modAlt | modCtrl))) {
            // A plain printable key never gets as far as the hot key search below, even when no
            // entry has its letter.
            const char up = static_cast<char>(std::toupper(ch));
            for (size_t i = 0; i < items_.size(); ++i) {
                if (!items_[i].isSeparator() && hotLetter(items_[i].text) == up) {
                    setCurrent(static_cast<int>(i));
                    return choose(true);
                }
            }
        } else {
            // An entry's hot key chooses it while the menu is open, too.
            const MenuItem* hit = nullptr;
            // The bar searches the whole menu, so a hot key also chooses entries that stand under
            // other titles.
            if (bar_) hit = bar_->findHotKey(k);
            else
                for (const auto& it : items_)
                    if (it.key == k && k != kbNoKey && itemEnabled(*this, it) && !it.isSubmenu()) { hit = &it; break; }
            if (hit) {
                outcome_ = MenuOutcome{MenuOutcome::Kind::Chosen, hit, -1, {}};
                return true;
            }
        }
        return false;
    }
    case evCommand:
        // A status-line key: close the menu; any command but cmMenu goes on.
        if (e.message.command != cmMenu) putEvent(e);
        outcome_ = MenuOutcome{};
        return true;
    case evMouseDown:
    case evMouseMove:
    case evMouseUp: {
        const bool inside = mouseInView(e.mouse.where);
        if (inside) {
            const int i = itemAt(e.mouse.where);
            if (i < 0 || items_[static_cast<size_t>(i)].isSeparator()) return false;
            if (e.what == evMouseMove && !e.mouse.buttons) return false;
            // A press or drag on a plain entry only highlights it, and the release chooses, so the
            // user can press on one entry and let go on another. A press on a header opens its
            // submenu at once.
            setCurrent(i);
            if (e.what == evMouseUp) return choose(true);
            if (e.what == evMouseDown && items_[static_cast<size_t>(i)].isSubmenu()) return choose(true);
            return false;
        }
        // The release that ends a click on a bar title arrives outside the box it dropped, and
        // must not close it.
        if (e.what == evMouseUp) return false;
        if (e.what == evMouseMove) {
            if (!e.mouse.buttons) return false;
            // Dragging onto another title of the bar or back into the parent box.
            const bool toBar = bar_ && bar_->mouseInView(e.mouse.where) && bar_->titleAt(e.mouse.where) >= 0 &&
                               bar_->titleAt(e.mouse.where) != bar_->currentTitle();
            const bool toParent = parent_ && parent_->mouseInView(e.mouse.where);
            if (!toBar && !toParent) return false;
        }
        // A press outside always ends this box. The levels above then test the same event, until a
        // box or title takes it or the menu closes.
        outcome_ = MenuOutcome{MenuOutcome::Kind::Redirect, nullptr, -1, e};
        return true;
    }
    case evBroadcast:
        handleEvent(e);
        return false;
    default:
        return false;
    }
}

CommandCode popupMenu(Group& host, Point at, const Menu& menu) {
    if (menu.items.empty()) return cmNone;
    // With no bar given, Left does nothing, Right only opens submenus, and Alt+letter has no
    // titles to look up.
    MenuBox box(MenuBox::boundsFor(menu.items, at, host.getExtent()), menu.items);
    host.execView(box);
    const MenuOutcome& o = box.outcome();
    // An entry whose command is cmNone looks the same to the caller as no choice.
    return o.kind == MenuOutcome::Kind::Chosen && o.item ? o.item->command : cmNone;
}

}  // namespace tv
