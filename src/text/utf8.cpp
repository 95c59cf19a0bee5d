/*
 * Decodes and encodes UTF-8 and finds places where a text can be cut. The boundary functions rest
 * on decodeUtf8, so what it calls invalid is cut byte by byte.
 */
#include "text/utf8.h"

namespace text {

int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

Utf8Char decodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const Utf8Char invalid{lead, 1, false};
    const int len = utf8SequenceLength(lead);
    if (len == 0) return invalid;
    if (len == 1) return {lead, 1, true};
    if (bytes.size() < static_cast<std::size_t>(len)) return invalid;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
    // for 4.
    char32_t cp = lead & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) return invalid;
        cp = cp << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane.
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must reach.
    if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return invalid;
    return {cp, len, true};
}

int encodeUtf8(char32_t cp, char out[4]) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // Surrogates would otherwise fit the three-byte form below.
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

std::string encodeUtf8(char32_t cp) {
    char out[4];
    const int n = encodeUtf8(cp, out);
    return n > 0 ? std::string(out, static_cast<std::size_t>(n)) : std::string("\xEF\xBF\xBD");
}

bool isCharBoundary(std::string_view s, std::size_t i) {
    if (i == 0 || i >= s.size()) return true;
    // Look back at most three bytes for a lead byte whose valid sequence covers i.
    for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        const std::size_t start = i - back;
        const Utf8Char c = decodeUtf8(s, start);
        // In E2 82 AC with i = 2, one step back finds a stray 82; two steps back finds a length of
        // 3, which covers i.
        if (c.valid && c.length > static_cast<int>(back)) return false;
        // A byte that is not a continuation ends the search, as no sequence can run across it.
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
    }
    return true;
}

std::size_t boundaryAtOrBefore(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    while (!isCharBoundary(s, i)) --i;
    // The loop stops at 0 at the latest, which is always a boundary.
    return i;
}

}  // namespace text
