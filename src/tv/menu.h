// Menus as data: the menu bar's entries with their submenus, hot keys,
// commands and help contexts.
#pragma once
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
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
    bool disabled = false;          // always shown disabled, whatever the command set says
    std::vector<MenuItem> submenu;  // non-empty for a submenu header

    bool isSeparator() const { return text.empty(); }
    bool isSubmenu() const { return !submenu.empty(); }
    static MenuItem separator() { return {}; }
};

// A menu: the bar's titles (each a MenuItem with a submenu) or a box's entries.
struct Menu {
    std::vector<MenuItem> items;
};

// The highlighted letter of a "~x~" text, upper-cased; 0 when it has none.
inline char hotLetter(std::string_view text) {
    const size_t at = text.find('~');
    if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[at + 1]);
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : 0;
}

}  // namespace tv
