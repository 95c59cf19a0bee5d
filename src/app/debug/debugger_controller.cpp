/*
 * Drives a gdb session from the Run commands: it builds the program with debug switches, starts
 * gdb, and shows where the program stops in the edit windows and panes. command() starts a session
 * on demand through ensureSession and passes a resume's refusal text to afterResume, which waits
 * briefly; a longer run is left to idle(), which polls from the main loop. Both hand a stop to
 * showStop, which refreshes state_ through reader_ and follows the line. Panes fetch their content
 * through paneRows and return keys through paneKey. The desktop owns the pane windows, so windows_
 * holds plain pointers that paneClosed must clear.
 */
#include "app/debug/debugger_controller.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/ide_application.h"
#include "app/debug/source_paths.h"
#include "app/program_records.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "debugger/debug_settings_dialog.h"
#include "debugger/debugger_messages.h"
#include "editor/editor_core.h"
#include "editor/text_editor.h"
#include "term/keys.h"
#include "text/strings.h"
#include "text/utf8.h"
#include "toolchain/build_commands.h"
#include "tv/desktop.h"
#include "tv/input_box.h"
#include "tv/message_box.h"
#include "tv/command_codes.h"

namespace app {

namespace fs = std::filesystem;
using debugger::DebugPane;
using debugger::RunState;
namespace msg = debugger::msg;

namespace {

// How long a step waits for the program to stop before the main loop takes
// over (a step over a call that blocks or loops): the screen stays live.
constexpr int kStepWaitMs = 150;
// A run waits only a moment: it usually goes on.
constexpr int kRunWaitMs = 300;
constexpr int kPaneColumns = 28;   // the registers column at the right
constexpr int kBottomRows = 8;     // the strip of memory, code and output below the editor
constexpr std::uint8_t kWatchHistory = 120, kMemoryHistory = 121;

// showRunning also uses this, to put the output window's plain title back after a run.
const char* paneTitle(DebugPane p) {
    switch (p) {
    case DebugPane::Registers: return "Registers";
    case DebugPane::Memory: return "Memory";
    case DebugPane::Watches: return "Watches";
    case DebugPane::Stack: return "Call stack";
    case DebugPane::Code: return "Disassembly";
    case DebugPane::Output: return "Program output";
    case DebugPane::Locals: return "Locals";
    case DebugPane::Console: return "gdb command line";
    case DebugPane::Breakpoints: return "Breakpoints";
    }
    return "";
}

// Matches "-g" alone or with further words after a blank: "-g -F dwarf" counts, "-ggdb" does not.
bool isDebugSwitch(const std::string& s) { return s == "-g" || s.rfind("-g ", 0) == 0; }
bool isStripSwitch(const std::string& s) { return s == "-s" || s == "-S" || s == "--strip-all" || s == "--strip-debug"; }

}  // namespace

// A settings file in the current directory wins over the one beside the program; with neither,
// settings_ keeps its defaults. Saving goes to settingsPath_, so settings read from the program's
// directory are written to the current one. programDir is joined without a separator and has to
// end in one.
DebuggerController::DebuggerController(IdeApplication& app, ProgramRecords& records) : app_(app), records_(records) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    settingsPath_ = (ec ? fs::path(".") : here).string() + "/" + std::string(debugger::kSettingsFileName);
    if (auto s = debugger::readDebugSettings(settingsPath_)) settings_ = *s;
    else if (auto p = debugger::readDebugSettings(records_.programDir + std::string(debugger::kSettingsFileName)))
        settings_ = *p;
}

DebuggerController::~DebuggerController() {
    // The windows go with the desktop after us: they must not call back.
    for (auto*& w : windows_)
        if (w) {
            w->detach();
            w = nullptr;
        }
    session_.end();
    // The line mark lives in records_, outside this object, so it does not go away with the
    // session by itself.
    records_.sourceTools.debugLine = {};
}

// --- commands ----------------------------------------------------------------

void DebuggerController::addCommands(CommandDispatcher& table) {
    // These codes share one handler, so a new code needs its own branch in command(): one without
    // a branch would still start a session there and then do nothing.
    auto run = [this](tv::CommandCode c) { command(c); };
    table.add(cmd::RunDebugger, run);
    table.add(cmd::RunDebug, cmd::OptionsDebugging, run);
    table.add(cmd::RunStepInto, cmd::RunLocals, run);
    table.add(cmd::RunGdbCommand, cmd::RunBreakpoints, run);
}

