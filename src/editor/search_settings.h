// The program-wide search settings: what find, replace and search again
// look for, how, and where the last search stands.
#pragma once
#include <cstdint>
#include <string>

#include "editor/text_types.h"

namespace editor {

enum SearchOption : std::uint32_t {
    soCaseSensitive = 1u << 0,
    soWholeWords = 1u << 1,
    soPrompt = 1u << 2,
    soQuick = 1u << 3,
    soReplaceAll = 1u << 4,  // only during a replace started with the All button
    soReplace = 1u << 5,     // the operation replaces
};

enum class ReplaceOperation : std::uint8_t { Replace = 0, Upper = 1, Lower = 2 };

// One per program: search again in any editor repeats the last search.
struct SearchSettings {
    std::string findText;
    std::string replaceText;
    std::uint32_t options = soPrompt;
    std::uint8_t direction = 0;  // 0 forward; backward is shown disabled and never used
    std::uint8_t scope = 0;      // 0 global, 1 selected text
    std::uint8_t origin = 1;     // 0 from the cursor, 1 entire scope
    ReplaceOperation operation = ReplaceOperation::Replace;
    TextPos searchPos;
    TextPos rangeStart;
    TextPos rangeEnd;
};

}  // namespace editor
