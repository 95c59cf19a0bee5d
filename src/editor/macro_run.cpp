/*
 * Keeps one shared state for the running macro: start opens or extends it, texts join it weakly,
 * and ending it by id closes their undo steps.
 */
#include "editor/macro_run.h"

#include "editor/editor_core.h"

namespace editor {

MacroRun::MacroRun() : state_(std::make_shared<State>()) {}

std::uint32_t MacroRun::start(std::size_t keys) {
    State& s = *state_;
    if (s.keys + keys > kMaxKeysPerMacroRun) return 0;
    if (s.id == 0) {
        s.id = ++s.last;
        // Skips 0 when the counter wraps, since 0 means no run.
        if (s.id == 0) s.id = ++s.last;
    }
    s.keys += keys;
    return s.id;
}

void MacroRun::join(const std::shared_ptr<EditorCore*>& core) {
    State& s = *state_;
    if (s.id == 0) return;
    for (const auto& w : s.joined)
        if (w.lock() == core) return;
    s.joined.push_back(core);
}

void MacroRun::end(std::uint32_t id) { endRun(*state_, id); }

std::function<void()> MacroRun::ender(std::uint32_t id) const {
    return [weak = std::weak_ptr<State>(state_), id] {
        if (const auto s = weak.lock()) endRun(*s, id);
    };
}

void MacroRun::endRun(State& s, std::uint32_t id) {
    if (id == 0 || s.id != id) return;
    s.id = 0;
    s.keys = 0;
    std::vector<std::weak_ptr<EditorCore*>> joined;
    // The list is emptied before endStep runs, so a call back into this object meets a finished
    // run.
    joined.swap(s.joined);
    for (const auto& w : joined)
        if (const auto core = w.lock()) (*core)->endStep();
}

}  // namespace editor