// The order of the tests matters. Panes, options, stop and breakpoints come first because they
// also work while the program runs; the Running test then refuses the rest. Restart comes ahead of
// the out-of-date message because it builds again itself.
void DebuggerController::command(tv::CommandCode c) {
    if (c == cmd::OptionsDebugging) return debuggingOptions();
    if (c == cmd::RunAddWatch) return addWatch();
    if (c == cmd::RunRegisters) return openPane(DebugPane::Registers, true);
    if (c == cmd::RunMemory) return openPane(DebugPane::Memory, true);
    if (c == cmd::RunWatches) return openPane(DebugPane::Watches, true);
    if (c == cmd::RunCallStack) return openPane(DebugPane::Stack, true);
    if (c == cmd::RunDisassembly) return openPane(DebugPane::Code, true);
    if (c == cmd::RunOutput) return openPane(DebugPane::Output, true);
    if (c == cmd::RunLocals) return openPane(DebugPane::Locals, true);
    if (c == cmd::RunGdbCommand) return openPane(DebugPane::Console, true);
    if (c == cmd::RunBreakpoints) return openPane(DebugPane::Breakpoints, true);
    if (c == cmd::RunEndDebug) return endSession();
    if (c == cmd::RunStop) {
        if (session_.state() != RunState::Running) return;
        // Tells showStop that the coming SIGINT was asked for and needs no message. If the stop
        // takes longer than the wait, the flag stays set and idle() hands the late stop to
        // showStop.
        interrupting_ = true;
        session_.interrupt();
        if (session_.waitForStop(kRunWaitMs)) showStop();
        showRunning();
        takeNotice();
        return;
    }
    if (c == cmd::RunToggleBreakpoint) return toggleBreakpoint();
    if (session_.state() == RunState::Running) {
        app_.showError(std::string(msg::kNotStopped));
        return;
    }
    if (c == cmd::RunRestart) return restart();
    // Said once for each build: noteBuiltTexts and endSession reset the flag. The command is still
    // carried out after the message.
    if (outOfDate_ && !outOfDateSaid_ && session_.active()) {
        outOfDateSaid_ = true;
        app_.showError(std::string(msg::kOutOfDate));
    }
    if (c == cmd::RunToCursor) return runToCursor();
    const bool fresh = !session_.active();
    if (fresh && !ensureSession()) return;
    const RunState st = session_.state();
    // In these states gdb has the program but there is no process, so there is nothing to step in
    // or finish.
    const bool notRunning = st == RunState::Loaded || st == RunState::Exited;
    if (c == cmd::RunDebugger || c == cmd::RunDebug) return afterResume(session_.resume(), kRunWaitMs);
    if (c == cmd::RunStepInto || c == cmd::RunStepOver) {
        // The first step stops at the program's first instruction.
        if (notRunning) return afterResume(session_.startAtFirstInstruction(), kStepWaitMs);
        return afterResume(c == cmd::RunStepInto ? session_.stepInto() : session_.stepOver(), kStepWaitMs);
    }
    if (c == cmd::RunFinish) {
        if (notRunning) return;
        return afterResume(session_.finish(), kStepWaitMs);
    }
}

// The main loop's regular call: it collects what gdb and the program produced since the last one
// and brings titles, marks and panes up to date. tickMs sets how soon the next call comes.
void DebuggerController::idle() {
    if (!session_.active()) {
        app_.tickMs = 500;
        takeNotice();
        return;
    }
    // While the program runs the loop looks often: a stop shows at once.
    app_.tickMs = session_.state() == RunState::Running ? 20 : 500;
    // With a wait of 0 this looks without blocking. It is how a stop is found that came after
    // afterResume gave up waiting.
    if (session_.poll(0)) showStop();
    const std::string out = session_.programOutput();
    if (!out.empty()) {
        debugger::appendOutput(state_.output, out);
        if (auto* w = window(DebugPane::Output)) w->view().update();
    }
    // What gdb says on its console as the program runs and stops (a
    // watchpoint's old and new value, a late answer): the command line's
    // transcript, shown when its window opens.
    if (const std::string said = session_.takeConsole(); !said.empty()) {
        console_.append(said);
        if (auto* w = window(DebugPane::Console)) w->view().update();
    }
    // Runs before the test for edits, so a source opened since the last tick already has the count
    // that later edits are measured against.
    watchWindows();
    // An edit to a source: the current line no longer stands for the
    // program; the title says so at once, a box at the next run or step.
    if (!outOfDate_ && session_.state() != RunState::Running && sourcesChanged()) {
        // Stays set until the next build or the session's end, so the comparison above is not
        // repeated and the line mark is cleared once.
        outOfDate_ = true;
        clearLine();
    }
    showRunning();
    takeNotice();
}

