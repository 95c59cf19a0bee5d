// Menus as data: the menu bar's entries with their submenus, hot keys,
// commands and help contexts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tv/commands.h"
#include "tv/event.h"

namespace tv {

struct MenuItem {
    std::string text;      // with "~" around the highlighted letter; empty for a separator
    std::string keyText;   // shown right-aligned, e.g. "F2" or "Ctrl+K G"
    KeyCode key = term::kbNoKey;
    CommandCode command = cmNone;
    HelpCtx helpCtx = hcNoContext;
    bool disabled = false;
    std::vector<MenuItem> submenu;  // non-empty for a submenu header

    bool isSeparator() const { return text.empty(); }
    bool isSubmenu() const { return !submenu.empty(); }
    static MenuItem separator() { return {}; }
};

// A menu: the bar's titles (each a MenuItem with a submenu) or a box's entries.
struct Menu {
    std::vector<MenuItem> items;
};

}  // namespace tv
