// The debugger's breakpoints and watchpoints: gdb's list as the edit
// windows' marks show it, changes made while the program runs, and the
// sources the program was built from (an edit makes it out of date).
#include <algorithm>
#include <filesystem>

#include "app/debug/debugger_controller.h"
#include "app/debug/source_paths.h"
#include "app/ide_application.h"
#include "app/program_records.h"
#include "asmtools/edit_window.h"
#include "debugger/debugger_messages.h"
#include "editor/editor_core.h"
#include "editor/text_editor.h"
#include "term/keys.h"
#include "tv/input_box.h"

namespace app {

namespace fs = std::filesystem;
using debugger::DebugPane;
using debugger::RunState;
namespace msg = debugger::msg;

namespace {

// How long a change to breakpoints waits for a running program to stop.
constexpr int kPauseWaitMs = 1000;
// A separate number keeps these entries apart from the boxes in debugger_controller.cpp, which use
// 120 and 121.
constexpr std::uint8_t kWatchpointHistory = 122;

}  // namespace

void DebuggerController::insertBreakpoints() {
    session_.request("-break-delete");
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        editor::TextEditor* ed = w->editor();
        if (!ed || w->fileName().empty()) continue;
        for (editor::LineIndex line : ed->core().breakpointLines()) {
            const auto r = session_.insertBreakpoint(w->fileName(), line.value() + 1);
            // A file gdb knows by its short name only.
            if (r.number == 0 && session_.active())
                session_.insertBreakpoint(fs::path(w->fileName()).filename().string(), line.value() + 1);
        }
    }
    // Reading the list back gives gdb the last word: a mark it refused disappears, and one it
    // placed on another line moves there.
    syncBreakpoints();
}

// Call this after a change to gdb's list. While the program runs, breakpoints_ keeps its last
// content; showStop calls this again at a later stop.
void DebuggerController::syncBreakpoints() {
    if (!session_.active() || session_.state() == RunState::Running) return;
    breakpoints_ = session_.breakpoints();
    watchWindows();
    if (auto* w = window(DebugPane::Breakpoints)) w->view().update();
}

// Brings one window's marks in line with breakpoints_ by toggling just the differences: with marks
// on 4 and 9, and 9 and 12 wanted, 4 goes, 12 comes and 9 is left alone.
void DebuggerController::markWindow(asmtools::EditWindow& w) {
    editor::TextEditor* ed = w.editor();
    if (!ed || w.fileName().empty()) return;
    std::vector<editor::LineIndex> want;
    for (const debugger::Breakpoint& b : breakpoints_)
        if (!b.watchpoint && !b.temporary && b.line > 0 && sameFile(b.fullname, w.fileName()))
            want.push_back(editor::LineIndex(static_cast<std::uint32_t>(b.line - 1)));
    editor::EditorCore& core = ed->core();
    const std::vector<editor::LineIndex> have = core.breakpointLines();
    bool changed = false;
    for (editor::LineIndex l : have)
        if (std::find(want.begin(), want.end(), l) == want.end()) changed |= !core.toggleBreakpointLine(l);
    // Two breakpoints on one line put it in want twice; asking before each toggle keeps the second
    // from taking the mark off again.
    for (editor::LineIndex l : want)
        if (!core.hasBreakpointLine(l)) changed |= core.toggleBreakpointLine(l);
    if (changed) ed->drawView();
}

// An edit window opened during the session (again, or by the debugger)
// shows gdb's breakpoints in its file; one whose text was edited keeps the
// marks that moved with its lines.
void DebuggerController::watchWindows() {
    if (!session_.active() || session_.state() == RunState::Running) return;
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        editor::TextEditor* ed = w->editor();
        if (!ed || w->fileName().empty()) continue;
        const std::string name = canonicalPath(w->fileName());
        const std::uint64_t count = ed->core().text().changeCount();
        // builtTexts_ pairs a path with the editor's change count at build time: noted at 12 and
        // now at 13 means edited, and that window is skipped below.
        auto built = std::find_if(builtTexts_.begin(), builtTexts_.end(), [&](const auto& t) { return t.first == name; });
        // A source opened now (an included file) makes the program out of date when edited too.
        if (built == builtTexts_.end()) built = builtTexts_.insert(builtTexts_.end(), {name, count});
        if (built->second == count) markWindow(*w);
    }
}

