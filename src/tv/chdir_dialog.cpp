/*
 * Runs a dialog that browses directories and, on OK, changes the current directory of the process.
 * showDirectory() rebuilds what is shown: it fills lines_ through directoryTree(), gives the texts
 * to the list and writes the path to the input line. Chdir, Revert and a selected tree line lead
 * there, while typed text passes through resolve() first. A list index is looked up in lines_, so
 * the list and lines_ must hold the same lines in the same order.
 */
#include "tv/chdir_dialog.h"

#include <algorithm>

#include "tv/button.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace fs = std::filesystem;

namespace tv {

namespace {
constexpr CommandCode cmDirFocused{1007};

// The tree list tells its dialog whenever another line gets the focus.
class DirTreeList : public ListBox {
public:
    using ListBox::ListBox;
    void focusItem(int item) override {
        // The base call comes first, so the dialog reads the new line from focused() when the
        // broadcast arrives.
        ListBox::focusItem(item);
        if (owner()) View::message(owner(), evBroadcast, cmDirFocused, this);
    }
};
}  // namespace

// For /usr/lib the first lines are "/", "usr" indented by 2 and "lib" indented by 4, current is 2,
// and the subdirectories follow with an indent of 6. An empty path gives current = -1.
std::vector<DirLine> directoryTree(const fs::path& dir, int& current) {
    std::vector<DirLine> lines;
    fs::path acc;
    int depth = 0;
    for (const fs::path& part : dir) {
        // A trailing slash yields an empty last part, which would otherwise add a nameless line.
        if (part.empty()) continue;
        acc /= part;
        const std::string name = part == "/" ? "/" : part.string();
        lines.push_back({std::string(static_cast<size_t>(depth) * 2, ' ') + name, acc});
        ++depth;
    }
    current = static_cast<int>(lines.size()) - 1;
    std::error_code ec;
    std::vector<std::string> subs;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    // A directory that cannot be opened still gets its ancestor lines, just without
    // subdirectories.
    if (!ec) {
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            std::error_code sec;
            const std::string n = it->path().filename().string();
            // Names starting with a dot are left out, and an entry whose type cannot be read is
            // skipped without ending the walk.
            if (!n.empty() && n[0] != '.' && it->is_directory(sec)) subs.push_back(n);
        }
    }
    std::sort(subs.begin(), subs.end());
    for (const std::string& s : subs) lines.push_back({std::string(static_cast<size_t>(depth) * 2, ' ') + s, dir / s});
    return lines;
}

ChangeDirDialog::ChangeDirDialog(std::uint8_t historyId, HistoryStore* history)
    : Dialog(Rect(0, 0, 62, 18), "Change Directory") {
    options |= ofCentered;
    // The input line has to exist before the label and the history button that point to it, as the
    // tree must before its own label.
    name_ = add(std::make_unique<InputLine>(Rect(3, 3, 47, 4), 255));
    add(std::make_unique<Label>(Rect(2, 2, 19, 3), "Directory ~n~ame", name_));
    if (history) add(std::make_unique<History>(Rect(47, 3, 50, 4), name_, historyId, *history));
    auto* bar = add(std::make_unique<ScrollBar>(Rect(47, 6, 48, 16)));
    tree_ = add(std::make_unique<DirTreeList>(Rect(3, 6, 47, 16), 1, bar));
    add(std::make_unique<Label>(Rect(2, 5, 19, 6), "Directory ~t~ree", tree_));
    add(std::make_unique<Button>(Rect(50, 3, 60, 5), "O~K~", cmOK, bfDefault));
    add(std::make_unique<Button>(Rect(50, 6, 60, 8), "~C~hdir", cmChangeDir, bfNormal));
    add(std::make_unique<Button>(Rect(50, 9, 60, 11), "~R~evert", cmRevert, bfNormal));
    add(std::make_unique<Button>(Rect(50, 12, 60, 14), "Help", cmHelp, bfNormal));
    std::error_code ec;
    start_ = fs::current_path(ec);
    // Fills both name_ and tree_, so it can run only after they are added.
    showDirectory(start_);
    name_->select();
}

bool ChangeDirDialog::showDirectory(const fs::path& dir) {
    std::error_code ec;
    // Resolves links and ".." as far as the path exists; if that fails, the path is tidied as text
    // alone.
    fs::path d = fs::weakly_canonical(dir, ec);
    if (ec) d = dir.lexically_normal();
    // Tested before any member changes, so a refused path leaves the dialog as it was.
    if (!fs::is_directory(d, ec)) return false;
    shown_ = d;
    int current = 0;
    // dir may refer to a path inside lines_, as when a tree line is selected, so from here on only
    // the copy d may be used.
    lines_ = directoryTree(d, current);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const DirLine& l : lines_) texts.push_back(l.text);
    tree_->newList(std::move(texts));
    tree_->focusItemNum(current);
    // Written last, so the input line ends up with d even if focusing the line above changed it.
    name_->setData(d.string());
    return true;
}

// Relative text counts from the shown directory, not from that of the process: with /usr shown,
// "lib/../bin" gives /usr/bin. Empty text means the shown directory itself.
fs::path ChangeDirDialog::resolve(const std::string& text) const {
    fs::path p(text);
    if (text.empty()) return shown_;
    if (p.is_relative()) p = shown_ / p;
    return p.lexically_normal();
}

bool ChangeDirDialog::valid(CommandCode command) {
    if (command != cmOK) return Dialog::valid(command);
    const fs::path p = resolve(name_->data());
    std::error_code ec;
    // A directory can exist and still refuse to be entered, so the result of the change itself is
    // checked through ec too.
    if (fs::is_directory(p, ec)) fs::current_path(p, ec);
    else ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        if (Program* pr = program()) messageBox(*pr, "Invalid directory", mfError | mfOKButton);
        return false;
    }
    return true;
}

void ChangeDirDialog::handleEvent(Event& event) {
    Dialog::handleEvent(event);
    if (event.what == evCommand) {
        if (event.message.command == cmChangeDir) {
            clearEvent(event);
            const fs::path p = resolve(name_->data());
            if (!showDirectory(p))
                if (Program* pr = program()) messageBox(*pr, "Invalid directory", mfError | mfOKButton);
        } else if (event.message.command == cmRevert) {
            clearEvent(event);
            showDirectory(start_);
        }
    } else if (event.what == evBroadcast && event.message.infoPtr == tree_) {
        const int i = tree_->focused();
        if (i < 0 || i >= static_cast<int>(lines_.size())) return;
        if (event.message.command == cmListItemSelected) {
            clearEvent(event);
            // Without the sfSelected test, a focus change made by the program could overwrite text
            // being typed in the input line.
            showDirectory(lines_[static_cast<size_t>(i)].path);
        } else if (event.message.command == cmDirFocused && tree_->getState(sfSelected)) {
            // Moving through the tree proposes the line's directory.
            name_->setData(lines_[static_cast<size_t>(i)].path.string());
        }
    }
}

}  // namespace tv
