// "Save desk~t~op" and "Retrie~v~e desktop": the windows of the desktop into
// ZARN.DSK in the current directory and back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/project/project_window.h"
#include "app/command_enabling.h"
#include "app/desktop/desktop_file.h"
#include "app/desktop/desktop_controller.h"
#include "app/settings/user_config_dir.h"
#include "asmtools/edit_window.h"
#include "editor/file_io.h"
#include "editor/text_editor.h"
#include "toolchain/tool_files.h"
#include "tv/desktop.h"
#include "tv/frame.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"
#include "ui/name_compare.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The desktop file of the current directory, found in any letter case; then
// an installed program's user directory; the upper-case name in the current
// directory when there is none.
fs::path desktopFilePath(const std::string& userDir) {
    const fs::path exact{std::string(kDesktopFileName)};
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec))
        if (ui::namesEqual(it->path().filename().string(), kDesktopFileName) && it->is_regular_file(ec))
            return it->path().filename();
    if (!userDir.empty())
        if (auto own = toolchain::findCaseInsensitive(userDir, kDesktopFileName); own && fs::is_regular_file(*own, ec))
            return *own;
    return exact;
}

StoredRect storedRect(const tv::Rect& r) { return {r.a.x, r.a.y, r.b.x, r.b.y}; }
tv::Rect viewRect(const StoredRect& r) { return tv::Rect(r.ax, r.ay, r.bx, r.by); }

// The common view and window state of `w`; the subviews are the caller's.
StoredWindow storedWindowState(const tv::Window& w, StoredType type) {
    StoredWindow s;
    s.type = type;
    s.bounds = storedRect(w.getBounds());
    s.state = w.state();
    s.options = w.options;
    s.helpCtx = tv::value(w.helpCtx);
    s.flags = w.flags;
    s.zoomRect = storedRect(w.zoomRect);
    s.number = static_cast<std::int16_t>(w.number());
    s.title = w.title();
    return s;
}

// An edit window with its frame, bars, indicator and editor, front to back;
// false when it holds a view of no storable kind.
bool storeEditWindow(const EditWindow& w, StoredWindow& s) {
    s = storedWindowState(w, w.isClipboardWindow() ? StoredType::SourceWindow : StoredType::FileWindow);
    const auto& kids = w.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const tv::View* v = *it;
        const auto index = static_cast<std::uint8_t>(s.subviews.size());
        if (v == w.current()) s.currentSubview = index;
        if (v == w.editor()) {
            s.subviews.push_back(w.asmEditor() ? StoredType::SourceEditor : StoredType::TextEditor);
        } else if (v == w.indicatorView()) {
            s.subviews.push_back(StoredType::Indicator);
            s.editor.indicator = index;
        } else if (v == w.horizontalBar() || v == w.verticalBar()) {
            s.subviews.push_back(StoredType::ScrollBar);
            (v == w.horizontalBar() ? s.editor.hBar : s.editor.vBar) = index;
        } else if (dynamic_cast<const tv::Frame*>(v)) {
            s.subviews.push_back(StoredType::Frame);
        } else {
            return false;
        }
    }
    const editor::TextEditor* e = w.editor();
    if (!e) return false;
    const auto pos = [](editor::TextPos p) { return StoredPos{p.col.value(), p.line.value()}; };
    s.editor.fileName = e->fileName;
    const editor::Block& block = e->core().block();
    if (block.shown) {
        s.editor.selectionStart = pos(block.start);
        s.editor.selectionEnd = pos(block.end);
    }
    s.editor.cursor = pos(e->cursorPos());
    return true;
}

StoredWindow storeUtilityWindow(const tv::Window& w, StoredType type) {
    StoredWindow s = storedWindowState(w, type);
    s.subviews = {StoredType::Frame};
    return s;
}

