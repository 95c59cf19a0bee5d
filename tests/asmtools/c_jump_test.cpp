// Jump to destination on C sources: the call a line makes, and the jump
// to the function's definition on a headless desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asmtools/c_jump.h"
#include "asmtools/edit_window_fixture.h"
#include "asmtools/worksheet.h"
#include "term/keys.h"

namespace {

using editor::Column;
using editor::LineIndex;
using editor::TextPos;

// The offset counts bytes of the line from 0. A call's name under it is preferred, even with a
// blank before the parenthesis, as in "out (f". Otherwise the first call of the line counts, and
// keywords such as sizeof and while are passed over.
TEST(CJumpLine, TheCallOfALine) {
    const struct {
        const char* line;
        std::size_t at;
        const char* call;
    } cases[] = {
        {"\tn = getint(&s);", 6, "getint"},
        {"\tn = getint(&s);", 1, "getint"},            // off any name: the line's first call
        {"if (pad(f, w) && out (f, s, l)) x++;", 18, "out"},  // the one under the cursor
        {"if (pad(f, w) && out (f, s, l)) x++;", 0, "pad"},   // "if" is no call
        {"return sizeof(x) + f(x);", 0, "f"},
        {"printf(\"g(1)\"); /* h(2) */", 9, "printf"},  // literals and comments call nothing
        {"x = y + 1;", 0, ""},
        {"while (1) {", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(asmtools::cCallAt(c.line, c.at), c.call) << c.line << " at " << c.at;
}

// The references are bound to records of the base, which is built before them.
struct CJumpDesk : srcedtest::SourceDesk {
    asmtools::SheetsContext& sheets = tools.sheets;
    std::vector<std::string>& messages = host.messages;
    // Hides the base's open. The .c name makes the text a C source, and the window is selected
    // because commands go to the focused view.
    asmtools::AsmEditor& open(const std::string& text) {
        asmtools::EditWindow* w = openText("j.c", text);
        w->select();
        return *w->asmEditor();
    }
    // Looks at one screen row at a time, so a text that runs over two rows is not found.
    bool screenShows(const std::string& text) const {
        for (const auto& row : h.term.lines())
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

// The tests below address this text by the line numbers at the right, so a line added or removed
// shifts their expected positions.
constexpr const char* kSource =
    "static int getint(char **s);\n"         // 0: a prototype, no definition
    "int main(void)\n"                       // 1
    "{\n"                                    // 2
    "\treturn getint(0) + twice(1);\n"       // 3
    "}\n"                                    // 4
    "static int getint(char **s)\n"          // 5
    "{\n"                                    // 6
    "\treturn printf(\"%d\", 1);\n"          // 7
    "}\n"                                    // 8
    "#ifdef FAST\n"                          // 9
    "int twice(int x) { return x << 1; }\n"  // 10
    "#else\n"                                // 11
    "int twice(int x) { return x * 2; }\n"   // 12
    "#endif\n"                               // 13
    "#define SQ(x) ((x) * (x))\n"            // 14
    "int sq(int v) { return SQ(v); }\n";     // 15

TEST(CJumpCommand, GoesFromTheCallToTheDefinition) {
    CJumpDesk d;
    asmtools::AsmEditor& e = d.open(kSource);
    // The jump depends on the kind of source, so the test stops here if the file was not taken for
    // C.
    ASSERT_EQ(d.tools.source.kind, asmtools::SourceKind::C);
    e.setCursorPos(Column{12}, LineIndex{3});  // on "getint" after a tab
    d.command(cmd::JumpToDestination);
    // Column 11 is where the name starts, after "static int ".
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{11}, LineIndex{5}}));  // the definition, not the prototype
    EXPECT_TRUE(d.messages.empty());
}

TEST(CJumpCommand, SeveralDefinitionsAreListedToChooseFrom) {
    CJumpDesk d;
    asmtools::AsmEditor& e = d.open(kSource);
    // The tab reaches column 8 and "return getint(0) + " takes 19 more, so "twice" starts in
    // column 27 and 28 is its second letter.
    e.setCursorPos(Column{28}, LineIndex{3});  // on "twice"
    d.command(cmd::JumpToDestination);
    // The sheet is used through this pointer below, so a missing one has to end the test.
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_EQ(d.sheets.open->list()->range(), 2);
    EXPECT_TRUE(d.screenShows("002 : twice"));
    d.h.key(term::kbDown).key(term::kbEnter).run();
    EXPECT_EQ(d.sheets.open, nullptr);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{4}, LineIndex{12}}));
}

TEST(CJumpCommand, AMacroCallGoesToItsDefine) {
    CJumpDesk d;
    asmtools::AsmEditor& e = d.open(kSource);
    e.setCursorPos(Column{24}, LineIndex{15});  // on "SQ"
    d.command(cmd::JumpToDestination);
    // The cursor lands on the macro's name, behind the 8 characters of "#define ".
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{8}, LineIndex{14}}));
    EXPECT_TRUE(d.messages.empty());
}

TEST(CJumpCommand, AFunctionNotDefinedHereIsReported) {
    CJumpDesk d;
    asmtools::AsmEditor& e = d.open(kSource);
    e.setCursorPos(Column{10}, LineIndex{7});  // printf
    d.command(cmd::JumpToDestination);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{10}, LineIndex{7}}));
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], asmtools::kDestinationNotFound);
    e.setCursorPos(Column{0}, LineIndex{4});  // "}": no call, no message
    d.command(cmd::JumpToDestination);
    // The messages were not cleared, so a count that is still 1 shows that the second jump added
    // none.
    EXPECT_EQ(d.messages.size(), 1u);
}

}  // namespace
