#include "editor/utf8.h"

#include <algorithm>
#include <iterator>

#include "term/cell.h"
#include "term/unicode.h"

namespace editor {

Utf8Char decodeUtf8(const unsigned char* p, std::size_t n) {
    if (p[0] < 0x80) return {p[0], 1, true};
    // The terminal's decoder: one definition of a valid sequence for the program.
    const term::Utf8Char c = term::decodeUtf8({reinterpret_cast<const char*>(p), n});
    return {c.ch, c.length, c.valid};
}

namespace {

struct Range { char32_t lo, hi; };

constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0},
    {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728},
    {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
    {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF},
    {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

template <std::size_t N>
bool inRanges(const Range (&table)[N], char32_t cp) {
    auto it = std::upper_bound(std::begin(table), std::end(table), cp,
                               [](char32_t v, const Range& r) { return v < r.lo; });
    if (it == std::begin(table)) return false;
    --it;
    return cp <= it->hi;
}

}  // namespace

int codePointWidth(char32_t cp) {
    if (cp < 0x1100) return 1;
    return inRanges(kWide, cp) ? 2 : 1;
}

char32_t glyphOf(const Utf8Char& c) {
    if (!c.valid || c.cp < 0x20 || c.cp == 0x7F) return term::cp437ToUnicode(static_cast<std::uint8_t>(c.cp));
    if (c.cp < 0x80) return c.cp;
    if (c.cp < 0xA0) return 0xFFFD;                // C1 controls
    if (inRanges(kZeroWidth, c.cp)) return 0x25CC;  // a mark on its own: dotted circle
    return c.cp;
}

int encodeUtf8(char32_t cp, char out[4]) {
    if (cp < 0x80) { out[0] = static_cast<char>(cp); return 1; }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp > 0x10FFFF) return 0;
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

bool isCharBoundary(std::string_view s, std::size_t i) {
    if (i == 0 || i >= s.size()) return true;
    // Look back at most three bytes for a lead byte whose valid sequence covers i.
    for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        const std::size_t start = i - back;
        const auto c = decodeUtf8(s, start);
        if (c.valid && c.length > static_cast<int>(back)) return false;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
    }
    return true;
}

std::size_t boundaryAtOrBefore(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    while (!isCharBoundary(s, i)) --i;
    return i;
}

}  // namespace editor