// The output window's title carries the state: running comes first, then out of date, then the
// plain name.
void DebuggerController::showRunning() {
    auto* w = window(DebugPane::Output);
    if (!w) return;
    const std::string title = session_.state() == RunState::Running ? std::string(msg::kRunningTitle)
                              : outOfDate_ && session_.active()     ? std::string(msg::kOutOfDateTitle)
                                                                    : std::string(paneTitle(DebugPane::Output));
    // idle() calls this on each tick, up to every 20 ms during a run, so an unchanged title must
    // not cause a redraw.
    if (w->title() == title) return;
    w->setTitle(title);
    w->drawView();
}

// Shows a message the session has kept. idle() calls this even without an active session, so the
// end of gdb is still told and its line mark removed.
void DebuggerController::takeNotice() {
    const std::string notice = session_.takeNotice();
    if (notice.empty()) return;
    // A session that ended takes its current line along; a refused run
    // leaves the program where it stands.
    if (!session_.active()) clearLine();
    showRunning();
    app_.showError(notice);
}

// --- the session -------------------------------------------------------------

asmtools::EditWindow* DebuggerController::currentWindow() const {
    // The window is found by the number kept in records_, not by asking the desktop which view has
    // the focus; null means no open window has that number.
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->number() == records_.fileWindows.current) return w;
    return nullptr;
}

// A window without a file name counts as no file, since gdb is given breakpoints and lines by
// file.
asmtools::EditWindow* DebuggerController::currentFileWindowOrError() {
    asmtools::EditWindow* w = currentWindow();
    if (!w || !w->editor() || w->fileName().empty()) {
        app_.showError(std::string(msg::kNoFile));
        return nullptr;
    }
    return w;
}

// Changes the option bits of the selected tools in the live settings, runs Make with them and puts
// them back. The result is false just when the current file's record shows a failed assembly or
// link.
bool DebuggerController::buildForDebugging() {
    IdeSettings& s = records_.settings;
    // Debug information for this build: the tools' "-g" switches ticked and
    // the linker's stripping ones not, for this build only.
    struct Saved {
        // Points into the live settings, so the tool's entry must stay in place until its bits are
        // restored.
        toolchain::ToolUserSettings* user;
        std::uint16_t bits;
    };
    std::vector<Saved> saved;
    auto adjust = [&](toolchain::ToolKind kind, int index) {
        const toolchain::ToolTable& table = records_.tools.of(kind);
        // An index outside the table, such as a negative one, means there is no tool to adjust and
        // nothing to restore.
        if (index < 0 || index >= table.count) return;
        const toolchain::ToolDefinition& def = table.slots[static_cast<std::size_t>(index)];
        toolchain::ToolUserSettings& u = userSettingsOf(s, kind, index);
        saved.push_back({&u, u.OptionBits});
        // Bit i belongs to option i, and the limit of 16 matches the width of OptionBits. With
        // "-g" as option 0, "-s" as option 2 and bits 0x0004, the loop gives 0x0005 and then
        // 0x0001.
        for (std::size_t i = 0; i < def.Options.size() && i < 16; ++i) {
            const auto bit = static_cast<std::uint16_t>(1u << i);
            if (isDebugSwitch(def.Options[i].Switch)) u.OptionBits |= bit;
            if (isStripSwitch(def.Options[i].Switch)) u.OptionBits &= static_cast<std::uint16_t>(~bit);
        }
    };
    const asmtools::EditWindow* source = currentWindow();
    adjust(toolchain::ToolKind::Assembler, toolchain::assemblerForSource(records_.tools.assemblers, s.selectedAssembler,
                                                                         source ? source->fileName() : ""));
    adjust(toolchain::ToolKind::Compiler, s.selectedCompiler);
    adjust(toolchain::ToolKind::Linker, s.selectedLinker);
    // The switches changed but the sources did not, so the build flags are told of an edit before
    // Make runs.
    records_.buildFlags.sourceEdited();
    app_.runBuildCommand(cmd::Make);
    // Put back before the result is looked at, so a failed build leaves the user's own switches as
    // they were too.
    for (const Saved& v : saved) v.user->OptionBits = v.bits;
    // Looked up again because the build may have changed the current window. A file without a
    // record passes here; ensureSession then checks that the program exists.
    asmtools::EditWindow* w = currentWindow();
    const toolchain::FileBuildState* st = w ? records_.buildFlags.find(w->fileName()) : nullptr;
    return !st || (!st->AssembleFailed && !st->LinkFailed);
}

