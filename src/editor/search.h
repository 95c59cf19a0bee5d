// Find and search again over an editor's text: the program-wide search
// settings, the byte matchers, one search step and the search loop that the
// find, replace and search-again commands share.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/editor_core.h"
#include "editor/search_settings.h"
#include "tv/geometry.h"

namespace editor {

inline constexpr std::size_t kMaxSearchText = 255;

// What the find and replace dialogs read and fill.
struct FindDialogRecord {
    std::string findText;
    std::uint16_t options = 0;
    std::uint16_t direction = 0;
    std::uint16_t scope = 0;
    std::uint16_t origin = 0;
};
struct ReplaceDialogRecord {
    std::string findText;
    std::string newText;
    std::uint16_t options = 0;
    std::uint16_t operation = 0;
    std::uint16_t direction = 0;
    std::uint16_t scope = 0;
    std::uint16_t origin = 0;
};

// What the search loop needs from the screen. Every member may be empty.
struct SearchUi {
    // The cursor's global screen position (for placing the replace question).
    std::function<tv::Point()> cursorOnScreen;
    // Waits until the user's next event arrives and leaves it queued; the
    // found text is shown as the block meanwhile.
    std::function<void()> waitForEvent;
    // True when a key is waiting and it is Esc (the key is consumed).
    std::function<bool()> escapePending;
};

// Offset of the first occurrence of the pattern in the bytes, or -1. A
// one-byte pattern is a scan for that byte.
int matchExact(std::string_view bytes, std::string_view pattern);
// The same with ASCII letters of either case matching (a to z only).
int matchNoCase(std::string_view bytes, std::string_view pattern);

// The word at the cursor (digits, letters, underscore), possibly empty.
std::string wordAtCursor(const EditorCore& core);

// Finds the next occurrence from settings.searchPos up to the range's last
// line; marks it as the block and puts the cursor after it. True when found.
bool searchStep(EditorCore& core, SearchSettings& settings, std::string_view findText, std::uint32_t options);

// Search again, and the body of the find and replace commands.
void doSearch(EditorCore& core, SearchSettings& settings, const SearchUi& ui = {});

// The find command: asks the find dialog (hook code 7) and searches.
void findCommand(EditorCore& core, SearchSettings& settings, const SearchUi& ui = {});

// Sets the range for the scope and moves the cursor for the origin; false
// when the selected-text scope has nothing to search.
bool prepareRange(EditorCore& core, SearchSettings& settings, std::uint8_t scope, std::uint8_t origin);

// Text of at most kMaxSearchText bytes, cut at a character boundary.
std::string limitSearchText(std::string_view s);

}  // namespace editor
