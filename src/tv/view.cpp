/*
 * Keeps a view's place in its owner, its surface of cells and its state flags. Drawing is
 * deferred: drawView() marks the view, renderSurface() later runs draw(), whose writes reach the
 * surface through writeBuf(), and takeDamage() hands over the changed rectangle. Positions and
 * colours are resolved by walking up the owners. Events, commands and redraw notices go to the
 * program at the root; without one these calls do nothing or give a fixed answer.
 */
#include "tv/view.h"

#include <cassert>

#include "tv/group.h"
#include "tv/program.h"

namespace tv {

View::View(const Rect& bounds) { setBounds(bounds); }

View::~View() = default;

// A negative width or height becomes 0. The surface is replaced, blank and marked for drawing,
// only when the size changes, so a plain move keeps the drawn cells.
void View::setBounds(const Rect& bounds) {
    origin_ = bounds.a;
    const Point s{std::max(0, bounds.width()), std::max(0, bounds.height())};
    if (!(s == size_)) {
        size_ = s;
        resizeSurface();
    }
}

void View::resizeSurface() {
    surface_.assign(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y), Cell{});
    dirty_ = true;
}

void View::changeBounds(const Rect& bounds) {
    setBounds(bounds);
    drawView();
    if (Program* p = program()) p->invalidate();
}

void View::sizeLimits(Point& min, Point& max) const {
    min = {0, 0};
    max = owner_ ? owner_->size() : Point{0x7FFF, 0x7FFF};
}

void View::locate(Rect bounds) {
    Point min, max;
    sizeLimits(min, max);
    // The upper limit is raised to the lower one because std::clamp is undefined when they cross.
    // The minimum then wins: 16 in an owner 10 wide gives a width of 16.
    bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
    if (!(bounds == getBounds())) changeBounds(bounds);
}

void View::moveTo(int x, int y) { locate(Rect({x, y}, Point{x, y} + size_)); }

void View::growTo(int x, int y) { locate(Rect(origin_, origin_ + Point{x, y})); }

void View::calcBounds(Rect& bounds, Point delta) const {
    bounds = getBounds();
    if (growMode == 0) {
        // A view that does not grow keeps its size whatever the owner does, so
        // a shrink and a grow bring it back as it was; a centred one stays
        // centred.
        const Point os = owner_ ? owner_->size() : Point{0, 0};
        if (options & ofCenterX) bounds.move((os.x - size_.x) / 2 - bounds.a.x, 0);
        if (options & ofCenterY) bounds.move(0, (os.y - size_.y) / 2 - bounds.a.y);
        return;
    }
    const Point os = owner_ ? owner_->size() : Point{0, 0};
    // The reference stays while the view stands where the last resize put it.
    if (!growBaseSet_ || !(growResult_ == bounds)) {
        growBase_ = bounds;
        // The owner already has its new size here, so taking delta off gives the size the
        // reference bounds belong to: 80 after a delta of -20 gives 100.
        growBaseOwner_ = os - delta;
        growBaseSet_ = true;
    }
    bounds = growBase_;
    const Point d = os - growBaseOwner_;
    auto grow = [&](int& v, int dv, int ownerSize, int baseOwner) {
        // Relative growth scales the edge and rounds to nearest: edge 10, with the owner going
        // from 80 to 100, gives (1000 + 40) / 80 = 13. A reference owner of size 0 cannot be a
        // divisor, so the edge is shifted instead.
        if ((growMode & gfGrowRel) && baseOwner > 0) v = (v * ownerSize + baseOwner / 2) / baseOwner;
        else v += dv;
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x, d.x, os.x, growBaseOwner_.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, d.x, os.x, growBaseOwner_.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, d.y, os.y, growBaseOwner_.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, d.y, os.y, growBaseOwner_.y);
    Point min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
    // Stored after clamping, for the comparison at the next call. Take relative growth, edges 0
    // and 40, owner 80 and minimum width 16: at owner 20 the right edge is 10, clamped to 16; back
    // at 80 the reference gives 40, where scaling the 16 would give 64.
    growResult_ = bounds;
}

Point View::makeGlobal(Point p) const {
    for (const View* v = this; v; v = v->owner_) p += v->origin_;
    return p;
}

Point View::makeLocal(Point p) const {
    for (const View* v = this; v; v = v->owner_) p -= v->origin_;
    return p;
}