// True means gdb is active with the program loaded; it is not started here, the callers do that.
// The order counts: build, start gdb, drop the last session's data, note the texts, then set
// signals and breakpoints before anything can run.
bool DebuggerController::ensureSession() {
    if (session_.active()) return true;
    asmtools::EditWindow* w = currentWindow();
    const std::string file = w ? w->fileName() : std::string();
    if (file.empty()) {
        app_.showError(std::string(msg::kNoFile));
        return false;
    }
    if (!buildForDebugging()) return false;
    const std::string exe =
        toolchain::executableFor(file, text::withSlash(records_.settings.directories.executablesDir));
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as missing instead of
    // throwing.
    if (!fs::is_regular_file(exe, ec)) {
        app_.showError(msg::format(msg::kNoProgram, {exe}));
        return false;
    }
    debugger::SessionSetup setup;
    setup.gdbPath = records_.programs[toolchain::ProgramSlot::Debugger];
    // A slot that is empty or holds one blank means no debugger was chosen.
    if (setup.gdbPath.empty() || setup.gdbPath == " ") setup.gdbPath = "gdb";
    setup.program = exe;
    setup.arguments = settings_.arguments;
    // Without a directory of its own the program runs where it lies: /work/bin/demo gets
    // /work/bin.
    setup.workingDir = settings_.workingDir.empty() ? fs::path(exe).parent_path().string() : settings_.workingDir;
    const std::string why = session_.start(setup);
    if (!why.empty()) {
        app_.showError(why);
        return false;
    }
    // Cleared after a successful start only, so a failed one leaves the last session's output
    // readable. Watch and memory expressions are kept; the watches lose just their values.
    reader_.reset();
    state_.registers.clear();
    state_.vectors.clear();
    state_.frames.clear();
    state_.locals.clear();
    state_.localsFunction.clear();
    state_.selectedFrame = 0;
    state_.disassembly.clear();
    state_.output.clear();
    // Counts left from an earlier session would make watchWindows skip files edited since, so this
    // has to come before insertBreakpoints.
    noteBuiltTexts();
    for (auto& wt : state_.watches) wt.value.clear();
    applySignals();
    insertBreakpoints();
    session_.takeConsole();  // the answers to Zarn's own setting up
    layoutForDebugging();
    openPane(DebugPane::Output);
    openPane(DebugPane::Registers);
    if (!session_.hasLineInfo()) {
        openPane(DebugPane::Code);
        app_.showError(msg::format(msg::kNoDebugInfo, {fs::path(exe).filename().string()}));
    }
    // Asked again because gdb may have ended during the requests above.
    return session_.active();
}

void DebuggerController::applySignals() {
    // Bit i of stopSignals belongs to signal i: 0b101 passes 1 for signals 0 and 2 and 0 for the
    // others. Each signal is sent, also the unticked ones, so gdb drops a choice that was taken
    // back.
    for (std::size_t i = 0; i < debugger::kSignalCount; ++i)
        session_.request("-interpreter-exec console " +
                         debugger::miQuote(debugger::signalCommand(i, (settings_.stopSignals >> i) & 1)));
}

void DebuggerController::restart() {
    // An edited source is built again first: the old program would run.
    if (session_.active() && (outOfDate_ || sourcesChanged())) endSession();
    if (!session_.active() && !ensureSession()) return;
    clearLine();
    afterResume(session_.run(), kRunWaitMs);
}

// Resets what describes a live program. The edit windows keep their marks, and insertBreakpoints
// gives them to gdb again in the next session.
void DebuggerController::endSession() {
    session_.end();
    clearLine();
    breakpoints_.clear();
    outOfDate_ = outOfDateSaid_ = false;
    showRunning();
    app_.tickMs = 500;
}

// Follows a request to run or step. An empty refusal means the program was set going; the wait
// then catches a quick stop, and a slower one is left to idle().
void DebuggerController::afterResume(const std::string& refusal, int waitMs) {
    if (!refusal.empty()) {
        // If the session has ended, its own notice tells why and the refusal is not shown as a
        // second message.
        takeNotice();
        if (session_.active()) app_.showError(refusal);
        return;
    }
    if (session_.waitForStop(waitMs)) showStop();
    else updatePanes();
    showRunning();
    takeNotice();
}

