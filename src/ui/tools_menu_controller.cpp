/*
 * Connects the tools list and the recent-file list with the menu tree and passes the finished tree
 * to the host for display. Tool commands go the other way: a command code is resolved to a tool,
 * its parameters are expanded by the host, and the host runs the result while the program is
 * suspended. The controller keeps references to the tree, placeholders and lists, so changes made
 * here are seen by their owner.
 */
#include "ui/tools_menu_controller.h"

#include "tv/message_box.h"
#include "tv/program.h"
#include "ui/tools_dialog.h"

namespace ui {

namespace {

// An empty string counts as blank too, because the search then finds nothing. Only spaces are
// skipped, so a tab makes the text non-blank.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// Only references are stored, so the arguments must outlive the controller.
ToolsMenuController::ToolsMenuController(MenuTree& tree, MenuPlaceholders& places,
                                         std::vector<UserTool>& tools, RecentFileList& recent,
                                         ToolsMenuHost& host)
    : tree_(tree), places_(places), tools_(tools), recent_(recent), host_(host) {}

ToolsMenuController::ToolsMenuController(LanguageMenus& menus, std::vector<UserTool>& tools,
                                         RecentFileList& recent, ToolsMenuHost& host)
    : ToolsMenuController(menus.tree, menus.placeholders, tools, recent, host) {}

void ToolsMenuController::show() const { host_.showMenus(tree_); }

void ToolsMenuController::toolsDialog(tv::Program& program) {
    runToolsDialog(program, tools_);
    if (!rebuildTools())
        tv::messageBox(program, kToolsNotDefinedMessage, tv::mfError | tv::mfOKButton);
}

bool ToolsMenuController::rebuildTools() {
    // The menu bar is refreshed only after a successful rebuild; without a tools place the tree is
    // unchanged.
    if (!rebuildToolEntries(tree_, places_, tools_)) return false;
    show();
    return true;
}

std::optional<ToolCommand> ToolsMenuController::toolCommand(CommandCode c) const {
    const UserTool* tool = toolForCommand(tools_, c);
    if (!tool) return std::nullopt;
    return ToolCommand{tool->path, host_.expandToolParameters(tool->commandLine)};
}

bool ToolsMenuController::runTool(tv::Program& program, CommandCode c) {
    const auto cmd = toolCommand(c);
    // The placeholder (and any tool left empty) has nothing to run; leaving
    // the screen for it would only make it flicker.
    if (!cmd || (blank(cmd->program) && blank(cmd->parameters))) return false;
    program.suspend();
    const ToolRunOutcome outcome = host_.runToolCommand(*cmd);
    program.resume();
    // The message box needs the program's own screen, so it comes after resume. A failed start
    // still returns true, because the command did belong to a tool.
    if (!outcome.started) tv::messageBox(program, outcome.errorText, tv::mfError | tv::mfOKButton);
    return true;
}

void ToolsMenuController::refreshRecentFiles() {
    // Menus without a recent-files place are left alone, though addRecentFile has already updated
    // the list itself.
    if (!places_.recentFiles) return;
    updateRecentFileEntries(tree_, places_, recent_);
    show();
}

void ToolsMenuController::addRecentFile(const std::string& name) {
    // The ui:: qualifier is required: the member function of the same name hides the free one.
    ui::addRecentFile(recent_, name);
    refreshRecentFiles();
}

std::optional<std::string> ToolsMenuController::recentFile(CommandCode c) const {
    return recentFileForCommand(recent_, c);
}

}  // namespace ui
