// The debugger in the application: Run/Debug and the stepping commands,
// breakpoints toggled in the edit windows, the current line followed across
// files, and the debugger windows kept up to date after each stop.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/controller.h"
#include "debugger/debug_refresh.h"
#include "debugger/debug_session.h"
#include "debugger/debug_settings.h"
#include "debugger/debug_state.h"
#include "debugger/debug_window.h"
#include "debugger/gdb_console.h"
#include "tv/commands.h"

namespace asmtools {
class EditWindow;
}

namespace app {

class IdeApplication;
struct ProgramRecords;

class DebuggerController final : public Controller, public debugger::PaneSource {
public:
    DebuggerController(IdeApplication& app, ProgramRecords& records);
    ~DebuggerController() override;

    void addCommands(CommandDispatcher& table) override;
    // Every debugger command: Run/Debug (both codes), Debugging and the Run menu's own.
    void command(tv::CommandCode c);
    // From the main loop's idle pass: collects the stops of a running program.
    void idle();

    const debugger::DebugSession& session() const { return session_; }
    const debugger::DebugState& state() const { return state_; }
    const debugger::DebugSettings& settings() const { return settings_; }
    debugger::DebugWindow* window(debugger::DebugPane p) const { return windows_[static_cast<std::size_t>(p)]; }

    std::vector<debugger::DebugRow> paneRows(debugger::DebugPane pane) override;
    bool paneKey(debugger::DebugPane pane, const tv::KeyEvent& key, int selectedRow) override;
    void paneClosed(debugger::DebugPane pane) override;

private:
    IdeApplication& app_;
    ProgramRecords& records_;
    debugger::DebugSession session_;
    debugger::StateReader reader_;
    debugger::DebugState state_;
    debugger::DebugSettings settings_;
    std::string settingsPath_;
    std::array<debugger::DebugWindow*, debugger::kPaneCount> windows_{};
    bool interrupting_ = false;
    // gdb's breakpoints and watchpoints as it listed them last: the edit
    // windows' marks and the breakpoints list follow them.
    std::vector<debugger::Breakpoint> breakpoints_;
    // The change count of each source's text when the program was built.
    std::vector<std::pair<std::string, std::uint64_t>> builtTexts_;
    bool outOfDate_ = false;
    bool outOfDateSaid_ = false;  // the box said it once this session
    debugger::GdbConsole console_;  // the gdb command line's text

    // Builds the program with debug information and starts gdb on it; true
    // when the session is up.
    bool ensureSession();
    bool buildForDebugging();
    void insertBreakpoints();
    // Reads gdb's breakpoints and sets every edit window's marks to them.
    void syncBreakpoints();
    void markWindow(asmtools::EditWindow& w);
    void watchWindows();
    // Stops a running program for a change to its breakpoints, makes the
    // change, and lets it go on; a stop of its own is shown instead.
    template <typename Change>
    void whilePaused(Change change);
    void noteBuiltTexts();
    bool sourcesChanged() const;
    void restart();
    void showRunning();
    void runConsoleLine();
    // Asks for the expression when `expression` is empty.
    void addWatchpoint(std::string expression);
    void breakpointKey(const tv::KeyEvent& key, int selectedRow);
    void selectFrame(int level);
    void applySignals();
    // After a step or a run: waits briefly for the stop and shows it.
    void afterResume(const std::string& refusal, int waitMs);
    void showStop();
    void followLine(const debugger::StopEvent& e);
    void clearLine();
    void endSession();
    void toggleBreakpoint();
    void runToCursor();
    void addWatch();
    void askMemoryAddress();
    void debuggingOptions();
    // Opens (or updates) a debugger window; `focus` brings it to the front,
    // otherwise the focus stays where it was.
    void openPane(debugger::DebugPane pane, bool focus = false);
    void updatePanes();
    void layoutForDebugging();
    void takeNotice();
    asmtools::EditWindow* currentWindow() const;
    // The current window when it edits a named file; otherwise the "no
    // file" error shows and the result is null.
    asmtools::EditWindow* currentFileWindowOrError();
};

}  // namespace app
