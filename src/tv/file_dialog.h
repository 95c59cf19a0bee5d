// The file dialog: a name or mask to type (with a history list), the files
// of a directory that match the mask in two columns (directories with a
// trailing "/", "../" to go up), an information pane about the focused
// entry, and the buttons the caller asks for. A typed directory or
// Enter on a listed one changes into it; a typed mask filters the list.
// Errors of the file system show as message boxes and never leave it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tv/dialog.h"
#include "tv/list_viewer.h"

namespace tv {

class HistoryStore;
class InputLine;

enum FileDialogFlag : std::uint16_t {
    fdOKButton = 0x0001,
    fdOpenButton = 0x0002,
    fdReplaceButton = 0x0004,
    fdClearButton = 0x0008,
    fdHelpButton = 0x0010,
};

constexpr CommandCode cmFileOpen{1001};
constexpr CommandCode cmFileReplace{1002};
constexpr CommandCode cmFileClear{1003};
constexpr CommandCode cmFileFocused{1004};  // broadcast by the file list

struct FileEntry {
    std::string name;         // without a trailing "/"
    bool directory = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    std::string label() const { return directory ? name + "/" : name; }
};

// Does `name` match one of the masks joined by ";" (each as
// text::wildcardMatch takes it, blanks around it ignored)?
bool matchWildcard(std::string_view masks, std::string_view name);
// The entries of `dir` for the list: "..", unless `dir` is the root, then
// the directories, then the files that match `mask`, each part sorted.
// Names starting with "." are left out unless the mask starts with ".".
std::vector<FileEntry> readDirectory(const std::filesystem::path& dir, std::string_view mask, std::error_code& ec);
// "YYYY-MM-DD HH:MM" in local time.
std::string formatFileTime(std::filesystem::file_time_type t);

class FileList : public ListViewer {
public:
    FileList(const Rect& bounds, ScrollBar* hScrollBar);
    std::string getText(int item, int maxWidth) const override;
    void focusItem(int item) override;
    void setEntries(std::vector<FileEntry> entries);
    const std::vector<FileEntry>& entries() const { return entries_; }
    const FileEntry* focusedEntry() const;

private:
    std::vector<FileEntry> entries_;
};

class FileInfoPane : public View {
public:
    explicit FileInfoPane(const Rect& bounds);
    void draw() override;
    Palette getPalette() const override;
    std::string header;        // directory and mask
    const FileEntry* entry = nullptr;
};

class FileDialog : public Dialog {
public:
    // `wildcard` may carry a directory ("src/*.asm"); without one the
    // dialog starts in the current directory.
    FileDialog(std::string_view wildcard, std::string title, std::string inputName, std::uint16_t options,
               std::uint8_t historyId, HistoryStore* history);

    // The chosen file as a full path, after the dialog ended with a file command.
    const std::string& fileName() const { return fileName_; }
    const std::filesystem::path& directory() const { return directory_; }
    const std::string& wildcard() const { return mask_; }
    InputLine* nameLine() const { return name_; }
    FileList* fileList() const { return list_; }

    // Changes the listed directory (and the mask, when given); false, with
    // a message, when it cannot be read.
    bool changeDirectory(const std::filesystem::path& dir, std::string_view mask = {});

    void handleEvent(Event& event) override;
    bool valid(CommandCode command) override;

private:
    InputLine* name_ = nullptr;
    FileList* list_ = nullptr;
    FileInfoPane* info_ = nullptr;
    std::filesystem::path directory_;
    std::string mask_;
    std::string fileName_;
    CommandCode defaultCommand_ = cmOK;
    bool accept(std::string text);
    void showFocused();
    void error(std::string_view text);
};

}  // namespace tv