// Brings the whole display to the session's last stop. The signal message comes at the end, when
// panes and source already show the place it speaks of.
void DebuggerController::showStop() {
    const debugger::StopEvent& e = session_.lastStop();
    debugger::appendOutput(state_.output, session_.programOutput());
    // Read and cleared together, so a request to interrupt excuses one stop and not the next.
    const bool wasInterrupt = interrupting_;
    interrupting_ = false;
    showRunning();
    // No process is left to read, so the panes keep the values from the last stop.
    if (e.exited) {
        clearLine();
        updatePanes();
        const std::string text =
            e.signal.empty() ? msg::format(msg::kExited, {std::to_string(e.exitCode)})
                             : msg::format(msg::kExitedBySignal, {std::to_string(debugger::signalNumber(e.signal)), e.signal});
        tv::messageBox(app_, text, tv::mfInformation | tv::mfOKButton);
        return;
    }
    if (outOfDate_) clearLine();
    // Code without debug information has an address but no line; the disassembly then stands in
    // for the source.
    const bool noLine = e.line <= 0 || e.fullname.empty();
    state_.selectedFrame = 0;
    // Disassembly and locals are read only if they will be seen, which saves gdb the work;
    // openPane reads them when their window opens later.
    reader_.refresh(session_, state_, noLine || window(DebugPane::Code) != nullptr, window(DebugPane::Locals) != nullptr);
    // Hits, temporary breakpoints gone, a watchpoint that went out of scope.
    syncBreakpoints();
    if (noLine) openPane(DebugPane::Code);
    followLine(e);
    updatePanes();
    // An interrupt asked for by the Stop command stays silent, and so does SIGTRAP. A SIGSEGV is
    // reported, as is a SIGINT that nobody here requested.
    const bool reported = !e.signal.empty() && !(wasInterrupt && e.signal == "SIGINT") && e.signal != "SIGTRAP";
    if (reported) {
        // The longest text is "0x", 16 hex digits and the closing null, 19 characters in all.
        char addr[24];
        std::snprintf(addr, sizeof addr, "0x%llx", static_cast<unsigned long long>(e.address));
        const std::string place =
            noLine ? std::string(addr) : fs::path(e.file).filename().string() + ":" + std::to_string(e.line);
        app_.showError(msg::format(msg::kSignal, {e.signal, e.signalMeaning, place}));
    }
}

void DebuggerController::followLine(const debugger::StopEvent& e) {
    asmtools::EditWindow* target = nullptr;
    if (e.line > 0 && !e.fullname.empty()) {
        // Both sides are made canonical, so one file reached by two spellings of its path is not
        // opened twice.
        const std::string want = canonicalPath(e.fullname);
        for (asmtools::EditWindow* w : app_.fileWindows())
            if (!w->fileName().empty() && canonicalPath(w->fileName()) == want) target = w;
        std::error_code ec;
        if (target) target->select();
        else if (fs::is_regular_file(e.fullname, ec)) {
            // Opened beside the debugger's windows, never over them.
            target = app_.showFile(e.fullname);
            if (target) {
                layoutForDebugging();
                markWindow(*target);
            }
        }
    }
    auto& mark = records_.sourceTools.debugLine;
    // Cleared first, so a stop without a source, or in an edited program, leaves no mark from the
    // stop before.
    mark = {};
    if (target && !outOfDate_) {
        mark.file = target->fileName();
        mark.line = e.line - 1;
        if (asmtools::AsmEditor* ed = target->asmEditor()) ed->gotoLine(static_cast<std::uint32_t>(e.line));
    }
    // The old mark may have been in another window than the new one, so redrawing the target alone
    // would leave it on the screen.
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->editor()) w->editor()->drawView();
}

void DebuggerController::clearLine() {
    // An empty file name means no mark is set, and the redraw of the editors is spared.
    if (records_.sourceTools.debugLine.file.empty()) return;
    records_.sourceTools.debugLine = {};
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->editor()) w->editor()->drawView();
}

// --- run to cursor, frames ---------------------------------------------------

void DebuggerController::runToCursor() {
    asmtools::EditWindow* w = currentFileWindowOrError();
    if (!w) return;
    editor::TextEditor* ed = w->editor();
    // Cursor and file are read before ensureSession, which builds and opens windows and can change
    // what is current.
    const int line = ed->core().cursor().line.value() + 1;
    const std::string file = w->fileName();
    if (!ensureSession()) return;
    std::string refusal = session_.runToLine(file, line);
    // A file gdb knows by its short name only.
    if (!refusal.empty() && session_.active() && session_.state() != RunState::Running)
        refusal = session_.runToLine(fs::path(file).filename().string(), line);
    afterResume(refusal, kRunWaitMs);
}

