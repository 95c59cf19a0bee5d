/*
 * Builds the editor's local menu, fits it on the desktop and runs it. The choice is not carried
 * out here: it is posted to the editor as a command event, so it takes the same path as other
 * commands.
 */
#include "editor/local_menu.h"

#include <algorithm>

#include "tv/command_codes.h"
#include "tv/desktop.h"
#include "tv/draw_buffer.h"
#include "tv/menu_box.h"
#include "tv/program.h"

namespace editor {

namespace {

// A key of 0 means the shortcut is only shown as text, as for the Ctrl+Q pairs, which do not fit
// in one key code.
tv::MenuItem entry(const char* text, const char* keyText, std::uint16_t key, tv::CommandCode command,
                   std::uint16_t help) {
    tv::MenuItem m;
    m.text = text;
    m.keyText = keyText;
    m.key = term::keyCode(key);
    m.command = command;
    m.helpCtx = tv::HelpCtx{help};
    return m;
}

}  // namespace

tv::Menu buildLocalMenu() {
    tv::Menu m;
    m.items = {
        entry("~U~ndo", "Alt+BkSp", 0x0800, cmd::EditUndo, 0xFF10),
        entry("~O~pen file", "Ctrl+Q O", 0, cmd::OpenFileAtCursor, 0),
        tv::MenuItem::separator(),
        entry("Cu~t~", "Shift+Del", 0x0700, cmd::EditCut, 0xFF11),
        entry("~C~opy", "Ctrl+Ins", 0x0400, cmd::EditCopy, 0xFF12),
        entry("~P~aste", "Shift+Ins", 0x0500, cmd::EditPaste, 0xFF13),
        entry("C~l~ear", "Ctrl+Del", 0x0600, cmd::EditClear, 0xFF14),
        tv::MenuItem::separator(),
        entry("~F~ind...", "Ctrl+Q F", 0, cmd::SearchFind, 0xFF2D),
        entry("~R~eplace...", "Ctrl+Q A", 0, cmd::SearchReplace, 0xFF2E),
        entry("Search ~a~gain", "Ctrl+L", 0, cmd::SearchAgain, 0xFF2F),
        tv::MenuItem::separator(),
        // The debugger's: a breakpoint on the cursor line, run up to it.
        entry("Toggle ~b~reakpoint", "Alt+B", 0x3000, cmd::RunToggleBreakpoint, 1107),
        entry("Run to c~u~rsor", "F4", 0x3E00, cmd::RunToCursor, 1102),
    };
    return m;
}

// The size is cut to the limits first, then the box is pushed back from the right and bottom
// edges. With 14 items the height is 16; in limits 23 rows high, an anchor at row 20 moves up to
// row 7.
tv::Rect localMenuBounds(const tv::Menu& menu, tv::Point anchor, const tv::Rect& limits) {
    int width = 0;
    for (const tv::MenuItem& m : menu.items)
        if (!m.isSeparator())
            width = std::max(width, tv::cstrLen(m.text) + tv::cstrLen(m.keyText) + 10);
    const int w = std::min(width, limits.width());
    const int h = std::min(static_cast<int>(menu.items.size()) + 2, limits.height());
    int x = std::min(anchor.x, limits.b.x - w), y = std::min(anchor.y, limits.b.y - h);
    x = std::max(x, limits.a.x);
    y = std::max(y, limits.a.y);
    return tv::Rect(x, y, x + w, y + h);
}

// The anchor is in screen coordinates and is converted to the desktop's own. Without items, a
// program or a desktop nothing is shown.
void showLocalMenu(tv::View& editor, const tv::Menu& menu, tv::Point anchor) {
    if (menu.items.empty()) return;
    tv::Program* program = editor.program();
    tv::Desktop* desk = program ? program->desktop() : nullptr;
    if (!desk) return;
    tv::MenuBox box(localMenuBounds(menu, desk->makeLocal(anchor), desk->getExtent()), menu.items);
    desk->execView(box);
    // The outcome belongs to the box, which lives until this function returns.
    const tv::MenuOutcome& o = box.outcome();
    if (o.kind == tv::MenuOutcome::Kind::Chosen && o.item && o.item->command != tv::cmNone)
        editor.putEvent(tv::Event::command(o.item->command));
}

void showLocalMenuAtCursor(tv::View& editor, const tv::Menu& menu) {
    // One column right and one row down keeps the cursor's cell visible, unless the box has to be
    // pushed back at an edge.
    showLocalMenu(editor, menu, editor.makeGlobal(editor.cursor()) + tv::Point{1, 1});
}

}  // namespace editor
