// The commands that start outside programs on the terminal's normal screen
// (DOS command, DOS shell, Tools-menu entries), build all, and the check of
// the files' times after every outside program.
#include <algorithm>

#include "app/build/build_controller.h"
#include "app/build/suspended_key_mode.h"
#include "app/project/project_build.h"
#include "editor/file_editor.h"
#include "toolchain/dos_command.h"
#include "toolchain/interrupts_ignored.h"
#include "tv/desktop.h"
#include "tv/message_box.h"

namespace app {

void BuildController::afterOutsideProgram() {
    if (!program_.desktop()) return;
    // One message per window: an editor that answers the broadcast consumes
    // it, which would keep it from the windows behind.
    const std::vector<tv::View*> windows = program_.desktop()->children();
    for (tv::View* w : windows) {
        const auto& now = program_.desktop()->children();
        if (std::find(now.begin(), now.end(), w) != now.end()) editor::checkFileTimes(w);
    }
}

void BuildController::dosCommand() {
    const std::optional<std::string> text = toolchain::askDosCommand(program_, r_.lastDosCommand);
    if (!text) return;
    r_.lastDosCommand = *text;
    if (!toolchain::dosCommandRuns(*text)) return;
    const toolchain::InterruptsIgnored interrupts;  // also while "Press any key" waits
    program_.suspend();
    const toolchain::RunResult r = outside_.runCommand(*text);
    if (r.started) {
        const SuspendedKeyMode keyMode;  // before the line that asks for a key
        outside_.writeNormalScreen(toolchain::kPressAnyKeyText);
        waitForKeySuspended();
    }
    program_.resume();
    program_.redrawScreen();
    if (!r.started) tv::messageBox(program_, toolchain::executeErrorText(*text), tv::mfError | tv::mfOKButton);
    afterOutsideProgram();
}

void BuildController::dosShell() {
    const std::string shell = userShell();
    program_.suspend();
    outside_.writeNormalScreen(toolchain::kDosShellText);
    const toolchain::RunResult r = outside_.runShell(shell);
    program_.resume();
    host_.applyScreenSizeOption(r_.settings.preferences.screenSize);
    program_.redrawScreen();
    if (!r.started) tv::messageBox(program_, toolchain::executeErrorText(shell), tv::mfError | tv::mfOKButton);
    afterOutsideProgram();
}

void BuildController::buildAll() {
    if (host_.buildProject(cmd::BuildAll)) return;
    // Build all works on a project's items; without a project there are none.
    tv::messageBox(program_, kNoFilesInProject, tv::mfError | tv::mfOKButton);
}

void BuildController::runUserTool(tv::CommandCode c) {
    if (toolsMenu_.runTool(program_, c)) afterOutsideProgram();
}

}  // namespace app
