// UTF-8 as the editor sees it: a valid sequence is one character of its
// display width (two columns for wide characters); any other byte is one
// character of width 1, drawn as its code page 437 glyph. Decoding is the
// terminal's; the widths are the editor's own (a zero-width mark keeps a cell
// of its own here, and the wide table is newer), as is the encoder that
// refuses what it cannot encode instead of substituting U+FFFD.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace editor {

struct Utf8Char {
    char32_t cp = 0;    // the code point, or the byte itself when invalid
    int length = 1;     // bytes of the character, 1..4
    bool valid = false; // a valid multi-byte sequence, or an ASCII byte
};

// Decodes the character that starts at p (n > 0 bytes available). Overlong
// forms, surrogates and values past U+10FFFF are invalid bytes.
Utf8Char decodeUtf8(const unsigned char* p, std::size_t n);

inline Utf8Char decodeUtf8(std::string_view s, std::size_t at) {
    return decodeUtf8(reinterpret_cast<const unsigned char*>(s.data()) + at, s.size() - at);
}

// Display width of a valid code point: 2 for East Asian wide and fullwidth
// characters and emoji, 1 for every other one (zero-width marks get a cell of
// their own so that the cursor can stand on them).
int codePointWidth(char32_t cp);

// The code point that draws a decoded character in one screen cell.
char32_t glyphOf(const Utf8Char& c);

// Appends the UTF-8 encoding of a code point (U+0000..U+10FFFF, no
// surrogates) to out; returns the number of bytes written (0 if invalid).
int encodeUtf8(char32_t cp, char out[4]);

// True when byte index i does not start inside a multi-byte sequence, that
// is, when cutting the text at i splits no character.
bool isCharBoundary(std::string_view s, std::size_t i);

// The largest boundary at or below i.
std::size_t boundaryAtOrBefore(std::string_view s, std::size_t i);

}  // namespace editor
