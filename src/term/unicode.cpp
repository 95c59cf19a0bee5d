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

}  // namespace term
