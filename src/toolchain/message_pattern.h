// Matches one line of tool output against a message pattern such as
// "$FILENAME_:$ERRORLINE_:$ERRORCOLUMN_: error: $ERRORMESSAGE_".
#pragma once
#include <string>
#include <string_view>

namespace toolchain {

// Names are never cut; this only bounds what one output line can hold.
inline constexpr std::size_t kMaxCapturedValue = 4096;

struct PatternMatch {
    bool matched = false;
    std::string fileName;
    std::string errorLine;
    std::string errorNumber;
    std::string errorColumn;  // "$ERRORCOLUMN_": the column of the line, as the tool counts (1 = first)
    std::string message;
};

// Literal characters must match exactly (case matters); spaces between the
// parts of a pattern do not count; a placeholder takes characters up to the
// character that follows it in the pattern (or a space, except for the
// message). A pattern may match just the start of a line, and a line that
// ends early still matches. An empty pattern never matches.
PatternMatch matchPattern(std::string_view line, std::string_view pattern);

}  // namespace toolchain
