// What a terminal without UTF-8 (LANG=C) draws for the glyphs Zarn uses:
// frames, scroll bars, shadows and arrows become the terminal's
// line-drawing set (the VT100 alternate characters ncurses offers), other
// characters beyond ASCII a plain ASCII stand-in.
#pragma once

namespace term {

struct NarrowGlyph {
    // The VT100 alternate-set letter ('q' a horizontal line, 'x' a
    // vertical one...), 0 when the glyph has none.
    char lineDrawing = 0;
    // ASCII for terminals without the set, and for every other character.
    char ascii = '?';
};

NarrowGlyph narrowGlyph(char32_t ch);

}  // namespace term
