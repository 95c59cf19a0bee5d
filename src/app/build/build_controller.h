// Build and run: assemble, link, make, run and build all on the current
// file, the jump from a tool message to its line, and the outside programs
// (DOS command, DOS shell, Tools-menu entries) with what follows them.
#pragma once
#include <cstdint>
#include <string>

#include "app/controller.h"
#include "app/files/file_window_table.h"
#include "app/files/files_controller.h"
#include "app/settings/ide_settings.h"
#include "app/build/outside_programs.h"
#include "asmtools/source_tools_context.h"
#include "toolchain/build_flags.h"
#include "toolchain/error_window.h"
#include "toolchain/tool_build_actions.h"
#include "toolchain/tool_definition.h"
#include "tv/program.h"
#include "ui/message_texts.h"
#include "ui/tools_menu_controller.h"

namespace toolchain {
struct JumpTarget;
}

namespace app {

// The records the build commands read and change.
struct BuildRecords {
    const IdeSettings& settings;
    const toolchain::ToolTables& tools;
    toolchain::BuildFlags& buildFlags;
    toolchain::ErrorWindowState& errorWindow;
    asmtools::SourceToolsContext& sourceTools;
    const FileWindowTable& fileWindows;
    const std::string& tempDir;
    std::string& lastDosCommand;
    const ui::MessageTexts& messages;  // the language file's texts
};

class BuildController : public Controller, public toolchain::BuildStepHost {
public:
    // What the build commands need of the application around them.
    class Host {
    public:
        virtual ~Host() = default;
        // Sets the screen size option again after an outside program.
        virtual void applyScreenSizeOption(std::uint16_t fallback) = 0;
        // Make, build all and run of an open project: true when the project
        // took the command.
        virtual bool buildProject(tv::CommandCode) { return false; }
    };

    BuildController(tv::Program& program, Host& host, BuildRecords records, FilesController& files,
                    ui::ToolsMenuController& toolsMenu, OutsideRunner& outside);

    void addCommands(CommandDispatcher& table) override;
    // After every outside program: the edit windows check their files' times.
    void afterOutsideProgram();
    // Waits for a key while the terminal shows its normal screen.
    void waitForKeySuspended();
    // After the user's program: "Exitcode : " on its screen, then a key.
    void showExitCode(int exitCode);
    // Opens the message's file at its line.
    void jumpToMessage(const toolchain::JumpTarget& target) override;
    void programEnded(int exitCode) override { showExitCode(exitCode); }
    // "Assembled NAME: no errors" or "Linked NAME: no errors" on the status line.
    void stepSucceeded(toolchain::StepMode mode, const std::string& name) override;
    // Assemble, link, make or run for another command (the debugger's
    // build): a Make that finds all current says nothing, and builds a file
    // whose switches this session has not seen.
    void runBuildCommand(tv::CommandCode c) { buildCommand(c, true); }

private:
    tv::Program& program_;
    Host& host_;
    BuildRecords r_;
    FilesController& files_;
    ui::ToolsMenuController& toolsMenu_;
    OutsideRunner& outside_;

    // Assemble, link, make and run the current file (build_dispatch.cpp).
    void buildCommand(tv::CommandCode c, bool forAnotherCommand = false);
    // DOS command, DOS shell, build all and the user tools (wired_commands.cpp).
    void dosCommand();
    void dosShell();
    void buildAll();
    void runUserTool(tv::CommandCode c);
};

}  // namespace app
