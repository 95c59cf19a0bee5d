// UTF-8 as the editor shows it: a valid sequence is one character of its
// display width (two columns for wide characters); any other byte is one
// character of width 1, drawn as its code page 437 glyph. Decoding and
// encoding are text/utf8.h; the widths are the editor's own (a zero-width
// mark keeps a cell of its own here).
#pragma once
#include "text/utf8.h"

namespace editor {

// Display width of a valid code point: 2 for East Asian wide and fullwidth
// characters and emoji, 1 for every other one (zero-width marks get a cell of
// their own so that the cursor can stand on them).
int codePointWidth(char32_t cp);

// The code point that draws a decoded character in one screen cell.
char32_t glyphOf(const text::Utf8Char& c);

}  // namespace editor
