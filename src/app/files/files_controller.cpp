/*
 * Opens, finds, saves and closes the edit windows, keeping the number table, the desktop and the
 * command states in step. Opening runs through openEditWindow, which claims a number, settles the
 * name and hands over to insertFileWindow; closing comes back through fileWindowClosing, which
 * frees the number. The desktop holds the windows, so lists of them are read from it afresh and
 * only the clipboard window is remembered by pointer. Focus changes merely note a number, which
 * runPendingTimeCheck picks up later.
 */
#include "app/files/files_controller.h"

#include <filesystem>

#include "app/build/include_dirs.h"
#include "app/command_enabling.h"
#include "app/files/c_include_dirs.h"
#include "app/options/option_dialogs.h"
#include "asmtools/edit_window.h"
#include "asmtools/include_search.h"
#include "editor/file_editor.h"
#include "editor/text_editor.h"
#include "tv/chdir_dialog.h"
#include "tv/desktop.h"
#include "tv/file_dialog.h"
#include "tv/message_box.h"
#include "toolchain/command_template.h"

namespace app {

namespace {

// The Open file and change directory dialogs pass the same id, so they share one history list.
constexpr std::uint8_t kFileHistory = 100;

std::vector<WindowListEntry> windowListEntries(const FileWindowTable& table) {
    std::vector<WindowListEntry> entries;
    for (int n = 1; n <= kMaxFileWindows; ++n)
        if (table.inUse(n)) entries.push_back({n, table.name(n)});
    return entries;
}

}  // namespace

FilesController::FilesController(tv::Program& program, Host& host, FilesRecords records,
                                 ui::ToolsMenuController& toolsMenu)
    : program_(program), host_(host), r_(records), toolsMenu_(toolsMenu) {}

void FilesController::addCommands(CommandDispatcher& table) {
    table.add(cmd::OpenFile, [this](tv::CommandCode) { openFile(); });
    table.add(cmd::NewFile, [this](tv::CommandCode) { newFile(); });
    table.add(cmd::ChangeDir, [this](tv::CommandCode) { changeDirectory(); });
    table.add(cmd::ShowClipboard, [this](tv::CommandCode) { showClipboard(); });
    table.add(cmd::FirstRecentFile, cmd::LastRecentFile, [this](tv::CommandCode c) { openRecentFile(c); });
    table.add(cmd::OpenFileAtCursor, [this](tv::CommandCode) { openFileAtCursor(); });
    table.add(cmd::WindowList, [this](tv::CommandCode) { windowList(); });
    table.add(cmd::FileWindowGone, [this](tv::CommandCode) {
        onFileWindowClosed(program_.commands(), r_.fileWindows.count(), r_.projectOpen);
    });
}

void FilesController::openFileAtCursor() {
    // The source editor stored the name under its cursor just before; it is
    // looked for beside the source, in the assembler's include directories
    // and in the current directory, never made up.
    const std::string name = r_.sourceTools.sheets.fileNameAtCursor;
    if (name.empty() || r_.fileWindows.full()) return;
    const FileWindowTable& table = r_.fileWindows;
    // With no numbered window current the source is empty, and the directories are worked out
    // without one.
    const std::string source = table.inUse(table.current) ? table.name(table.current) : "";
    // The same directories as the build (Alt+F9): the C compiler's for a C
    // source, else the assembler's Include paths and -I switches.
    const std::vector<std::string> includes =
        r_.sourceTools.source.kind == asmtools::SourceKind::C
            ? cIncludeDirs(r_.tools, r_.settings, r_.compilerSearchDirs, r_.tempDir, source)
            : assemblerIncludeDirs(r_.tools, r_.settings, source);
    // The error code keeps current_path from throwing when the current directory cannot be read;
    // the search then gets an empty string for it.
    std::error_code ec;
    const auto found = asmtools::findIncludeFile(
        name, asmtools::includeSearchDirs(source, includes, std::filesystem::current_path(ec).string()));
    if (found) openEditWindow(*found);
    else tv::messageBox(program_, asmtools::includeNotFoundText(name), tv::mfError | tv::mfOKButton);
}

void FilesController::createClipboard() {
    if (!program_.desktop()) return;
    auto clip = EditWindow::makeClipboard(program_.desktop()->getExtent(), r_.editorContext, r_.sourceTools,
                                             host_.windowHost());
    clipboard_ = static_cast<EditWindow*>(program_.insertWindow(std::move(clip)));
}

void FilesController::destroyWindows() {
    if (!program_.desktop()) return;
    // A copy of the list, because destroy removes views from the desktop's own list while the loop
    // runs.
    const std::vector<tv::View*> views = program_.desktop()->children();
    for (tv::View* v : views)
        if (dynamic_cast<EditWindow*>(v)) program_.desktop()->destroy(v);
    // The clipboard window is an EditWindow too and went with the others, so the pointer must not
    // outlive it.
    clipboard_ = nullptr;
}

std::vector<EditWindow*> FilesController::fileWindows() const {
    std::vector<EditWindow*> out;
    if (!program_.desktop()) return out;
    for (tv::View* v : program_.desktop()->children())
        if (auto* w = dynamic_cast<EditWindow*>(v); w && !w->isClipboardWindow()) out.push_back(w);
    return out;
}

bool FilesController::selectWindowByNumber(int number) {
    return program_.desktop() && program_.desktop()->selectWindowNum(number);
}

// Does not refuse a window beyond the fifteenth: claimNumber then gives 0 and the window opens
// unnumbered. Callers that don't want that test full() first.
EditWindow* FilesController::openEditWindow(const std::string& name) {
    if (!program_.desktop()) return nullptr;
    FileWindowTable& table = r_.fileWindows;
    // Taken before claimNumber raises the count, so the first window gets offset 0 and covers the
    // whole desktop.
    const tv::Rect bounds = fileWindowBounds(program_.desktop()->getExtent(), table.count());
    const int number = table.claimNumber();
    std::string file = name;
    if (file.empty()) {
        // A name an open window already holds counts as taken too, so that
        // two new windows never share a file.
        const auto taken = [&](const std::string& n) {
            // The table holds full paths, so the bare NONAME name is expanded before comparing.
            // Freed slots are empty and never match.
            const std::string full = fullPath(n);
            for (int i = 1; i <= kMaxFileWindows; ++i)
                if (i != number && table.name(i) == full) return true;
            return r_.fileExists && r_.fileExists(n);
        };
        file = nonameFileName(number, r_.settings.preferences.openMask, taken);
    }
    EditWindow* inserted = insertFileWindow(bounds, fullPath(file), number);
    if (!inserted) return nullptr;
    // Marks the name as invented here rather than chosen by the user; a name passed in leaves the
    // flag alone.
    if (name.empty() && inserted->editor()) inserted->editor()->madeUpName = true;
    table.current = number;
    onFileWindowCount(program_.commands(), table.count());
    return inserted;
}

EditWindow* FilesController::insertFileWindow(const tv::Rect& bounds, const std::string& file, int number) {
    FileWindowTable& table = r_.fileWindows;
    // The number is claimed and named before the window exists, so a failed insert must release
    // it, or the slot and the count would stay taken.
    table.setName(number, file);
    auto w = std::make_unique<EditWindow>(bounds, file, number, r_.editorContext, r_.sourceTools, host_.windowHost());
    auto* inserted = static_cast<EditWindow*>(program_.insertWindow(std::move(w)));
    if (!inserted) table.release(number);
    return inserted;
}

EditWindow* FilesController::showFile(const std::string& path) {
    // The names are compared as exact text, so the path should be in the full form that
    // openEditWindow gives its windows; another spelling of the same file would open a second
    // window.
    for (EditWindow* w : fileWindows())
        if (w->fileName() == path) {
            w->select();
            return w;
        }
    if (r_.fileWindows.full()) return nullptr;
    return openEditWindow(path);
}

void FilesController::fileWindowClosing(EditWindow& w) {
    // The name and number are read while the window still exists, and the number is released first
    // so that the command rules see the lowered count.
    toolsMenu_.addRecentFile(w.fileName());
    r_.fileWindows.release(w.number());
    onFileWindowClosed(program_.commands(), r_.fileWindows.count(), r_.projectOpen);
    // The closing window's editor still answers the focus broadcasts of its
    // removal and enables its commands once more; the rules run again when
    // it is gone.
    program_.putEvent(tv::Event::command(cmd::FileWindowGone));
}

// Goes on after a failed save, so one bad file doesn't keep the others from being written.
bool FilesController::saveModifiedWindows() {
    bool allSaved = true;
    for (EditWindow* w : fileWindows()) {
        editor::TextEditor* ed = w->editor();
        if (!ed || !ed->modified()) continue;
        // Window by window: the editor consumes the broadcast. A save that
        // failed leaves its text modified.
        editor::saveAllModified(w);
        if (ed->modified()) allSaved = false;
    }
    return allSaved;
}

void FilesController::focusedWindowChanged(int number) {
    // Set even when the focus merely returns, so the build commands follow the window; only the
    // time check below is skipped.
    r_.fileWindows.current = number;
    // Focus coming back to the same window (after a dialog) is no change.
    if (number == lastFocusedWindow_) return;
    lastFocusedWindow_ = number;
    pendingTimeCheck_ = number;
}

void FilesController::runPendingTimeCheck() {
    if (pendingTimeCheck_ == 0) return;
    const int number = pendingTimeCheck_;
    // Cleared before the check, so a focus change during it can queue another. If the window has
    // closed meanwhile, the request is simply dropped.
    pendingTimeCheck_ = 0;
    // One window only: an editor that answers the broadcast consumes it.
    for (EditWindow* w : fileWindows())
        if (w->number() == number) {
            editor::checkFileTimes(w);
            return;
        }
}

std::optional<OpenFileChoice> FilesController::runOpenFileDialog() {
    // The user's directory is taken as written (never upper-cased).
    std::string wildcard = r_.settings.preferences.openMask;
    std::string dir = r_.settings.directories.sourceDir;
    if (!dir.empty()) {
        if (dir.back() != '/') dir += '/';
        wildcard = dir + wildcard;
    }
    tv::FileDialog dialog(wildcard, "Open file", "~N~ame", tv::fdOpenButton | tv::fdReplaceButton, kFileHistory,
                          &r_.history);
    const tv::CommandCode c = program_.execView(dialog);
    // An OK counts as Open, so only the Replace button asks for the current window to be closed.
    if (c == tv::cmFileOpen || c == tv::cmOK) return OpenFileChoice{dialog.fileName(), false};
    if (c == tv::cmFileReplace) return OpenFileChoice{dialog.fileName(), true};
    return std::nullopt;
}

void FilesController::changeDirectory() {
    tv::ChangeDirDialog dialog(kFileHistory, &r_.history);
    program_.execView(dialog);
}

void FilesController::openFile() {
    const std::optional<OpenFileChoice> choice = host_.chooseFileToOpen();
    if (!choice) return;
    if (choice->replace) {
        // Replace closes the current edit window but spares the clipboard window, which
        // showClipboard needs later.
        if (auto* cur = dynamic_cast<EditWindow*>(program_.desktop()->current()); cur && cur != clipboard_)
            cur->close();
    }
    if (!openEditWindow(choice->fileName)) return;
    // The directory changes only after the file is open: a relative name is resolved against the
    // current directory, both in openEditWindow and here, and would point elsewhere afterwards. A
    // failed change is ignored and the file stays open.
    if (r_.settings.editor.flags & edChangeToFileDir) {
        std::error_code ec;
        const auto dir = std::filesystem::path(fullPath(choice->fileName)).parent_path();
        std::filesystem::current_path(dir, ec);
    }
    onFileOpened(program_.commands());
}

void FilesController::newFile() {
    // The empty name is what makes openEditWindow invent a NONAME file.
    if (openEditWindow(std::string())) onNewFile(program_.commands());
}

void FilesController::openRecentFile(tv::CommandCode c) {
    const auto name = toolsMenu_.recentFile(c);
    // A sixteenth window would have no number: the entry waits for a free one.
    if (!name || r_.fileWindows.full()) return;
    openEditWindow(*name);
}

void FilesController::showClipboard() {
    // Null before createClipboard and after destroyWindows.
    if (!clipboard_) return;
    clipboard_->show();
    clipboard_->select();
}

void FilesController::windowList() {
    const std::optional<WindowListChoice> choice = runWindowListDialog(program_, windowListEntries(r_.fileWindows));
    // The window is selected even when it is to be removed, so it is in front while it closes.
    if (!choice || !selectWindowByNumber(choice->number)) return;
    if (!choice->remove) return;
    for (EditWindow* w : fileWindows())
        if (w->number() == choice->number) {
            // Sent as a command so that the window goes through its own closing. The loop ends
            // right after, as the window may be gone.
            tv::Event close = tv::Event::command(tv::cmClose);
            w->handleEvent(close);
            return;
        }
}

}  // namespace app
