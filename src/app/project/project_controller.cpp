/*
 * Opens, saves, closes and builds the one project held in records_.project, and keeps its window,
 * the command states and the open flags in step with it. Commands come in through dispatch, which
 * hands each to one method. Opening closes the old project first, reads or creates the file,
 * decodes it into a fresh ProjectState and then rebuilds the stored windows. Saving encodes a copy
 * of the image, and the state takes over the result only once the bytes are written. A build
 * derives a new ProjectBuildContext from the state and the settings, and the build functions
 * update the items' flags in place.
 */
#include "app/project/project_controller.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/command_enabling.h"
#include "app/ide_application.h"
#include "app/build/build_settings.h"
#include "app/build/include_dirs.h"
#include "app/project/project_build.h"
#include "asmtools/source_kind.h"
#include "toolchain/build_text.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/edit_window.h"
#include "editor/file_io.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/input_box.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/static_text.h"
#include "text/strings.h"
#include "toolchain/tool_build_actions.h"
#include "ui/name_compare.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The history list of the file dialog; opening and saving use the same one, so each offers the
// names entered in the other.
constexpr std::uint8_t kProjectHistory = 100;
constexpr std::string_view kProjectWildcard = "*.APF";

// The result keeps its dot: "/p/MAIN.ASM" gives ".asm". A dot before the last slash belongs to a
// directory, so "/a.b/main" gives an empty string.
std::string lowerExtension(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(name.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A name without any extension gets ".apf"; others are taken as written.
std::string projectFileNameFrom(const std::string& chosen) {
    // "demo" becomes "demo.apf", while "demo.txt" stays. "demo." stays too, because its extension
    // is the single dot and so not empty.
    if (lowerExtension(chosen).empty()) return fullPath(chosen + ".apf");
    return fullPath(chosen);
}

// Missing is kept apart from Failed because openProjectFile answers it by creating a new project,
// while Failed ends the opening with the text left in `why`.
enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readProjectBytes(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    const fs::file_status st = fs::status(name, ec);
    if (ec || st.type() == fs::file_type::not_found) return ReadOutcome::Missing;
    // Tested before the file is opened: a directory holds no project bytes, and opening a named
    // pipe could block until something writes to it.
    if (st.type() != fs::file_type::regular) {
        why = std::string(kNotAProjectFile) + name;
        return ReadOutcome::Failed;
    }
    // The size is tested before reading, so an oversized file is refused without being loaded into
    // memory.
    const auto size = fs::file_size(name, ec);
    if (ec || size > kProjectFileMaxBytes) {
        why = std::string(kNotAProjectFile) + name;
        return ReadOutcome::Failed;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        why = "Could not open project file " + name;
        return ReadOutcome::Failed;
    }
    // Stream buffer iterators take the bytes as they are; formatted extraction would drop those
    // that look like white space.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        why = "Could not read project file " + name;
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

// Writes the bytes through a temporary file that replaces the old one, so
// a failed save leaves the project file as it was. A file the user may not
// write is not replaced.
bool writeProjectBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const editor::FileSystem& fsys = editor::posixFileSystem();
    editor::FileStatus st;
    // A file without any write permission is read-only even for root.
    if (fsys.stat(name, st) && (!st.isRegular() || (st.mode & 0222) == 0 || !fsys.mayWrite(name))) return false;
    // The whole file is emitted as one piece. The lambda refers to `bytes` rather than copying it,
    // which is enough because it is used only during the call below.
    const auto content = [&](const std::function<bool(std::string_view)>& emit) {
        return emit(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    return editor::replaceFile(name, content, {}, fsys).ok();
}

// Names in items are relative to the project's directory: moving the
// project file to another directory keeps them pointing at the same files.
void rebaseItems(std::vector<ProjectItem>& items, const std::string& oldDir, const std::string& newDir) {
    if (oldDir == newDir) return;
    for (ProjectItem& item : items) {
        // Resolve against the old directory first, then shorten against the new one. With
        // "src/a.asm" in /p/, saving the project to /p/src/ stores "a.asm", and saving it to /q/
        // stores "/p/src/a.asm".
        const std::string path = projectItemPath(oldDir, item);
        std::string stored = storedItemName(newDir, path);
        if (stored.size() <= kProjectPathField) item.fileName = stored;
        else if (path.size() <= kProjectPathField) item.fileName = path;
    }
}

// The project's windows name their files relative to the project file
// where they lie below it, so that a copied or moved project opens its own
// files; others keep their full names.
void storeWindowNamesRelative(ProjectImage& image, const std::string& projectDir) {
    for (std::string& name : image.windows.fileNames)
        if (!name.empty()) name = storedItemName(projectDir, name);
    for (StoredWindow& w : image.desktop) {
        if (w.editor.fileName.empty()) continue;
        const std::string stored = storedItemName(projectDir, w.editor.fileName);
        // Compared before the file name is replaced: a title that merely repeats the file name
        // follows it, any other title is kept.
        if (w.title == w.editor.fileName) w.title = stored;
        w.editor.fileName = stored;
    }
}

// Names stored relative are taken from the project file's directory; full
// names (as older project files hold) stay as they are.
void resolveWindowNames(ProjectImage& image, const std::string& projectDir) {
    // An empty name has to stay empty; with the directory put in front it would look like a file.
    const auto resolve = [&](std::string& name) {
        if (!name.empty() && name.front() != '/') name = projectDir + name;
    };
    for (std::string& name : image.windows.fileNames) resolve(name);
    for (StoredWindow& w : image.desktop) {
        if (w.editor.fileName.empty()) continue;
        // Remembered before resolve changes the name, since afterwards the title would no longer
        // match it.
        const bool titled = w.title == w.editor.fileName;
        resolve(w.editor.fileName);
        if (titled) w.title = w.editor.fileName;
    }
}

}  // namespace

bool isProjectFileName(std::string_view name) { return lowerExtension(name) == ".apf"; }

// Whatever is not known as an object or a library is a Source, including a name without extension.
// C files are Source here as well; buildContext finds out later which items need the compiler.
ProjectItemType itemTypeForName(std::string_view name) {
    const std::string ext = lowerExtension(name);
    if (ext == ".o" || ext == ".obj") return ProjectItemType::Object;
    if (ext == ".a" || ext == ".lib" || ext == ".so") return ProjectItemType::Library;
    return ProjectItemType::Source;
}

std::string storedItemName(const std::string& projectDir, const std::string& path) {
    // This is a plain prefix test that relies on projectDir ending in "/": "/p/" matches
    // "/p/src/a.asm" and gives "src/a.asm", but does not match "/pq/a.asm". The path must be
    // longer than the directory, so a match never gives an empty name.
    if (!projectDir.empty() && path.size() > projectDir.size() && path.compare(0, projectDir.size(), projectDir) == 0)
        return path.substr(projectDir.size());
    return path;
}

ProjectController::ProjectController(IdeApplication& app, ProgramRecords& records) : app_(app), records_(records) {}

void ProjectController::addCommands(CommandDispatcher& table) {
    using namespace projectcmd;
    // The handlers hold `this`, so the controller has to live as long as the table can call them.
    // Make, BuildAll and RunFile are not registered here, although dispatch handles them.
    for (tv::CommandCode c :
         {OpenProject, CloseProject, AddItem, DeleteItem, LocalOptions, WindowProject, SaveProject, Description})
        table.add(c, [this](tv::CommandCode code) { dispatch(code); });
}

// Does not ask whether the command is enabled, and ignores codes it does not know.
void ProjectController::dispatch(tv::CommandCode c) {
    using namespace projectcmd;
    if (c == OpenProject) openProject();
    else if (c == SaveProject) saveProject();
    else if (c == CloseProject) closeProject(ProjectCloseMode::Command);
    else if (c == WindowProject) showWindow();
    else if (c == AddItem) addItems();
    else if (c == DeleteItem) deleteItem();
    else if (c == LocalOptions) localOptions();
    else if (c == Description) description();
    else if (c == Make || c == BuildAll || c == RunFile) build(c);
}

// The entry for callers that hold a command code of their own: a disabled command does nothing
// here, a check that dispatch leaves out.
void ProjectController::projectCommand(tv::CommandCode command) {
    if (app_.commandEnabled(command)) dispatch(command);
}

// --- open, save, close ---------------------------------------------------------

std::optional<std::string> ProjectController::runProjectFileDialog(const std::string& title, const std::string& start,
                                                                   bool save) {
    std::string wildcard(kProjectWildcard);
    if (!start.empty()) {
        const std::size_t slash = start.rfind('/');
        if (slash != std::string::npos) wildcard = start.substr(0, slash + 1) + wildcard;
    }
    tv::FileDialog dialog(wildcard, title, "~N~ame", save ? tv::fdOKButton : tv::fdOpenButton, kProjectHistory,
                          &records_.history);
    if (save && dialog.nameLine()) dialog.nameLine()->setData(start);
    const tv::CommandCode c = app_.execView(dialog);
    // Any other way of ending the dialog counts as cancelled, and the callers then stop without a
    // message.
    if (c == tv::cmFileOpen || c == tv::cmOK) return dialog.fileName();
    return std::nullopt;
}

void ProjectController::openProject() {
    ProjectState& p = records_.project;
    // The old project is closed before the dialog asks for a name, so cancelling that dialog
    // leaves no project open.
    if (p.open && !closeProject(ProjectCloseMode::BeforeOpen)) return;
    const std::optional<std::string> name = app_.environment().chooseProjectFile(app_, "Open Project", {}, false);
    if (!name) return;
    openProjectFile(*name);
}

// False means that the user kept the old project or that an error was shown. Unreadable desktop
// windows are not such a failure: the project opens without them and the result is true.
bool ProjectController::openProjectFile(const std::string& chosen) {
    ProjectState& p = records_.project;
    if (p.open && !closeProject(ProjectCloseMode::BeforeOpen)) return false;
    const std::string name = projectFileNameFrom(chosen);
    std::vector<std::uint8_t> bytes;
    std::string why;
    const ReadOutcome read = readProjectBytes(name, bytes, why);
    if (read == ReadOutcome::Failed) {
        app_.showError(why);
        return false;
    }
    // A new project is written to disk first and then decoded like an existing one, so both take
    // the same path from here on.
    if (read == ReadOutcome::Missing) {
        bytes = encodeNewProject(name);
        if (!writeProjectBytes(name, bytes)) {
            app_.showError(std::string(kCouldNotCreateProject) + name);
            return false;
        }
    }
    // Header, Size and Block errors leave nothing usable. A Desktop error passes this test,
    // because the items can still be used, and is reported further down.
    ProjectDecodeResult decoded = decodeProject(bytes);
    if (decoded.error == ProjectError::Header || decoded.error == ProjectError::Size ||
        decoded.error == ProjectError::Block) {
        app_.showError(std::string(kNotAProjectFile) + name);
        return false;
    }
    // Up to here the state has not been touched, so a file that cannot be read or decoded leaves
    // no half-opened project.
    p = ProjectState{};
    p.fileName = name;
    p.image = std::move(decoded.image);
    // Needs the file name set above for the directory, and must come before the windows are
    // rebuilt, which need full names.
    resolveWindowNames(p.image, p.directory());
    // Has to follow the reset above, which overwrites the state's own open field.
    setOpenFlag(true);
    onProjectOpened(app_.commands(), !p.image.items.empty());
    if (decoded.error == ProjectError::Desktop) {
        app_.showError(std::string(kErrorReadingProjectDesktop));
    } else if (p.image.hasDesktop) {
        const ProjectWindows& w = p.image.windows;
        app_.desktopFile_.replaceWindows(p.image.desktop, w.currentWindow,
                            [&] { records_.settings.bookmarks = w.bookmarks; });
    }
    // The stored windows have served their purpose; writeProject collects them anew from the open
    // ones.
    p.image.desktop.clear();
    createWindow();
    return true;
}

// Asks for a name each time, with the current one as the proposal. False when no project is open,
// the dialog is cancelled or writing fails; closeProject relies on that to keep unsaved work. It
// passes false for showWindowAfter, as it removes the window right afterwards.
bool ProjectController::saveProject(bool showWindowAfter) {
    ProjectState& p = records_.project;
    if (!p.open) return false;
    const std::optional<std::string> chosen = app_.environment().chooseProjectFile(app_, "Save Project", p.fileName, true);
    if (!chosen) return false;
    const std::string name = projectFileNameFrom(*chosen);
    if (!writeProject(name)) return false;
    if (showWindowAfter) {
        removeWindow();
        createWindow();
    } else if (ProjectWindow* w = window()) {
        w->refresh();
    }
    return true;
}

bool ProjectController::writeProject(const std::string& name) {
    ProjectState& p = records_.project;
    // All changes are made to a copy, so a failed save leaves the open project, its relative names
    // and its modified flag as they were.
    ProjectImage image = p.image;
    const std::string newDir = fs::path(name).parent_path().string() + "/";
    rebaseItems(image.items, p.directory(), newDir);
    image.name = projectNameField(name);
    const DesktopFixedBlock block = desktopBlockFrom(records_.fileWindows, records_.settings);
    image.windows.windowCount = block.windowCount;
    image.windows.numberSet = block.numberSet;
    image.windows.fileNames = block.fileNames;
    image.windows.currentWindow = block.currentWindow;
    image.windows.bookmarks = block.bookmarks;
    image.hasDesktop = true;
    image.desktop.clear();
    bool desktopStored = app_.desktopFile_.storeDesktopWindows(image.desktop);
    storeWindowNamesRelative(image, newDir);
    std::vector<std::uint8_t> bytes;
    // The first try includes the windows. If they could not be collected or the image does not
    // encode with them, a second try goes without them, and only its failure gives up the save.
    if (!desktopStored || !encodeProject(image, bytes)) {
        // The project itself is kept even when its windows cannot be.
        desktopStored = false;
        image.desktop.clear();
        if (!encodeProject(image, bytes)) {
            app_.showError(std::string(kProjectNotSaved));
            return false;
        }
    }
    if (!writeProjectBytes(name, bytes)) {
        app_.showError(std::string(kProjectNotSaved));
        return false;
    }
    if (!desktopStored) app_.showError(std::string(kCouldNotStoreProjectDesktop));
    // File name and items must change together: the items were rebased to the new directory, and
    // relative names are resolved against the directory of this file name.
    p.fileName = name;
    p.image.items = std::move(image.items);
    p.image.name = image.name;
    p.modified = false;
    return true;
}

// False keeps the project open: the user cancelled, or chose to save and the save did not succeed.
// Answering No drops the changes.
bool ProjectController::closeProject(ProjectCloseMode mode) {
    ProjectState& p = records_.project;
    if (p.open) {
        if (p.modified) {
            const tv::CommandCode answer = tv::messageBox(
                app_, "Project " + p.name() + " has not been saved. Save?", tv::mfInformation | tv::mfYesNoCancel);
            if (answer == tv::cmCancel) return false;
            if (answer == tv::cmYes && !saveProject(false)) return false;
        }
        // The window was given records_.project when it was created, so it goes before that state
        // is reset.
        removeWindow();
        p = ProjectState{};
        setOpenFlag(false);
        onProjectClosed(app_.commands(), records_.fileWindows.count());
    }
    // Command queues a broadcast that is handled after this returns. BeforeOpen closes the edit
    // windows at once, since a broadcast still waiting could reach the windows of the project
    // opened next. Other modes leave the windows alone.
    if (mode == ProjectCloseMode::Command) {
        app_.putEvent(tv::Event::broadcast(projectcmd::WindowCloseAll));
    } else if (mode == ProjectCloseMode::BeforeOpen && app_.desktop()) {
        asmtools::closeAllEditWindows(*app_.desktop());
    }
    return true;
}

// The open state is held in three places for different readers. Change it only through here, or
// they will disagree.
void ProjectController::setOpenFlag(bool open) {
    records_.project.open = open;
    records_.projectOpen = open;
    records_.editorContext.projectOpen = open;
}

// --- the window ----------------------------------------------------------------

ProjectWindow* ProjectController::window() const {
    // The desktop may have destroyed the window since, for example when the user closed it, so
    // window_ can point at nothing. It is only compared with the desktop's children here, not
    // followed. Use this method rather than window_ itself.
    if (!window_ || !app_.desktop()) return nullptr;
    const auto& kids = app_.desktop()->children();
    return std::find(kids.begin(), kids.end(), window_) != kids.end() ? window_ : nullptr;
}

bool ProjectController::windowIsCurrent() const {
    ProjectWindow* w = window();
    return w && app_.desktop()->current() == w;
}

// Does not look for an existing window; callers remove it or check for it first, or there would be
// two and window_ would know only the newer.
void ProjectController::createWindow() {
    if (!app_.desktop()) return;
    auto w = std::make_unique<ProjectWindow>(projectWindowBounds(app_.desktop()->getExtent()), records_.project, *this);
    window_ = static_cast<ProjectWindow*>(app_.insertWindow(std::move(w)));
    records_.project.windowShown = window_ != nullptr;
    if (window_) onProjectWindowShown(app_.commands());
    // Sets the commands that depend on the items and fills the new window.
    itemsChanged();
}

void ProjectController::removeWindow() {
    if (ProjectWindow* w = window()) app_.desktop()->destroy(w);
    // Cleared even when the window was already gone, so no stale pointer remains.
    window_ = nullptr;
    records_.project.windowShown = false;
}

// A window that still exists is brought forward; one that was closed is created again from the
// state.
void ProjectController::showWindow() {
    if (!records_.project.open) return;
    if (ProjectWindow* w = window()) {
        w->show();
        w->select();
        return;
    }
    createWindow();
}

// Gives -1 only for an empty project, otherwise a valid index. Without a window, or with a focus
// past the end, it falls back to the first item: focus 5 of 3 items gives 0.
int ProjectController::focusedItem() const {
    ProjectWindow* w = window();
    const int n = static_cast<int>(records_.project.image.items.size());
    if (n == 0) return -1;
    const int f = w ? w->focusedItem() : 0;
    return f >= 0 && f < n ? f : 0;
}

// To be called after items were added or removed. Calling onProjectOpened again is how the item
// commands are switched back on. Without items, the run and build commands go off only if no file
// window is open either.
void ProjectController::itemsChanged() {
    const bool has = !records_.project.image.items.empty();
    tv::CommandSet& set = app_.commands();
    if (has) {
        onProjectOpened(set, true);
    } else {
        using namespace projectcmd;
        for (tv::CommandCode c : {DeleteItem, LocalOptions}) set.disable(c);
        if (records_.fileWindows.count() == 0)
            for (tv::CommandCode c : {RunFile, Link, Make, BuildAll}) set.disable(c);
    }
    if (ProjectWindow* w = window()) w->refresh();
}

// --- make, build all, run --------------------------------------------------------

namespace {

// Only the file checks of the build actions, for the marks. The includes
// are left to make: following them for every item would stall the screen
// of a large project each time its window comes to the front.
class FileChecks : public toolchain::BuildActions {
public:
    toolchain::SourceIncludes includesOf(const std::string&, const std::vector<std::string>&, bool) override {
        return {};
    }
    std::string toolProgram(toolchain::ToolKind) override { return {}; }
    void showError(const std::string&) override {}
    toolchain::AssembleResult assemble(const toolchain::AssembleRequest&) override { return {}; }
    // Reports failure, so nothing can count as linked through this class.
    bool linkFailed(const toolchain::LinkRequest&) override { return true; }
    int startProgram(const std::string&) override { return 0; }
};

}  // namespace

// Worked out anew on each call, so it follows changed settings. itemTools gets exactly one entry
// per item in item order, as its users look entries up by item index.
ProjectBuildContext ProjectController::buildContext() const {
    const ProjectState& p = records_.project;
    const IdeSettings& s = records_.settings;
    ProjectBuildContext ctx;
    ctx.projectDir = p.directory();
    ctx.projectName = p.name();
    ctx.objectDir = text::withSlash(s.directories.objectDir);
    ctx.assemblerPath = projectAssemblerPath(records_.programs, s.selectedAssembler);
    ctx.linkerPath = projectLinkerPath(records_.programs, s.selectedLinker);
    ctx.runParameters = s.runParameters;
    ctx.jobs = projectJobs(p.image);
    ctx.libraryTarget = projectOptionsOf(p.image).library;
    const toolchain::ToolTables tools = withUserSettings(records_.tools, s);
    asmtools::SourceKindSettings kinds = records_.sourceTools.kinds;
    // Set on a local copy: whether an item counts as C must not depend on the user's highlighting
    // choice, and that choice stays unchanged.
    kinds.highlighting = true;
    bool anyC = false;
    for (const ProjectItem& item : p.image.items) {
        const std::string path = projectItemPath(ctx.projectDir, item);
        ProjectItemTool tool;
        tool.isC = item.type == ProjectItemType::CSource ||
                   asmtools::chooseSourceKind({}, path, kinds).kind == asmtools::SourceKind::C;
        // `slot` is the real table index, used for the include directories, while tool.slot says
        // -1 for the selected tool. With assembler 0 selected, a file that calls for 2 gets
        // tool.slot 2; one that calls for 0 gets -1, yet its includes still come from definition
        // 0.
        int slot = s.selectedCompiler;
        if (tool.isC) {
            tool.kind = toolchain::ToolKind::Compiler;
            tool.slot = -1;
        } else {
            slot = toolchain::assemblerForSource(tools.assemblers, s.selectedAssembler, path);
            tool.slot = slot == s.selectedAssembler ? -1 : slot;
        }
        const toolchain::ToolTable& table = tools.of(tool.kind);
        // A slot outside the table leaves the include directories empty.
        if (slot >= 0 && slot < table.count)
            tool.includeDirs = includeDirsFor(table.slots[static_cast<std::size_t>(slot)], path);
        // Only items that isBuiltItem accepts influence the choice of linker below.
        anyC = anyC || (tool.isC && isBuiltItem(item.type));
        ctx.itemTools.push_back(std::move(tool));
    }
    // If several linker definitions run "ar", the last one wins; with none, archiverSlot stays -1.
    for (int i = 0; i < tools.linkers.count; ++i)
        if (toolchain::trimSpaces(tools.linkers.slots[static_cast<std::size_t>(i)].DefaultProgram) == "ar")
            ctx.archiverSlot = i;
    // A C item links through gcc when plain ld is chosen (as a single C
    // file does): the Programs dialog's ld path is then not the program.
    if (anyC && s.selectedLinker < tools.linkers.count &&
        toolchain::trimSpaces(tools.linkers.slots[static_cast<std::size_t>(s.selectedLinker)].DefaultProgram) == "ld")
        ctx.linkerPath.clear();
    return ctx;
}

// Builds the whole context to answer, so keep it out of code that runs often.
bool ProjectController::hasCItems() const {
    for (const ProjectItemTool& t : buildContext().itemTools)
        if (t.isC) return true;
    return false;
}

// Acts only at the moment the window becomes current, not on each idle turn, because checking
// every item's files costs time. window() is not null inside the branch, since windowIsCurrent has
// just found it.
void ProjectController::idle() {
    const bool current = windowIsCurrent();
    if (current && !wasCurrent_) {
        FileChecks checks;
        if (markStaleItems(buildContext(), records_.project.image.items, records_.buildFlags, checks))
            window()->refresh();
    }
    wasCurrent_ = current;
}

void ProjectController::build(tv::CommandCode c) {
    ProjectState& p = records_.project;
    if (!p.open) return;
    ProgramRecords& r = records_;
    // Saving comes first because the tools read the files from disk; if it does not succeed,
    // nothing is built.
    if (r.sourceTools.autosave && !app_.files_.saveModifiedWindows()) return;
    const IdeSettings& s = r.settings;

    toolchain::BuildSettings settings = buildSettingsFrom(s, r.menus.messages);
    // One C item is enough to make the whole build count as a C build.
    settings.cSource = hasCItems();

    // The place is derived from the first item's file, or from an empty name when the project has
    // no items.
    const toolchain::BuildPlace place = buildPlaceFor(
        r.tempDir, p.image.items.empty() ? std::string() : projectItemPath(p.directory(), p.image.items.front()));

    // Made from the same records and settings as the tables in buildContext, so the slot numbers
    // in the context mean the same definitions here.
    const toolchain::ToolTables tools = withUserSettings(r.tools, s);
    toolchain::ToolBuildActions actions(app_, tools, settings, r.errorWindow, place, app_.build_);

    const ProjectBuildContext ctx = buildContext();

    if (c == projectcmd::RunFile) projectRun(ctx, p.image.items, r.buildFlags, actions);
    else
        projectBuild(ctx, p.image.items, c == projectcmd::BuildAll ? ProjectBuildMode::BuildAll : ProjectBuildMode::Make,
                     r.buildFlags, actions);
    // The build changes the items' flags, which the window shows. It is looked up again because it
    // may not be there.
    if (ProjectWindow* w = window()) w->refresh();
    app_.afterOutsideProgram();
}

}  // namespace app
