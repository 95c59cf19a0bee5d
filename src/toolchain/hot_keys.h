// Puts "~" markers around one letter of each option, radio and tool-name
// text, so that the dialogs can offer it as the control's hot key.
#pragma once
#include <set>
#include <string>

#include "toolchain/tool_definition.h"

namespace toolchain {

// Marks the first character of `text` that is not a space, "-", "." or "/"
// and whose upper case is not in `used`; adds that letter to `used`. Text
// without such a character is left unchanged. Only ASCII characters are
// taken, so a UTF-8 sequence is never split by a marker.
void addHotKey(std::string& text, std::set<char>& used);

// Radio texts (group by group) and then option texts of one tool, starting
// from the letters the options dialog itself uses (K, M).
void addToolHotKeys(ToolDefinition& def);

// The names of all tools of one table, starting from K.
void addNameHotKeys(ToolTable& table);

}  // namespace toolchain
