/*
 * Binds the build, shell and tool commands to the controller's handlers, and holds the key wait
 * used while the terminal shows its normal screen. The handlers capture this, so the controller
 * has to outlive every dispatch through the table.
 */
#include "app/build/build_controller.h"

#include <optional>

#include "app/build/suspended_key_mode.h"

namespace app {

BuildController::BuildController(tv::Program& program, Host& host, BuildRecords records, FilesController& files,
                                 ui::ToolsMenuController& toolsMenu, OutsideRunner& outside)
    : program_(program), host_(host), r_(records), files_(files), toolsMenu_(toolsMenu), outside_(outside) {}

void BuildController::addCommands(CommandDispatcher& table) {
    for (tv::CommandCode c : {cmd::RunFile, cmd::AssembleOrCompileFile, cmd::Link, cmd::Make})
        table.add(c, [this](tv::CommandCode code) { buildCommand(code); });
    table.add(cmd::BuildAll, [this](tv::CommandCode) { buildAll(); });
    table.add(cmd::DosShell, [this](tv::CommandCode) { dosShell(); });
    table.add(cmd::DosCommand, [this](tv::CommandCode) { dosCommand(); });
    table.add(cmd::FirstTool, cmd::LastTool, [this](tv::CommandCode c) { runUserTool(c); });
}

void BuildController::waitForKeySuspended() {
    const SuspendedKeyMode keyMode;
    for (;;) {
        const std::optional<term::InputEvent> in = program_.terminal().read(-1);
        // Events other than keys are read and dropped; a read that yields nothing also ends the
        // wait, so the loop cannot spin on it.
        if (!in || in->kind == term::InputKind::Key) return;
    }
}

}  // namespace app
