/*
 * Paints the row of menu titles and runs the modal session in which the user moves along them and
 * drops their boxes. handleEvent turns a key, command or click into activate, which sets the
 * session's starting state and has the program execute the bar. execute then alternates between
 * running a box, whose outcome handleOutcome applies, and reading events itself, which barInput
 * applies; a true result from either ends the session. The chosen entry is a pointer into the
 * bar's own menu, so the menu must stay unchanged until activate has queued its command.
 */
#include "tv/menu_bar.h"

#include "term/keys.h"
#include "tv/menu_box.h"
#include "tv/program.h"

namespace tv {

namespace {

// Indexes into the bar's six-entry palette, counted from 1; getPalette maps them to the owner's
// entries 2 to 7.
constexpr std::uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelDisabled = 5,
                       kSelShortcut = 6;

// Searches depth first in list order, so the earlier entry wins when two share a key. A disabled
// header hides everything below it, and a header's own key is never compared.
const MenuItem* findIn(const View& v, const std::vector<MenuItem>& items, KeyCode key) {
    for (const auto& it : items) {
        if (it.isSeparator() || it.disabled) continue;
        if (it.isSubmenu()) {
            if (const MenuItem* hit = findIn(v, it.submenu, key)) return hit;
        } else if (it.key == key && itemEnabled(v, it)) {
            return &it;
        }
    }
    return nullptr;
}

}  // namespace

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) {
    options |= ofPreProcess;
    growMode = gfGrowHiX;
    // Without broadcasts the bar would miss cmCommandSetChanged and keep showing titles in
    // outdated enabled or disabled colours.
    eventMask |= evBroadcast;
}

void MenuBar::setMenu(Menu m) {
    menu_ = std::move(m);
    // The old index may lie past the end of the new list, so the highlight returns to the first
    // title.
    current_ = 0;
    drawView();
}

Palette MenuBar::getPalette() const { return Palette("\x02\x03\x04\x05\x06\x07", 6); }

// Adds up the widths of the titles before i, starting from column 1. With text lengths of 4 and 5
// the widths are 6 and 7, so title 1 starts at column 7 and title 2 at column 14.
int MenuBar::titleX(int i) const {
    int x = 1;
    for (int k = 0; k < i && k < static_cast<int>(menu_.items.size()); ++k) x += titleWidth(k);
    return x;
}

// The 2 is one blank on each side of the text; draw paints both in the title's colour and titleAt
// counts them as part of the title.
int MenuBar::titleWidth(int i) const { return cstrLen(menu_.items[static_cast<size_t>(i)].text) + 2; }

int MenuBar::titleAt(Point global) const {
    const Point p = makeLocal(global);
    if (p.y != 0) return -1;
    for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
        const int x = titleX(i);
        if (p.x >= x && p.x < x + titleWidth(i)) return i;
    }
    return -1;
}

int MenuBar::findTitle(char letter) const {
    // hotLetter gives 0 for a title without a marked letter, so a letter of 0 would match such a
    // title; callers rule 0 out first.
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (size_t i = 0; i < menu_.items.size(); ++i)
        if (hotLetter(menu_.items[i].text) == up) return static_cast<int>(i);
    return -1;
}

const MenuItem* MenuBar::findHotKey(KeyCode key) const {
    // Entries without a hot key hold kbNoKey, so searching for it would find the first of them.
    if (key == term::kbNoKey) return nullptr;
    return findIn(*this, menu_.items, key);
}

HelpCtx MenuBar::getHelpCtx() const {
    if (open_ && current_ >= 0 && current_ < static_cast<int>(menu_.items.size()))
        return menu_.items[static_cast<size_t>(current_)].helpCtx;
    return helpCtx;
}

