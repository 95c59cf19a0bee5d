/*
 * Checks what is done to a row of screen cells after its text is laid out, and the colour rules
 * beside it. A row is built from text, changed by a marker for a bookmark, the cursor or an error,
 * and read back as text and attributes. A cell can be two columns wide, so cell numbers and column
 * numbers may differ, and a marker must keep the row's width in columns. The other tests cover
 * recolouring one attribute, taking colours from a palette and choosing the source kind by file
 * name.
 */
#include "asmtools/row_decorations.h"

#include <gtest/gtest.h>

#include "asmtools/source_kind.h"
#include "asmtools/syntax_colours.h"

namespace asmtools {
namespace {

// Each cell is made one column wide; tests with a wide character replace a cell afterwards.
RowCells rowOf(std::u32string_view text, std::uint8_t attr = 0x1E) {
    RowCells row;
    for (char32_t c : text) row.push_back({c, attr, 1});
    return row;
}

std::u32string textOf(const RowCells& row) {
    std::u32string s;
    for (const RowCell& c : row) s += c.ch;
    return s;
}

TEST(RowDecorations, BookmarkPutsDigitAndColonInTheLastTwoColumns) {
    RowCells row = rowOf(U"MOV AX,1   ");
    markBookmarkLine(row, 3);
    // Of the eleven columns, 9 takes the digit and 10 the colon.
    EXPECT_EQ(textOf(row), U"MOV AX,1 3:");
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(row[i].attr, i >= 9 ? kBookmarkNumberAttr : kBookmarkLineAttr) << i;
}

TEST(RowDecorations, BookmarkSplitsAWideCharacterAndKeepsTheWidth) {
    RowCells row = rowOf(U"ab  ");
    row[2] = {U'\u6F22', 0x1E, 2};
    row.pop_back();  // a b 漢 : 4 columns
    markBookmarkLine(row, 0);
    EXPECT_EQ(textOf(row), U"ab0:");
    EXPECT_EQ(rowColumns(row), 4);

    // The widths are 1 + 1 + 2 + 1 = 5, so the digit belongs in column 3. The wide character
    // covers columns 2 and 3 and cannot be halved, so column 2 becomes a space.
    RowCells shifted = rowOf(U"ab c");
    shifted[2] = {U'\u6F22', 0x1E, 2};  // a b 漢 c: the digit falls on the second half
    markBookmarkLine(shifted, 7);
    EXPECT_EQ(textOf(shifted), U"ab 7:");
    EXPECT_EQ(rowColumns(shifted), 5);
}

TEST(RowDecorations, ErrorAndCursorLines) {
    RowCells row = rowOf(U"abcdef");
    // Colouring runs from column 2 to the end of the row. The error colour set afterwards replaces
    // it on the whole row.
    markCursorLine(row, 2);
    EXPECT_EQ(row[1].attr, 0x1E);
    EXPECT_EQ(row[2].attr, kCursorLineAttr);
    EXPECT_EQ(row[5].attr, kCursorLineAttr);
    markErrorLine(row);
    for (const RowCell& c : row) EXPECT_EQ(c.attr, kErrorLineAttr);
}

TEST(SyntaxColours, RecolourRules) {
    // The high digit is the background and stays; the low digit is the text colour and comes from
    // the second argument.
    EXPECT_EQ(recolour(0x1E, 0x1A), 0x1A);
    EXPECT_EQ(recolour(0x70, 0x1A), 0x71);  // block: blue on grey
    EXPECT_EQ(recolour(0xF0, 0x0A), 0xFA);  // background 15 is no block here
    // For a label, background 15 does count as a block, so the text turns blue as on grey.
    EXPECT_EQ(recolourLabel(0xF0, 0x0A), 0xF1);
    EXPECT_EQ(recolourLabel(0x70, 0x1D), 0x71);
}

TEST(SyntaxColours, FromPalette) {
    std::uint8_t palette[101] = {};
    // Index i holds i + 1, so an expected 72 means that the colour was read from index 71.
    for (int i = 0; i < 101; ++i) palette[i] = static_cast<std::uint8_t>(i + 1);
    const SyntaxColours s = syntaxColoursFromPalette(palette);
    EXPECT_EQ(s.asmColours.opcode, 72);
    EXPECT_EQ(s.asmColours.reg, 80);
    EXPECT_EQ(s.cColours.define, 87);
    EXPECT_EQ(s.cColours.comment, 97);
    // A palette of 20 entries ends before that index, and a built-in colour is used instead of
    // reading past the end.
    EXPECT_EQ(syntaxColoursFromPalette(std::span<const std::uint8_t>(palette, 20)).asmColours.opcode,
              0x1A);
}

TEST(SourceKind, ChosenByExtension) {
    const struct {
        const char* name;
        bool colouring;
        SourceKind kind;
    } cases[] = {
        {"/src/hello.asm", true, SourceKind::Assembly},
        {"x.INC", true, SourceKind::Assembly},
        {"boot.s", true, SourceKind::Assembly},  // GNU as, and .S through the preprocessor
        {"/My Dir/start.S", true, SourceKind::Assembly},
        {"main.c", true, SourceKind::C},
        {"/a.b/main.CPP", true, SourceKind::C},
        {"io.h", true, SourceKind::C},
        {"MAKEFILE", true, SourceKind::Assembly},  // no extension: ";" is in every list
        {"/a.b/README", true, SourceKind::Assembly},
        {"foo.as", false, SourceKind::C},  // .AS; is not in *.ASM;
        {"notes.txt", false, SourceKind::C},
    };
    for (const auto& c : cases) {
        // The state passed in is C with colouring on. An extension in neither list switches
        // colouring off and leaves the kind as it was, which is why notes.txt still reports C.
        const SourceState s = chooseSourceKind({SourceKind::C, true}, c.name, {});
        EXPECT_EQ(s.colouring, c.colouring) << c.name;
        EXPECT_EQ(s.kind, c.kind) << c.name;
    }
    SourceKindSettings lower;
    // The list may be written in lower case and still match.
    lower.cExtensions = "*.cc;*.hpp";
    EXPECT_EQ(chooseSourceKind({}, "x.cc", lower).kind, SourceKind::C);
    SourceKindSettings off;
    off.highlighting = false;
    EXPECT_FALSE(chooseSourceKind({SourceKind::C, true}, "a.asm", off).colouring);
}

}  // namespace
}  // namespace asmtools
