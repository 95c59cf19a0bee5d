// Connects an editor to its file: loading, saving safely (with an optional
// .BAK file), Save As, writing the block to a file and reading a file in at
// the cursor, the close-time question and the check whether the file changed
// on disk. Every question and message goes through the context's dialog hook.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "editor/editor_core.h"
#include "editor/file_io.h"
#include "tv/command_codes.h"

namespace tv {
class View;
}

namespace editor {

// What the editor knows of its file.
struct FileIdentity {
    std::string name;       // full path; empty for an untitled text
    FileStamp time;         // on disk when it was read, or after our own last save
    bool timeKnown = false; // false while the file does not exist on disk
};

// Carried by cmd::SaveIfModified: editors count the saves that failed, so the
// sender can cancel its build.
struct SaveAllReport {
    int failed = 0;
};

// Sends cmd::SaveIfModified to every view below `desktop`; true when every
// modified editor saved.
bool saveAllModified(tv::View* desktop);
// Sends cmd::CheckFileTime to a window (or, with the desktop, to every window).
void checkFileTimes(tv::View* target);

// The file commands of one editor. Holds references only: the view that owns
// the editor core and its file identity creates it (cheaply) when needed.
class FileEditor {
public:
    FileEditor(EditorCore& core, FileIdentity& file, const FileSystem& fs = posixFileSystem())
        : core_(core), file_(file), fs_(fs) {}

    // Reads the named file into the text; a missing file gives one empty
    // line with the name kept. False when the file cannot be opened or read
    // (the view is then not created).
    bool loadTextFile(std::string_view name);
    // Writes the text to its file. False when nothing was written.
    bool saveFile();
    // saveFile() with a name, else saveAs().
    bool save();
    // Asks for a name and saves under it.
    bool saveAs();
    // Writes the block to a chosen file.
    void writeBlock();
    // Inserts a chosen file at the cursor as the new block.
    void readBlock();
    // Offers to reload when the file on disk changed since it was read or
    // saved.
    void checkFileTime();
    // The close-time question; true when the editor may close.
    // `copyNumber` (when not 0) is shown after the name.
    bool confirmClose(int copyNumber = 0);
    // Answers cmd::SaveIfModified (with its report) and cmd::CheckFileTime; true
    // when the broadcast was one of them.
    bool handleBroadcast(tv::CommandCode command, void* info);

    // Called after Save As gave the editor a new name (the window renews
    // its title; the view sends cmd::TitleChanged).
    std::function<void()> onTitleChanged;

private:
    tv::CommandCode ask(DialogCode code, const DialogArgument& arg = {}) const { return core_.context().ask(code, arg); }
    std::string lineEnd() const;

    EditorCore& core_;
    FileIdentity& file_;
    const FileSystem& fs_;
};

// The bytes of the block as writeBlock writes them, lines joined by `eol`.
std::string blockBytes(const EditorCore& core, std::string_view eol);

}  // namespace editor
