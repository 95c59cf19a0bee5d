// Keeps the menu bar in step with the tools list and the recent-file list:
// runs the Tools dialog and rebuilds the tool entries, runs a tool entry's
// program on the terminal's normal screen, and updates the recent-file
// entries when the list changes.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/language_file.h"
#include "ui/menu_tree.h"
#include "ui/recent_files.h"
#include "ui/user_tools.h"

namespace tv {
class Program;
}

namespace ui {

// What a tool entry runs: the tool's program and its parameters with the
// $-macros expanded. The command line is the program, one blank and the
// parameters.
struct ToolCommand {
    std::string program;     // the tool's path as the user wrote it
    std::string parameters;
    bool operator==(const ToolCommand&) const = default;
};

struct ToolRunOutcome {
    bool started = true;     // false: the shell could not be started
    std::string errorText;   // the error box text when not started
};

// How tools run. The application wires in the Tools-menu template expansion
// and the interactive runner of the build layer (which quotes the program as
// a file name); the terminal is already suspended while `run` is called.
struct ToolRunHooks {
    std::function<std::string(std::string_view commandLine)> expandParameters;
    std::function<ToolRunOutcome(const ToolCommand&)> run;
};

class ToolsMenuController {
public:
    // Puts the (changed) menu tree into the menu bar.
    using MenuSink = std::function<void(const MenuTree&)>;

    ToolsMenuController(MenuTree& tree, MenuPlaceholders& places, std::vector<UserTool>& tools,
                        RecentFileList& recent, MenuSink showMenus, ToolRunHooks hooks = {});
    ToolsMenuController(LanguageMenus& menus, std::vector<UserTool>& tools, RecentFileList& recent,
                        MenuSink showMenus, ToolRunHooks hooks = {});

    // The Tools dialog loop, then the tool entries rebuilt (after Cancel as
    // well); menus without a tools place get the error box instead.
    void toolsDialog(tv::Program& program);
    // Fresh tool entries where "$TOOLS" stood; false, and nothing changed,
    // when the menus have no such place.
    bool rebuildTools();

    // The command a tool entry (213..227) runs; nothing for codes beyond the
    // last tool.
    std::optional<ToolCommand> toolCommand(CommandCode c) const;
    // Runs the tool of `c` with the user screen shown. False when the code
    // has no tool or the tool names nothing to run.
    bool runTool(tv::Program& program, CommandCode c);

    // Brings the recent-file entries up to the list (after the menu bar is
    // built from the language file).
    void refreshRecentFiles();
    // A file window closed on `name`: it becomes the newest recent file.
    void addRecentFile(const std::string& name);
    // The file a recent-file command (233..242) opens; nothing for an empty
    // slot or a code without a slot.
    std::optional<std::string> recentFile(CommandCode c) const;

    const std::vector<UserTool>& tools() const { return tools_; }
    const RecentFileList& recentFiles() const { return recent_; }

private:
    MenuTree& tree_;
    MenuPlaceholders& places_;
    std::vector<UserTool>& tools_;
    RecentFileList& recent_;
    MenuSink showMenus_;
    ToolRunHooks hooks_;
    void show() const;
};

}  // namespace ui