// Takes number `n` in the table, which offers only the lowest free one.
bool claimWindowNumber(FileWindowTable& table, int n) {
    std::vector<int> passed;
    bool got = false;
    for (int i = 0; i < kMaxFileWindows && !got; ++i) {
        const int k = table.claimNumber();
        got = k == n;
        if (!got) passed.push_back(k);
        if (k == 0) break;
    }
    for (int k : passed) table.release(k);
    return got;
}

}  // namespace

void clearWindowSlot(BookmarkTables& marks, int number) {
    if (number < 1 || number > kMaxFileWindows) return;
    const auto i = static_cast<std::size_t>(number - 1);
    marks.marks[i].fill(kNoBookmark);
    marks.extra[i] = 0;
}

DesktopController::DesktopController(tv::Program& program, Host& host, FileWindowTable& fileWindows,
                                     IdeSettings& settings, FilesController& files,
                                     HelpUtilitiesController& utilities, const std::string& userDir)
    : program_(program), host_(host), fileWindows_(fileWindows), settings_(settings), files_(files),
      utilities_(utilities), userDir_(userDir) {}

void DesktopController::addCommands(CommandDispatcher& table) {
    table.add(cmd::OptionsSaveDesktop, [this](tv::CommandCode) { saveDesktop(); });
    table.add(cmd::OptionsRetrieveDesktop, [this](tv::CommandCode) { retrieveDesktopCommand(); });
}

void DesktopController::atStartup() {
    if (!(settings_.preferences.flags & prefAutosaveDesktop)) return;
    const std::uint16_t before = settings_.preferences.screenSize;
    retrieveDesktop();
    host_.applyScreenSizeOption(before);
}

void DesktopController::atQuit() {
    if (settings_.preferences.flags & prefAutosaveDesktop) saveDesktop();
}

bool DesktopController::storeDesktopWindows(std::vector<StoredWindow>& out) const {
    if (!program_.desktop()) return true;
    const auto& kids = program_.desktop()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        tv::View* v = *it;
        if (v == program_.desktop()->background()) continue;
        // A window the stream has no record for (the Errors/Warnings window,
        // a worksheet, the help) is left out; the others are still kept.
        // The project brings its window back itself.
        if (dynamic_cast<const ProjectWindow*>(v)) continue;
        if (auto* ew = dynamic_cast<EditWindow*>(v)) {
            StoredWindow s;
            if (storeEditWindow(*ew, s)) out.push_back(std::move(s));
        } else if (const UtilityWindowSlot& a = utilities_.asciiTable(); a.exists && v == a.window) {
            out.push_back(storeUtilityWindow(*a.window, StoredType::AsciiTable));
        } else if (const UtilityWindowSlot& c = utilities_.calculator(); c.exists && v == c.window) {
            out.push_back(storeUtilityWindow(*c.window, StoredType::Calculator));
        }
    }
    return true;
}

void DesktopController::saveDesktop() {
    // A current directory that cannot be written leaves it to the user directory.
    const std::string path = writablePlace(desktopFilePath(userDir_).string(), userDir_);
    DesktopImage image;
    image.block = desktopBlockFrom(fileWindows_, settings_);
    std::vector<std::uint8_t> bytes;
    if (!storeDesktopWindows(image.windows) || !encodeDesktop(image, bytes)) {
        tv::messageBox(program_, std::string(kCouldNotCreateDesktop), tv::mfError | tv::mfOKButton);
        return;
    }
    // The new file is written beside the old one and renamed over it, so a
    // failed write never costs the last good desktop.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const editor::SaveResult result = editor::replaceFile(
        path,
        [data](const std::function<bool(std::string_view)>& emit) { return emit(data); }, {},
        editor::posixFileSystem());
    if (result.ok()) return;
    tv::messageBox(program_,
                   std::string(result.error == editor::SaveError::Write ? kCouldNotCreateDesktop : kCouldNotSaveDesktop),
                   tv::mfError | tv::mfOKButton);
}

