/*
 * Edits and searches the menu tree. A block is stored as indexes and not as pointers, so it
 * survives the reallocation of an entry list, but the indexes must be corrected whenever entries
 * in front of them come or go. replaceBlock does this for the blocks held in the placeholders, so
 * changing such lists by other means leaves them stale. The hot-key search walks the tree depth
 * first.
 */
#include "ui/menu_tree.h"

#include <cassert>

namespace ui {

// A menu or submenu index outside the tree throws std::out_of_range. The returned reference lasts
// until the menu or entry vectors around it change.
std::vector<MenuEntry>& blockEntries(MenuTree& tree, const MenuBlock& block) {
    auto& entries = tree.menus.at(block.menu).entries;
    if (block.submenu) return entries.at(*block.submenu).submenu;
    return entries;
}

const std::vector<MenuEntry>& blockEntries(const MenuTree& tree, const MenuBlock& block) {
    const auto& entries = tree.menus.at(block.menu).entries;
    if (block.submenu) return entries.at(*block.submenu).submenu;
    return entries;
}

namespace {

bool sameList(const MenuBlock& a, const MenuBlock& b) {
    return a.menu == b.menu && a.submenu == b.submenu;
}

// Shifts `other` when a change of `delta` entries happened in front of it.
void shiftAfter(MenuBlock& other, const MenuBlock& changed, long delta) {
    // The changed block is recognised by its address, so replaceBlock must be given the object
    // inside `places`, not a copy of it.
    if (&other == &changed) return;
    // For example, tools at first 2 with count 3 and recent files at first 6: replacing the tools
    // by five entries gives delta 2 and moves the recent files to 8.
    if (sameList(other, changed) && other.first >= changed.first + changed.count) {
        other.first = static_cast<std::size_t>(static_cast<long>(other.first) + delta);
    }
    // A block inside a submenu whose header moved: the header index shifts.
    if (!changed.submenu && other.submenu && other.menu == changed.menu &&
        *other.submenu >= changed.first + changed.count) {
        other.submenu = static_cast<std::size_t>(static_cast<long>(*other.submenu) + delta);
    }
}

}  // namespace

void replaceBlock(MenuTree& tree, MenuPlaceholders& places, MenuBlock& which,
                  std::vector<MenuEntry> entries) {
    auto& list = blockEntries(tree, which);
    assert(which.first + which.count <= list.size());
    const long delta = static_cast<long>(entries.size()) - static_cast<long>(which.count);
    auto at = list.erase(list.begin() + static_cast<long>(which.first),
                         list.begin() + static_cast<long>(which.first + which.count));
    list.insert(at, std::make_move_iterator(entries.begin()),
                std::make_move_iterator(entries.end()));
    if (places.tools) shiftAfter(*places.tools, which, delta);
    if (places.recentFiles) shiftAfter(*places.recentFiles, which, delta);
    // The count is updated last because shiftAfter needs the old one to tell where the replaced
    // block ended.
    which.count = entries.size();
}

namespace {

const MenuEntry* findIn(const std::vector<MenuEntry>& entries, KeyCode key) {
    for (const auto& e : entries) {
        // A disabled submenu header hides its whole submenu from the search, even entries that are
        // enabled themselves.
        if (!e.enabled) continue;
        if (e.kind == EntryKind::Submenu) {
            if (const auto* hit = findIn(e.submenu, key)) return hit;
        } else if (e.kind == EntryKind::Command && e.keyCode == key) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

const MenuEntry* findHotKey(const MenuTree& tree, KeyCode key) {
    // Entries without a hot key hold code 0, so searching for 0 would return the first of them.
    if (key == KeyCode{0}) return nullptr;
    for (const auto& m : tree.menus)
        if (const auto* hit = findIn(m.entries, key)) return hit;
    return nullptr;
}

}  // namespace ui
