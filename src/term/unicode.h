// Character widths for the cell screen (UTF-8 itself is text/utf8.h).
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

}  // namespace term
