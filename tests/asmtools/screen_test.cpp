// The source editor on a headless screen: the example sources drawn in
// their token colours, compared cell by cell as rows of colour letters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"

namespace {

using srcedtest::SourceDesk;

// Token colours with a foreground of their own each, on the blue window
// background like the standard ones, so that overlapping phases stack as in
// the program. An assembly file uses the nine assembly colours, a C file
// the eleven C colours.
struct Legend {
    asmtools::SyntaxColours colours;
    std::map<std::uint8_t, char> letters;
};

Legend asmLegend() {
    Legend l;
    l.colours.asmColours = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
    l.letters = {{0x11, 'o'}, {0x12, 'p'}, {0x13, 'l'}, {0x14, 'c'}, {0x15, 'd'},
                 {0x16, 's'}, {0x17, 'm'}, {0x18, 'n'}, {0x19, 'r'}};
    return l;
}

Legend cLegend() {
    Legend l;
    l.colours.cColours = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B};
    l.letters = {{0x11, 'D'}, {0x12, 'F'}, {0x13, 'K'}, {0x14, 'T'}, {0x15, 'S'}, {0x16, 'V'},
                 {0x17, 'O'}, {0x18, 'Q'}, {0x19, 'L'}, {0x1A, 'G'}, {0x1B, 'C'}};
    return l;
}

// '.' is the editor's normal text, '#' the block; others as the legend says.
char letterOf(const Legend& l, std::uint8_t attr) {
    if (attr == 0x1E) return '.';
    if (attr == 0x71) return '#';
    const auto it = l.letters.find(attr);
    return it == l.letters.end() ? '?' : it->second;
}

std::vector<std::string> colourRows(const SourceDesk& d, const Legend& l, const editor::TextEditor& e, int rows,
                                    int cols) {
    std::vector<std::string> out;
    for (int y = 0; y < rows; ++y) {
        std::string s;
        for (int x = 0; x < cols; ++x) s += letterOf(l, d.attrAt(e, x, y));
        out.push_back(s);
    }
    return out;
}

void expectRows(const std::vector<std::string>& got, const std::vector<std::string>& want,
                const SourceDesk& d, const editor::TextEditor& e) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t y = 0; y < want.size(); ++y)
        EXPECT_EQ(got[y], want[y]) << "row " << y << ": " << d.rowText(e, static_cast<int>(y), 60);
}

TEST(SourceScreen, HelloAsmShowsItsTokensInAssemblyColours) {
    SourceDesk d;
    const Legend l = asmLegend();
    d.tools.colours = l.colours;
    auto* w = d.open(std::string(ZARN_SOURCE_DIR) + "/examples/hello.asm", 1);
    ASSERT_NE(w, nullptr);
    d.h.render();
    ASSERT_EQ(d.rowText(*w->editor(), 13, 30), "        lea     rsi, [rel msg]");
    expectRows(colourRows(d, l, *w->editor(), 20, 60),
               {
                   "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",  // ; hello.asm - prints "Hello..."
                   "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                   "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                   "............................................................",
                   "........ddddddd.ddddd.......................................",  //         section .data
                   "llll....dd......ssssssssssssss..nn..........................",  // msg:    db "Hello, world", 10
                   "llll....ddd.................................................",  // len:    equ $ - msg
                   "............................................................",
                   "........ddddddd.ddddd.......................................",  //         section .text
                   "........dddddd..............................................",  //         global  _start
                   "lllllll.....................................................",  // _start:
                   "........ooo.....rrrp.n..........cccccccccccccccccccccccccccc",  // mov eax, 1 ; write(...)
                   "........ooo.....rrrp.n......................................",
                   "........ooo.....rrrp.pmmmmmmmp..............................",  // lea rsi, [rel msg]
                   "........ooo.....rrrp.ppp....................................",  // mov edx, len
                   "........ooooooo.............................................",  // syscall
                   "............................................................",
                   "........ooo.....rrrp.nn.........cccccccccccccccccccccccccccc",
                   "........ooo.....rrrp.rrr....................................",  // xor edi, edi
                   "........ooooooo.............................................",  // syscall
               },
               d, *w->editor());
}