void MenuBar::draw() {
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(kNormal), size_.x);
    for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
        const MenuItem& t = menu_.items[static_cast<size_t>(i)];
        const bool on = itemEnabled(*this, t);
        const bool sel = open_ && i == current_;
        const std::uint8_t a = getColor(sel ? (on ? kSelected : kSelDisabled) : (on ? kNormal : kDisabled));
        // A disabled title's letter takes the colour of its text, so no shortcut stands out.
        const std::uint8_t hi = on ? getColor(sel ? kSelShortcut : kShortcut) : a;
        const int x = titleX(i);
        b.moveChar(x, U' ', a, titleWidth(i));
        b.moveCStr(x + 1, t.text, a, hi);
    }
    writeLine(0, 0, size_.x, 1, b);
}

void MenuBar::moveTitle(int delta) {
    const int n = static_cast<int>(menu_.items.size());
    if (n == 0) return;
    // In C++ the remainder of a negative number is not positive, hence the added n: with 5 titles,
    // going left from 0 gives -1, then 4.
    current_ = ((current_ + delta) % n + n) % n;
    drawView();
}

void MenuBar::activate(int titleIndex, bool dropBox) {
    Program* p = program();
    // Refusing an open bar keeps sessions from nesting. Refusing an empty menu matters because
    // execute and barInput index the titles with current_ unchecked.
    if (!p || open_ || menu_.items.empty()) return;
    current_ = titleIndex >= 0 && titleIndex < static_cast<int>(menu_.items.size()) ? titleIndex : 0;
    boxWanted_ = dropBox;
    // boxWanted_ changes as the session goes on, while escLeaves_ keeps how it began.
    escLeaves_ = dropBox;
    chosen_ = nullptr;
    open_ = true;
    drawView();
    // The program's own group runs the bar, so that it becomes the current view.
    static_cast<Group&>(*p).execView(*this);
    open_ = false;
    drawView();
    // The command goes through the queue, so it is handled after the session has ended and not
    // inside it.
    if (chosen_) putEvent(Event::command(chosen_->command));
    chosen_ = nullptr;
}

// Each pass looks at the state afresh: while boxWanted_ stays set, a change of title drops the new
// title's box on the next pass without further input. A title that is disabled or has no submenu
// falls through to reading events for the bar itself.
CommandCode MenuBar::execute() {
    Program* p = program();
    if (!p) return cmCancel;
    for (;;) {
        const MenuItem& title = menu_.items[static_cast<size_t>(current_)];
        if (boxWanted_ && title.isSubmenu() && itemEnabled(*this, title)) {
            // Row 1 in the bar's coordinates is the line just below it. The point passes through
            // global coordinates because the box is placed in the program's.
            const Point at = makeGlobal({titleX(current_), 1});
            const Rect limits = p->getExtent();
            MenuBox box(MenuBox::boundsFor(title.submenu, p->makeLocal(at), limits), title.submenu, this);
            static_cast<Group&>(*p).execView(box);
            if (handleOutcome(box.outcome())) break;
            continue;
        }
        Event e;
        p->getEvent(e);
        if (p->inputExhausted()) break;
        if (e.what == evNothing) continue;
        if (barInput(e, false)) break;
    }
    return chosen_ ? cmOK : cmCancel;
}

bool MenuBar::handleOutcome(const MenuOutcome& o) {
    switch (o.kind) {
    case MenuOutcome::Kind::Chosen: chosen_ = o.item; return true;
    case MenuOutcome::Kind::Close: return true;
    case MenuOutcome::Kind::Back:
        if (escLeaves_) return true;
        // Esc closes only the box here; the title stays highlighted and the bar goes on reading
        // keys.
        boxWanted_ = false;
        drawView();
        return false;
    // Prev, Next and Switch leave boxWanted_ set, so the box of the new title opens at once.
    case MenuOutcome::Kind::Prev: moveTitle(-1); return false;
    case MenuOutcome::Kind::Next: moveTitle(1); return false;
    case MenuOutcome::Kind::Switch: current_ = o.title; drawView(); return false;
    case MenuOutcome::Kind::Redirect: {
        Event e = o.event;
        return barInput(e, true);
    }
    }
    return true;
}

