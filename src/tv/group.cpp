/*
 * Keeps a z-ordered list of child views and passes events, state changes and size changes on to
 * them. Events enter at handleEvent, which picks a route by event class: keys and commands go
 * around the current child, mouse events to the topmost child under the pointer, broadcasts to the
 * children in turn. execView runs a view as a nested loop through its execute(), and endModal
 * stores the command that stops such a loop. Handlers may add or remove children at almost any
 * point, so the walks that call into children use a copy of the list and look each pointer up
 * before using it.
 */
#include "tv/group.h"

#include <algorithm>

#include "tv/program.h"

namespace tv {

Group::Group(const Rect& bounds) : View(bounds) {
    options |= ofSelectable;
    // The group takes events of all classes so that it can route them; each child's own mask is
    // checked on the way down.
    eventMask = 0xFFFF;
}

Group::~Group() {
    // Children may look at their owner while they go; take them out first.
    current_ = nullptr;
    for (View* v : children_) v->setOwner(nullptr);
    // With the list already empty, the children destroyed next, last inserted first, find no
    // siblings through this group.
    children_.clear();
    while (!owned_.empty()) owned_.pop_back();
}

View* Group::insert(std::unique_ptr<View> view) { return insertBefore(std::move(view), nullptr); }

// children_ holds the z-order and owned_ the ownership in insertion order; reordering touches only
// the former.
View* Group::insertBefore(std::unique_ptr<View> view, View* target) {
    if (!view) return nullptr;
    View* v = view.get();
    owned_.push_back(std::move(view));
    v->setOwner(this);
    // Earlier in the list means lower on the screen, so inserting before the target puts the view
    // just behind it. A null target, or one that is not a child, puts it on top.
    if (target) {
        auto it = std::find(children_.begin(), children_.end(), target);
        children_.insert(it, v);
    } else {
        children_.push_back(v);
    }
    // Centring uses the group's size at insertion and rounds down: a 41-column view in an
    // 80-column group goes to column 19.
    if (v->options & ofCenterX) v->moveTo((size_.x - v->size().x) / 2, v->origin().y);
    if (v->options & ofCenterY) v->moveTo(v->origin().x, (size_.y - v->size().y) / 2);
    v->drawView();
    if (!current_ && v->isSelectable()) setCurrent(v);
    else if (v->isSelectable() && (v->options & ofTopSelect)) setCurrent(v);
    if (Program* p = program()) p->invalidate();
    return v;
}

std::unique_ptr<View> Group::remove(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return nullptr;
    // The view is deselected while still a child; clearing current_ then lets the search at the
    // end choose the topmost selectable child as successor.
    if (current_ == view) {
        view->setState(sfSelected, false);
        current_ = nullptr;
    }
    children_.erase(it);
    if (Program* p = program()) p->invalidate();
    view->setOwner(nullptr);
    std::unique_ptr<View> result;
    auto own = std::find_if(owned_.begin(), owned_.end(), [&](auto& u) { return u.get() == view; });
    if (own != owned_.end()) {
        result = std::move(*own);
        owned_.erase(own);
    }
    if (!current_) {
        for (auto r = children_.rbegin(); r != children_.rend(); ++r)
            if ((*r)->isSelectable()) { setCurrent(*r); break; }
    }
    return result;
}

// For a view that is not a child, remove() gives an empty pointer and nothing is destroyed.
void Group::destroy(View* view) { remove(view).reset(); }

void Group::setCurrent(View* view) {
    if (current_ == view) return;
    View* old = current_;
    // Changed before either view is told, so a handler that asks for current() already sees the
    // new one. Null is allowed and leaves no current child.
    current_ = view;
    if (old) old->setState(sfSelected, false);
    if (view) view->setState(sfSelected, true);
    if (Program* p = program()) p->invalidate();
}

bool Group::hasChild(const View* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// The walks below call into the children, which may open or close views of
// this very group (a question asked on focus or on quitting inserts its box
// here): each walks a copy of the list and skips a child that went.
void Group::focusChanged() {
    const bool focused = getState(sfFocused);
    const std::vector<View*> copy = children_;
    for (View* v : copy) {
        if (!hasChild(v)) continue;
        const bool want = focused && v == current_;
        if (v->getState(sfFocused) != want) v->setState(sfFocused, want);
    }
}

void Group::putOnTop(View* view) { putBehind(view, nullptr); }

void Group::putBehind(View* view, View* target) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end() || view == target) return;
    children_.erase(it);
    // The target is looked up after the erase, which invalidates earlier iterators. A target that
    // is not a child gives the end of the list, the top.
    if (target) children_.insert(std::find(children_.begin(), children_.end(), target), view);
    else children_.push_back(view);
    if (Program* p = program()) p->invalidate();
}

