// Character widths and UTF-8 encoding for the cell screen.
#pragma once
#include <string>
#include <string_view>

namespace term {

// Cells a code point takes on the screen: 2 for wide East Asian characters,
// 0 for combining marks, 1 for everything else (control characters too,
// since they are drawn as code page 437 glyphs).
int charWidth(char32_t ch);

// Combining marks and other characters that take no cell of their own.
bool isZeroWidth(char32_t ch);

// The UTF-8 bytes of a code point; U+FFFD for surrogates and values beyond
// U+10FFFF.
std::string encodeUtf8(char32_t ch);

// The first character of `bytes`. A valid UTF-8 sequence gives its code
// point and length; anything else (a stray or overlong byte, a surrogate, a
// sequence cut short) gives the first byte alone, valid == false. Empty
// input gives length 0.
struct Utf8Char {
    char32_t ch = 0;
    int length = 0;
    bool valid = false;
};
Utf8Char decodeUtf8(std::string_view bytes);

// How many bytes the UTF-8 sequence that starts with `lead` has: 1 for ASCII,
// 2..4 for lead bytes, 0 for bytes that cannot start one.
int utf8SequenceLength(unsigned char lead);

}  // namespace term