TEST(SourceScreen, HelloCShowsItsTokensInCColours) {
    SourceDesk d;
    const Legend l = cLegend();
    d.tools.colours = l.colours;
    auto* w = d.open(std::string(ZARN_SOURCE_DIR) + "/examples/hello.c", 1);
    ASSERT_NE(w, nullptr);
    d.h.render();
    EXPECT_EQ(d.context.settings.sourceKind, 1);
    expectRows(colourRows(d, l, *w->editor(), 12, 60),
               {
                   "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",  // /* hello.c ... */
                   "DDDDDDDDDDDDDDDDDD..........................................",  // #include <stdio.h>
                   "............................................................",
                   "KKKKKK.KKK........KKK......KKKKKK...O.......................",  // static int square(int x) ...
                   "............................................................",
                   "KKK......KKKK...............................................",  // int main(void)
                   "............................................................",
                   "....FFFF.QQQQQQQQQQQQQQ.....................................",  // puts("Hello, world");
                   "....KKK..KKK...O.G....OO.G...OO.............................",  // for (int i = 1; i <= 3; i++)
                   "........FFFFFF.QQQQQQQQQQQQQQQQQQQQO..O.....................",  // printf("%d ...\n", i, ...
                   "....KKKKKK.G................................................",
                   "............................................................",
               },
               d, *w->editor());
}

// A block comment runs over lines, and an edit that opens or closes one
// recolours the lines below it, also those drawn before the edit.
TEST(SourceScreen, BlockCommentsOverLinesFollowEdits) {
    SourceDesk d;
    const Legend l = cLegend();
    d.tools.colours = l.colours;
    auto* w = d.openText("c.c", "int a;\n/* for\n   while */ int b;\nint c;\nint d;\n");
    ASSERT_NE(w, nullptr);
    d.h.render();
    expectRows(colourRows(d, l, *w->editor(), 5, 16),
               {
                   "KKK.............",
                   "CCCCCCCCCCCCCCCC",
                   "CCCCCCCCCCC.KKK.",
                   "KKK.............",
                   "KKK.............",
               },
               d, *w->editor());
    // "/*" typed at the start of line 4: the rest of the text is comment.
    d.h.key(term::kbDown).key(term::kbDown).key(term::kbDown).text("/*").run();
    d.h.render();
    expectRows(colourRows(d, l, *w->editor(), 5, 16),
               {
                   "KKK.............",
                   "CCCCCCCCCCCCCCCC",
                   "CCCCCCCCCCC.KKK.",
                   "CCCCCCCCCCCCCCCC",
                   "CCCCCCCCCCCCCCCC",
               },
               d, *w->editor());
    // The comment's opening on line 2 deleted: line 3 is code up to its "*/".
    d.h.key(term::kbHome).key(term::kbUp).key(term::kbUp).key(term::kbDel).key(term::kbDel).run();
    d.h.render();
    expectRows(colourRows(d, l, *w->editor(), 5, 16),
               {
                   "KKK.............",
                   ".KKK............",
                   "...KKKKK.OO.KKK.",
                   "CCCCCCCCCCCCCCCC",
                   "CCCCCCCCCCCCCCCC",
               },
               d, *w->editor());
}

// Tokens keep to the cells they are drawn on: a tab covers several cells,
// a wide character two, and each is one character for the colouring.
TEST(SourceScreen, TabsAndWideCharactersKeepTokensOnTheirCells) {
    SourceDesk d;
    const Legend l = asmLegend();
    d.tools.colours = l.colours;
    auto* w = d.openText("wide.asm", "lbl:\tmov ax,[bx] ; \xC3\xA9\nmsg db '\xE6\xBC\xA2\xE5\xAD\x97', 13 ; x\n");
    ASSERT_NE(w, nullptr);
    d.h.render();
    EXPECT_EQ(d.rowText(*w->editor(), 1, 19), "msg db '漢字', 13 ; x");
    expectRows(colourRows(d, l, *w->editor(), 2, 24),
               {
                   "llll....ooo.rrppmmp.cccc",
                   "....dd.ssssss..nn.cccccc",
               },
               d, *w->editor());
}

}  // namespace
