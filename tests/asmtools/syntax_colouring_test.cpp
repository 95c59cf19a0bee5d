#include "asmtools/syntax_colouring.h"

#include "asmtools/c_colouring.h"

#include <gtest/gtest.h>

#include <string>

namespace asmtools {
namespace {

// Every token kind gets its own attribute byte so that a row's attributes
// read back as one letter per cell ('.' for the untouched line colour 0x00).
SyntaxColours testColours() {
    SyntaxColours s;
    s.asmColours = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
    s.cColours = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B};
    return s;
}

// A cell's letter. Recolouring keeps the cell's background and ORs the
// token colour over it, so the C colours (background 2) stay apart from the
// assembly colours (background 1) under them.
char letterOf(std::uint8_t attr) {
    // operation code, operand, label, comment, directive, string, memory
    // reference, number, register
    static constexpr char kAsm[] = "?oplcdsmnr";
    // define, function, keyword, type, structure, variable, operator,
    // string, label, digits, comment
    static constexpr char kC[] = "?DFKTSVOQLGC";
    const int fg = attr & 0x0F;
    if (attr & 0x20) return fg < 12 ? kC[fg] : '?';
    if (attr & 0x10) return fg < 10 ? kAsm[fg] : '?';
    return attr == 0 ? '.' : '?';
}

// A drawn row: the line's characters and a few blanks after it.
RowCells rowOf(const std::string& line, std::size_t width = 0) {
    RowCells row;
    for (char c : line) row.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), 0x00, 1});
    while (row.size() < std::max(width, line.size() + 4)) row.push_back({U' ', 0x00, 1});
    return row;
}

std::string lettersOf(const RowCells& row, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n && i < row.size(); ++i) {
        s += letterOf(row[i].attr);
    }
    return s;
}

struct Case {
    const char* line;
    const char* expected;
};

std::string colouredAsm(const std::string& line, char delimiter = ';') {
    RowCells row = rowOf(line);
    ColourScratch scratch;
    colourAsmRow(row, testColours().asmColours, delimiter, scratch);
    return lettersOf(row, line.size());
}

std::string colouredC(const std::string& line, CLineStart start = CLineStart::Code) {
    RowCells row = rowOf(line);
    colourCRow(row, testColours().cColours, start);
    return lettersOf(row, line.size());
}

