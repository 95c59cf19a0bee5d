// The change-directory dialog: the directory to type (with a history
// list), the tree from the root down to the shown directory with its
// subdirectories below, and the buttons OK (change the process's current
// directory to the typed one), Chdir (show the typed directory), Revert
// (back to the directory the dialog started in) and Help.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tv/dialog.h"

namespace tv {

class HistoryStore;
class InputLine;
class ListBox;

constexpr CommandCode cmChangeDir{1005};
constexpr CommandCode cmRevert{1006};

// The lines of the tree for `dir`: its ancestors from the root, then the
// directory itself, then its subdirectories (sorted), each with the full
// path it stands for. The index of `dir` itself goes to `current`.
struct DirLine {
    std::string text;
    std::filesystem::path path;
};
std::vector<DirLine> directoryTree(const std::filesystem::path& dir, int& current);

class ChangeDirDialog : public Dialog {
public:
    ChangeDirDialog(std::uint8_t historyId, HistoryStore* history);

    const std::filesystem::path& shown() const { return shown_; }
    InputLine* nameLine() const { return name_; }
    ListBox* tree() const { return tree_; }
    // Shows `dir` in the tree; false when it is no directory.
    bool showDirectory(const std::filesystem::path& dir);

    void handleEvent(Event& event) override;
    // OK changes the current directory; a failure keeps the dialog open.
    bool valid(CommandCode command) override;

private:
    InputLine* name_ = nullptr;
    ListBox* tree_ = nullptr;
    std::filesystem::path start_;
    std::filesystem::path shown_;
    std::vector<DirLine> lines_;
    std::filesystem::path resolve(const std::string& text) const;
};

}  // namespace tv
