// A keystroke macro's run: from the macro's key until every key it pushed
// (and every key those pushed in turn) has been handled. Each text changed
// meanwhile takes the run's changes as one undo step of its own; the run's
// end closes those steps, so no later edit joins them. One per program, in
// the editor context.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace editor {

class EditorCore;

// Keys one run may push, macros that push macros included: a macro that
// pushes its own key stops there instead of running for ever.
inline constexpr std::size_t kMaxKeysPerMacroRun = 200;

class MacroRun {
public:
    MacroRun();

    // The run going on; 0 when none.
    std::uint32_t current() const { return state_->id; }
    // Starts a run, or goes on with the one running, for `keys` more pushed
    // keys; 0 when the run would pass kMaxKeysPerMacroRun.
    std::uint32_t start(std::size_t keys);
    // A text whose step belongs to the current run: the run's end closes it.
    void join(const std::shared_ptr<EditorCore*>& core);
    // Ends the run `id` (nothing when another one runs by now).
    void end(std::uint32_t id);
    // A call that ends the run `id`; harmless once the context is gone.
    std::function<void()> ender(std::uint32_t id) const;

private:
    struct State {
        std::uint32_t id = 0;
        std::uint32_t last = 0;
        std::size_t keys = 0;
        std::vector<std::weak_ptr<EditorCore*>> joined;
    };
    static void endRun(State& s, std::uint32_t id);
    std::shared_ptr<State> state_;
};

}  // namespace editor