void DebuggerController::selectFrame(int level) {
    // Frames mean something only at a stop. The debug line mark is not moved here: it stays where
    // the program stands while the editor shows the caller.
    if (session_.state() != RunState::Stopped) return;
    state_.selectedFrame = level;
    reader_.refreshLocals(session_, state_);
    updatePanes();
    // The frame's line shows in its edit window; the focus stays in the call stack.
    for (const debugger::Frame& f : state_.frames)
        if (f.level == level && f.line > 0)
            for (asmtools::EditWindow* w : app_.fileWindows())
                if (sameFile(w->fileName(), f.fullname))
                    if (asmtools::AsmEditor* ed = w->asmEditor()) ed->gotoLine(static_cast<std::uint32_t>(f.line));
}

// --- the gdb command line ----------------------------------------------------

void DebuggerController::runConsoleLine() {
    // An empty line runs nothing; it just redraws the window.
    const std::string line = console_.takeLine();
    if (line.empty()) {
        if (auto* w = window(DebugPane::Console)) w->view().update();
        return;
    }
    // gdb's own quit ends the session as Alt+Q does, not as a gdb that died.
    if (line == "quit" || line == "q") {
        endSession();
        console_.append(std::string(msg::kNoSession) + "\n");
        if (auto* w = window(DebugPane::Console)) w->view().update();
        return;
    }
    if (!session_.active() && !ensureSession()) {
        console_.append(std::string(msg::kNoSession) + "\n");
        if (auto* w = window(DebugPane::Console)) w->view().update();
        return;
    }
    // The answer and the error are separate, and a command may give both, so both go into the
    // transcript.
    const debugger::DebugSession::ConsoleAnswer answer = session_.console(line);
    console_.append(answer.output);
    if (!answer.error.empty()) console_.append(answer.error + "\n");
    // The other windows follow what the command did: a run or step shows its
    // stop, anything else may have changed registers, memory or breakpoints.
    if (session_.state() == RunState::Running) {
        // The command set the program going; the empty refusal makes afterResume treat it like a
        // step, with the short wait.
        afterResume({}, kStepWaitMs);
    } else if (session_.state() == RunState::Stopped) {
        reader_.refresh(session_, state_, window(DebugPane::Code) != nullptr, window(DebugPane::Locals) != nullptr);
        syncBreakpoints();
        updatePanes();
    } else {
        clearLine();  // the program is gone ("kill") or not started
        // gdb keeps breakpoints without a process, so one typed before the first run still reaches
        // the marks and the pane.
        syncBreakpoints();
        updatePanes();
    }
    if (auto* w = window(DebugPane::Console)) w->view().update();
}



void DebuggerController::addWatch() {
    std::string text;
    if (tv::inputBox(app_, "Add watch", "~E~xpression", text, 128, &records_.history, kWatchHistory) != tv::cmOK ||
        text.empty())
        return;
    // A watch can be added without a session. Its value stays empty until the program is stopped
    // and the watches are read.
    state_.watches.push_back(debugger::Watch{text, {}, false, false});
    if (session_.state() == RunState::Stopped) reader_.refreshWatches(session_, state_.watches);
    openPane(DebugPane::Watches, true);
    updatePanes();
}

void DebuggerController::askMemoryAddress() {
    // The box starts with the present expression; cancelling or emptying it leaves the memory pane
    // as it is.
    std::string text = state_.memory.expression;
    if (tv::inputBox(app_, "Memory", "~A~ddress, symbol or register", text, 128, &records_.history,
                     kMemoryHistory) != tv::cmOK ||
        text.empty())
        return;
    state_.memory.expression = text;
    if (session_.state() == RunState::Stopped) reader_.refreshMemory(session_, state_.memory);
    updatePanes();
}

void DebuggerController::debuggingOptions() {
    if (!debugger::runDebugSettingsDialog(app_, settings_)) return;
    // A failed save is reported, but the new settings stay in force for this run of the
    // application.
    if (!debugger::writeDebugSettings(settingsPath_, settings_))
        app_.showError(msg::format(msg::kSettingsNotSaved, {settingsPath_}));
    // Signals can go to gdb at once if the program is not running; arguments and working directory
    // are read when the next session starts. The answers are dropped to keep them out of the
    // command line's transcript.
    if (session_.active() && session_.state() != RunState::Running) {
        applySignals();
        session_.takeConsole();
    }
}

// --- windows -----------------------------------------------------------------

