/*
 * Runs an event loop over a tree of views and composes their surfaces into one buffer of cells for
 * the terminal. A pass takes the oldest queued event or, with the queue empty, renders the frame
 * and reads the terminal for the rest of the tick. Keys, and clicks on the status line, are
 * offered to that line before the views get them. A render repaints either everything or one
 * rectangle around the changed cells, and records which view painted each cell for hit tests and
 * the cursor.
 */
#include "tv/program.h"

#include <algorithm>
#include <new>

#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace tv {

AppPalette defaultAppPalette() {
    // The classic layout of entries; where its white or bright text sat on a
    // light background (grey, cyan, green) too faint to read on a terminal's
    // colours, the entry keeps its background and takes a darker text, and the
    // highlight bars (a gray window's selected text, the focused button and
    // cluster item) are bright white on blue.
    static const std::uint8_t standard[101] = {
        0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x21, 0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00, 0x31,
        0x30, 0x31, 0x13, 0x13, 0x1E, 0x21, 0x00, 0x70, 0x70, 0x71, 0x13, 0x13, 0x70, 0x1F, 0x2A, 0x70,
        0x70, 0x71, 0x13, 0x13, 0x70, 0x70, 0x71, 0x74, 0x20, 0x21, 0x1F, 0x78, 0x21, 0x70, 0x30, 0x1F,
        0x31, 0x1F, 0x20, 0x1A, 0x20, 0x71, 0x31, 0x31, 0x30, 0x20, 0x31, 0x31, 0x13, 0x2A, 0x00, 0x31,
        0x30, 0x31, 0x13, 0x13, 0x30, 0x31, 0x1E, 0x1A, 0x17, 0x1F, 0x13, 0x1F, 0x1A, 0x12, 0x1F, 0x1B,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x31, 0x1B, 0x1F, 0x1A, 0x1F, 0x12, 0x13, 0x12, 0x1E, 0x1F,
        0x17, 0x00, 0x00, 0x00, 0x00};
    // The length is passed because the table holds zero bytes: read as a C string it would end at
    // the first, after 14 entries.
    return AppPalette(reinterpret_cast<const char*>(standard), sizeof standard);
}

Program::Program(term::Terminal& terminal)
    : Group(Rect(0, 0, terminal.size().cols, terminal.size().rows)),
      terminal_(terminal),
      palette_(defaultAppPalette()) {
    frameSize_ = {terminal.size().cols, terminal.size().rows};
    state_ = sfVisible | sfSelected | sfFocused | sfActive | sfModal | sfExposed;
    options = 0;
    modal_ = this;
    lastTick_ = std::chrono::steady_clock::now();
}

Program::~Program() = default;

// The desktop comes last because initDesktop looks at menuBar_ and statusLine_ to leave their rows
// free. A hook may return null; that pointer then stays null, and the desktop takes the row.
void Program::init() {
    const Rect r = getExtent();
    if (auto s = initStatusLine(r)) statusLine_ = add(std::move(s));
    if (auto m = initMenuBar(r)) menuBar_ = add(std::move(m));
    if (auto d = initDesktop(r)) desktop_ = add(std::move(d));
    if (desktop_) desktop_->select();
}

std::unique_ptr<StatusLine> Program::initStatusLine(const Rect& r) {
    Rect b = r;
    b.a.y = b.b.y - 1;
    return std::make_unique<StatusLine>(b, std::vector<StatusDef>{});
}

std::unique_ptr<MenuBar> Program::initMenuBar(const Rect& r) {
    Rect b = r;
    b.b.y = b.a.y + 1;
    return std::make_unique<MenuBar>(b, Menu{});
}

std::unique_ptr<Desktop> Program::initDesktop(const Rect& r) {
    Rect b = r;
    // With both bars on 25 rows the desktop gets 1 to 24, the end not included, which is 23 rows.
    if (menuBar_) b.a.y += 1;
    if (statusLine_) b.b.y -= 1;
    return std::make_unique<Desktop>(b);
}

// Loops until an end state is set that valid() accepts; a refused one is dropped and the loop goes
// on. The state is cleared on entry and on exit, so an end left by one loop can't stop another.
void Program::run() {
    endState_.reset();
    modal_ = this;
    while (!endState_) {
        Event e;
        getEvent(e);
        if (inputExhausted_) break;
        if (e.what != evNothing) handleEvent(e);
        // The views may refuse the end (a modified text the user keeps).
        if (endState_ && !valid(*endState_)) endState_.reset();
    }
    endState_.reset();
}

void Program::putEvent(const Event& event) { pending_.push_back(event); }

void Program::whenQueueDrained(std::function<void()> fn) {
    if (fn) drained_.push_back(std::move(fn));
}

