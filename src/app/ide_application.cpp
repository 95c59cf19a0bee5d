#include "app/ide_application.h"

#include "toolchain/interrupts_ignored.h"

#include "ui/command_name_table.h"
#include "app/startup/startup_notices.h"

#include "app/debug/debugger_controller.h"

#include <new>

#include "app/screen/app_menus.h"
#include "app/screen/clock_view.h"
#include "app/command_enabling.h"
#include "app/desktop/desktop_file.h"
#include "app/options/option_dialogs.h"
#include "app/project/project_controller.h"
#include "app/screen/screen_size.h"
#include "app/build/suspended_key_mode.h"
#include "asmtools/processor_dialog.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/heuristic_scan.h"
#include "asmtools/keyword_tables.h"
#include "editor/editor_dialog_table.h"
#include "editor/file_editor.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "utils/help_window.h"

namespace app {

IdeApplication::IdeApplication(term::Terminal& terminal, ProgramRecords& records, IdeEnvironment& environment,
                               const std::vector<std::string>& startupFiles)
    : Program(terminal),
      records_(records),
      environment_(environment),
      helpUtilities_(*this, records.help, records.programDir, records.menus, records.multiplexer),
      toolsMenu_(records.menus, records.settings.userTools, records.settings.recentFiles, *this),
      options_(*this, *this,
               {records.settings, records.configFile, records.tools, records.editorContext.settings,
                records.sourceTools, records.programs, records.programDir, records.userDir, records.sourceTools.scheduler,
                records.editorContext.keystrokeMacros, records.menus.messages},
               toolsMenu_),
      files_(*this, *this,
             {records.fileWindows, records.settings, records.editorContext, records.sourceTools,
              records.history, records.projectOpen, records.fileExists, records.tools,
              records.compilerSearchDirs, records.tempDir},
             toolsMenu_),
      build_(*this, *this,
             {records.settings, records.tools, records.buildFlags, records.errorWindow, records.sourceTools,
              records.fileWindows, records.tempDir, records.lastDosCommand, records.menus.messages},
              files_, toolsMenu_, environment),
      desktopFile_(*this, *this, records.fileWindows, records.settings, files_, helpUtilities_, records.userDir),
      projects_(std::make_unique<ProjectController>(*this, records)),
      debugger_(std::make_unique<DebuggerController>(*this, records)),
      live_(std::make_unique<LiveCheckController>(static_cast<LiveCheckController::Host&>(*this),
                                                  LiveRecords{records.settings, records.tools, records.sourceTools,
                                                              records.tempDir})),
      altKeyNotice_(records.multiplexer) {
    // Screen, events, desktop, menu bar and status line.
    init();
    connectEditors();
    options_.takeSettings();
    buildDispatchTable();
    // The screen size; applying it makes the clock at the new corner.
    applyScreenSizeOption(0);
    // The clipboard: an edit window on no file, hidden at once.
    files_.createClipboard();
    // The saved desktop, with autosave on, and then the files named on the
    // command line, so that they come in front of its windows (retrieving
    // replaces the open windows), the last one focused; a project file is
    // opened last, so that its desktop comes after the saved one.
    desktopFile_.atStartup();
    std::string projectFile;
    for (const auto& name : startupFiles) {
        if (isProjectFileName(name)) projectFile = name;
        else files_.openEditWindow(name);
    }
    if (!projectFile.empty()) projects_->openProjectFile(projectFile);
    // What was read (the desktop's preferences included) counts as saved.
    options_.rememberSavedOptions();
}

IdeApplication::~IdeApplication() {
    live_.reset();      // ends a check in progress
    debugger_.reset();  // ends gdb and the program under test
    // The edit windows call up to us: they go while we are whole.
    files_.destroyWindows();
    records_.editorContext.dialog = editor::defaultEditorDialog;
    records_.editorContext.clipboard = nullptr;
}

void IdeApplication::connectEditors() {
    records_.editorContext.dialog = editor::makeEditorDialog(*this, records_.history);
    records_.editorContext.projectOpen = records_.projectOpen;
    if (records_.sourceTools.scheduler.programDir.empty()) records_.sourceTools.scheduler.programDir = records_.programDir;
}

std::unique_ptr<tv::StatusLine> IdeApplication::initStatusLine(const tv::Rect& r) {
    tv::Rect b = r;
    b.a.y = b.b.y - 1;
    return std::make_unique<IdeStatusLine>(b, records_.menus.statusKeys, records_.menus.languageFileRead);
}

std::unique_ptr<tv::MenuBar> IdeApplication::initMenuBar(const tv::Rect& r) {
    tv::Rect b = r;
    b.b.y = b.a.y + 1;
    // The menu bar does not exist yet: the controller changes only the tree.
    toolsMenu_.refreshRecentFiles();
    auto bar = std::make_unique<tv::MenuBar>(b, toFrameworkMenu(records_.menus.tree));
    applyStartupCommands(commands());
    return bar;
}

void IdeApplication::rebuildMenuBar() {
    if (menuBar()) menuBar()->setMenu(toFrameworkMenu(records_.menus.tree));
}

void IdeApplication::createClock() {
    if (clock_) destroy(clock_);
    clock_ = add(std::make_unique<ClockView>(clockBounds(getExtent())));
}

void IdeApplication::applyScreenSizeOption(std::uint16_t fallback) {
    auto& option = records_.settings.preferences.screenSize;
    const bool ok = applyScreenSize(terminal(), option, fallback);
    const term::ScreenSize s = terminal().size();
    if (!(screenSize() == tv::Point{s.cols, s.rows}) || !(size() == tv::Point{s.cols, s.rows}))
        changeBounds(tv::Rect(0, 0, s.cols, s.rows));
    createClock();
    if (!ok) {
        option = fallback;
        showError(kCouldNotSetMode);
    }
}

// --- the dispatch table ------------------------------------------------------

std::vector<Controller*> IdeApplication::controllers() {
    return {&files_, &build_, &options_, &desktopFile_, &helpUtilities_, projects_.get(), debugger_.get(), live_.get()};
}

void IdeApplication::buildDispatchTable() {
    for (Controller* c : controllers()) c->addCommands(dispatcher_);
    auto on = [this](tv::CommandCode first, tv::CommandCode last, auto fn) {
        dispatcher_.add(first, last, [this, fn](tv::CommandCode c) { fn(this, c); });
    };
    // Quit has its own path in handleEvent; the row keeps it in the table.
    on(cmd::Exit, cmd::Exit, [](IdeApplication*, tv::CommandCode) {});
    on(cmd::WindowTile, cmd::WindowTile, [](IdeApplication* a, tv::CommandCode) { a->desktop()->tile(a->desktop()->getExtent()); });
    on(cmd::WindowCascade, cmd::WindowCascade, [](IdeApplication* a, tv::CommandCode) { a->desktop()->cascade(a->desktop()->getExtent()); });
    on(cmd::WindowRefreshDisplay, cmd::WindowRefreshDisplay, [](IdeApplication* a, tv::CommandCode) { a->refreshDisplay(); });
    on(cmd::DosScreen, cmd::DosScreen, [](IdeApplication* a, tv::CommandCode) { a->showDosScreen(); });
    on(cmd::OptionsProcessor, cmd::OptionsProcessor, [](IdeApplication* a, tv::CommandCode) {
        if (!asmtools::runProcessorDialog(*a, a->records_.sourceTools.scheduler)) return;
        a->records_.settings.schedulerProcessor = a->records_.sourceTools.scheduler.cpu;  // kept by "Save config"
        a->refreshDisplay();
    });
}

// --- events ------------------------------------------------------------------

void IdeApplication::getEvent(tv::Event& event) {
    if (modalView() == this) files_.runPendingTimeCheck();
    Program::getEvent(event);
    if (event.what == tv::evCommand) helpUtilities_.routeHelpCommand(event);
    // "~R~everse mouse buttons": the right button takes the left one's part.
    if ((event.what & tv::evMouse) && records_.settings.mouse.reverseButtons)
        event.mouse.buttons = swapMouseButtons(event.mouse.buttons);
    // Only the left button acts anywhere.
    if (event.what == tv::evMouseDown && event.mouse.buttons != term::mbLeft) event.what = tv::evNothing;
}

namespace {

bool usesTheTools(tv::CommandCode c) {
    for (tv::CommandCode b : {cmd::RunFile, cmd::AssembleOrCompileFile, cmd::Link, cmd::Make, cmd::BuildAll,
                              cmd::RunDebug, cmd::RunDebugger, cmd::RunRestart})
        if (c == b) return true;
    return false;
}

}  // namespace

void IdeApplication::handleEvent(tv::Event& event) {
    // The character goes where it was typed (it may be meant); the notice
    // says once why Alt keys do not work.
    if (altKeyNotice_.due(event)) {
        tv::Event typed = event;
        Program::handleEvent(typed);
        clearEvent(event);
        tv::messageBoxRect(*this, tv::centredOnDesktop(*this, 58, 17),
                           altKeyNoticeText(records_.menus.messages, records_.multiplexer),
                           tv::mfInformation | tv::mfOKButton);
        return;
    }
    if (event.what == tv::evKeyDown) {
        const char digit = term::altKeyLetter(event.key.code);
        if (digit >= '1' && digit <= '9' && files_.selectWindowByNumber(digit - '0')) {
            clearEvent(event);
            return;
        }
    }
    // While a command is carried out (by whichever view: its dialogs run in
    // here), F1 may open its menu entry's topic.
    std::vector<tv::HelpCtx>& running = records_.help.runningCommands;
    const bool command = event.what == tv::evCommand;
    if (command) running.push_back(ui::helpContextOfCommand(event.message.command));
    struct PopRunning {
        std::vector<tv::HelpCtx>& r;
        bool on;
        ~PopRunning() {
            if (on) r.pop_back();
        }
    } pop{running, command};
    Program::handleEvent(event);
    // The editor runs text macros only for keys with a control character.
    if (event.what == tv::evKeyDown && event.key.charCode() == 0) runTextMacroKey(event.key.code);
    if (event.what != tv::evCommand || !commandEnabled(event.message.command)) return;
    // A build, a run or the debugger takes the tools: a live check in progress ends.
    if (live_ && usesTheTools(event.message.command)) live_->stop();
    // A command that runs out of memory stops with what it has built.
    try {
        if (dispatcher_.dispatch(event.message.command)) clearEvent(event);
    } catch (const std::bad_alloc&) {
        clearEvent(event);
        outOfMemory();
    }
}

bool IdeApplication::canQuit() {
    if (!confirmQuit()) return false;
    return atQuit();
}

bool IdeApplication::confirmQuit() {
    quitAnswer_ = tv::cmYes;
    if (records_.settings.preferences.flags & prefPromptBeforeExit)
        quitAnswer_ = tv::messageBox(*this, "Really quit?", tv::mfConfirmation | tv::mfYesNo);
    return quitAnswer_ == tv::cmYes;
}

bool IdeApplication::atQuit() {
    if (!options_.atQuit()) return false;
    desktopFile_.atQuit();
    return !records_.project.open || projects_->closeProject(ProjectCloseMode::Quit);
}

bool IdeApplication::buildProject(tv::CommandCode c) {
    if (!records_.project.open) return false;
    projects_->build(c);
    return true;
}

void IdeApplication::idle() {
    Program::idle();
    // What start-up could only write on the console, once the desktop is up.
    if (!records_.startupNotices.empty()) showStartupNotices(*this, records_.startupNotices);
    if (clock_) {
        // At 40 columns and less the status line needs its whole width.
        const bool room = size().x > kClockMinScreenWidth;
        if (room != clock_->getState(tv::sfVisible)) room ? clock_->show() : clock_->hide();
        clock_->tick();
    }
    // The project key set shows while the project window is current.
    if (auto* s = dynamic_cast<IdeStatusLine*>(statusLine())) {
        s->setProjectKeys(projects_->windowIsCurrent());
        s->setCompileKeys(records_.sourceTools.source.kind == asmtools::SourceKind::C);
    }
    projects_->idle();
    if (debugger_) debugger_->idle();
    if (live_) live_->idle();
    asmtools::serviceModernScheduler(*this, records_.sourceTools.scheduler, *this);
    environment_.idle(*this);
}

void IdeApplication::outOfMemory() { tv::showOutOfMemory(*this); }

tv::CommandCode IdeApplication::runDialog(std::unique_ptr<tv::Dialog> dialog) {
    if (!dialog) return tv::cmCancel;
    return execView(*dialog);
}

void IdeApplication::showError(const std::string& text) { tv::messageBox(*this, text, tv::mfError | tv::mfOKButton); }

// --- other windows and the screen ------------------------------------------------

void IdeApplication::showDosScreen() {
    const toolchain::InterruptsIgnored interrupts;  // Ctrl+C there is a key
    suspend();
    waitForKeySuspended();
    resume();
    applyScreenSizeOption(0);
    redrawScreen();
}

void IdeApplication::refreshDisplay() { redrawScreen(); }

}  // namespace app