void DebuggerController::layoutForDebugging() {
    tv::Desktop* desk = app_.desktop();
    if (!desk) return;
    const tv::Rect all = desk->getExtent();
    if (all.width() < 60 || all.height() < 16) return;  // too small to share
    // On a desktop of 80 by 23 the edit windows keep columns 0 to 51 and rows 0 to 14; the panes
    // get the rest.
    const tv::Rect editArea(all.a.x, all.a.y, all.b.x - kPaneColumns, all.b.y - kBottomRows);
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        tv::Rect b = w->getBounds();
        if (b.b.x <= editArea.b.x && b.b.y <= editArea.b.y) continue;
        b.b.x = std::min(b.b.x, editArea.b.x);
        b.b.y = std::min(b.b.y, editArea.b.y);
        // Clipping can leave a sliver: a window starting at column 40 would be 12 wide in that
        // example, so it takes the whole edit area instead.
        if (b.width() < 20 || b.height() < 5) b = editArea;
        w->changeBounds(b);
    }
}

// Each pane has one window at most: an open one is redrawn and, with focus, selected. For a new
// one the data is read first, because showStop does not read code and locals for closed windows.
void DebuggerController::openPane(DebugPane pane, bool focus) {
    const auto i = static_cast<std::size_t>(pane);
    // A window opened while the program waits shows its place at once.
    if (session_.state() == RunState::Stopped) {
        if (pane == DebugPane::Code && (!windows_[i] || state_.disassembly.empty())) reader_.refreshCode(session_, state_);
        if (pane == DebugPane::Locals && !windows_[i]) reader_.refreshLocals(session_, state_);
        if (pane == DebugPane::Breakpoints && !windows_[i]) breakpoints_ = session_.breakpoints();
    }
    if (windows_[i]) {
        windows_[i]->view().update();
        if (focus) windows_[i]->select();
        return;
    }
    tv::Desktop* desk = app_.desktop();
    if (!desk) return;
    const tv::Rect all = desk->getExtent();
    // On a desktop of 100 by 30 right is 72 and the registers get 23 rows, which leaves 7 below
    // them.
    const int right = all.b.x - kPaneColumns;
    // The registers column: 21 rows, up to 26 (the segment rows too) where
    // the watches and the call stack below keep 7.
    const int regRows = std::min(all.height(), std::clamp(all.height() - 7, 21, 26));
    tv::Rect r;
    switch (pane) {
    case DebugPane::Registers: r = tv::Rect(right, all.a.y, all.b.x, all.a.y + regRows); break;
    case DebugPane::Locals:
        // The right half of the strip below the editor: beside the output's
        // start, clear of the call stack and the watches.
        r = tv::Rect(all.a.x + (right - all.a.x) / 2, std::max(all.a.y, all.b.y - kBottomRows), right, all.b.y);
        break;
    // On a low desktop these cover the end of the registers: with 23 rows those take 21, but this
    // window starts at row 19 to keep 4 rows of its own.
    case DebugPane::Breakpoints:
    case DebugPane::Watches:
    case DebugPane::Stack: r = tv::Rect(right, std::min(all.a.y + regRows, all.b.y - 4), all.b.x, all.b.y); break;
    case DebugPane::Memory:
    case DebugPane::Code:
    case DebugPane::Console:
    case DebugPane::Output: r = tv::Rect(all.a.x, std::max(all.a.y, all.b.y - kBottomRows), right, all.b.y); break;
    }
    // On a narrow desktop the strip vanishes: at 40 columns right is 12, below the 16 required, so
    // the window opens at the top left, at most 40 by 12.
    if (r.width() < 16 || r.height() < 3) r = tv::Rect(all.a.x, all.a.y, std::min(all.b.x, all.a.x + 40), std::min(all.b.y, all.a.y + 12));
    // The focus stays where it was: the window shows beside the editor.
    tv::View* before = desk->current();
    auto w = std::make_unique<debugger::DebugWindow>(r, paneTitle(pane), pane, *this);
    // The plain pointer is stored before the move below, which leaves w empty and the desktop as
    // owner.
    windows_[i] = w.get();
    app_.insertWindow(std::move(w));
    if (before && !focus) before->select();
}

void DebuggerController::updatePanes() {
    for (debugger::DebugWindow* w : windows_)
        if (w) w->view().update();
}

// Has to be called when a pane's window closes; otherwise the next openPane or updatePanes would
// use a window that is gone.
void DebuggerController::paneClosed(DebugPane pane) { windows_[static_cast<std::size_t>(pane)] = nullptr; }

