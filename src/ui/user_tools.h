// The user-defined tools of the Tools menu: the list (1 to 5 records, never
// empty), the menu entries made from it and the Tools dialog's list edits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_tree.h"

namespace ui {

struct UserTool {
    std::string title;        // up to 20 characters, "~" marks the hot letter
    std::string path;         // up to 80 characters
    std::string commandLine;  // up to 80 characters, may hold $-macros
    std::uint16_t hotKey = 0; // 0 none, 1..10 Shift+F1..Shift+F10
    bool operator==(const UserTool&) const = default;
};

constexpr std::size_t kMaxUserTools = 5;
constexpr std::size_t kToolTitleMax = 20;
constexpr std::size_t kToolPathMax = 80;
constexpr std::size_t kToolCommandLineMax = 80;
constexpr std::string_view kPlaceholderToolTitle = "<.........>";
constexpr std::string_view kToolsNotDefinedMessage = "$TOOLS not defined in ZARN.LNG!";

UserTool placeholderTool();
std::vector<UserTool> defaultUserTools();  // the single placeholder

// Shift+F1..Shift+F10 for hot keys 1..10; key 0 and "" for anything else.
KeyCode toolHotKeyCode(std::uint16_t hotKey);
std::string toolHotKeyText(std::uint16_t hotKey);

// One entry per tool in list order: command 212 + i, help context 0.
std::vector<MenuEntry> toolEntries(const std::vector<UserTool>& tools);

// The tool that a command 213..227 runs, or null beyond the last tool.
const UserTool* toolForCommand(const std::vector<UserTool>& tools, CommandCode c);

// After every Tools dialog: puts fresh tool entries where "$TOOLS" stood.
// False (and nothing changed) when the menus have no tools placeholder; the
// caller then shows kToolsNotDefinedMessage.
bool rebuildToolEntries(MenuTree& tree, MenuPlaceholders& places,
                        const std::vector<UserTool>& tools);

// The Tools dialog's list box: every title, and one blank line standing for
// a new tool while there are fewer than five.
std::vector<std::string> toolListLines(const std::vector<UserTool>& tools);

// New: inserts an empty tool at `selected` (at the end for the blank line)
// and returns its index for editing; nothing with five tools already.
std::optional<std::size_t> insertNewTool(std::vector<UserTool>& tools, std::size_t selected);

// Delete: the only tool becomes the placeholder, otherwise the selected one
// is removed. The blank line deletes nothing.
void deleteTool(std::vector<UserTool>& tools, std::size_t selected);

// Edit works on real tools only: the blank line has no record to edit.
bool canEditTool(const std::vector<UserTool>& tools, std::size_t selected);

}  // namespace ui