void Program::putTypedEvent(const Event& event) {
    runDrained();
    putEvent(event);
}

void Program::runDrained() {
    // A callback may ask for another: it waits for the next drain.
    std::vector<std::function<void()>> due;
    // Swapping empties the member before any callback runs, so one that registers another can't
    // grow the vector being walked.
    due.swap(drained_);
    for (auto& fn : due) fn();
}

void Program::translate(const term::InputEvent& in, Event& out) {
    out = Event{};
    switch (in.kind) {
    case term::InputKind::Key:
        out.what = evKeyDown;
        out.key.code = in.key.code;
        out.key.mods = in.key.mods;
        out.key.unicode = in.key.unicode;
        out.key.raw = in.key.raw;
        break;
    case term::InputKind::Paste:
        out.what = evPaste;
        out.paste = in.paste;
        break;
    case term::InputKind::Mouse: {
        const auto& m = in.mouse;
        out.mouse.where = {m.x, m.y};
        out.mouse.mods = m.mods;
        out.mouse.buttons = m.buttons;
        out.mouse.doubleClick = m.doubleClick;
        switch (m.action) {
        case term::MouseAction::Down: out.what = evMouseDown; break;
        case term::MouseAction::Up: out.what = evMouseUp; break;
        case term::MouseAction::Move: out.what = evMouseMove; break;
        case term::MouseAction::Auto: out.what = evMouseAuto; break;
        case term::MouseAction::WheelUp: out.what = evMouseWheel; out.mouse.wheel = -1; break;
        case term::MouseAction::WheelDown: out.what = evMouseWheel; out.mouse.wheel = 1; break;
        }
        heldButtons_ = m.buttons;
        break;
    }
    // The resize is finished here, so the caller gets an evNothing; changeBounds has marked the
    // whole frame for the next render.
    case term::InputKind::Resize: {
        const term::ScreenSize s = terminal_.size();
        changeBounds(Rect(0, 0, s.cols, s.rows));
        out.what = evNothing;
        break;
    }
    case term::InputKind::None: break;
    }
}

// Rendering happens only on the way to the terminal, so a run of queued events costs one frame.
// The drain comes before the queue is tested because a callback may queue events, and those must
// go ahead of terminal input.
void Program::getEvent(Event& event) {
    if (pending_.empty() && !drained_.empty()) runDrained();
    if (!pending_.empty()) {
        event = std::move(pending_.front());
        pending_.pop_front();
    } else {
        // The hint follows the focus before the frame goes out: a dialog
        // that just opened must not show the last menu entry's hint.
        if (statusLine_) statusLine_->update();
        render();
        const auto now = std::chrono::steady_clock::now();
        const int since = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick_).count());
        // Only what is left of the tick: 180 ms after the last one, with tickMs at 500, the read
        // waits up to 320 ms; when overdue it gets 0.
        const int wait = std::max(0, tickMs - since);
        std::optional<term::InputEvent> in = terminal_.read(wait);
        if (in) {
            translate(*in, event);
        } else {
            event = Event{};
            lastTick_ = std::chrono::steady_clock::now();
            idle();
            if (stopWhenIdle_ && pending_.empty()) inputExhausted_ = true;
        }
    }
    // The status line sees keys and clicks on itself even during modal loops,
    // unless the modal view takes every key itself.
    const bool rawKeys = modal_ && (modal_->options & ofRawKeys) && event.what == evKeyDown;
    // This can rewrite the event in place: a key that matches an enabled item leaves here as that
    // item's command, so the calling loop never sees the key.
    if (statusLine_ && statusLine_->getState(sfVisible) && !rawKeys) {
        if (event.what == evKeyDown ||
            (event.what == evMouseDown && statusLine_->mouseInView(event.mouse.where)))
            statusLine_->handleEvent(event);
    }
}

void Program::idle() {
    if (statusLine_) statusLine_->update();
    // The comparison finds edits made through commands() that nobody flagged. Flag and copy are
    // settled before the message goes out, so a change made by a receiver is announced at the next
    // idle.
    if (commandsChanged_ || !(commands_ == lastCommands_)) {
        commandsChanged_ = false;
        lastCommands_ = commands_;
        View::message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void Program::outOfMemory() { showOutOfMemory(*this); }

void Program::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        if (canQuit()) endModal(cmQuit);
        clearEvent(event);
    }
}

void Program::changeBounds(const Rect& bounds) {
    Group::changeBounds(bounds);
    invalidate();
}

Window* Program::insertWindow(std::unique_ptr<Window> window) {
    // On each failure the unique_ptr still owns the window and destroys it on return.
    if (!window || !validView(window.get()) || !desktop_) return nullptr;
    return desktop_->add(std::move(window));
}