TEST(AsmColouring, Rows) {
    const Case cases[] = {
        // label, code, register, memory reference (brackets keep the operand colour), comment
        {"START: MOV AX,[BX+2] ; x", "llllll.ooo.rrppmmmmp.ccc"},
        // a quoted delimiter does not start the comment; the next one does
        {"MSG DB 'a;b', 13 ; text", "....dd.sssss..nn.cccccc"},
        {"DB \"x;y\",0 ; c", "dd.sssss...ccc"},  // the comma lies past the limit
        // the apostrophe opens a string to the end; no delimiter follows it
        {"; it's ; x", "....ssssss"},
        // a delimiter in column 0 makes the whole row a comment
        {";MOV AX,'a' [x]", "ccccccccccccccc"},
        // both words are tried as operation codes
        {"  REP MOVSB", "..ooo.ooooo"},
        {"LOOP1 MOV AX,1", "......ooo.rrpn"},
        {"mov ax, bx", "ooo.rrp.rr"},
        // SS is no register; words starting with "-" or "!" are left alone
        {"MOV SS,AX", "ooo.ppprr"},
        {"MOV AX,-1", "ooo.rrppp"},
        {"MOV AX,!1", "ooo.rrppp"},
        // numbers: 0FFH and 1234H are, FFH, 1010B and 12AB are not
        {"DB FFH,0FFH,1010B,10,12AB,1234H", "dd.....nnnn.......nn......nnnnn"},
        {"DW 7", "dd.n"},
        // the first blank lies past the comment delimiter: no words at all
        {"RET;x", "...cc"},
        {"START:", "llllll"},
        {"  .MODEL SMALL", "..dddddd......"},
        {"X = 5", "..d.n"},
        // the reference runs over a delimiter, the comment still starts there
        {"LEA SI,[DI;2]", "ooo.rrppmmccc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(colouredAsm(c.line), c.expected) << '"' << c.line << '"';
}

TEST(AsmColouring, OtherCommentDelimiter) {
    EXPECT_EQ(colouredAsm("MOV AX,1 # x ; y", '#'), "ooo.rrpn.ccccccc");
}

TEST(AsmColouring, ReportsTheLastOperationCodeAndItsOperands) {
    ColourScratch scratch;
    RowCells row = rowOf("  REP MOVSB ES:[DI] ; copy");
    const AsmRowInfo info = colourAsmRow(row, testColours().asmColours, ';', scratch);
    ASSERT_TRUE(info.opcode.has_value());
    EXPECT_EQ(toInt(*info.opcode), 201);
    EXPECT_EQ(info.afterOpcode.substr(0, 15), "ES:[DI] ; COPY ");

    RowCells plain = rowOf("X DB 1");
    EXPECT_FALSE(colourAsmRow(plain, testColours().asmColours, ';', scratch).opcode.has_value());
}

TEST(AsmColouring, TokenColourKeepsTheBlockBackground) {
    // A cell on light grey turns blue on grey; others keep their background.
    RowCells row = rowOf("MOV AX,1");
    row[0].attr = 0x70;
    row[4].attr = 0x7E;
    row[5].attr = 0x1E;
    ColourScratch scratch;
    colourAsmRow(row, testColours().asmColours, ';', scratch);
    EXPECT_EQ(row[0].attr, 0x71);
    EXPECT_EQ(row[4].attr, 0x71);
    EXPECT_EQ(row[5].attr, 0x19);
}

TEST(AsmColouring, LongAndWideRows) {
    // Only the first 255 entries are read as text; later cells still get the
    // operand and comment colours.
    std::string line = "MOV AX,1 ;" + std::string(300, 'x');
    RowCells row = rowOf(line);
    ColourScratch scratch;
    colourAsmRow(row, testColours().asmColours, ';', scratch);
    EXPECT_EQ(lettersOf(row, 11), "ooo.rrpn.cc");
    EXPECT_EQ(row[309].attr, 0x14);

    // A wide character is one position.
    RowCells wide = rowOf("DB '\x01' ; x");
    wide[4] = {U'\u6F22', 0x00, 2};
    colourAsmRow(wide, testColours().asmColours, ';', scratch);
    EXPECT_EQ(lettersOf(wide, 10), "dd.sss.ccc");
}

TEST(CColouring, Rows) {
    const Case cases[] = {
        {"int x;", "KKK..."},
        {"push(x);", "........"},  // no assembly inside C
        {"x =y;", "..O.."},
        {"#include <stdio.h>", "DDDDDDDDDDDDDDDDDD"},
        {"  #define X 1 /* one */", "..DDDDDDDDDDDDCCCCCCCCC"},
        {"printf(\"a;b\\\"c\", x); // done", "FFFFFF.QQQQQQQQO.....CCCCCCC"},
        {"static FILE *fp; struct tm t; errno = 0;", "KKKKKK.TTTT.O....KKKKKK.SS....VVVVV.O.G."},
        {"exit: return;", "LLLLL.KKKKKK."},
        {"default: return;", "KKKKKKKO.KKKKKK."},
        {"a[i] = 1;", ".O.O.O.G."},
        // any character that is no part of a word ends a word
        {"else{", "KKKK."},
        {"return*p;", "KKKKKKO.."},
        {"int*q=(uint32_t)n;", "KKKO.O.TTTTTTTT..."},
        {"bool ok = true; size_t n = sizeof(intmax_t);", "KKKK....O.KKKK..TTTTTT...O.KKKKKK.TTTTTTTT.."},
        // numbers with suffixes, hex, octal, floats and exponents; words with digits are no numbers
        {"x = 42u + 0x1Fu + 017 + 1.5e-3f + .5 + 0x1p+3;",
         "..O.GGG.O.GGGGG.O.GGG.O.GGGGGGG.O.GG.O.GGGGGG."},
        {"v2 = a1;", "...O...."},
        // character literals, escaped quotes included
        {"c = 'a'; d = '\\''; e = '\"';", "..O.QQQ....O.QQQQ....O.QQQ."},
        // block comments on one line, and "/*" inside literals opens none
        {"int /* for while */ x;", "KKK.CCCCCCCCCCCCCCC..."},
        {"s = \"/*\"; t = '/*';", "..O.QQQQ....O.QQQQ."},
        {"a = b / c * d;", "..O...O...O..."},
        {"/* open", "CCCCCCC"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(colouredC(c.line), c.expected) << '"' << c.line << '"';
}

// A row that starts inside a block comment is comment up to its "*/".
TEST(CColouring, RowsStartingInsideABlockComment) {
    const Case cases[] = {
        {"   for (i = 0; i < n; i++) while", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
        {" * end */ int x;", "CCCCCCCCC.KKK..."},
        {"*/#define X", "CCDDDDDDDDD"},
        {"x: */ y:", "CCCCC..O"},  // no label after the comment's end
    };
    for (const auto& c : cases) EXPECT_EQ(colouredC(c.line, CLineStart::InComment), c.expected) << '"' << c.line << '"';
    // The lines a backslash carries on are part of the preprocessor line.
    EXPECT_EQ(colouredC("  x: (a) /* c */ \\", CLineStart::InDirective), "..DDDDDDDCCCCCCCDD");
}

TEST(CColouring, LineStartStates) {
    const struct {
        const char* line;
        CLineStart start, next;
    } cases[] = {
        {"int x; /* opens", CLineStart::Code, CLineStart::InComment},
        {"/* a */ /* b */", CLineStart::Code, CLineStart::Code},
        {"still inside", CLineStart::InComment, CLineStart::InComment},
        {" */ x = 1;", CLineStart::InComment, CLineStart::Code},
        {"*/ /* again", CLineStart::InComment, CLineStart::InComment},
        {"s = \"/*\";", CLineStart::Code, CLineStart::Code},
        {"c = '\"'; /*", CLineStart::Code, CLineStart::InComment},
        {"// not a block /*", CLineStart::Code, CLineStart::Code},
        {"/*/", CLineStart::Code, CLineStart::InComment},  // the "*" of "/*" closes nothing
        {"", CLineStart::InComment, CLineStart::InComment},
        // a backslash carries a preprocessor line on, not a line of code
        {"#define MAX(a, b) \\", CLineStart::Code, CLineStart::InDirective},
        {"\t((a) > (b) ? (a) : (b)) \\  ", CLineStart::InDirective, CLineStart::InDirective},
        {"\t(a)", CLineStart::InDirective, CLineStart::Code},
        {"x = a \\", CLineStart::Code, CLineStart::Code},
        {"#define X /* \\", CLineStart::Code, CLineStart::InComment},
    };
    for (const auto& c : cases) EXPECT_EQ(cNextLineStart(c.line, c.start), c.next) << '"' << c.line << '"';
}

}  // namespace
}  // namespace asmtools
