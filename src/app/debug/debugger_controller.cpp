#include "app/debug/debugger_controller.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/ide_application.h"
#include "app/program_records.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "debugger/debug_settings_dialog.h"
#include "debugger/debugger_messages.h"
#include "editor/editor_core.h"
#include "editor/text_editor.h"
#include "term/keys.h"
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
// over (a step over a call that blocks or loops).
constexpr int kStepWaitMs = 2000;
// A run waits only a moment: it usually goes on.
constexpr int kRunWaitMs = 300;
constexpr int kPaneColumns = 28;   // the registers column at the right
constexpr int kBottomRows = 8;     // the strip of memory, code and output below the editor
constexpr std::uint8_t kWatchHistory = 120, kMemoryHistory = 121;

const char* paneTitle(DebugPane p) {
    switch (p) {
    case DebugPane::Registers: return "Registers";
    case DebugPane::Memory: return "Memory";
    case DebugPane::Watches: return "Watches";
    case DebugPane::Stack: return "Call stack";
    case DebugPane::Code: return "Disassembly";
    case DebugPane::Output: return "Program output";
    }
    return "";
}

std::string canonical(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isDebugSwitch(const std::string& s) { return s == "-g" || s.rfind("-g ", 0) == 0; }
bool isStripSwitch(const std::string& s) { return s == "-s" || s == "-S" || s == "--strip-all" || s == "--strip-debug"; }

}  // namespace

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
    records_.sourceTools.debugLine = {};
}

// --- commands ----------------------------------------------------------------

void DebuggerController::addCommands(CommandDispatcher& table) {
    auto run = [this](tv::CommandCode c) { command(c); };
    table.add(cmd::RunDebugger, run);
    table.add(cmd::RunDebug, cmd::OptionsDebugging, run);
    table.add(cmd::RunStepInto, cmd::RunOutput, run);
}

void DebuggerController::command(tv::CommandCode c) {
    if (c == cmd::OptionsDebugging) return debuggingOptions();
    if (c == cmd::RunToggleBreakpoint) return toggleBreakpoint();
    if (c == cmd::RunAddWatch) return addWatch();
    if (c == cmd::RunRegisters) return openPane(DebugPane::Registers, true);
    if (c == cmd::RunMemory) return openPane(DebugPane::Memory, true);
    if (c == cmd::RunWatches) return openPane(DebugPane::Watches, true);
    if (c == cmd::RunCallStack) return openPane(DebugPane::Stack, true);
    if (c == cmd::RunDisassembly) return openPane(DebugPane::Code, true);
    if (c == cmd::RunOutput) return openPane(DebugPane::Output, true);
    if (c == cmd::RunEndDebug) return endSession();
    if (c == cmd::RunStop) {
        if (session_.state() != RunState::Running) return;
        interrupting_ = true;
        session_.interrupt();
        if (session_.waitForStop(kRunWaitMs)) showStop();
        takeNotice();
        return;
    }
    if (session_.state() == RunState::Running) {
        app_.showError(std::string(msg::kNotStopped));
        return;
    }
    if (c == cmd::RunRestart) {
        if (!session_.active()) {
            if (!ensureSession()) return;
        }
        clearLine();
        return afterResume(session_.run(), kRunWaitMs);
    }
    if (c == cmd::RunToCursor) return runToCursor();
    const bool fresh = !session_.active();
    if (fresh && !ensureSession()) return;
    const RunState st = session_.state();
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

void DebuggerController::idle() {
    if (!session_.active()) {
        app_.tickMs = 500;
        takeNotice();
        return;
    }
    // While the program runs the loop looks often: a stop shows at once.
    app_.tickMs = session_.state() == RunState::Running ? 20 : 500;
    if (session_.poll(0)) showStop();
    const std::string out = session_.programOutput();
    if (!out.empty()) {
        debugger::appendOutput(state_.output, out);
        if (auto* w = window(DebugPane::Output)) w->view().update();
    }
    takeNotice();
}

void DebuggerController::takeNotice() {
    const std::string notice = session_.takeNotice();
    if (notice.empty()) return;
    clearLine();
    app_.showError(notice);
}

// --- the session -------------------------------------------------------------

asmtools::EditWindow* DebuggerController::currentWindow() const {
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->number() == records_.fileWindows.current) return w;
    return nullptr;
}

