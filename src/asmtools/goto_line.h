// The pure parts of Go to line and Repeat key: reading the typed numbers
// and finding the target line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace asmtools {

// The line-number text of the Go to Line Number dialog, kept between uses.
struct GotoLineMemory {
    static constexpr std::size_t kMaxLength = 4;
    std::string lastText;
};

enum class LineNumberInput { Empty, NotANumber, Number };

struct ParsedLineNumber {
    LineNumberInput kind = LineNumberInput::Empty;
    std::uint16_t value = 0;
};

// Empty text (blanks only) ends the command; anything else must be a
// decimal number, or the dialog comes back.
ParsedLineNumber parseLineNumber(std::string_view text);

// The 0-based line that "go to line n" (1-based) reaches in a text of
// `lineCount` lines: the first line for 0 and 1, the last one for a number
// at or past the end.
std::int32_t gotoLineTarget(std::uint32_t n, std::int32_t lineCount);

// The count of Repeat key: a decimal number taken modulo 256; none when
// the text is no number or the count is 0.
std::optional<int> parseRepeatCount(std::string_view text);

}  // namespace asmtools