void Group::selectNext(bool forwards) {
    if (children_.empty()) return;
    const int n = static_cast<int>(children_.size());
    int start = 0;
    // With no current child the start is set one step before the first candidate: going forwards
    // from n - 1 the first index tried is 0, going backwards from 0 it is n - 1.
    if (current_) start = static_cast<int>(std::find(children_.begin(), children_.end(), current_) - children_.begin());
    else start = forwards ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index from going negative: with n = 3, one step back from 0 gives -1,
        // then 2. Step n comes back to the start, which matters when nothing is current.
        const int i = ((start + (forwards ? step : -step)) % n + n) % n;
        View* v = children_[static_cast<size_t>(i)];
        if (v->isSelectable() && v != current_) { v->select(); return; }
    }
    if (current_ && !current_->isSelectable()) setCurrent(nullptr);
}

View* Group::firstThat(const std::function<bool(View*)>& test) const {
    const std::vector<View*> copy = children_;
    for (auto r = copy.rbegin(); r != copy.rend(); ++r)
        if (hasChild(*r) && test(*r)) return *r;
    return nullptr;
}

void Group::forEach(const std::function<void(View*)>& action) const {
    const std::vector<View*> copy = children_;
    for (View* v : copy)
        if (hasChild(v)) action(v);
}

View* Group::childAt(Point local) const {
    for (auto r = children_.rbegin(); r != children_.rend(); ++r)
        if ((*r)->getState(sfVisible) && (*r)->getBounds().contains(local)) return *r;
    return nullptr;
}

// A modal view placed for a larger screen (or centred while larger than the
// group) is moved so that as much of it as fits shows, its top left corner
// first: its title and first controls are never off the screen.
static void keepInside(View& view, Point room) {
    const Point o = view.origin(), s = view.size();
    // In a room of 80, a view 60 wide at column 30 moves to 20. One 100 wide would get -20, which
    // the outer max turns into 0.
    const int x = std::max(0, std::min(o.x, room.x - s.x));
    const int y = std::max(0, std::min(o.y, room.y - s.y));
    if (x != o.x || y != o.y) view.moveTo(x, y);
}

CommandCode Group::execView(View& view) {
    Program* p = program();
    const bool borrowed = view.owner() == nullptr;
    View* savedCurrent = current_;
    const std::uint16_t savedOptions = view.options;
    // Modal runs can nest; the outer modal view is put back when this one ends.
    View* savedModal = p ? p->modalView() : nullptr;
    std::unique_ptr<View> holder;
    if (borrowed) {
        // Borrowed: the caller keeps ownership; the group holds it for the loop.
        holder.reset(&view);
        insert(std::move(holder));
    }
    // Only a child of this group is moved, since the room is measured in this group's coordinates.
    if (view.owner() == this) keepInside(view, size_);
    view.setState(sfModal, true);
    view.options |= ofSelectable;
    view.select();
    if (p) p->setModalView(&view);
    const CommandCode result = view.execute();
    if (p) p->setModalView(savedModal);
    view.setState(sfModal, false);
    view.options = savedOptions;
    if (borrowed) {
        std::unique_ptr<View> back = remove(&view);
        (void)back.release();  // still the caller's
    }
    // The earlier current child may have been removed during the loop, so it is looked up before
    // it is used.
    if (savedCurrent && std::find(children_.begin(), children_.end(), savedCurrent) != children_.end())
        savedCurrent->select();
    return result;
}

CommandCode Group::execute() {
    Program* p = program();
    // A command left from before must not end the new loop at once.
    endState_.reset();
    while (!endState_) {
        Event e;
        if (p) p->getEvent(e);
        // When input runs out no event could end the loop, so it ends as cancelled.
        if (p && p->inputExhausted()) { endState_ = cmCancel; break; }
        if (e.what != evNothing) handleEvent(e);
        if (e.what != evNothing) eventError(e);
    }
    const CommandCode result = *endState_;
    endState_.reset();
    return result;
}

void Group::endModal(CommandCode command) {
    // Only a group that is itself modal keeps the command; otherwise the base class deals with it.
    if (getState(sfModal)) endState_ = command;
    else View::endModal(command);
}

