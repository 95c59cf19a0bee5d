// The five most recently closed files and their menu entries.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/menu_tree.h"

namespace ui {

constexpr std::size_t kRecentFileSlots = 5;

// Slot 0 here is slot 1 of the menu: the most recently closed file.
struct RecentFileList {
    std::array<std::string, kRecentFileSlots> names;  // empty = free slot
    bool operator==(const RecentFileList&) const = default;
};

// Menu text of slot `slot` (1-based): "~1~. name", with a long name shown as
// "..." and the end of it, cut at a directory separator where possible.
std::string recentFileText(std::size_t slot, const std::string& name);

// The entries the menu shows: one per non-empty slot, newest first,
// command 232 + slot, help context 0, no key.
std::vector<MenuEntry> recentFileEntries(const RecentFileList& list);

// A file window closed: its name goes into slot 1, the others move down and
// the oldest is dropped. No duplicate check: a file closed twice fills two.
void addRecentFile(RecentFileList& list, const std::string& name);

// The file a command 233..242 opens, or nothing (empty slot, no slot).
std::optional<std::string> recentFileForCommand(const RecentFileList& list, CommandCode c);

// Puts the entries of the non-empty slots where "$RECENTFILES" stood. With
// no such place the list is kept but nothing changes in the menus.
void updateRecentFileEntries(MenuTree& tree, MenuPlaceholders& places,
                             const RecentFileList& list);

}  // namespace ui