bool DesktopController::retrieveDesktop() {
    std::ifstream file(desktopFilePath(userDir_), std::ios::binary);
    if (!file) return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        tv::messageBox(program_, std::string(kErrorReadingDesktop), tv::mfError | tv::mfOKButton);
        return false;
    }
    file.close();
    // The whole file is checked before anything changes: a damaged file
    // leaves the desktop and the tables as they were.
    const DesktopDecodeResult decoded = decodeDesktop(bytes);
    if (decoded.error != DesktopError::None) {
        tv::messageBox(program_, std::string(kErrorReadingDesktop), tv::mfError | tv::mfOKButton);
        return false;
    }
    const DesktopImage& image = decoded.image;
    return replaceWindows(image.windows, image.block.currentWindow, [&] {
        settings_.bookmarks = image.block.bookmarks;
        settings_.preferences = image.block.preferences;
    });
}

bool DesktopController::replaceWindows(const std::vector<StoredWindow>& windows, int currentWindow,
                                       const std::function<void()>& afterClose) {
    if (!program_.desktop() || !program_.desktop()->valid(tv::cmClose)) return false;
    const std::vector<tv::View*> before = program_.desktop()->children();
    for (tv::View* v : before) {
        const auto& now = program_.desktop()->children();
        if (std::find(now.begin(), now.end(), v) == now.end()) continue;
        if (v == files_.clipboardWindow() || v == program_.desktop()->background()) continue;
        if (dynamic_cast<ProjectWindow*>(v)) continue;
        if (auto* w = dynamic_cast<tv::Window*>(v)) w->close();
    }
    // A window that refused the second time keeps its number; the stored
    // ones cannot be placed beside it.
    if (!files_.fileWindows().empty()) return false;

    // Closing has cleared the slots' marks: the file's tables come after it.
    if (afterClose) afterClose();

    // Back to front, each in front of the ones before.
    tv::Window* front = nullptr;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const StoredWindow& s = *it;
        tv::Window* placed = nullptr;
        switch (s.type) {
            case StoredType::FileWindow: placed = restoreFileWindow(s); break;
            case StoredType::SourceWindow:
                if (EditWindow* clip = files_.clipboardWindow()) {
                    clip->changeBounds(viewRect(s.bounds));
                    program_.desktop()->putOnTop(clip);
                    placed = clip;
                }
                break;
            case StoredType::AsciiTable:
            case StoredType::Calculator: {
                tv::Window* w = s.type == StoredType::AsciiTable ? utilities_.showAsciiTable()
                                                                 : utilities_.showCalculator();
                if (w) {
                    w->changeBounds(viewRect(s.bounds));
                    placed = w;
                }
                break;
            }
            default: break;
        }
        if (!placed) continue;
        placed->zoomRect = viewRect(s.zoomRect);
        const bool visible = (s.state & tv::sfVisible) != 0;
        if (visible) {
            placed->show();
            front = placed;
        } else {
            placed->hide();
        }
    }
    if (front) front->select();
    FileWindowTable& table = fileWindows_;
    if (table.inUse(currentWindow)) table.current = currentWindow;
    onFileWindowCount(program_.commands(), table.count());
    return true;
}

tv::Window* DesktopController::restoreFileWindow(const StoredWindow& s) {
    FileWindowTable& table = fileWindows_;
    const int number = s.number;
    if (!claimWindowNumber(table, number)) return nullptr;
    const std::string file = s.editor.fileName.empty() ? std::string() : fullPath(s.editor.fileName);
    EditWindow* inserted = files_.insertFileWindow(viewRect(s.bounds), file, number);
    if (!inserted) return nullptr;
    // The stored selection is not applied: a restored editor has no block.
    inserted->editor()->restoreCursor(
        editor::TextPos{editor::Column{s.editor.cursor.column}, editor::LineIndex{s.editor.cursor.line}});
    return inserted;
}

void DesktopController::retrieveDesktopCommand() {
    const std::uint16_t before = settings_.preferences.screenSize;
    if (retrieveDesktop()) host_.applyScreenSizeOption(before);
}

}  // namespace app
