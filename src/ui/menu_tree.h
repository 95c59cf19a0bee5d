// The menus as data: what the language file or the built-in menus describe,
// before any view is made of them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/command_codes.h"

namespace ui {

enum class EntryKind : std::uint8_t { Command, Separator, Submenu };

// One entry of a menu box.
struct MenuEntry {
    EntryKind kind = EntryKind::Command;
    std::string text;        // "~" around the highlighted letter; empty for a separator
    std::string hotKeyText;  // shown right-aligned, e.g. "F2", "Ctrl+K G"
    KeyCode keyCode{0};      // key that chooses the entry directly, 0 for none
    CommandCode command{0};  // 0 for a submenu header
    HelpCtx helpCtx{0};
    std::vector<MenuEntry> submenu;  // entries of a submenu header
    bool enabled = true;

    static MenuEntry separator() {
        MenuEntry e;
        e.kind = EntryKind::Separator;
        return e;
    }
    static MenuEntry item(std::string text, std::string hotKeyText, KeyCode k,
                          CommandCode c, HelpCtx h) {
        MenuEntry e;
        e.text = std::move(text);
        e.hotKeyText = std::move(hotKeyText);
        e.keyCode = k;
        e.command = c;
        e.helpCtx = h;
        return e;
    }
    bool operator==(const MenuEntry&) const = default;
};

// A top-level menu: its title in the menu bar and its entries.
struct Menu {
    std::string title;
    HelpCtx helpCtx{0};
    std::vector<MenuEntry> entries;
    bool operator==(const Menu&) const = default;
};

struct MenuTree {
    std::vector<Menu> menus;
    bool operator==(const MenuTree&) const = default;
};

// The place of a block of entries that changes while the program runs (the
// tool entries, the recent-file entries): menu index, submenu header index
// inside that menu (if the block lies in a submenu), first entry and count.
struct MenuBlock {
    std::size_t menu = 0;
    std::optional<std::size_t> submenu;
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const MenuBlock&) const = default;
};

// Where "$TOOLS" and "$RECENTFILES" stood; absent when the menus have none.
struct MenuPlaceholders {
    std::optional<MenuBlock> tools;
    std::optional<MenuBlock> recentFiles;
    bool operator==(const MenuPlaceholders&) const = default;
};

// The entry list a block lives in.
std::vector<MenuEntry>& blockEntries(MenuTree& tree, const MenuBlock& block);
const std::vector<MenuEntry>& blockEntries(const MenuTree& tree, const MenuBlock& block);

// Replaces the entries of `which` (one of the blocks in `places`) by
// `entries`, keeping the other block's position right when both share an
// entry list.
void replaceBlock(MenuTree& tree, MenuPlaceholders& places, MenuBlock& which,
                  std::vector<MenuEntry> entries);

// The enabled entry that answers to `key`, in menu order: top-level menus
// left to right, each top to bottom, submenus where they stand. Separators,
// submenu headers and key code 0 never match.
const MenuEntry* findHotKey(const MenuTree& tree, KeyCode key);

}  // namespace ui
