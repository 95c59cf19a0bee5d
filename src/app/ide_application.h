// The application object: the framework's program with Zarn's menus and
// status line, the clock, the clipboard window, the numbered file windows,
// the event intake and the command dispatch table.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_dispatcher.h"
#include "app/outside_programs.h"
#include "app/program_records.h"
#include "tv/program.h"
#include "ui/tools_menu_controller.h"

namespace tv {
class Dialog;
}
namespace asmtools {
class EditWindow;
}
namespace toolchain {
struct JumpTarget;
}

namespace app {

class ClockView;
class ProjectController;
class IdeStatusLine;
struct StoredWindow;
using EditWindow = asmtools::EditWindow;

// Posted by the application to itself after a file window has gone.
constexpr tv::CommandCode kFileWindowGone{0x7F01};

// What the Open file dialog gave: the file and whether Replace was pressed.
struct OpenFileChoice {
    std::string fileName;
    bool replace = false;
};

// A window that exists at most once (ASCII table, calculator).
struct UtilityWindowSlot {
    bool exists = false;
    tv::Window* window = nullptr;
};

class IdeApplication : public tv::Program {
public:
    // Builds the whole application in its designed order and opens
    // `startupFiles` (already expanded from the command line).
    IdeApplication(term::Terminal& terminal, ProgramRecords& records,
                   const std::vector<std::string>& startupFiles = {});
    ~IdeApplication() override;

    void getEvent(tv::Event& event) override;
    void handleEvent(tv::Event& event) override;
    bool canQuit() override;
    void idle() override;
    void outOfMemory() override;

    ProgramRecords& records() { return records_; }
    const CommandDispatcher& dispatcher() const { return dispatcher_; }
    ClockView* clock() const { return clock_; }
    EditWindow* clipboardWindow() const { return clipboard_; }
    const UtilityWindowSlot& asciiTable() const { return ascii_; }
    const UtilityWindowSlot& calculator() const { return calculator_; }
    // The command the "Really quit?" box returned, cmYes when none was shown.
    tv::CommandCode quitAnswer() const { return quitAnswer_; }

    // Opens a numbered file window on `name` (empty: a new NONAME file).
    EditWindow* openEditWindow(const std::string& name);
    // Brings the window on `fullPath` to the front, opening it when none
    // shows it; null when it cannot be shown.
    EditWindow* showFile(const std::string& fullPath);
    // The file windows on the desktop, bottom first.
    std::vector<EditWindow*> fileWindows() const;

    // Runs a dialog modally and returns its ending command.
    tv::CommandCode runDialog(std::unique_ptr<tv::Dialog> dialog);
    void showError(const std::string& text);

    // The file dialog of "Read Config" and "Save Config": the title and the
    // name it starts from; the chosen full name, nothing after Cancel. Tests
    // put their own choice here.
    std::function<std::optional<std::string>(const std::string& title, const std::string& start)>
        configFileDialog;
    std::optional<std::string> runConfigFileDialog(const std::string& title, const std::string& start);
    // The Open file dialog; tests put their own choice here.
    std::function<std::optional<OpenFileChoice>(IdeApplication&)> openFileDialog;
    std::optional<OpenFileChoice> runOpenFileDialog();
    // Waits for a key while the terminal shows its normal screen.
    void waitForKeySuspended();
    // After the user's program: "Exitcode : " on a short screen, then a key.
    void showExitCode(int exitCode);
    // Runs the programs of the DOS command, the DOS shell and the Tools
    // menu; tests put their own here.
    OutsideRunner outside = realOutsideRunner();
    // The tools list and recent files in the menus.
    ui::ToolsMenuController& toolsMenu() { return toolsMenu_; }
    // Called after each idle pass, when the screen shows what waits for
    // input (a test looks at a box there before its loop ends).
    std::function<void()> onIdle;
    // After every outside program: the edit windows check their files' times.
    void afterOutsideProgram();
    // The Project menu, the project window and the project build.
    ProjectController& projects() { return *projects_; }

protected:
    std::unique_ptr<tv::StatusLine> initStatusLine(const tv::Rect& r) override;
    std::unique_ptr<tv::MenuBar> initMenuBar(const tv::Rect& r) override;

private:
    friend class ProjectController;
    ProgramRecords& records_;
    std::unique_ptr<ProjectController> projects_;
    ui::ToolsMenuController toolsMenu_;
    CommandDispatcher dispatcher_;
    ClockView* clock_ = nullptr;
    EditWindow* clipboard_ = nullptr;
    UtilityWindowSlot ascii_, calculator_;
    tv::CommandCode quitAnswer_ = tv::cmYes;
    // The file window focused last, and the one whose file time is still to
    // be checked (0 none): the check runs from the main loop, never while a
    // dialog is open or the focus is moving.
    int lastFocusedWindow_ = 0;
    int pendingTimeCheck_ = 0;

