// Files and windows: the numbered file windows (opening, new files, recent
// files, the file under the cursor, closing), the hidden clipboard window,
// the Window List and the file-time check of the window that takes the focus.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/files/file_window_table.h"
#include "app/settings/ide_settings.h"
#include "asmtools/source_tools_context.h"
#include "asmtools/source_tools_host.h"
#include "asmtools/worksheet.h"
#include "toolchain/compiler_search_dirs.h"
#include "editor/editor_context.h"
#include "toolchain/tool_definition.h"
#include "tv/history.h"
#include "tv/program.h"
#include "ui/tools_menu_controller.h"

namespace asmtools {
class EditWindow;
}

namespace app {

using EditWindow = asmtools::EditWindow;

// What the Open file dialog gave: the file and whether Replace was pressed.
struct OpenFileChoice {
    std::string fileName;
    bool replace = false;
};

// The records the file windows read and change.
struct FilesRecords {
    FileWindowTable& fileWindows;
    IdeSettings& settings;
    editor::EditorContext& editorContext;
    asmtools::SourceToolsContext& sourceTools;
    tv::HistoryStore& history;
    const bool& projectOpen;
    // Does a file of this name exist? Used for the NONAME names.
    const std::function<bool(const std::string&)>& fileExists;
    // The assemblers, whose options name the include directories that
    // open file at cursor looks in.
    const toolchain::ToolTables& tools;
    // The compilers' own header directories (C sources), asked once.
    toolchain::CompilerSearchDirs& compilerSearchDirs;
    const std::string& tempDir;
};

class FilesController : public Controller {
public:
    // What the file windows need of the application around them.
    class Host {
    public:
        virtual ~Host() = default;
        // The Open file dialog; nothing after Cancel.
        virtual std::optional<OpenFileChoice> chooseFileToOpen() = 0;
        // What the edit windows call up to; it outlives them.
        virtual asmtools::SourceToolsHost& windowHost() = 0;
    };

    FilesController(tv::Program& program, Host& host, FilesRecords records, ui::ToolsMenuController& toolsMenu);

    void addCommands(CommandDispatcher& table) override;

    // Creates the clipboard window: an edit window on no file, hidden at once.
    void createClipboard();
    EditWindow* clipboardWindow() const { return clipboard_; }
    // Opens a numbered file window on `name` (empty: a new NONAME file).
    EditWindow* openEditWindow(const std::string& name);
    // A file window with the number `number`, already claimed in the table;
    // the number is released when the window cannot be created.
    EditWindow* insertFileWindow(const tv::Rect& bounds, const std::string& fullPath, int number);
    // Brings the window on `fullPath` to the front, opening it when none
    // shows it; null when it cannot be shown.
    EditWindow* showFile(const std::string& fullPath);
    // The file windows on the desktop, bottom first.
    std::vector<EditWindow*> fileWindows() const;
    bool selectWindowByNumber(int number);
    // With autosave on: every modified file window saves itself; false when
    // one of them could not.
    bool saveModifiedWindows();
    // The real Open file dialog.
    std::optional<OpenFileChoice> runOpenFileDialog();

    // The focused file window changed (from the source editors).
    void focusedWindowChanged(int number);
    // Checks the file time of the window that took the focus last, when one
    // waits; the main loop calls it, never while a dialog is open.
    void runPendingTimeCheck();
    // A file window closes for good: its name goes to the recent files and
    // its number back to the table.
    void fileWindowClosing(EditWindow& w);
    // Before the application goes: destroys the edit windows, which call up
    // to it, while it is still whole.
    void destroyWindows();

private:
    tv::Program& program_;
    Host& host_;
    FilesRecords r_;
    ui::ToolsMenuController& toolsMenu_;
    EditWindow* clipboard_ = nullptr;
    // The file window focused last, and the one whose file time is still to
    // be checked (0 none): the check runs from the main loop, never while a
    // dialog is open or the focus is moving.
    int lastFocusedWindow_ = 0;
    int pendingTimeCheck_ = 0;

    void openFile();
    void newFile();
    // Ctrl+Q O: the file named under the cursor, found or reported.
    void openFileAtCursor();
    void changeDirectory();
    void openRecentFile(tv::CommandCode c);
    void showClipboard();
    void windowList();
};

}  // namespace app