CommandCode Program::execView(View& view) {
    Group* host = desktop_ ? static_cast<Group*>(desktop_) : this;
    if (!validView(&view)) return cmCancel;
    return host->execView(view);
}

bool Program::validView(View* view) {
    if (!view) return false;
    if (!view->valid(cmValid)) {
        // The message appears only if the view also answers true to cmValidUnreported; otherwise
        // the failure stays silent here.
        if (view->valid(cmValidUnreported)) outOfMemory();
        return false;
    }
    return true;
}

// --- composition ---

void Program::render() {
    if (!frameDirty_) return;
    const term::ScreenSize ts = terminal_.size();
    const Point newSize{std::max(0, ts.cols), std::max(0, ts.rows)};
    const size_t n = static_cast<size_t>(newSize.x) * static_cast<size_t>(newSize.y);
    if (!(newSize == frameSize_) || screen_.size() != n) fullFrame_ = true;
    frameSize_ = newSize;
    const Rect whole(0, 0, frameSize_.x, frameSize_.y);

    // Draw the marked views and find what changed on the screen.
    Rect damage;
    bool any = false;
    // Needed for a full frame too: the walk refreshes the surfaces and takes their damage, which
    // would otherwise be left for the next render.
    collectDamage(*this, {0, 0}, whole, damage, any);
    if (fullFrame_) {
        screen_.assign(n, Cell{U' ', 0x07});
        cellOwner_.assign(n, nullptr);
        damage = whole;
        any = true;
    }
    if (any) {
        damage.intersect(whole);
        for (int y = damage.a.y; y < damage.b.y; ++y)
            for (int x = damage.a.x; x < damage.b.x; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(frameSize_.x) + static_cast<size_t>(x);
                screen_[i] = Cell{U' ', 0x07};
                cellOwner_[i] = nullptr;
            }
        compose(*this, {0, 0}, damage);
    }
    int cx = 0, cy = 0;
    term::CursorShape shape = term::CursorShape::Hidden;
    // The cursor is placed after composing because it checks cellOwner_. The frame is presented
    // even without damage, as the cursor alone may have moved.
    placeCursor(cx, cy, shape);
    terminal_.present(screen_, cx, cy, shape);
    frameDirty_ = false;
    fullFrame_ = false;
}

// Walks down the visible views, turning each one's damage from its own coordinates to the screen's
// and cutting it to what its owners show. The result is one rectangle: changes at (0,0)-(10,1) and
// (70,24)-(80,25) together give the whole 80 by 25 screen.
void Program::collectDamage(const Group& g, Point offset, const Rect& clip, Rect& damage, bool& any) {
    for (View* v : g.children()) {
        if (!v->getState(sfVisible)) continue;
        const Point at = offset + v->origin();
        Rect r(at, at + v->size());
        r.intersect(clip);
        if (r.empty()) continue;
        auto* sub = dynamic_cast<Group*>(v);
        if (!sub || sub->paintsBackground()) v->renderSurface();
        else sub->renderSurface();  // a plain group draws nothing; clears its mark
        Rect local;
        // takeDamage must stay the left operand: a plain group's mark has to be taken although its
        // damage is not counted.
        if (v->takeDamage(local) && (!sub || sub->paintsBackground())) {
            local.move(at.x, at.y);
            local.intersect(r);
            if (!local.empty()) {
                if (any) damage.unite(local); else damage = local;
                any = true;
            }
        }
        if (sub) collectDamage(*sub, at, r, damage, any);
    }
}

void Program::redrawScreen() {
    redrawAll();
    invalidate();
    render();
}

View* Program::viewAt(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= frameSize_.x || p.y >= frameSize_.y || cellOwner_.empty()) return nullptr;
    return cellOwner_[static_cast<size_t>(p.y) * static_cast<size_t>(frameSize_.x) + static_cast<size_t>(p.x)];
}

void Program::blit(View& v, Point at, const Rect& clip) {
    v.renderSurface();
    const auto& s = v.surface();
    const int w = v.size().x;
    Rect r(at, at + v.size());
    r.intersect(clip);
    for (int y = r.a.y; y < r.b.y; ++y) {
        const size_t src = static_cast<size_t>(y - at.y) * static_cast<size_t>(w);
        const size_t dst = static_cast<size_t>(y) * static_cast<size_t>(frameSize_.x);
        for (int x = r.a.x; x < r.b.x; ++x) {
            Cell c = s[src + static_cast<size_t>(x - at.x)];
            // A wide character cut by the clip edge shows as a blank.
            if (c.ch == term::kWideTail && x == r.a.x) c.ch = U' ';
            screen_[dst + static_cast<size_t>(x)] = c;
            cellOwner_[dst + static_cast<size_t>(x)] = &v;
        }
        // The same cut at the right edge: a two-column character that starts in the last shown
        // column has lost its second half, so it becomes a blank.
        if (r.b.x < at.x + w && r.b.x > r.a.x) {
            Cell& last = screen_[dst + static_cast<size_t>(r.b.x - 1)];
            if (cellWidth(last.ch) == 2) last.ch = U' ';
        }
    }
}

