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


int codePointWidth(char32_t cp) {
    // A mark without a base is drawn on its own (see glyphOf): one cell.
    return term::charWidth(cp) == 2 ? 2 : 1;
}

char32_t glyphOf(const Utf8Char& c) {
    if (!c.valid || c.cp < 0x20 || c.cp == 0x7F) return term::cp437ToUnicode(static_cast<std::uint8_t>(c.cp));
    if (c.cp < 0x80) return c.cp;
    if (c.cp < 0xA0) return 0xFFFD;                // C1 controls
    if (term::isZeroWidth(c.cp)) return 0x25CC;  // a mark on its own: dotted circle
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
