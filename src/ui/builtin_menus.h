// The menus used when ZARN.LNG cannot be opened. They hold no tool and no
// recent-file entries.
#pragma once
#include "ui/menu_tree.h"

namespace ui {

MenuTree builtinMenus();

// The key code whose hot-key text is `text` ("Shift+F8" -> 0x5B00), 0 for
// texts no key name gives.
KeyCode keyCodeForHotKeyText(std::string_view text);

}  // namespace ui