    void buildDispatchTable();
    void connectEditors();
    bool selectWindowByNumber(int number);
    // The quit request: true when the user wants to quit.
    bool confirmQuit();
    // False when the user cancelled at the project's save question.
    bool atQuit();
    void fileWindowClosing(EditWindow& w);
    void rebuildMenuBar();
    void applyScreenSizeOption(std::uint16_t fallback);
    void createClock();
    // The settings record into the running program: palette, editor
    // settings, source colours, tool choices, tool and recent-file entries.
    void takeSettings();
    void focusedWindowChanged(int number);
    void runPendingTimeCheck();
    // With autosave on: every modified file window saves itself; false when
    // one of them could not.
    bool saveModifiedWindows();

    // --- handlers ---
    void openFile();
    void changeDirectory();
    void newFile();
    void openRecentFile(tv::CommandCode c);
    void showClipboard();
    void showDosScreen();
    void refreshDisplay();
    void about();
    // "~S~ave config" and "~R~ead config" (config_commands.cpp).
    void saveConfig();
    void readConfig();
    // The option dialogs, the run parameters, the Window List and the Colors
    // dialog (option_commands.cpp).
    void optionCommand(tv::CommandCode c);
    // DOS command, DOS shell, build all, the option dialogs of the tools and
    // programs, the Tools dialog and the user tools (wired_commands.cpp).
    void dosCommand();
    void dosShell();
    void buildAll();
    void toolOptions(toolchain::ToolKind kind);
    void programsDialog();
    void toolsDialog();
    void runUserTool(tv::CommandCode c);
    ui::ToolRunHooks toolRunHooks();
    // Assemble, link, make and run the current file (build_dispatch.cpp).
    void buildCommand(tv::CommandCode c);
    void jumpToMessage(const toolchain::JumpTarget& target);
    void showUtilityWindow(UtilityWindowSlot& slot, tv::HelpCtx ctx);

    // A key without a character that no view took: the text macros of the
    // focused edit window (macro_keys.cpp).
    void runTextMacroKey(term::KeyCode key);
        // "Save desk~t~op" and "Retrie~v~e desktop" (desktop_commands.cpp).
    // retrieveDesktop is true when it replaced the windows by the stored ones.
    void saveDesktop();
    bool retrieveDesktop();
    void retrieveDesktopCommand();
    // With `onlyStorable` the windows of no storable kind are left out
    // instead of failing; the project window is never stored.
    bool storeDesktopWindows(std::vector<StoredWindow>& out, bool onlyStorable = false) const;
    // Closes the windows (false when one refuses), calls `afterClose`, then
    // puts the stored windows on the desktop.
    bool replaceWindows(const std::vector<StoredWindow>& windows, int currentWindow,
                        const std::function<void()>& afterClose);
    tv::Window* restoreFileWindow(const StoredWindow& stored);

    // --- steps that belong to handlers built later ---
    // Opens the help viewer on the topic of a help command.
    void routeHelpCommand(const tv::Event& event);
    void retrieveDesktopAtStartup();
    void saveDesktopAtQuit();
};

}  // namespace app