void Group::eventError(Event& event) {
    // Events that a modal view leaves go no further; a nested group hands them up.
    if (owner() && !getState(sfModal)) owner()->eventError(event);
}

// Offers the event in three passes: pre-process children, the current child, post-process
// children. A handler that sets the event to evNothing stops the rest. The current child is left
// out of the outer passes so it does not get the same event twice, and phase_ lets a child tell
// which pass is calling it.
void Group::routeFocused(Event& event) {
    const std::vector<View*> copy = children_;
    auto alive = [&](View* v) { return std::find(children_.begin(), children_.end(), v) != children_.end(); };
    phase_ = Phase::PreProcess;
    for (View* v : copy) {
        if (event.what == evNothing) break;
        if (alive(v) && (v->options & ofPreProcess) && v != current_ && !v->getState(sfDisabled) &&
            (v->eventMask & event.what))
            v->handleEvent(event);
    }
    phase_ = Phase::Focused;
    if (event.what != evNothing && current_ && (current_->eventMask & event.what) && !current_->getState(sfDisabled))
        current_->handleEvent(event);
    phase_ = Phase::PostProcess;
    for (View* v : copy) {
        if (event.what == evNothing) break;
        if (alive(v) && (v->options & ofPostProcess) && v != current_ && !v->getState(sfDisabled) &&
            (v->eventMask & event.what))
            v->handleEvent(event);
    }
    phase_ = Phase::Focused;
}

void Group::routePositional(Event& event) {
    // Only the topmost visible child counts: if it is disabled or masks the event out, nothing
    // beneath it gets the event.
    View* target = childAt(makeLocal(event.mouse.where));
    if (target && !target->getState(sfDisabled) && (target->eventMask & event.what)) target->handleEvent(event);
}

void Group::routeBroadcast(Event& event) {
    const std::vector<View*> copy = children_;
    for (View* v : copy) {
        if (event.what == evNothing) break;
        if (std::find(children_.begin(), children_.end(), v) == children_.end()) continue;
        // Unlike the other routes, this one reaches disabled children too.
        if (v->eventMask & event.what) v->handleEvent(event);
    }
}

void Group::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & (evKeyboard | evCommand)) routeFocused(event);
    else if (event.what & evMouse) routePositional(event);
    else if (event.what & evBroadcast) routeBroadcast(event);
}

void Group::changeBounds(const Rect& bounds) {
    // Taken before setBounds replaces the old size: growing from 80x25 to 100x30 gives (20, 5). A
    // mere move gives zero and leaves the children alone, as their positions are relative to the
    // group.
    const Point delta = Point{bounds.width(), bounds.height()} - size_;
    setBounds(bounds);
    if (!(delta == Point{0, 0})) {
        const std::vector<View*> copy = children_;
        for (View* v : copy) {
            if (!hasChild(v)) continue;
            Rect r;
            v->calcBounds(r, delta);
            v->changeBounds(r);
        }
    }
    drawView();
    if (Program* p = program()) p->invalidate();
}

void Group::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    // Active and dragging states apply to all children alike, while focus goes through
    // focusChanged(), which gives it to the current child only.
    if (flags & (sfActive | sfDragging)) {
        forEach([&](View* v) { v->setState(flags & (sfActive | sfDragging), enable); });
    }
    if (flags & sfFocused) focusChanged();
    if (flags & sfExposed) drawView();
}

bool Group::valid(CommandCode command) {
    // A child asked may put a question on the screen, into this group.
    const std::vector<View*> copy = children_;
    // The first refusal ends the walk, so children above it are not asked; a group without
    // children agrees.
    for (View* v : copy)
        if (hasChild(v) && !v->valid(command)) return false;
    return true;
}

HelpCtx Group::getHelpCtx() const {
    HelpCtx h = hcNoContext;
    // The current child's context wins, through nested groups as well; the group's own is the
    // fallback.
    if (current_) h = current_->getHelpCtx();
    if (h == hcNoContext) h = View::getHelpCtx();
    return h;
}

void Group::draw() {}

void Group::redrawAll() {
    drawView();
    forEach([](View* v) {
        // Nested groups recurse, so their children are redrawn after them, bottom to top.
        if (auto* g = dynamic_cast<Group*>(v)) g->redrawAll(); else v->drawView();
    });
}

}  // namespace tv