// Runs change with the program stopped, either at once or between an interrupt and a resume. The
// change is dropped if the stop does not come in time, and it can also run after the session has
// ended, so callers test session_.active().
template <typename Change>
void DebuggerController::whilePaused(Change change) {
    if (session_.state() != RunState::Running) {
        change();
        return;
    }
    interrupting_ = true;
    session_.interrupt();
    if (!session_.waitForStop(kPauseWaitMs)) {
        interrupting_ = false;
        takeNotice();
        if (session_.active()) app_.showError(std::string(msg::kNotInterrupted));
        return;
    }
    const debugger::StopEvent& e = session_.lastStop();
    // A breakpoint hit or an exit can come ahead of our interrupt; that stop is then shown, and
    // the program is not resumed behind the user's back.
    const bool ours = !e.exited && e.signal == "SIGINT";
    if (!ours) {
        showStop();  // it stopped (or ended) by itself meanwhile
        if (session_.state() != RunState::Running) change();
        return;
    }
    // showStop, which clears the flag elsewhere, is not called on this path; left set, it would
    // hide a later SIGINT from the user.
    interrupting_ = false;
    change();
    const std::string refusal = session_.resume();
    if (!refusal.empty() && session_.active()) app_.showError(refusal);
    showRunning();
}

// Takes the open texts as the ones the program was built from. ensureSession calls it before
// insertBreakpoints, whose marking compares against these counts.
void DebuggerController::noteBuiltTexts() {
    builtTexts_.clear();
    outOfDate_ = outOfDateSaid_ = false;
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (editor::TextEditor* ed = w->editor(); ed && !w->fileName().empty())
            builtTexts_.emplace_back(canonicalPath(w->fileName()), ed->core().text().changeCount());
}

bool DebuggerController::sourcesChanged() const {
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        editor::TextEditor* ed = w->editor();
        if (!ed || w->fileName().empty()) continue;
        const std::string name = canonicalPath(w->fileName());
        for (const auto& [file, count] : builtTexts_)
            if (file == name && count != ed->core().text().changeCount()) return true;
    }
    return false;
}

// Without a session just the mark changes, and insertBreakpoints passes it on at the next start.
// With one, gdb's list changes first and syncBreakpoints sets the marks from it.
void DebuggerController::toggleBreakpoint() {
    asmtools::EditWindow* w = currentFileWindowOrError();
    if (!w) return;
    editor::TextEditor* ed = w->editor();
    const editor::LineIndex line = ed->core().cursor().line;
    if (!session_.active()) {
        ed->core().toggleBreakpointLine(line);
        ed->drawView();
        return;
    }
    // Name and line are taken before whilePaused, since a stop shown in there can select another
    // window.
    const std::string file = w->fileName();
    const int number = static_cast<int>(line.value()) + 1;
    whilePaused([&] {
        if (!session_.active()) return;
        // gdb's breakpoints on the line go; without one, one is set.
        const std::vector<debugger::Breakpoint> before = session_.breakpoints();
        // Searches the list read ahead of the insertion, so a hit is an older breakpoint and not
        // the one just set.
        const auto on = [&](int at) {
            std::vector<int> numbers;
            for (const debugger::Breakpoint& b : before)
                if (!b.watchpoint && b.line == at && sameFile(b.fullname, file)) numbers.push_back(b.number);
            return numbers;
        };
        std::vector<int> there = on(number);
        if (there.empty()) {
            auto r = session_.insertBreakpoint(file, number);
            if (r.number == 0 && session_.active())
                r = session_.insertBreakpoint(fs::path(file).filename().string(), number);
            if (r.number == 0 && session_.active())
                app_.showError(msg::format(msg::kBreakpointRefused, {std::to_string(number), r.message}));
            // On a line without code gdb took the next one: a breakpoint
            // already there makes this a toggle off.
            if (r.number > 0 && r.line != number && !on(r.line).empty()) {
                there = on(r.line);
                there.push_back(r.number);
            }
        }
        for (int n : there) session_.deleteBreakpoint(n);
        syncBreakpoints();
    });
}

void DebuggerController::addWatchpoint(std::string text) {
    if (text.empty() &&
        (tv::inputBox(app_, "Add watchpoint", "~E~xpression (stops when it changes)", text, 128, &records_.history,
                      kWatchpointHistory) != tv::cmOK ||
         text.empty()))
        return;
    if (!session_.active() && !ensureSession()) return;
    whilePaused([&] {
        const auto r = session_.insertWatchpoint(text);
        if (r.number == 0 && session_.active()) app_.showError(msg::format(msg::kWatchpointRefused, {text, r.message}));
        syncBreakpoints();
    });
}

void DebuggerController::breakpointKey(const tv::KeyEvent& key, int selectedRow) {
    if (key.code == term::kbIns) return addWatchpoint({});
    if (selectedRow < 0 || selectedRow >= static_cast<int>(breakpoints_.size())) return;
    // A copy, because whilePaused can show a stop, and that reloads breakpoints_ before the change
    // uses the entry.
    const debugger::Breakpoint b = breakpoints_[static_cast<std::size_t>(selectedRow)];
    whilePaused([&] {
        std::string refusal;
        // paneKey lets Ins, Del and Space through and Ins has returned above, so the other branch
        // is Space, which flips the enabled state.
        if (key.code == term::kbDel) refusal = session_.deleteBreakpoint(b.number);
        else refusal = session_.enableBreakpoint(b.number, !b.enabled);
        if (!refusal.empty() && session_.active()) app_.showError(refusal);
        syncBreakpoints();
    });
}

}  // namespace app