bool View::mouseInView(Point global) const { return getExtent().contains(makeLocal(global)); }

bool View::containsMouse(const Event& e) const {
    return getState(sfVisible) && mouseInView(e.mouse.where);
}

void View::draw() {
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(1), size_.x);
    writeLine(0, 0, size_.x, size_.y, b);
}

void View::drawView() {
    dirty_ = true;
    if (owner_) {
        if (Program* p = program()) p->noteContentChanged();
    }
}

bool View::takeDamage(Rect& local) {
    if (damage_.empty()) return false;
    local = damage_;
    damage_ = Rect();
    return true;
}

void View::renderSurface() {
    if (!dirty_) return;
    // Cleared before draw(), so that a drawView() made while drawing marks the view again instead
    // of being lost.
    dirty_ = false;
    draw();
    damage_ = getExtent();
}

Palette View::getPalette() const { return {}; }

// Indexes count from 1. Each non-empty palette on the way up replaces the index by its entry, and
// the last result is the attribute. In a blue window index 3 becomes 0x0A, which the next palette
// above reads as entry 10. Zero, or an index past a palette's end, gives kErrorAttr.
std::uint8_t View::getColor(std::uint8_t index) const {
    if (index == 0) return kErrorAttr;
    unsigned color = index;
    for (const View* v = this; v; v = v->owner_) {
        const Palette p = v->getPalette();
        if (p.empty()) continue;
        if (color > p.size()) return kErrorAttr;
        color = static_cast<unsigned char>(p[color - 1]);
        if (color == 0) return kErrorAttr;
    }
    return static_cast<std::uint8_t>(color);
}

// `cells` holds h rows of w cells, and the source index keeps the full w even when clipped: with x
// = -2, cells 0 and 1 of a row are skipped and cell 2 lands in column 0. Damage grows only by the
// clipped part.
void View::writeBuf(int x, int y, int w, int h, const Cell* cells) {
    Rect r(x, y, x + w, y + h);
    r.intersect(getExtent());
    if (r.empty()) return;
    if (damage_.empty()) damage_ = r; else damage_.unite(r);
    if (owner_ && !dirty_) {
        // Written outside draw(): the program must compose these cells.
        if (Program* p = program()) p->noteContentChanged();
    }
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= size_.y) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= size_.x) continue;
            surface_[static_cast<size_t>(ty) * static_cast<size_t>(size_.x) + static_cast<size_t>(tx)] =
                cells[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
        }
    }
}

// Repeats the buffer's single row h times. The width is cut to the buffer's because writeBuf()
// would otherwise read past its end.
void View::writeLine(int x, int y, int w, int h, const DrawBuffer& b) {
    w = std::min(w, b.width());
    for (int row = 0; row < h; ++row) writeBuf(x, y + row, w, 1, b.data());
}

void View::writeChar(int x, int y, char32_t ch, std::uint8_t colorIndex, int count) {
    if (count <= 0) return;
    DrawBuffer b(count);
    b.moveChar(0, ch, getColor(colorIndex), count);
    writeLine(x, y, count, 1, b);
}

void View::writeStr(int x, int y, std::string_view text, std::uint8_t colorIndex) {
    const int w = textWidth(text);
    if (w == 0) return;
    DrawBuffer b(w);
    b.moveStr(0, text, getColor(colorIndex));
    writeLine(x, y, w, 1, b);
}

void View::setCursor(int x, int y) {
    cursor_ = {x, y};
    if (Program* p = program()) p->noteContentChanged();
}

