// Editor scenarios as text: a text with the cursor "|" and the block corners
// "«" and "»" marked, a sequence of keys, and the text expected afterwards.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_core.h"

namespace editor::testing {

struct MarkedText {
    std::string text;  // without the marks, lines trimmed
    TextPos cursor;
    bool hasBlock = false;
    TextPos blockStart, blockEnd;
};

// Reads the marks out of a text ("|" cursor, "«" block start, "»" block end).
MarkedText parseMarked(std::string_view marked, int tabSize = 8);

// Puts the editor into the state the marked text describes.
void setUp(EditorCore& ed, std::string_view marked, bool columnBlock = false);

// The editor's text with its cursor and (when it has one) its block marked.
std::string describe(const EditorCore& ed);

// Runs keys written as words separated by spaces: names such as Left,
// S-Right (Shift), C-Left (Ctrl), S-C-Right, ^K (Ctrl+letter), Enter, Bksp,
// Del, Tab, Home, End, PgUp, PgDn, Ins, C-PgUp, C-PgDn, C-Home, C-End,
// C-Bksp, ^[ ^] ^\, and "text" in double quotes, typed character by character.
void pressKeys(EditorCore& ed, std::string_view keys);

// Canonical form of a marked text, for comparisons with describe().
std::string canonical(std::string_view marked, int tabSize = 8);

}  // namespace editor::testing