bool DebuggerController::buildForDebugging() {
    IdeSettings& s = records_.settings;
    // Debug information for this build: the tools' "-g" switches ticked and
    // the linker's stripping ones not, for this build only.
    struct Saved {
        toolchain::ToolUserSettings* user;
        std::uint16_t bits;
    };
    std::vector<Saved> saved;
    auto adjust = [&](toolchain::ToolKind kind, int index) {
        const toolchain::ToolTable& table = records_.tools.of(kind);
        if (index < 0 || index >= table.count) return;
        const toolchain::ToolDefinition& def = table.slots[static_cast<std::size_t>(index)];
        toolchain::ToolUserSettings& u = userSettingsOf(s, kind, index);
        saved.push_back({&u, u.OptionBits});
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
    records_.buildFlags.sourceEdited();
    app_.runBuildCommand(cmd::Make);
    for (const Saved& v : saved) v.user->OptionBits = v.bits;
    asmtools::EditWindow* w = currentWindow();
    const toolchain::FileBuildState* st = w ? records_.buildFlags.find(w->fileName()) : nullptr;
    return !st || (!st->AssembleFailed && !st->LinkFailed);
}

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
        toolchain::executableFor(file, withSlash(records_.settings.directories.executablesDir));
    std::error_code ec;
    if (!fs::is_regular_file(exe, ec)) {
        app_.showError(msg::format(msg::kNoProgram, {exe}));
        return false;
    }
    debugger::SessionSetup setup;
    setup.gdbPath = records_.programs[toolchain::ProgramSlot::Debugger];
    if (setup.gdbPath.empty() || setup.gdbPath == " ") setup.gdbPath = "gdb";
    setup.program = exe;
    setup.arguments = settings_.arguments;
    setup.workingDir = settings_.workingDir.empty() ? fs::path(exe).parent_path().string() : settings_.workingDir;
    const std::string why = session_.start(setup);
    if (!why.empty()) {
        app_.showError(why);
        return false;
    }
    reader_.reset();
    state_.registers.clear();
    state_.vectors.clear();
    state_.frames.clear();
    state_.disassembly.clear();
    state_.output.clear();
    for (auto& wt : state_.watches) wt.value.clear();
    applySignals();
    insertBreakpoints();
    layoutForDebugging();
    openPane(DebugPane::Output);
    openPane(DebugPane::Registers);
    if (!session_.hasLineInfo()) {
        openPane(DebugPane::Code);
        app_.showError(msg::format(msg::kNoDebugInfo, {fs::path(exe).filename().string()}));
    }
    return session_.active();
}

void DebuggerController::applySignals() {
    for (std::size_t i = 0; i < debugger::kSignalCount; ++i)
        session_.request("-interpreter-exec console " +
                         debugger::miQuote(debugger::signalCommand(i, (settings_.stopSignals >> i) & 1)));
}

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
}

void DebuggerController::endSession() {
    session_.end();
    clearLine();
    app_.tickMs = 500;
}

void DebuggerController::afterResume(const std::string& refusal, int waitMs) {
    if (!refusal.empty()) {
        takeNotice();
        if (session_.active()) app_.showError(refusal);
        return;
    }
    if (session_.waitForStop(waitMs)) showStop();
    else updatePanes();
    takeNotice();
}