bool MenuBar::barInput(Event& e, bool fromOpenBox) {
    using namespace term;
    switch (e.what) {
    case evKeyDown: {
        const KeyCode k = e.key.code;
        const MenuItem& title = menu_.items[static_cast<size_t>(current_)];
        if (k == kbLeft) moveTitle(-1);
        else if (k == kbRight) moveTitle(1);
        else if (k == kbEsc || k == kbF10) return true;
        else if (k == kbDown || k == kbUp || k == kbEnter) {
            // Down, Up and Enter only ask for the box; execute opens it on its next pass. A title
            // without a submenu is chosen directly, as an entry would be.
            if (title.isSubmenu()) boxWanted_ = true;
            else if (itemEnabled(*this, title)) { chosen_ = &title; return true; }
        } else if (const char alt = altKeyLetter(k); alt != 0 && findTitle(alt) >= 0) {
            current_ = findTitle(alt);
            boxWanted_ = true;
            drawView();
        } else if (const std::uint8_t ch = e.key.charCode();
                   ch > ' ' && ch < 0x80 && !(e.key.mods & (modAlt | modCtrl)) && findTitle(static_cast<char>(ch)) >= 0) {
            current_ = findTitle(static_cast<char>(ch));
            boxWanted_ = true;
            drawView();
        } else if (const MenuItem* hit = findHotKey(k)) {
            // Title letters are tried first, so a key that matches one never acts as an entry's
            // hot key here.
            chosen_ = hit;
            return true;
        }
        return false;
    }
    case evCommand:
        // cmMenu while the bar is open just closes it. Queuing it again would open the bar anew.
        if (e.message.command != cmMenu) putEvent(e);
        return true;
    case evMouseDown: {
        const int t = titleAt(e.mouse.where);
        if (t < 0) return true;  // a click elsewhere closes the menu
        // A press on the title whose box was just showing closes the menu instead of dropping the
        // same box again.
        if (t == current_ && fromOpenBox) return true;
        current_ = t;
        boxWanted_ = true;
        drawView();
        return false;
    }
    case evMouseMove: {
        const int t = titleAt(e.mouse.where);
        // Titles follow the mouse only while a button is held; plain movement changes nothing.
        if (e.mouse.buttons && t >= 0 && t != current_) {
            current_ = t;
            boxWanted_ = true;
            drawView();
        }
        return false;
    }
    case evMouseUp: {
        // Releasing on a title without a box chooses it.
        const int t = titleAt(e.mouse.where);
        if (t >= 0 && t == current_ && !menu_.items[static_cast<size_t>(t)].isSubmenu() &&
            itemEnabled(*this, menu_.items[static_cast<size_t>(t)])) {
            chosen_ = &menu_.items[static_cast<size_t>(t)];
            return true;
        }
        return false;
    }
    case evBroadcast:
        handleEvent(e);
        return false;
    default:
        return false;
    }
}

void MenuBar::handleEvent(Event& event) {
    switch (event.what) {
    case evKeyDown: {
        if (open_) return;
        const KeyCode k = event.key.code;
        if (k == term::kbF10) {
            // Cleared first, because activate returns only when the whole session is over.
            clearEvent(event);
            activate(0, false);
        } else if (const char alt = term::altKeyLetter(k); alt != 0 && findTitle(alt) >= 0) {
            const int t = findTitle(alt);
            clearEvent(event);
            activate(t, true);
        } else if (const MenuItem* hit = findHotKey(k)) {
            // The event is rewritten in place and not cleared, so it travels on as the entry's
            // command.
            event = Event::command(hit->command);
        }
        break;
    }
    case evCommand:
        if (event.message.command == cmMenu && !open_) {
            clearEvent(event);
            activate(0, false);
        }
        break;
    case evMouseDown:
        if (!open_ && mouseInView(event.mouse.where)) {
            const int t = titleAt(event.mouse.where);
            clearEvent(event);
            // A click on the bar beside the titles is used up without opening anything.
            if (t >= 0) activate(t, true);
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) drawView();
        break;
    default: break;
    }
}

}  // namespace tv
