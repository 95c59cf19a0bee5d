// The macro file ZARN.MAC: blocks of text lines that the editor inserts at
// the cursor when the user presses the block's key. The reader here builds
// the table of keys and section names; the editor reads the file again for
// the text when a key is pressed.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_context.h"
#include "term/input_event.h"

namespace app {

inline constexpr std::string_view kMacroFileName = "ZARN.MAC";
inline constexpr std::string_view kMacroFileNotFound = "Macro file not found : ";
inline constexpr std::size_t kMaxTextMacros = 30;
inline constexpr std::size_t kMacroSectionNameMax = 11;

// One text macro: the line that starts its section and the key that
// inserts it (0 when the line is no key name: the macro never triggers).
struct MacroEntry {
    std::string sectionName;
    term::KeyCode keyCode{0};
    bool operator==(const MacroEntry&) const = default;
};

// The entries of a macro file's text, at most kMaxTextMacros; further
// "[MAC]" blocks are ignored. Lines may end in LF or CR LF.
std::vector<MacroEntry> parseMacroFile(std::string_view text);

// The macro file in `programDir` (ending in "/"), found in any letter case;
// "ZARN.MAC" there when no such file exists.
std::string macroFilePath(const std::string& programDir);

// The start-up step: reads the macro file of `programDir` into the editors'
// text-macro table and keeps its name for them. A missing file writes an
// empty line and the "not found" line to `out` and leaves no macros.
void loadMacroFile(const std::string& programDir, editor::EditorContext& context, std::ostream& out);

// Inserts into `editor` the section of every text macro whose key is `key`
// (never for key 0); true when one matched. The editor consults the table
// itself only for keys that carry a control character, so the application
// brings it the keys without one (Alt+letters, function keys).
bool insertTextMacros(editor::TextEditor& editor, term::KeyCode key);

}  // namespace app