void DebuggerController::showStop() {
    const debugger::StopEvent& e = session_.lastStop();
    debugger::appendOutput(state_.output, session_.programOutput());
    const bool wasInterrupt = interrupting_;
    interrupting_ = false;
    if (e.exited) {
        clearLine();
        updatePanes();
        tv::messageBox(app_, msg::format(msg::kExited, {std::to_string(e.exitCode)}),
                       tv::mfInformation | tv::mfOKButton);
        return;
    }
    if (breakpointsChanged_) {
        breakpointsChanged_ = false;
        insertBreakpoints();
    }
    const bool noLine = e.line <= 0 || e.fullname.empty();
    reader_.refresh(session_, state_, noLine || window(DebugPane::Code) != nullptr);
    if (noLine) openPane(DebugPane::Code);
    followLine(e);
    updatePanes();
    const bool reported = !e.signal.empty() && !(wasInterrupt && e.signal == "SIGINT") && e.signal != "SIGTRAP";
    if (reported) {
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
        const std::string want = canonical(e.fullname);
        for (asmtools::EditWindow* w : app_.fileWindows())
            if (!w->fileName().empty() && canonical(w->fileName()) == want) target = w;
        std::error_code ec;
        if (target) target->select();
        else if (fs::is_regular_file(e.fullname, ec)) target = app_.showFile(e.fullname);
    }
    auto& mark = records_.sourceTools.debugLine;
    mark = {};
    if (target) {
        mark.file = target->fileName();
        mark.line = e.line - 1;
        if (asmtools::AsmEditor* ed = target->asmEditor()) ed->gotoLine(static_cast<std::uint32_t>(e.line));
    }
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->editor()) w->editor()->drawView();
}

void DebuggerController::clearLine() {
    if (records_.sourceTools.debugLine.file.empty()) return;
    records_.sourceTools.debugLine = {};
    for (asmtools::EditWindow* w : app_.fileWindows())
        if (w->editor()) w->editor()->drawView();
}

// --- breakpoints, run to cursor, watches, memory -----------------------------

void DebuggerController::toggleBreakpoint() {
    asmtools::EditWindow* w = currentWindow();
    editor::TextEditor* ed = w ? w->editor() : nullptr;
    if (!ed || w->fileName().empty()) {
        app_.showError(std::string(msg::kNoFile));
        return;
    }
    const editor::LineIndex line = ed->core().cursor().line;
    const bool set = ed->core().toggleBreakpointLine(line);
    ed->drawView();
    if (!session_.active()) return;
    if (session_.state() == RunState::Running) {
        breakpointsChanged_ = true;
        return;
    }
    if (set) {
        auto r = session_.insertBreakpoint(w->fileName(), line.value() + 1);
        if (r.number == 0 && session_.active())
            r = session_.insertBreakpoint(fs::path(w->fileName()).filename().string(), line.value() + 1);
        if (r.number == 0 && session_.active())
            app_.showError(msg::format(msg::kBreakpointRefused, {std::to_string(line.value() + 1), r.message}));
    } else {
        insertBreakpoints();  // gdb's set follows the marks again
    }
}

void DebuggerController::runToCursor() {
    asmtools::EditWindow* w = currentWindow();
    editor::TextEditor* ed = w ? w->editor() : nullptr;
    if (!ed || w->fileName().empty()) {
        app_.showError(std::string(msg::kNoFile));
        return;
    }
    const int line = ed->core().cursor().line.value() + 1;
    const std::string file = w->fileName();
    if (!ensureSession()) return;
    afterResume(session_.runToLine(file, line), kRunWaitMs);
}

void DebuggerController::addWatch() {
    std::string text;
    if (tv::inputBox(app_, "Add watch", "~E~xpression", text, 128, &records_.history, kWatchHistory) != tv::cmOK ||
        text.empty())
        return;
    state_.watches.push_back(debugger::Watch{text, {}, false, false});
    if (session_.state() == RunState::Stopped) reader_.refreshWatches(session_, state_.watches);
    openPane(DebugPane::Watches, true);
    updatePanes();
}

void DebuggerController::askMemoryAddress() {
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
    if (!debugger::writeDebugSettings(settingsPath_, settings_))
        app_.showError(msg::format(msg::kSettingsNotSaved, {settingsPath_}));
    if (session_.active() && session_.state() != RunState::Running) applySignals();
}

// --- windows -----------------------------------------------------------------

