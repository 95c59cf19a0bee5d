#include "app/ide_application.h"

#include "asmtools/heuristic_scan.h"

#include "utils/ascii_table_window.h"
#include "utils/calculator_window.h"
#include "utils/help_commands.h"
#include "utils/help_window.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "app/about_box.h"
#include "app/app_menus.h"
#include "app/clock_view.h"
#include "app/command_enabling.h"
#include "app/desktop_file.h"
#include "app/option_dialogs.h"
#include "app/project_controller.h"
#include "app/screen_size.h"
#include "app/suspended_key_mode.h"
#include "asmtools/edit_window.h"
#include "asmtools/asm_editor.h"
#include "asmtools/keyword_tables.h"
#include "editor/editor_dialog_table.h"
#include "editor/file_editor.h"
#include "editor/file_services.h"
#include "term/keys.h"
#include "tv/chdir_dialog.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

namespace app {

namespace {

constexpr tv::HelpCtx hcAsciiTable{1049};
constexpr tv::HelpCtx hcCalculator{1070};

}  // namespace

IdeApplication::IdeApplication(term::Terminal& terminal, ProgramRecords& records,
                               const std::vector<std::string>& startupFiles)
    : Program(terminal),
      records_(records),
      projects_(std::make_unique<ProjectController>(*this, records)),
      toolsMenu_(records.menus, records.settings.userTools, records.settings.recentFiles,
                 [this](const ui::MenuTree&) { rebuildMenuBar(); },
                 toolRunHooks()) {
    // 1. Screen, events, desktop, menu bar and status line.
    init();
    connectEditors();
    takeSettings();
    buildDispatchTable();
    // 2. and 3. The screen size; applying it makes the clock at the new corner.
    applyScreenSizeOption(0);
    // 4. The clipboard: an edit window on no file, hidden at once.
    if (desktop()) {
        auto clip = EditWindow::makeClipboard(desktop()->getExtent(), records_.editorContext, records_.sourceTools);
        clipboard_ = static_cast<EditWindow*>(insertWindow(std::move(clip)));
    }
    // 5. The files named on the command line; a project file is opened
    // last, so that its desktop comes after the saved one.
    std::string projectFile;
    for (const auto& name : startupFiles) {
        if (isProjectFileName(name)) projectFile = name;
        else openEditWindow(name);
    }
    // 6. The saved desktop.
    if (records_.settings.preferences.flags & prefAutosaveDesktop) {
        const std::uint16_t before = records_.settings.preferences.screenSize;
        retrieveDesktopAtStartup();
        applyScreenSizeOption(before);
    }
    if (!projectFile.empty()) projects_->openProjectFile(projectFile);
}

IdeApplication::~IdeApplication() {
    // The windows go with the desktop; none of them may call back into us then.
    for (EditWindow* w : fileWindows()) w->onClose = nullptr;
    records_.editorContext.dialog = editor::defaultEditorDialog;
    records_.editorContext.clipboard = nullptr;
    records_.sourceTools.onCurrentWindow = nullptr;
}

void IdeApplication::connectEditors() {
    records_.editorContext.dialog = editor::makeEditorDialog(*this, records_.history);
    records_.editorContext.beep = [this] { beep(); };
    records_.editorContext.clearBuildFlags = [this] { records_.buildFlags.sourceEdited(); };
    records_.editorContext.projectOpen = records_.projectOpen;
    records_.sourceTools.onCurrentWindow = [this](int n) { focusedWindowChanged(n); };
    records_.sourceTools.clearWindowSlot = [marks = &records_.settings.bookmarks](int n) { clearWindowSlot(*marks, n); };
    editor::installEditorServices(records_.editorContext, records_.search);
    // Close all runs after the editor's command has finished: it may close
    // that editor's own window.
    records_.editorContext.services.closeAll = [this](editor::TextEditor&) {
        putEvent(tv::Event::broadcast(tv::command(133)));
    };
    records_.sheets.heuristicOptions = [this] {
        return asmtools::heuristicOptionsFromWord(records_.settings.heuristicScan);
    };
    asmtools::installSheetServices(records_.sourceTools, records_.sheets);
    if (records_.scheduler.programDir.empty()) records_.scheduler.programDir = records_.programDir;
    asmtools::installSchedulerServices(records_.sourceTools, records_.editorContext, records_.scheduler);
    // The topic search leaves its keyword for the help window that 170 opens.
    records_.sourceTools.services.topicSearch = [this](asmtools::AsmEditor& e) {
        if (auto k = utils::topicSearchKeyword(editor::wordAtCursor(e.core()), asmtools::isJumpOrCall)) {
            records_.help.keyword = *k;
            records_.help.searchPending = true;
        }
    };
}

void IdeApplication::focusedWindowChanged(int number) {
    records_.fileWindows.current = number;
    // Focus coming back to the same window (after a dialog) is no change.
    if (number == lastFocusedWindow_) return;
    lastFocusedWindow_ = number;
    pendingTimeCheck_ = number;
}

void IdeApplication::runPendingTimeCheck() {
    const int number = pendingTimeCheck_;
    pendingTimeCheck_ = 0;
    // One window only: an editor that answers the broadcast consumes it.
    for (EditWindow* w : fileWindows())
        if (w->number() == number) {
            editor::checkFileTimes(w);
            return;
        }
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

void IdeApplication::buildDispatchTable() {
    auto on = [this](std::uint16_t first, std::uint16_t last, auto fn) {
        dispatcher_.add(first, last, [this, fn](tv::CommandCode c) { fn(this, c); });
    };
    // Quit has its own path in handleEvent; the row keeps it in the table.
    on(1, 1, [](IdeApplication*, tv::CommandCode) {});
    on(25, 25, [](IdeApplication* a, tv::CommandCode) { a->desktop()->tile(a->desktop()->getExtent()); });
    on(26, 26, [](IdeApplication* a, tv::CommandCode) { a->desktop()->cascade(a->desktop()->getExtent()); });
    on(100, 100, [](IdeApplication* a, tv::CommandCode) { a->about(); });
    on(101, 101, [](IdeApplication* a, tv::CommandCode) {
        a->showUtilityWindow(a->ascii_, hcAsciiTable);
    });
    on(102, 102, [](IdeApplication* a, tv::CommandCode) { a->refreshDisplay(); });
    on(103, 103, [](IdeApplication* a, tv::CommandCode) { a->openFile(); });
    on(104, 104, [](IdeApplication* a, tv::CommandCode) { a->newFile(); });
    on(107, 107, [](IdeApplication* a, tv::CommandCode) { a->changeDirectory(); });
    on(116, 116, [](IdeApplication* a, tv::CommandCode) { a->showClipboard(); });
    on(122, 122, [](IdeApplication* a, tv::CommandCode c) { a->buildCommand(c); });
    on(124, 125, [](IdeApplication* a, tv::CommandCode c) { a->buildCommand(c); });
    on(183, 183, [](IdeApplication* a, tv::CommandCode c) { a->buildCommand(c); });
    on(134, 134, [](IdeApplication* a, tv::CommandCode) { a->showDosScreen(); });
    on(153, 153, [](IdeApplication* a, tv::CommandCode) {
        a->showUtilityWindow(a->calculator_, hcCalculator);
    });
    on(143, 143, [](IdeApplication* a, tv::CommandCode) { a->saveDesktop(); });
    on(144, 144, [](IdeApplication* a, tv::CommandCode) { a->retrieveDesktopCommand(); });
    on(145, 145, [](IdeApplication* a, tv::CommandCode) { a->saveConfig(); });
    on(146, 146, [](IdeApplication* a, tv::CommandCode) { a->readConfig(); });
    for (std::uint16_t c : {123, 130, 140, 141, 152, 187, 193, 195})
        on(c, c, [](IdeApplication* a, tv::CommandCode code) { a->optionCommand(code); });
    on(233, 242, [](IdeApplication* a, tv::CommandCode c) { a->openRecentFile(c); });
    on(110, 110, [](IdeApplication* a, tv::CommandCode) { a->dosShell(); });
    on(155, 155, [](IdeApplication* a, tv::CommandCode) { a->dosCommand(); });
    on(184, 184, [](IdeApplication* a, tv::CommandCode) { a->buildAll(); });
    for (tv::CommandCode c : {projectcmd::OpenProject, projectcmd::CloseProject, projectcmd::AddItem,
                              projectcmd::DeleteItem, projectcmd::LocalOptions, projectcmd::WindowProject,
                              projectcmd::SaveProject, projectcmd::Description})
        on(tv::value(c), tv::value(c), [](IdeApplication* a, tv::CommandCode code) { a->projects_->dispatch(code); });
    on(188, 188, [](IdeApplication* a, tv::CommandCode) {
        // The source editor stored the name under its cursor just before.
        const std::string name = a->records_.sheets.fileNameAtCursor;
        if (!name.empty() && !a->records_.fileWindows.full()) a->openEditWindow(name);
    });
    on(129, 129, [](IdeApplication* a, tv::CommandCode) { a->toolOptions(toolchain::ToolKind::Assembler); });
    on(137, 137, [](IdeApplication* a, tv::CommandCode) { a->toolOptions(toolchain::ToolKind::Linker); });
    on(228, 228, [](IdeApplication* a, tv::CommandCode) { a->toolOptions(toolchain::ToolKind::Compiler); });
    on(194, 194, [](IdeApplication* a, tv::CommandCode) { a->programsDialog(); });
    on(209, 209, [](IdeApplication* a, tv::CommandCode) { a->toolsDialog(); });
    // The help commands: the event intake has shown the help already.
    for (std::uint16_t c : {111, 170, 171, 177, 178, 185, 186}) on(c, c, [](IdeApplication*, tv::CommandCode) {});
    on(213, 227, [](IdeApplication* a, tv::CommandCode c) { a->runUserTool(c); });
    on(tv::value(kFileWindowGone), tv::value(kFileWindowGone), [](IdeApplication* a, tv::CommandCode) {
        onFileWindowClosed(a->commands(), a->records_.fileWindows.count(), a->records_.projectOpen);
    });
}

// --- events ------------------------------------------------------------------

void IdeApplication::getEvent(tv::Event& event) {
    if (pendingTimeCheck_ != 0 && modalView() == this) runPendingTimeCheck();
    Program::getEvent(event);
    if (event.what == tv::evCommand) routeHelpCommand(event);
    // "~R~everse mouse buttons": the right button takes the left one's part.
    if ((event.what & tv::evMouse) && records_.settings.mouse.reverseButtons)
        event.mouse.buttons = swapMouseButtons(event.mouse.buttons);
    // Only the left button acts anywhere.
    if (event.what == tv::evMouseDown && event.mouse.buttons != term::mbLeft) event.what = tv::evNothing;
}

void IdeApplication::routeHelpCommand(const tv::Event& event) {
    // One help window at a time: a second would share the help state.
    if (records_.help.open) return;
    const std::uint16_t code = tv::value(event.message.command);
    std::optional<tv::HelpCtx> ctx = utils::helpContextOfCommand(code);
    if (code == utils::kContextHelpCommand) ctx = getHelpCtx();
    if (!ctx) return;
    utils::runHelp(*this, records_.help, utils::helpFilePath(records_.programDir), *ctx,
                   [this](const std::string& text) { showError(text); });
}

bool IdeApplication::selectWindowByNumber(int number) {
    return desktop() && desktop()->selectWindowNum(number);
}

void IdeApplication::handleEvent(tv::Event& event) {
    if (event.what == tv::evKeyDown) {
        const char digit = term::altKeyLetter(event.key.code);
        if (digit >= '1' && digit <= '9' && selectWindowByNumber(digit - '0')) {
            clearEvent(event);
            return;
        }
    }
    Program::handleEvent(event);
    // The editor runs text macros only for keys with a control character.
    if (event.what == tv::evKeyDown && event.key.charCode() == 0) runTextMacroKey(event.key.code);
    if (event.what != tv::evCommand || !commandEnabled(event.message.command)) return;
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
    if (records_.settings.preferences.flags & prefAutosaveDesktop) saveDesktopAtQuit();
    return !records_.project.open || projects_->closeProject(ProjectCloseMode::Quit);
}

void IdeApplication::retrieveDesktopAtStartup() { retrieveDesktop(); }

void IdeApplication::saveDesktopAtQuit() { saveDesktop(); }

void IdeApplication::idle() {
    Program::idle();
    if (clock_) clock_->tick();
    // The project key set shows while the project window is current.
    if (auto* s = dynamic_cast<IdeStatusLine*>(statusLine())) s->setProjectKeys(projects_->windowIsCurrent());
    projects_->idle();
    if (onIdle) onIdle();
}

void IdeApplication::outOfMemory() { tv::showOutOfMemory(*this); }

tv::CommandCode IdeApplication::runDialog(std::unique_ptr<tv::Dialog> dialog) {
    if (!dialog) return tv::cmCancel;
    return execView(*dialog);
}

void IdeApplication::showError(const std::string& text) { tv::messageBox(*this, text, tv::mfError | tv::mfOKButton); }

// --- file windows ------------------------------------------------------------

std::vector<EditWindow*> IdeApplication::fileWindows() const {
    std::vector<EditWindow*> out;
    if (!desktop()) return out;
    for (tv::View* v : desktop()->children())
        if (auto* w = dynamic_cast<EditWindow*>(v); w && !w->isClipboardWindow()) out.push_back(w);
    return out;
}

EditWindow* IdeApplication::openEditWindow(const std::string& name) {
    if (!desktop()) return nullptr;
    FileWindowTable& table = records_.fileWindows;
    const tv::Rect bounds = fileWindowBounds(desktop()->getExtent(), table.count());
    const int number = table.claimNumber();
    std::string file = name;
    if (file.empty()) {
        // A name an open window already holds counts as taken too, so that
        // two new windows never share a file.
        const auto taken = [&](const std::string& n) {
            const std::string full = fullPath(n);
            for (int i = 1; i <= kMaxFileWindows; ++i)
                if (i != number && table.name(i) == full) return true;
            return records_.fileExists && records_.fileExists(n);
        };
        file = nonameFileName(number, records_.settings.preferences.openMask, taken);
    }
    file = fullPath(file);
    table.setName(number, file);
    auto w = std::make_unique<EditWindow>(bounds, file, number, records_.editorContext, records_.sourceTools);
    w->onClose = [this](EditWindow& closing) { fileWindowClosing(closing); };
    auto* inserted = static_cast<EditWindow*>(insertWindow(std::move(w)));
    if (!inserted) {
        table.release(number);
        return nullptr;
    }
    table.current = number;
    onFileWindowCount(commands(), table.count());
    return inserted;
}

EditWindow* IdeApplication::showFile(const std::string& path) {
    for (EditWindow* w : fileWindows())
        if (w->fileName() == path) {
            w->select();
            return w;
        }
    if (records_.fileWindows.full()) return nullptr;
    return openEditWindow(path);
}

void IdeApplication::fileWindowClosing(EditWindow& w) {
    toolsMenu_.addRecentFile(w.fileName());
    records_.fileWindows.release(w.number());
    onFileWindowClosed(commands(), records_.fileWindows.count(), records_.projectOpen);
    // The closing window's editor still answers the focus broadcasts of its
    // removal and enables its commands once more; the rules run again when
    // it is gone.
    putEvent(tv::Event::command(kFileWindowGone));
}

constexpr std::uint8_t kFileHistory = 100;

std::optional<OpenFileChoice> IdeApplication::runOpenFileDialog() {
    // The user's directory is taken as written (never upper-cased).
    std::string wildcard = records_.settings.preferences.openMask;
    std::string dir = records_.settings.directories.sourceDir;
    if (!dir.empty()) {
        if (dir.back() != '/') dir += '/';
        wildcard = dir + wildcard;
    }
    tv::FileDialog dialog(wildcard, "Open file", "~N~ame", tv::fdOpenButton | tv::fdReplaceButton, kFileHistory,
                          &records_.history);
    const tv::CommandCode c = execView(dialog);
    if (c == tv::cmFileOpen || c == tv::cmOK) return OpenFileChoice{dialog.fileName(), false};
    if (c == tv::cmFileReplace) return OpenFileChoice{dialog.fileName(), true};
    return std::nullopt;
}

void IdeApplication::changeDirectory() {
    tv::ChangeDirDialog dialog(kFileHistory, &records_.history);
    execView(dialog);
}

void IdeApplication::openFile() {
    const std::optional<OpenFileChoice> choice = openFileDialog ? openFileDialog(*this) : runOpenFileDialog();
    if (!choice) return;
    if (choice->replace) {
        if (auto* cur = dynamic_cast<EditWindow*>(desktop()->current()); cur && cur != clipboard_) cur->close();
    }
    if (!openEditWindow(choice->fileName)) return;
    if (records_.settings.editor.flags & edChangeToFileDir) {
        std::error_code ec;
        const auto dir = std::filesystem::path(fullPath(choice->fileName)).parent_path();
        std::filesystem::current_path(dir, ec);
    }
    onFileOpened(commands());
}

void IdeApplication::newFile() {
    if (openEditWindow(std::string())) onNewFile(commands());
}

void IdeApplication::openRecentFile(tv::CommandCode c) {
    const auto name = toolsMenu_.recentFile(c);
    // A sixteenth window would have no number: the entry waits for a free one.
    if (!name || records_.fileWindows.full()) return;
    openEditWindow(*name);
}

// --- other windows and the screen ------------------------------------------------

void IdeApplication::showClipboard() {
    if (!clipboard_) return;
    clipboard_->show();
    clipboard_->select();
}

void IdeApplication::showUtilityWindow(UtilityWindowSlot& slot, tv::HelpCtx ctx) {
    // A slot whose window was closed meanwhile is free again.
    if (slot.exists) {
        const auto& kids = desktop()->children();
        const bool alive = std::find(kids.begin(), kids.end(), slot.window) != kids.end() && slot.window->helpCtx == ctx;
        if (!alive) slot = {};
    }
    if (slot.exists) {
        slot.window->show();
        slot.window->select();
        return;
    }
    // The slot is checked against the desktop above, so the windows need no
    // close callback (one would run during teardown too).
    std::unique_ptr<tv::Window> window = ctx == hcCalculator
                                             ? utils::makeCalculatorWindow(desktop()->getExtent(), nullptr)
                                             : utils::makeAsciiTableWindow(nullptr);
    if (tv::Window* w = insertWindow(std::move(window))) {
        slot.exists = true;
        slot.window = w;
    }
}

void IdeApplication::waitForKeySuspended() {
    const SuspendedKeyMode keyMode;
    for (;;) {
        const std::optional<term::InputEvent> in = terminal().read(-1);
        if (!in || in->kind == term::InputKind::Key) return;
    }
}

void IdeApplication::showDosScreen() {
    suspend();
    waitForKeySuspended();
    resume();
    applyScreenSizeOption(0);
    redrawScreen();
}

void IdeApplication::refreshDisplay() { redrawScreen(); }

void IdeApplication::about() { runDialog(makeAboutBox()); }

}  // namespace app
