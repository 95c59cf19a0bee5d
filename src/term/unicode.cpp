#include "term/unicode.h"

#include "term/char_width_data.h"

namespace term {

namespace {
using widths::CharRange;

template <size_t N>
bool inRanges(const CharRange (&ranges)[N], char32_t ch) {
    size_t lo = 0, hi = N;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (ch < ranges[mid].lo) hi = mid;
        else if (ch > ranges[mid].hi) lo = mid + 1;
        else return true;
    }
    return false;
}
}  // namespace

// Below U+00A0 every code is drawn as one glyph of its own (code page 437
// for the controls), whatever the C library says of it.
bool isZeroWidth(char32_t ch) { return ch >= 0xA0 && inRanges(widths::kZeroWidth, ch); }

int charWidth(char32_t ch) {
    if (ch < 0xA0) return 1;
    if (inRanges(widths::kZeroWidth, ch)) return 0;
    if (inRanges(widths::kWide, ch)) return 2;
    return 1;
}

bool isPrintable(char32_t ch) {
    if (ch < 0xA0) return ch >= 0x20 && ch < 0x7F;
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    return !inRanges(widths::kUnprintable, ch);
}

std::string encodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch >= 0xD800 && ch <= 0xDFFF) {
        out = "\xEF\xBF\xBD";
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out = "\xEF\xBF\xBD";
    }
    return out;
}

int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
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
    if (bytes.size() < static_cast<size_t>(len)) return invalid;
    char32_t ch = lead & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) return invalid;
        ch = ch << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane.
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kMin[len] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return invalid;
    return {ch, len, true};
}

}  // namespace term
