// The editor's pop-up menu: undo, open file, the clipboard commands and
// find, replace and search again; shown at the cursor (Alt+0) or at the
// mouse (double click).
#pragma once
#include "tv/geometry.h"
#include "tv/menu.h"

namespace tv {
class View;
}

namespace editor {

tv::Menu buildLocalMenu();

// Bounds of the menu's box with its top-left corner at `anchor`, as wide as
// the longest entry needs and kept within `limits` (all in one coordinate
// system).
tv::Rect localMenuBounds(const tv::Menu& menu, tv::Point anchor, const tv::Rect& limits);

// Runs the menu modally on the program's desktop with its corner at the
// global point `anchor`; a chosen entry's command is posted to `editor` as a
// command event. Nothing happens without a desktop or without entries.
void showLocalMenu(tv::View& editor, const tv::Menu& menu, tv::Point anchor);
// At the cursor: one row below and one column right of it.
void showLocalMenuAtCursor(tv::View& editor, const tv::Menu& menu);

}  // namespace editor