void View::setState(std::uint16_t flags, bool enable) {
    const std::uint16_t old = state_;
    if (enable) state_ |= flags; else state_ &= static_cast<std::uint16_t>(~flags);
    // A call that changes nothing sends no notices and no focus broadcasts.
    if (old == state_) return;
    Program* p = program();
    if (flags & sfVisible) {
        if (p) p->invalidate();
        if (owner_ && !enable && owner_->current() == this) owner_->selectNext(false);
    }
    if (flags & (sfCursorVis | sfCursorIns)) {
        if (p) p->noteContentChanged();
    }
    if ((flags & sfFocused) && owner_) {
        View::message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
    if (flags & sfSelected) {
        // The selected view of a focused owner is focused.
        const bool want = enable && owner_ != nullptr && owner_->getState(sfFocused);
        // The nested call passes sfFocused alone, so it sends the focus broadcast and does not
        // reach this branch again. Deselecting makes `want` false and so takes the focus away too.
        if (getState(sfFocused) != want) setState(sfFocused, want);
    }
    if (flags & sfShadow) {
        if (p) p->invalidate();
    }
}

HelpCtx View::getHelpCtx() const { return getState(sfDragging) ? hcDragging : helpCtx; }

bool View::valid(CommandCode) { return true; }

void View::show() { if (!getState(sfVisible)) setState(sfVisible, true); }

void View::hide() { if (getState(sfVisible)) setState(sfVisible, false); }

Program* View::program() const {
    const View* v = this;
    while (v->owner_) v = v->owner_;
    return const_cast<Program*>(dynamic_cast<const Program*>(v));
}

void View::select() {
    if (!(options & ofSelectable) || !owner_) return;
    if (options & ofTopSelect) makeFirst();
    owner_->setCurrent(this);
}

void View::makeFirst() {
    if (owner_) owner_->putOnTop(this);
}

void View::handleEvent(Event& event) {
    if (event.what == evMouseDown && !getState(sfSelected) && (options & ofSelectable) &&
        !getState(sfDisabled)) {
        select();
        // Without ofFirstClick the click is used up by selecting. With it the event stays for the
        // derived handler, which must check event.what after calling this one.
        if (!(options & ofFirstClick)) clearEvent(event);
    }
}

void View::clearEvent(Event& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

void View::getEvent(Event& event) {
    if (Program* p = program()) p->getEvent(event); else event.what = evNothing;
}

void View::putEvent(const Event& event) {
    if (Program* p = program()) p->putEvent(event);
}

// Events that are neither in `mask` nor a mouse-up are taken from the program and dropped. The
// result is also false without a program or once its input has run out, so a drag loop can end.
bool View::mouseEvent(Event& event, std::uint16_t mask) {
    Program* p = program();
    if (!p) return false;
    do {
        p->getEvent(event);
        if (p->inputExhausted()) return false;
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void View::keyEvent(Event& event) {
    Program* p = program();
    if (!p) { event.what = evNothing; return; }
    do {
        p->getEvent(event);
        if (p->inputExhausted()) { event.what = evNothing; return; }
    } while (event.what != evKeyDown);
}

bool View::commandEnabled(CommandCode c) const {
    Program* p = program();
    return p ? p->commands().has(c) : true;
}

void View::enableCommand(CommandCode c) {
    if (Program* p = program(); p && !p->commands().has(c)) { p->commands().enable(c); p->noteCommandsChanged(); }
}

void View::disableCommand(CommandCode c) {
    if (Program* p = program(); p && p->commands().has(c)) { p->commands().disable(c); p->noteCommandsChanged(); }
}

void View::enableCommands(const CommandSet& s) {
    if (Program* p = program()) { p->commands().enable(s); p->noteCommandsChanged(); }
}

void View::disableCommands(const CommandSet& s) {
    if (Program* p = program()) { p->commands().disable(s); p->noteCommandsChanged(); }
}

CommandSet View::getCommands() const {
    Program* p = program();
    // Empty without a program, although commandEnabled() then answers true for any command.
    return p ? p->commands() : CommandSet{};
}

void View::setCommands(const CommandSet& s) {
    if (Program* p = program()) { p->commands() = s; p->noteCommandsChanged(); }
}

CommandCode View::execute() { return cmCancel; }

void View::endModal(CommandCode command) {
    if (owner_) owner_->endModal(command);
}

View* View::message(View* receiver, std::uint16_t what, CommandCode command, void* info) {
    if (!receiver) return nullptr;
    Event e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = info;
    receiver->handleEvent(e);
    // This relies on the handler consuming the event through clearEvent(), which stores the view.
    // Setting only `what` would return the sender's own `info` as if it were a View.
    return e.what == evNothing ? static_cast<View*>(e.message.infoPtr) : nullptr;
}

void fillView(View& v, char32_t ch, std::uint8_t colorIndex) {
    DrawBuffer b(v.size().x);
    b.moveChar(0, ch, v.getColor(colorIndex), v.size().x);
    v.writeLine(0, 0, v.size().x, v.size().y, b);
}

}  // namespace tv
