/*
 * Checks the two replacements for a character that cannot be shown as it is: a line-drawing
 * character and a plain ASCII one.
 */
#include <gtest/gtest.h>

#include "term/narrow_glyphs.h"

namespace {

TEST(NarrowGlyphs, FramesAndBarsTakeTheLineDrawingSetOthersAscii) {
    struct Case {
        char32_t ch;
        char lineDrawing, ascii;
    };
    // A lineDrawing of 0 means there is none, and ascii serves alone. Double frames share the
    // single ones' entry, and characters without a likeness become a question mark.
    const Case cases[] = {
        {U'A', 0, 'A'},        {U' ', 0, ' '},        {U'\u2500', 'q', '-'}, {U'\u2550', 'q', '-'},
        {U'\u2551', 'x', '|'}, {U'\u2554', 'l', '+'}, {U'\u255D', 'j', '+'}, {U'\u2592', 'a', '#'},
        {U'\u25A0', '0', '#'}, {U'\u25B2', '-', '^'}, {U'\u25BC', '.', 'v'}, {U'\u25C4', ',', '<'},
        {U'\u25BA', '+', '>'}, {U'\u2584', 0, ' '},   {U'\u00E6', 0, '?'},   {U'\u4E00', 0, '?'},
        {U'\x7F', 0, '?'},
    };
    for (const Case& c : cases) {
        const term::NarrowGlyph g = term::narrowGlyph(c.ch);
        EXPECT_EQ(g.lineDrawing, c.lineDrawing) << std::hex << static_cast<unsigned>(c.ch);
        EXPECT_EQ(g.ascii, c.ascii) << std::hex << static_cast<unsigned>(c.ch);
    }
}

}  // namespace