void DebuggerController::layoutForDebugging() {
    tv::Desktop* desk = app_.desktop();
    if (!desk) return;
    const tv::Rect all = desk->getExtent();
    if (all.width() < 60 || all.height() < 16) return;  // too small to share
    const tv::Rect editArea(all.a.x, all.a.y, all.b.x - kPaneColumns, all.b.y - kBottomRows);
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        tv::Rect b = w->getBounds();
        if (b.b.x <= editArea.b.x && b.b.y <= editArea.b.y) continue;
        b.b.x = std::min(b.b.x, editArea.b.x);
        b.b.y = std::min(b.b.y, editArea.b.y);
        if (b.width() < 20 || b.height() < 5) b = editArea;
        w->changeBounds(b);
    }
}

void DebuggerController::openPane(DebugPane pane, bool focus) {
    const auto i = static_cast<std::size_t>(pane);
    if (windows_[i]) {
        windows_[i]->view().update();
        if (focus) windows_[i]->select();
        return;
    }
    tv::Desktop* desk = app_.desktop();
    if (!desk) return;
    const tv::Rect all = desk->getExtent();
    const int right = all.b.x - kPaneColumns;
    // The registers column: 21 rows, up to 26 (the segment rows too) where
    // the watches and the call stack below keep 7.
    const int regRows = std::min(all.height(), std::clamp(all.height() - 7, 21, 26));
    tv::Rect r;
    switch (pane) {
    case DebugPane::Registers: r = tv::Rect(right, all.a.y, all.b.x, all.a.y + regRows); break;
    case DebugPane::Watches:
    case DebugPane::Stack: r = tv::Rect(right, std::min(all.a.y + regRows, all.b.y - 4), all.b.x, all.b.y); break;
    case DebugPane::Memory:
    case DebugPane::Code:
    case DebugPane::Output: r = tv::Rect(all.a.x, std::max(all.a.y, all.b.y - kBottomRows), right, all.b.y); break;
    }
    if (r.width() < 16 || r.height() < 3) r = tv::Rect(all.a.x, all.a.y, std::min(all.b.x, all.a.x + 40), std::min(all.b.y, all.a.y + 12));
    // The focus stays where it was: the window shows beside the editor.
    tv::View* before = desk->current();
    auto w = std::make_unique<debugger::DebugWindow>(r, paneTitle(pane), pane, *this);
    windows_[i] = w.get();
    app_.insertWindow(std::move(w));
    if (before && !focus) before->select();
}

void DebuggerController::updatePanes() {
    for (debugger::DebugWindow* w : windows_)
        if (w) w->view().update();
}

void DebuggerController::paneClosed(DebugPane pane) { windows_[static_cast<std::size_t>(pane)] = nullptr; }

std::vector<debugger::DebugRow> DebuggerController::paneRows(DebugPane pane) {
    switch (pane) {
    case DebugPane::Registers: return debugger::registerRows(state_);
    case DebugPane::Memory: return debugger::memoryRows(state_.memory);
    case DebugPane::Watches: return debugger::watchRows(state_.watches);
    case DebugPane::Stack: return debugger::stackRows(state_.frames);
    case DebugPane::Code: return debugger::disassemblyRows(state_.disassembly, state_.pc);
    case DebugPane::Output: return debugger::outputRows(state_.output, 500);
    }
    return {};
}

bool DebuggerController::paneKey(DebugPane pane, const tv::KeyEvent& key, int selectedRow) {
    switch (pane) {
    case DebugPane::Registers:
        if (key.unicode == U'v' || key.unicode == U'V') {  // general, xmm, ymm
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
        if (key.code == term::kbDel && selectedRow >= 0 && selectedRow < static_cast<int>(state_.watches.size())) {
            state_.watches.erase(state_.watches.begin() + selectedRow);
            updatePanes();
            return true;
        }
        return false;
    case DebugPane::Output:
        // Keys typed here go to the running program's terminal.
        if (session_.state() != RunState::Running) return false;
        if (key.code == term::kbEnter) session_.typeToProgram("\n");
        else if (key.unicode >= 0x20 && key.unicode < 0x7F && !(key.mods & (term::modCtrl | term::modAlt)))
            session_.typeToProgram(std::string(1, static_cast<char>(key.unicode)));
        else return false;
        return true;
    case DebugPane::Stack:
    case DebugPane::Code: return false;
    }
    return false;
}

}  // namespace app
