/*
 * Keeps the rules of the user tools list and translates between list positions, menu commands and
 * dialog lines. toolEntries gives the tools consecutive commands in list order, and toolForCommand
 * turns such a command back into a position. The insert and delete functions hold the list between
 * one record and kMaxUserTools, provided it starts within those limits.
 */
#include "ui/user_tools.h"

namespace ui {

UserTool placeholderTool() { return UserTool{std::string(kPlaceholderToolTitle), {}, {}, 0}; }

std::vector<UserTool> defaultUserTools() { return {placeholderTool()}; }

KeyCode toolHotKeyCode(std::uint16_t hotKey) {
    if (hotKey < 1 || hotKey > 10) return KeyCode{0};
    // The key codes lie 0x100 apart: hot key 1 gives 0x5400, 2 gives 0x5500 and 10 gives 0x5D00.
    return KeyCode{static_cast<std::uint16_t>(0x5400 + (hotKey - 1) * 0x100)};
}

std::string toolHotKeyText(std::uint16_t hotKey) {
    if (hotKey < 1 || hotKey > 10) return {};
    return "Shift+F" + std::to_string(hotKey);
}

std::vector<MenuEntry> toolEntries(const std::vector<UserTool>& tools) {
    std::vector<MenuEntry> out;
    for (std::size_t i = 0; i < tools.size() && i < kMaxUserTools; ++i) {
        const auto& t = tools[i];
        // Commands count from 1 while the list counts from 0, hence the added 1.
        out.push_back(MenuEntry::item(t.title, toolHotKeyText(t.hotKey), toolHotKeyCode(t.hotKey),
                                      cmd::tool(static_cast<int>(i) + 1), HelpCtx{0}));
    }
    return out;
}

// The returned pointer refers into the vector, so it is valid only until the list is next changed.
const UserTool* toolForCommand(const std::vector<UserTool>& tools, CommandCode c) {
    const auto v = value(c);
    // The range is tested before the subtraction, so a code below FirstTool cannot become a bogus
    // index.
    if (v < value(cmd::FirstTool) || v > value(cmd::LastTool)) return nullptr;
    const std::size_t i = v - value(cmd::FirstTool);
    return i < tools.size() ? &tools[i] : nullptr;
}

bool rebuildToolEntries(MenuTree& tree, MenuPlaceholders& places,
                        const std::vector<UserTool>& tools) {
    if (!places.tools) return false;
    replaceBlock(tree, places, *places.tools, toolEntries(tools));
    return true;
}

std::vector<std::string> toolListLines(const std::vector<UserTool>& tools) {
    std::vector<std::string> lines;
    for (const auto& t : tools) lines.push_back(t.title);
    if (tools.size() < kMaxUserTools) lines.emplace_back(" ");
    return lines;
}

std::optional<std::size_t> insertNewTool(std::vector<UserTool>& tools, std::size_t selected) {
    if (tools.size() >= kMaxUserTools) return std::nullopt;
    // With three tools the blank line has index 3, which equals the size, so the new tool is
    // appended; index 1 would push the second and third tools down.
    const std::size_t at = selected < tools.size() ? selected : tools.size();
    tools.insert(tools.begin() + static_cast<long>(at), UserTool{});
    return at;
}

void deleteTool(std::vector<UserTool>& tools, std::size_t selected) {
    if (selected >= tools.size()) return;
    // Erasing the last record would leave an empty list, so it is overwritten instead.
    if (tools.size() == 1) {
        tools[0] = placeholderTool();
        return;
    }
    tools.erase(tools.begin() + static_cast<long>(selected));
}

bool canEditTool(const std::vector<UserTool>& tools, std::size_t selected) {
    return selected < tools.size();
}

}  // namespace ui
