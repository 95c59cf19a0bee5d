// The application object: the framework's program with Zarn's menus and
// status line, the clock, the clipboard window, the numbered file windows,
// the event intake and the command dispatch table.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/build/build_controller.h"
#include "app/command_dispatcher.h"
#include "app/desktop/desktop_controller.h"
#include "app/files/files_controller.h"
#include "app/help/help_utilities_controller.h"
#include "app/ide_environment.h"
#include "app/live/live_check_controller.h"
#include "app/options/options_controller.h"
#include "app/screen/alt_key_notice.h"
#include "asmtools/source_tools_host.h"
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
class DebuggerController;
class IdeStatusLine;
struct StoredWindow;
using EditWindow = asmtools::EditWindow;

class IdeApplication : public tv::Program,
                       private asmtools::SourceToolsHost,
                       private FilesController::Host,
                       private OptionsController::Host,
                       private BuildController::Host,
                       private DesktopController::Host,
                       private LiveCheckController::Host,
                       private ui::ToolsMenuHost {
public:
    // Builds the framework's parts, connects the editors, applies the
    // settings and the screen size, creates the hidden clipboard window,
    // opens `startupFiles` (already expanded from the command line) and, with
    // autosave on, retrieves the saved desktop. The records and the
    // environment outlive the application.
    IdeApplication(term::Terminal& terminal, ProgramRecords& records, IdeEnvironment& environment,
                   const std::vector<std::string>& startupFiles = {});
    ~IdeApplication() override;

    void getEvent(tv::Event& event) override;
    void handleEvent(tv::Event& event) override;
    bool canQuit() override;
    void idle() override;
    void outOfMemory() override;

    ProgramRecords& records() { return records_; }
    // The surroundings given at construction (dialogs, outside programs).
    IdeEnvironment& environment() { return environment_; }
    const CommandDispatcher& dispatcher() const { return dispatcher_; }
    ClockView* clock() const { return clock_; }
    EditWindow* clipboardWindow() const { return files_.clipboardWindow(); }
    const UtilityWindowSlot& asciiTable() const { return helpUtilities_.asciiTable(); }
    const UtilityWindowSlot& calculator() const { return helpUtilities_.calculator(); }
    // The command the "Really quit?" box returned, cmYes when none was shown.
    tv::CommandCode quitAnswer() const { return quitAnswer_; }

    // Opens a numbered file window on `name` (empty: a new NONAME file).
    EditWindow* openEditWindow(const std::string& name) { return files_.openEditWindow(name); }
    // Brings the window on `fullPath` to the front, opening it when none
    // shows it; null when it cannot be shown.
    EditWindow* showFile(const std::string& fullPath) { return files_.showFile(fullPath); }
    // The file windows on the desktop, bottom first.
    std::vector<EditWindow*> fileWindows() const { return files_.fileWindows(); }

    // Runs a dialog modally and returns its ending command.
    tv::CommandCode runDialog(std::unique_ptr<tv::Dialog> dialog);
    void showError(const std::string& text);

    // The real file dialog of "Read Config" and "Save Config": the title and
    // the name it starts from; the chosen full name, nothing after Cancel.
    std::optional<std::string> runConfigFileDialog(const std::string& title, const std::string& start);
    // The real Open file dialog.
    std::optional<OpenFileChoice> runOpenFileDialog() { return files_.runOpenFileDialog(); }
    // Waits for a key while the terminal shows its normal screen.
    void waitForKeySuspended() { build_.waitForKeySuspended(); }
    // After the user's program: "Exitcode : " on a short screen, then a key.
    void showExitCode(int exitCode) { build_.showExitCode(exitCode); }
    // The tools list and recent files in the menus.
    ui::ToolsMenuController& toolsMenu() { return toolsMenu_; }
    // After every outside program: the edit windows check their files' times.
    void afterOutsideProgram() { build_.afterOutsideProgram(); }
    // The Project menu, the project window and the project build.
    ProjectController& projects() { return *projects_; }
    // Assemble, link, make or run the current file, as the menus do.
    void runBuildCommand(tv::CommandCode c) { build_.runBuildCommand(c); }
    // The live check of the focused edit window.
    LiveCheckController& liveChecks() { return *live_; }

protected:
    std::unique_ptr<tv::StatusLine> initStatusLine(const tv::Rect& r) override;
    std::unique_ptr<tv::MenuBar> initMenuBar(const tv::Rect& r) override;

private:
    friend class ProjectController;
    ProgramRecords& records_;
    IdeEnvironment& environment_;
    HelpUtilitiesController helpUtilities_;
    ui::ToolsMenuController toolsMenu_;
    OptionsController options_;
    FilesController files_;
    BuildController build_;
    DesktopController desktopFile_;
    std::unique_ptr<ProjectController> projects_;
    std::unique_ptr<DebuggerController> debugger_;
    std::unique_ptr<LiveCheckController> live_;
    CommandDispatcher dispatcher_;
    ClockView* clock_ = nullptr;
    tv::CommandCode quitAnswer_ = tv::cmYes;
    AltKeyNotice altKeyNotice_;

    // The areas with their own commands, in the order their rows enter the
    // dispatch table.
    std::vector<Controller*> controllers();
    void buildDispatchTable();
    void connectEditors();
    // The quit request: true when the user wants to quit.
    bool confirmQuit();
    // False when the user cancelled at the project's save question.
    bool atQuit();
    // With a project open, make, build all and run build the project.
    bool buildProject(tv::CommandCode c) override;
    void rebuildMenuBar();
    void applyScreenSizeOption(std::uint16_t fallback) override;
    std::optional<OpenFileChoice> chooseFileToOpen() override { return environment_.chooseFileToOpen(*this); }
    std::optional<std::string> chooseConfigFile(const std::string& title, const std::string& start) override {
        return environment_.chooseConfigFile(*this, title, start);
    }
    asmtools::SourceToolsHost& windowHost() override { return *this; }

    // What the edit windows and their editors call up to (host_calls.cpp).
    void sourceEdited() override;
    void copyToSystemClipboard(const std::string& text) override;
    void currentWindowChanged(int number) override;
    void fileWindowClosing(EditWindow& window) override;
    void searchHelpTopic(const std::string& word, const std::string& operands) override;
    asmtools::HeuristicScanOptions heuristicScanOptions() override;
    void showMessage(std::string_view text, std::uint16_t flags) override;
    asmtools::McaAssembler mcaAssembler(const std::string& sourceFile) override;
    void createClock();
    // What the live check calls up to (host_calls.cpp).
    asmtools::AsmEditor* focusedSourceEditor() override;
    bool toolsInUse() override;
    void showLiveNotice(const std::string& text) override;
    void setIdleInterval(int ms) override { tickMs = ms; }

    // --- handlers ---
    void showDosScreen();
    void refreshDisplay();
    // The tools menu's calls up: the menu bar, the Tools-menu template
    // expansion and the start of a tool's program (wired_commands.cpp).
    void showMenus(const ui::MenuTree& tree) override;
    std::string expandToolParameters(std::string_view commandLine) override;
    ui::ToolRunOutcome runToolCommand(const ui::ToolCommand& command) override;

    // A key without a character that no view took: the text macros of the
    // focused edit window (macro_keys.cpp).
    void runTextMacroKey(term::KeyCode key);
};

}  // namespace app
