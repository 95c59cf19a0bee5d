/*
 * Lets the user pick a file by typing a name or walking a list. changeDirectory() is the central
 * step: it checks and reads a directory, then updates the path, mask, list, input line and info
 * pane together. The list reports each focus change to the dialog by a broadcast, and the dialog
 * copies the entry into the input line and the pane. An ending command reaches valid(), which
 * passes the typed text to accept(); that either stores fileName_ and lets the dialog end, or
 * changes directory or reports an error and keeps it open.
 */
#include "tv/file_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "text/strings.h"
#include "text/wildcard.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace fs = std::filesystem;

namespace tv {

namespace {

// The dialog's file-ending commands.
bool isFileCommand(CommandCode c) { return c == cmOK || c == cmFileOpen || c == cmFileReplace || c == cmFileClear; }

}  // namespace

// Tries the masks between semicolons in turn, so "*.cpp; *.h" accepts either ending. Empty masks
// are skipped, and a list of nothing but empty masks matches no name.
bool matchWildcard(std::string_view masks, std::string_view name) {
    while (true) {
        const size_t semi = masks.find(';');
        const std::string_view m = text::trim(masks.substr(0, semi), " ");
        if (!m.empty() && text::wildcardMatch(m, name)) return true;
        if (semi == std::string_view::npos) return false;
        masks.remove_prefix(semi + 1);
    }
}

std::vector<FileEntry> readDirectory(const fs::path& dir, std::string_view mask, std::error_code& ec) {
    ec.clear();
    std::vector<FileEntry> dirs, files;
    // Names starting with a dot are listed only if the whole mask text starts with one, so ".*"
    // shows them and "*.c;.*" does not.
    const bool showHidden = !text::trim(mask, " ").empty() && text::trim(mask, " ").front() == '.';
    // A directory that denies permission yields no entries here rather than an error.
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        FileEntry e;
        e.name = it->path().filename().string();
        if (e.name.empty() || (e.name[0] == '.' && !showHidden)) continue;
        // Errors on a single entry go into their own code, so that one unreadable file does not
        // end the listing.
        std::error_code sec;
        e.directory = it->is_directory(sec);
        if (!e.directory) {
            // The mask applies to files only; directories stay listed so that the user can walk
            // through them.
            if (!matchWildcard(mask, e.name)) continue;
            e.size = it->file_size(sec);
            if (sec) e.size = 0;
        }
        e.time = it->last_write_time(sec);
        (e.directory ? dirs : files).push_back(std::move(e));
    }
    // After this the only error a caller can see is a failure to open the directory.
    ec.clear();  // a listing cut short still shows what was read
    auto byName = [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; };
    std::sort(dirs.begin(), dirs.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    std::vector<FileEntry> out;
    // The root has no relative part and so gets no parent entry. The entry is added after sorting
    // to keep it on top.
    if (dir.has_relative_path()) out.push_back(FileEntry{"..", true, 0, {}});
    out.insert(out.end(), std::make_move_iterator(dirs.begin()), std::make_move_iterator(dirs.end()));
    out.insert(out.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    return out;
}

std::string formatFileTime(fs::file_time_type t) {
    using namespace std::chrono;
    const auto sys = time_point_cast<seconds>(file_clock::to_sys(t));
    const std::time_t tt = system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// --- FileList ---

FileList::FileList(const Rect& bounds, ScrollBar* hScrollBar) : ListViewer(bounds, 2, hScrollBar, nullptr) {}

std::string FileList::getText(int item, int) const {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<size_t>(item)].label();
}

// The broadcast is sent after the base class has moved the focus, so that the dialog reads the new
// entry through focusedEntry().
void FileList::focusItem(int item) {
    ListViewer::focusItem(item);
    if (owner()) View::message(owner(), evBroadcast, cmFileFocused, this);
}

void FileList::setEntries(std::vector<FileEntry> entries) {
    entries_ = std::move(entries);
    // Focus and scroll position refer to the old entries and are reset before the new range is
    // set.
    focused_ = 0;
    topItem_ = 0;
    setRange(static_cast<int>(entries_.size()));
    // This also broadcasts cmFileFocused. An empty list sends nothing, so the caller must refresh
    // the info pane itself.
    if (range_ > 0) focusItem(0);
    drawView();
}

// The pointer leads into entries_ and holds only until the next setEntries(); an empty list gives
// null.
const FileEntry* FileList::focusedEntry() const {
    if (focused_ < 0 || focused_ >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(focused_)];
}

// --- FileInfoPane ---

FileInfoPane::FileInfoPane(const Rect& bounds) : View(bounds) {}

Palette FileInfoPane::getPalette() const {
    static const char p[] = {dpColor::infoPane};
    return Palette(p, 1);
}

void FileInfoPane::draw() {
    const std::uint8_t c = getColor(1);
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', c, size_.x);
    // A long directory keeps its end in view.
    std::string_view h = header;
    while (textWidth(h) > size_.x - 2 && !h.empty()) h.remove_prefix(1);
    b.moveStr(1, h, c);
    writeLine(0, 0, size_.x, 1, b);
    // The same buffer serves the next rows, so the header text is wiped first.
    b.moveChar(0, U' ', c, size_.x);
    if (entry) {
        // The parent entry is built with a default time and therefore shows no date.
        const std::string date = entry->time == fs::file_time_type{} ? std::string() : formatFileTime(entry->time);
        const std::string size = entry->directory ? "Directory" : std::to_string(entry->size);
        const std::string right = size + "  " + date;
        const int rw = textWidth(right);
        // Leaves a margin at both ends and a gap between the texts: in a pane 46 wide with 22
        // columns on the right, the label may use columns 1 to 21 and the right text starts at 23.
        b.moveStr(1, entry->label(), c, std::max(0, size_.x - rw - 3));
        b.moveStr(std::max(1, size_.x - rw - 1), right, c);
    }
    for (int y = 1; y < size_.y; ++y) writeLine(0, y, size_.x, 1, b);
}

// --- FileDialog ---

FileDialog::FileDialog(std::string_view wildcard, std::string title, std::string inputName, std::uint16_t options,
                       std::uint8_t historyId, HistoryStore* history)
    : Dialog(Rect(0, 0, 60, 20), std::move(title)) {
    // The parameter `options` hides the view's member of that name, hence `this->`. The button
    // tests below read the parameter.
    this->options |= ofCentered;
    // Measured here because inputName is moved away when the label is built.
    const int labelW = cstrLen(inputName);
    name_ = add(std::make_unique<InputLine>(Rect(3, 3, 44, 4), 255));
    add(std::make_unique<Label>(Rect(2, 2, 3 + labelW + 1, 3), std::move(inputName), name_));
    if (history) add(std::make_unique<History>(Rect(44, 3, 47, 4), name_, historyId, *history));
    auto* bar = add(std::make_unique<ScrollBar>(Rect(3, 15, 47, 16)));
    list_ = add(std::make_unique<FileList>(Rect(3, 6, 47, 15), bar));
    add(std::make_unique<Label>(Rect(2, 5, 10, 6), "~F~iles", list_));

    int y = 3;
    auto button = [&](const char* text, CommandCode c, bool isDefault) {
        add(std::make_unique<Button>(Rect(48, y, 58, y + 2), text, c, isDefault ? bfDefault : bfNormal));
        y += 3;
    };
    // The first button present among Open, OK and Replace becomes the default, and Cancel if there
    // is none of them. With both Open and OK, OK is a plain button and defaultCommand_ stays
    // cmFileOpen.
    bool haveDefault = false;
    if (options & fdOpenButton) { button("~O~pen", cmFileOpen, true); defaultCommand_ = cmFileOpen; haveDefault = true; }
    if (options & fdOKButton) { button("O~K~", cmOK, !haveDefault); if (!haveDefault) defaultCommand_ = cmOK; haveDefault = true; }
    if (options & fdReplaceButton) { button("~R~eplace", cmFileReplace, !haveDefault); haveDefault = true; }
    if (options & fdClearButton) button("~C~lear", cmFileClear, false);
    button("Cancel", cmCancel, !haveDefault);
    if (options & fdHelpButton) button("~H~elp", cmHelp, false);
    info_ = add(std::make_unique<FileInfoPane>(Rect(1, 17, 47, 19)));

    // Without these entries endsWith() would not let the file commands end the modal run.
    addEndCommand(cmFileOpen);
    addEndCommand(cmFileReplace);
    addEndCommand(cmFileClear);

    // Split a directory off the wildcard.
    std::string_view w = text::trim(wildcard, " ");
    fs::path dir;
    std::string mask(w);
    if (const size_t slash = w.rfind('/'); slash != std::string_view::npos) {
        dir = fs::path(std::string(w.substr(0, slash == 0 ? 1 : slash)));
        mask = std::string(w.substr(slash + 1));
    }
    if (mask.empty()) mask = "*.*";
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (dir.empty()) dir = cwd;
    else if (dir.is_relative()) dir = cwd / dir;
    mask_ = mask;
    if (!changeDirectory(dir, mask)) {
        // An unreadable start directory falls back to the current one.
        directory_ = cwd;
        std::error_code rec;
        list_->setEntries(readDirectory(cwd, mask_, rec));
    }
    // Also covers the fallback above, where changeDirectory() returned before it set the input
    // line.
    name_->setData(mask_);
    name_->select();
}

void FileDialog::error(std::string_view text) {
    if (Program* p = program()) messageBox(*p, text, mfError | mfOKButton);
}

// Nothing is changed until the directory has been read, so after a failure the dialog still shows
// the old one. An empty mask keeps the current mask.
bool FileDialog::changeDirectory(const fs::path& dir, std::string_view mask) {
    std::error_code ec;
    // Resolves ".." and links, so that choosing the parent entry in /a/b gives /a and not a path
    // that keeps growing.
    fs::path target = fs::weakly_canonical(dir, ec);
    if (ec) target = dir.lexically_normal();
    if (!fs::is_directory(target, ec)) {
        error("Invalid drive or directory");
        return false;
    }
    const std::string newMask = mask.empty() ? mask_ : std::string(mask);
    std::vector<FileEntry> entries = readDirectory(target, newMask, ec);
    if (ec) {
        error("Cannot read directory");
        return false;
    }
    // Path and mask must be set before the list: setEntries() broadcasts the new focus, and
    // showFocused() then reads both.
    directory_ = target;
    mask_ = newMask;
    list_->setEntries(std::move(entries));
    // If the list is selected, that broadcast has put the first entry's name into the input line;
    // the mask replaces it.
    name_->setData(mask_);
    // Needed for an empty listing, which sends no broadcast and would leave the pane pointing to
    // an entry of the old list.
    showFocused();
    return true;
}

void FileDialog::showFocused() {
    std::string d = directory_.string();
    if (d.empty() || d.back() != '/') d += '/';
    info_->header = d + mask_;
    info_->entry = list_->focusedEntry();
    info_->drawView();
}

// Returns true only for text that names a file. A mask or a directory is acted on by moving there,
// and the false result keeps the dialog open.
bool FileDialog::accept(std::string text) {
    std::string_view t = text::trim(text, " ");
    if (t.empty()) return false;
    std::string s(t);
    // Only "~" alone or before a slash is expanded; "~/x" becomes the value of HOME followed by
    // "/x". Without HOME the text stays as typed.
    if (s == "~" || s.rfind("~/", 0) == 0) {
        if (const char* home = std::getenv("HOME")) s = std::string(home) + s.substr(1);
    }
    fs::path p(s);
    // Relative names start from the directory on display, not from the process's current one.
    if (p.is_relative()) p = directory_ / p;
    p = p.lexically_normal();
    std::error_code ec;
    const std::string last = p.filename().string();
    if (text::hasWildcard(last)) {
        changeDirectory(p.parent_path(), last);
        return false;
    }
    if (fs::is_directory(p, ec)) {
        changeDirectory(p);
        return false;
    }
    // The parent directory must exist but the file need not, so a new name is accepted here.
    if (s.back() == '/' || !fs::is_directory(p.parent_path(), ec)) {
        error("Invalid drive or directory");
        return false;
    }
    fileName_ = p.string();
    return true;
}

bool FileDialog::valid(CommandCode command) {
    if (command == cmValid || command == cmCancel) return Dialog::valid(command);
    if (!isFileCommand(command)) return Dialog::valid(command);
    // Dialog::handleEvent() calls this before it ends the modal run, so fileName_ is set by the
    // time the run ends with a file command.
    return accept(name_->data());
}

void FileDialog::handleEvent(Event& event) {
    Dialog::handleEvent(event);
    if (event.what != evBroadcast) return;
    // The name follows the focus only while the list is selected, so that a focus change made by
    // the program does not overwrite typed text.
    if (event.message.command == cmFileFocused && event.message.infoPtr == list_) {
        // Following the list: a file shows its name, a directory its name and the mask.
        if (const FileEntry* e = list_->focusedEntry(); e && list_->getState(sfSelected))
            name_->setData(e->directory ? e->name + "/" + mask_ : e->name);
        if (info_) showFocused();
    } else if (event.message.command == cmListItemSelected && event.message.infoPtr == list_) {
        clearEvent(event);
        const FileEntry* e = list_->focusedEntry();
        if (!e) return;
        if (e->directory) {
            changeDirectory(directory_ / e->name);
        } else {
            name_->setData(e->name);
            // Queued rather than carried out here, so the choice passes through valid() and
            // accept() just as a button press does.
            putEvent(Event::command(defaultCommand_));
        }
    }
}

}  // namespace tv