// Rows are made from the current state at each call, so whoever changes that state only has to ask
// the view to update.
std::vector<debugger::DebugRow> DebuggerController::paneRows(DebugPane pane) {
    switch (pane) {
    case DebugPane::Registers: return debugger::registerRows(state_);
    case DebugPane::Memory: return debugger::memoryRows(state_.memory);
    case DebugPane::Watches: return debugger::watchRows(state_.watches);
    case DebugPane::Stack: return debugger::stackRows(state_.frames, state_.selectedFrame);
    case DebugPane::Locals: return debugger::localRows(state_.locals);
    case DebugPane::Breakpoints: return debugger::breakpointRows(breakpoints_);
    case DebugPane::Console: return console_.rows();
    case DebugPane::Code: return debugger::disassemblyRows(state_.disassembly, state_.pc);
    case DebugPane::Output: return debugger::outputRows(state_.output, 500);
    }
    return {};
}

// True means the key was used here; false hands it back to the caller. selectedRow can lie outside
// the rows, so it is checked before it is used as an index.
bool DebuggerController::paneKey(DebugPane pane, const tv::KeyEvent& key, int selectedRow) {
    switch (pane) {
    case DebugPane::Registers:
        if (key.unicode == U'v' || key.unicode == U'V') {  // general, xmm, ymm
            // hasYmm() decides whether the ymm view takes part in the cycle. The vectors are read
            // again because the new view may show values the old one did not need.
            state_.registerView = debugger::nextRegisterView(state_.registerView, reader_.hasYmm());
            reader_.refreshVectors(session_, state_);
            updatePanes();
            if (auto* w = window(DebugPane::Registers)) w->view().toTop();
            return true;
        }
        if (key.unicode != U' ') return false;
        state_.wideRegisters = !state_.wideRegisters;
        updatePanes();
        return true;
    case DebugPane::Memory:
        if (key.code != term::kbEnter) return false;
        askMemoryAddress();
        return true;
    case DebugPane::Watches:
        if (key.code == term::kbIns) {
            addWatch();
            return true;
        }
        if ((key.unicode == U'w' || key.unicode == U'W') && selectedRow >= 0 &&
            selectedRow < static_cast<int>(state_.watches.size())) {
            // The watch becomes a watchpoint: the program stops when it changes.
            addWatchpoint(state_.watches[static_cast<std::size_t>(selectedRow)].expression);
            return true;
        }
        if (key.code == term::kbDel && selectedRow >= 0 && selectedRow < static_cast<int>(state_.watches.size())) {
            state_.watches.erase(state_.watches.begin() + selectedRow);
            updatePanes();
            return true;
        }
        return false;
    case DebugPane::Output:
        // Keys typed here go to the running program's terminal, as its
        // line discipline takes them: Backspace erases, Ctrl+D ends the
        // input, Ctrl+C interrupts.
        if (session_.state() != RunState::Running) return false;
        // Other characters go out as UTF-8, so U+00E9 is sent as the two bytes C3 A9; combinations
        // with Ctrl or Alt not named here are refused.
        if (key.code == term::kbEnter) session_.typeToProgram("\n");
        else if (key.code == term::kbBack) session_.typeToProgram("\x7f");
        else if (key.code == term::kbCtrlD) session_.typeToProgram("\x04");
        else if (key.code == term::kbCtrlC) session_.typeToProgram("\x03");
        else if (key.unicode >= 0x20 && key.unicode != 0x7F && !(key.mods & (term::modCtrl | term::modAlt)))
            session_.typeToProgram(text::encodeUtf8(key.unicode));
        else return false;
        return true;
    case DebugPane::Console:
        // runConsoleLine redraws the window itself, so only an edited line needs the update here.
        switch (console_.key(key)) {
        case debugger::GdbConsole::Key::Unused: return false;
        case debugger::GdbConsole::Key::Enter: runConsoleLine(); return true;
        case debugger::GdbConsole::Key::Edited:
            if (auto* w = window(DebugPane::Console)) w->view().update();
            return true;
        }
        return false;
    case DebugPane::Breakpoints:
        if (key.code != term::kbIns && key.code != term::kbDel && key.unicode != U' ') return false;
        breakpointKey(key, selectedRow);
        return true;
    case DebugPane::Stack:
        if (key.code != term::kbEnter) return false;
        // The row number serves as the frame level: row 0 is the innermost frame.
        selectFrame(selectedRow);
        return true;
    case DebugPane::Locals:
    case DebugPane::Code: return false;
    }
    return false;
}

}  // namespace app
