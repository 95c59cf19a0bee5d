// A view made of views: owns its children, keeps their z-order and the
// current (selected) one, and routes events to them.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tv/view.h"

namespace tv {

enum class Phase : std::uint8_t { Focused, PreProcess, PostProcess };

class Group : public View {
public:
    explicit Group(const Rect& bounds);
    ~Group() override;

    // Inserts on top of the z-order and returns the inserted view. A view that
    // is selectable and visible becomes current when nothing is current yet.
    View* insert(std::unique_ptr<View> view);
    template <class T>
    T* add(std::unique_ptr<T> view) { return static_cast<T*>(insert(std::move(view))); }
    // Inserts directly behind `target` (null: at the bottom).
    View* insertBefore(std::unique_ptr<View> view, View* target);
    // Takes a view out; returns ownership when the group owned it.
    std::unique_ptr<View> remove(View* view);
    // Removes and destroys.
    void destroy(View* view);

    // Children from the bottom of the z-order to the top.
    const std::vector<View*>& children() const { return children_; }
    View* current() const { return current_; }
    void setCurrent(View* view);
    // Moves `view` in the z-order to the top, or just behind `target`.
    void putOnTop(View* view);
    void putBehind(View* view, View* target);
    // Selects the next (or previous) selectable child in insertion order.
    void selectNext(bool forwards);
    // Both walk the children as they are at the call; a child removed by
    // the callback is skipped, one added is not visited.
    View* firstThat(const std::function<bool(View*)>& test) const;  // top first
    void forEach(const std::function<void(View*)>& action) const;  // bottom first
    bool hasChild(const View* view) const;
    // The topmost visible child containing a point in this group's coordinates.
    View* childAt(Point local) const;
    Phase phase() const { return phase_; }

    // Runs `view` modally inside this group (inserting it for the time being
    // when it has no owner) and returns the command that ended it.
    CommandCode execView(View& view);
    CommandCode execute() override;
    void endModal(CommandCode command) override;
    // Called with every event that no view took during a modal loop.
    virtual void eventError(Event& event);

    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    void setState(std::uint16_t flags, bool enable) override;
    bool valid(CommandCode command) override;
    HelpCtx getHelpCtx() const override;
    void draw() override;
    // When true, the group's own draw() forms a background under its children.
    virtual bool paintsBackground() const { return false; }
    // Redraws every child.
    void redrawAll();

    // Focuses the children below a focused group.
    void focusChanged();

protected:
    std::optional<CommandCode> endState_;

private:
    std::vector<View*> children_;
    std::vector<std::unique_ptr<View>> owned_;
    View* current_ = nullptr;
    Phase phase_ = Phase::Focused;
    void routeFocused(Event& event);
    void routePositional(Event& event);
    void routeBroadcast(Event& event);
};

}  // namespace tv
