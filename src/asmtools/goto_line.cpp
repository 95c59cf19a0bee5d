/*
 * Turns typed text into a line number or repeat count, and a line number into a 0-based index,
 * without touching an editor. Both parsers strip blanks and share one digit reader, then apply
 * their own range to its result.
 */
#include "asmtools/goto_line.h"

#include <algorithm>

namespace asmtools {
namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Value of an all-digit text, saturated far above any count we accept.
std::optional<std::uint32_t> decimal(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        // Clamping after each digit keeps the next v * 10 + 9 at or below 10,000,009, so text of
        // any length cannot wrap 32 bits.
        v = std::min<std::uint32_t>(v * 10 + static_cast<std::uint32_t>(c - '0'), 1'000'000);
    }
    return v;
}

}  // namespace

ParsedLineNumber parseLineNumber(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return {};
    const auto v = decimal(text);
    if (!v || *v > 0xFFFF) return {LineNumberInput::NotANumber, 0};
    return {LineNumberInput::Number, static_cast<std::uint16_t>(*v)};
}

std::int32_t gotoLineTarget(std::uint32_t n, std::int32_t lineCount) {
    if (lineCount <= 0 || n <= 1) return 0;
    if (n >= static_cast<std::uint32_t>(lineCount)) return lineCount - 1;
    return static_cast<std::int32_t>(n) - 1;
}

std::optional<int> parseRepeatCount(std::string_view text) {
    const auto v = decimal(trimBlanks(text));
    // 256 and 512 are refused like 0, while 257 gives 1.
    if (!v || *v % 256 == 0) return std::nullopt;
    return static_cast<int>(*v % 256);
}

}  // namespace asmtools
