// Keeps the menu bar in step with the tools list and the recent-file list:
// runs the Tools dialog and rebuilds the tool entries, runs a tool entry's
// program on the terminal's normal screen, and updates the recent-file
// entries when the list changes.
#pragma once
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

// What the controller needs of the application above it: the menu bar to
// show a changed tree in, the Tools-menu template expansion, and the
// interactive runner of the build layer (which quotes the program as a file
// name).
class ToolsMenuHost {
public:
    virtual ~ToolsMenuHost() = default;
    // Puts the (changed) menu tree into the menu bar.
    virtual void showMenus(const MenuTree& tree) = 0;
    // A tool's command line with its $-macros expanded.
    virtual std::string expandToolParameters(std::string_view commandLine) = 0;
    // Runs a tool; the terminal is already suspended.
    virtual ToolRunOutcome runToolCommand(const ToolCommand& command) = 0;
};

class ToolsMenuController {
public:
    ToolsMenuController(MenuTree& tree, MenuPlaceholders& places, std::vector<UserTool>& tools,
                        RecentFileList& recent, ToolsMenuHost& host);
    ToolsMenuController(LanguageMenus& menus, std::vector<UserTool>& tools, RecentFileList& recent,
                        ToolsMenuHost& host);

    // The Tools dialog loop, then the tool entries rebuilt (after Cancel as
    // well); menus without a tools place get the error box instead.
    void toolsDialog(tv::Program& program);
    // Fresh tool entries where "$TOOLS" stood; false, and nothing changed,
    // when the menus have no such place.
    bool rebuildTools();

    // The command a tool entry runs; nothing for codes beyond the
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
    // The file a recent-file command opens; nothing for an empty
    // slot or a code without a slot.
    std::optional<std::string> recentFile(CommandCode c) const;

    const std::vector<UserTool>& tools() const { return tools_; }
    const RecentFileList& recentFiles() const { return recent_; }

private:
    MenuTree& tree_;
    MenuPlaceholders& places_;
    std::vector<UserTool>& tools_;
    RecentFileList& recent_;
    ToolsMenuHost& host_;
    void show() const;
};

}  // namespace ui