void Program::shade(const Rect& r0, const Rect& clip) {
    Rect r = r0;
    r.intersect(clip);
    for (int y = r.a.y; y < r.b.y; ++y)
        for (int x = r.a.x; x < r.b.x; ++x) {
            Cell& c = screen_[static_cast<size_t>(y) * static_cast<size_t>(frameSize_.x) + static_cast<size_t>(x)];
            c.attr = shadowAttr;
        }
}

namespace {

// True when a view's cells cover all of its rectangle: a plain view always
// does (its surface starts blank); a group does when it paints a background
// or one of its children covers the whole group.
bool opaque(const View& v) {
    const auto* g = dynamic_cast<const Group*>(&v);
    if (!g || g->paintsBackground()) return true;
    const Rect whole = g->getExtent();
    // One child has to cover the group alone; two halves side by side do not count. A false answer
    // only costs extra painting, while a wrong true would leave cells blank.
    for (const View* c : g->children()) {
        if (!c->getState(sfVisible)) continue;
        Rect r = c->getBounds();
        r.intersect(whole);
        if (r == whole && opaque(*c)) return true;
    }
    return false;
}

}  // namespace

void Program::compose(const Group& g, Point offset, const Rect& clip) {
    // Views below one that covers the whole clip are never seen: start there.
    const auto& kids = g.children();
    size_t first = 0;
    // Goes from the top view down, later children being drawn over earlier ones. If the child at
    // index 3 covers the clip, painting starts there; if none does, first stays 0 and nothing is
    // skipped.
    for (size_t i = kids.size(); i-- > 0;) {
        const View* v = kids[i];
        if (!v->getState(sfVisible)) continue;
        Rect r(offset + v->origin(), offset + v->origin() + v->size());
        Rect covered = clip;
        covered.intersect(r);
        if (covered == clip && opaque(*v)) {
            first = i;
            break;
        }
    }
    for (size_t i = first; i < kids.size(); ++i) {
        View* v = kids[i];
        if (!v->getState(sfVisible)) continue;
        const Point at = offset + v->origin();
        Rect r(at, at + v->size());
        Rect inner = r;
        inner.intersect(clip);
        if (!inner.empty()) {
            if (auto* sub = dynamic_cast<Group*>(v)) {
                if (sub->paintsBackground()) blit(*sub, at, inner);
                compose(*sub, at, inner);
                sub->renderSurface();  // clears its mark
            } else {
                blit(*v, at, inner);
            }
        }
        // This stands outside the test above because the clip may hold only the shadow. A view at
        // (10,5)-(30,15) darkens columns 30 to 31 in rows 6 to 15 and columns 12 to 29 in row 15.
        // Siblings painted later cover it.
        if (v->getState(sfShadow)) {
            shade(Rect(r.b.x, r.a.y + 1, r.b.x + 2, r.b.y + 1), clip);
            shade(Rect(r.a.x + 2, r.b.y, r.b.x, r.b.y + 1), clip);
        }
    }
}

// Follows current() down to the innermost view. When the cursor stays hidden, x and y are left as
// the caller set them.
void Program::placeCursor(int& x, int& y, term::CursorShape& shape) const {
    const View* v = this;
    while (const auto* g = dynamic_cast<const Group*>(v)) {
        if (!g->current()) break;
        v = g->current();
    }
    shape = term::CursorShape::Hidden;
    if (!v || v == this || !v->getState(sfCursorVis) || !v->getState(sfFocused)) return;
    const Point c = v->cursor();
    if (!v->getExtent().contains(c)) return;
    const Point g = v->makeGlobal(c);
    // Another view over that cell hides the cursor, since the owner recorded by compose is then
    // not this view.
    if (viewAt(g) != v) return;
    x = g.x;
    y = g.y;
    shape = v->getState(sfCursorIns) ? term::CursorShape::Block : term::CursorShape::Underline;
}

void Program::suspend() { terminal_.suspend(); }

// The outside program may have left anything on the screen, so surfaces and frame are both redone
// at the next render.
void Program::resume() {
    terminal_.resume();
    redrawAll();
    invalidate();
}

}  // namespace tv
