// Pure pieces of the help viewer: a topic laid out into screen lines with
// its links placed, the search of the operation-code list, and the keyword
// the topic search makes of the word at the cursor.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/help_file.h"

namespace utils {

// Help context of the operation-code list.
inline constexpr tv::HelpCtx hcOpcodeList{50};
inline constexpr std::size_t kMaxKeyword = 255;

struct PlacedLink {
    int line = 0;
    int column = 0;   // display columns
    int width = 0;
    std::string text;
    tv::HelpCtx target{0};
};

struct HelpLayout {
    std::vector<std::string> lines;
    std::vector<PlacedLink> links;  // in text order
    int widest = 0;                 // display columns of the longest line
};

// Lays out a topic for a view `width` columns wide: wrapped paragraphs are
// re-flowed at blanks (never inside a link), the others keep their lines.
HelpLayout layoutTopic(const HelpTopic& topic, int width);

// Is this the operation-code list (its first line holds "ADC" and links)?
bool isOpcodeList(const HelpLayout& layout);

struct OpcodeSearch {
    int link = -1;         // the link found, -1 none
    bool matched = false;  // true: follow it; false: only select it
};

// Searches `keyword` among the links of the list (the whole list: it holds
// more instructions than a screen). A link matches when its text equals the
// keyword, or its part before the first "_" does, or the (at most 10)
// characters after it do; letter case does not count, so "SETCC" finds
// "SETcc"; a link of the keyword itself wins over one matched by a part.
// Without a match: the first link with the keyword's first
// character, selected only.
OpcodeSearch searchOpcodeList(const HelpLayout& layout, std::string_view keyword);

// The first link whose text begins with `prefix`, letter case aside; -1 none.
int linkByPrefix(const HelpLayout& layout, std::string_view prefix);

// The link a cursor key reaches in the operation-code list from link `from`:
// the one in the same place of the row above or below (the row's last when
// that row is shorter). Up from the first row gives the last link, Down
// from the last row the first.
int linkInRowAbove(const HelpLayout& layout, int from);
int linkInRowBelow(const HelpLayout& layout, int from);

// The keyword of a topic search on `word`: upper-cased, string instructions
// without their size letter, conditional jumps and loops (every jump or
// call but JMP and CALL) as "Jxx". Nothing for an empty word.
std::optional<std::string> topicSearchKeyword(std::string_view word,
                                              const std::function<bool(std::string_view)>& isJumpOrCall);

}  // namespace utils
