#include "ui/tools_menu_controller.h"

#include "tv/message_box.h"
#include "tv/program.h"
#include "ui/tools_dialog.h"

namespace ui {

namespace {

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

ToolsMenuController::ToolsMenuController(MenuTree& tree, MenuPlaceholders& places,
                                         std::vector<UserTool>& tools, RecentFileList& recent,
                                         MenuSink showMenus, ToolRunHooks hooks)
    : tree_(tree), places_(places), tools_(tools), recent_(recent), showMenus_(std::move(showMenus)),
      hooks_(std::move(hooks)) {}

ToolsMenuController::ToolsMenuController(LanguageMenus& menus, std::vector<UserTool>& tools,
                                         RecentFileList& recent, MenuSink showMenus, ToolRunHooks hooks)
    : ToolsMenuController(menus.tree, menus.placeholders, tools, recent, std::move(showMenus),
                          std::move(hooks)) {}

void ToolsMenuController::show() const {
    if (showMenus_) showMenus_(tree_);
}

void ToolsMenuController::toolsDialog(tv::Program& program) {
    runToolsDialog(program, tools_);
    if (!rebuildTools())
        tv::messageBox(program, kToolsNotDefinedMessage, tv::mfError | tv::mfOKButton);
}

bool ToolsMenuController::rebuildTools() {
    if (!rebuildToolEntries(tree_, places_, tools_)) return false;
    show();
    return true;
}

std::optional<ToolCommand> ToolsMenuController::toolCommand(CommandCode c) const {
    const UserTool* tool = toolForCommand(tools_, c);
    if (!tool) return std::nullopt;
    std::string params = hooks_.expandParameters ? hooks_.expandParameters(tool->commandLine)
                                                 : tool->commandLine;
    return ToolCommand{tool->path, std::move(params)};
}

bool ToolsMenuController::runTool(tv::Program& program, CommandCode c) {
    const auto cmd = toolCommand(c);
    // The placeholder (and any tool left empty) has nothing to run; leaving
    // the screen for it would only make it flicker.
    if (!cmd || (blank(cmd->program) && blank(cmd->parameters)) || !hooks_.run) return false;
    program.suspend();
    const ToolRunOutcome outcome = hooks_.run(*cmd);
    program.resume();
    if (!outcome.started) tv::messageBox(program, outcome.errorText, tv::mfError | tv::mfOKButton);
    return true;
}

void ToolsMenuController::refreshRecentFiles() {
    if (!places_.recentFiles) return;
    updateRecentFileEntries(tree_, places_, recent_);
    show();
}

void ToolsMenuController::addRecentFile(const std::string& name) {
    ui::addRecentFile(recent_, name);
    refreshRecentFiles();
}

std::optional<std::string> ToolsMenuController::recentFile(CommandCode c) const {
    return recentFileForCommand(recent_, c);
}

}  // namespace ui
