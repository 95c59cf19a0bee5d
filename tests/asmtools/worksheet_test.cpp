// Worksheets: the scanners over lines of text, and the window on a headless
// desktop that takes the source editor to the chosen row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/source_lines.h"
#include "asmtools/c_functions.h"
#include "asmtools/worksheet.h"
#include "term/keys.h"
#include "tv/desktop.h"

namespace {

using asmtools::WorksheetRow;
using editor::Column;
using editor::LineIndex;
using editor::TextPos;

using asmtest::Lines;

// What one row should hold. The column is a display column counted from 0, the line is counted
// from 1, so a line of 0 can stand for a row that points at no source line.
struct Expected {
    std::string text;
    int column;
    int line;
};

void expectRows(const std::vector<WorksheetRow>& got, const std::vector<Expected>& want, const std::string& source) {
    // The fatal check leaves this function when the sizes differ, so the loop below can't index
    // past the end of got. The caller carries on with its next case, which is why each message
    // names the source.
    ASSERT_EQ(got.size(), want.size()) << "source: " << source;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << "row " << i << " of: " << source;
        EXPECT_EQ(got[i].column.value(), want[i].column) << "row " << i << " of: " << source;
        EXPECT_EQ(got[i].line, want[i].line) << "row " << i << " of: " << source;
    }
}

// The target is the column of the keyword, not of the name: in "MAIN PROC NEAR" that is 5. The
// word before the keyword is preferred, and the word after it is taken when the keyword comes
// first. A comma ends the name, so "X,Y PROC" gives X, and a lone "PROC" still gives a row with an
// empty name.
TEST(ProcedureScan, NamesTheWordBeforeOrAfterTheKeyword) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    const Case cases[] = {
        {"MAIN PROC NEAR", {{"001 : MAIN", 5, 1}}},
        {"PROC MAIN", {{"001 : MAIN", 0, 1}}},
        {"  proc\tMain, far", {{"001 : Main", 2, 1}}},
        {"\tMAIN\tproc", {{"001 : MAIN", 16, 1}}},  // the target is a display column
        {"X,Y PROC", {{"001 : X", 4, 1}}},
        {"; this PROC does", {{"001 : this", 7, 1}}},
        {"PROC", {{"001 : ", 0, 1}}},
        {"  CALL MYPROC", {}},
        // past a first hit inside a name the keyword is looked for on
        {"CALL PRINTPROC ; far PROC", {{"001 : far", 21, 1}}},
        {"MYPROC PROC NEAR", {{"001 : MYPROC", 7, 1}}},
        {"PROCESS PROC", {{"001 : PROCESS", 8, 1}}},
        {"MAINPROC:", {}},
        {"\nA PROC\n\nB PROC", {{"001 : A", 2, 2}, {"002 : B", 2, 4}}},  // the last line counts too
    };
    for (const Case& c : cases) {
        // The views point into strings that l owns, so l has to live until the scan is done. The 8
        // is the tab width: in "\tMAIN\tproc" the name starts at column 8, ends at 11, and the
        // second tab takes the keyword to 16.
        Lines l(c.source);
        expectRows(asmtools::scanProcedures(l.views, 8), c.rows, c.source);
    }
}

// Same rules as for procedures with another keyword. "MAIN PROC" and "ENDM" give no row, and in
// "DOMACRO MACRO" the hit inside the name is passed over, so the target is column 8 and not 2.
TEST(ProcedureScan, MacrosUseTheirKeyword) {
    Lines l("PRINT MACRO msg\nMAIN PROC\nMACRO CLEAR\nENDM\nDOMACRO MACRO\nENDM");
    expectRows(asmtools::scanMacros(l.views, 8),
               {{"001 : PRINT", 6, 1}, {"002 : CLEAR", 0, 3}, {"003 : DOMACRO", 8, 5}}, "macros");
}

TEST(ProcedureScan, StopsAtFiftyRowsAndWhenAsked) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "P" + std::to_string(i) + " PROC\n";
    Lines l(text);
    const auto rows = asmtools::scanProcedures(l.views, 8);
    ASSERT_EQ(rows.size(), 51u) << "fifty rows and one that says what was left out";
    EXPECT_EQ(rows[49].text, "050 : P49");
    EXPECT_EQ(rows[49].line, 50);
    EXPECT_EQ(rows.back().text, "     ... 10 more not listed");
    EXPECT_EQ(rows.back().line, 0);

    int asked = 0;
    // The callback answers true on its third call and on no other. Being asked once a line, the
    // scan has reached P2 by then, and its row is still kept, which makes three rows.
    const auto stopped = asmtools::scanProcedures(l.views, 8, [&] { return ++asked == 3; });
    EXPECT_EQ(stopped.size(), 3u) << "the line under way is finished, then the scan ends";
}

// Number and name are padded together to 21 characters, then follow a blank, the keyword in
// capitals and the value without its comment. "001 : MSG" has 9 characters and takes 12 blanks; a
// 19-letter name makes 25 and takes none. Unlike the procedure scan, the target is the cell before
// the keyword: 3 in "MSG DB 'Hi'", where DB starts at 4. Rows are grouped as EQU, DB, DD, and
// numbered after the grouping.
TEST(DataScan, RowsOfNameKeywordAndValueGroupedByKeyword) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    const std::string pad(12, ' ');  // "001 : MSG" padded to 21
    const Case cases[] = {
        {"MSG DB 'Hi'", {{"001 : MSG" + pad + " DB 'Hi'", 3, 1}}},
        {"count equ   10   ; the count", {{"001 : count" + std::string(10, ' ') + " EQU 10", 5, 1}}},
        {"   DB 5", {{"001 : " + std::string(15, ' ') + " DB 5", 2, 1}}},
        {"A_RATHER_LONG_NAME1 DW 7", {{"001 : A_RATHER_LONG_NAME1 DW 7", 19, 1}}},
        {"EMPTY DB   ", {{"001 : EMPTY" + std::string(10, ' ') + " DB ", 5, 1}}},
        {"A DB 1\nB EQU 2\nC DD 3\nD DB 4",
         {{"001 : B" + std::string(14, ' ') + " EQU 2", 1, 2},
          {"002 : A" + std::string(14, ' ') + " DB 1", 1, 1},
          {"003 : D" + std::string(14, ' ') + " DB 4", 1, 4},
          {"004 : C" + std::string(14, ' ') + " DD 3", 1, 3}}},
        {"MOV AX, DBX\nADDB 1", {}},
    };
    for (const Case& c : cases) {
        Lines l(c.source);
        expectRows(asmtools::scanData(l.views, ';', 8), c.rows, c.source);
    }
}

// The limit holds for all keywords together, not for each one. The 30 EQU rows take numbers 001 to
// 030, which leaves 20 for DB: B0 to B19 become 031 to 050, and B20 to B29 are the ten not listed.
TEST(DataScan, StopsAtFiftyRowsAcrossKeywords) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "E" + std::to_string(i) + " EQU " + std::to_string(i) + "\n";
    for (int i = 0; i < 30; ++i) text += "B" + std::to_string(i) + " DB 0\n";
    Lines l(text);
    const auto rows = asmtools::scanData(l.views, ';', 8);
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.back().text, "     ... 10 more not listed");
    EXPECT_EQ(rows[29].text.substr(0, 9), "030 : E29");
    EXPECT_EQ(rows[49].text.substr(0, 9), "050 : B19");
}

// A definition counts once its opening brace is met; a declaration that ends in a semicolon gives
// no row. Column and line point at the function's name, not at the start of the declaration, so a
// name on the line below its return type has that lower line as its target. The declaration is
// shown on one line, with comments dropped and each run of blanks, tabs and line breaks drawn
// together into one blank.
TEST(CFunctionScan, ListsDefinitionsNotPrototypesOrCalls) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    // Builds the expected row from its parts. "001 : main" has 10 characters and is filled up to
    // 31; with the blank added after it, the declaration starts at position 32.
    const auto row = [](int n, const std::string& name, const std::string& decl, int column, int line) {
        std::string t = asmtools::rowPrefix(static_cast<std::size_t>(n)) + name;
        // A text of 30 characters or more is left as it is, so only the single blank parts the
        // name from the declaration.
        if (t.size() < 30) t.resize(31, ' ');
        return Expected{t + " " + decl, column, line};
    };
    const Case cases[] = {
        {"int main(void) {", {row(1, "main", "int main(void)", 4, 1)}},
        {"void f(int a,\n\tint b)\n{", {row(1, "f", "void f(int a, int b)", 5, 1)}},
        {"int f(int);", {}},
        {"static int g(void) {", {row(1, "g", "static int g(void)", 11, 1)}},
        {"if (x) {", {}},
        {"printf(\"(\");", {}},
        {"x = compute(3)", {}},
        {"  unsigned   long\tsum (int *a, int n)  // adds\n{}", {row(1, "sum", "unsigned long sum (int *a, int n)", 24, 1)}},
        {"int *&ref(void) {}", {row(1, "ref", "int *&ref(void)", 6, 1)}},
        // the return type on a line of its own, a pointer return, a type of any name
        {"static const char *\nname_of(uint32_t v)\n{\n\treturn 0;\n}", {row(1, "name_of", "static const char * name_of(uint32_t v)", 0, 2)}},
        // calls and braces inside a body are no definitions
        {"int f(void)\n{\n\tif (g(1)) {\n\t\th(2);\n\t}\n}\nint k(void) { return f(); }",
         {row(1, "f", "int f(void)", 4, 1), row(2, "k", "int k(void)", 4, 7)}},
        // comments, literals and preprocessor lines hide what looks like code
        {"/* int no(void) {\n */\n#define M(x) { x }\nchar *s = \"int no(void) {\";\nint yes(void) { }",
         {row(1, "yes", "int yes(void)", 4, 5)}},
        {"#if 0 \\\n  int no(void) {}\n#endif\nvoid yes(void) {}", {row(1, "yes", "void yes(void)", 5, 4)}},
        {"static void __attribute__((noinline)) slow(void) {}",
         {row(1, "slow", "static void __attribute__((noinline)) slow(void)", 38, 1)}},
        {"struct s { int (*op)(int); };\nint a[] = { 1, 2 };\nenum e { A, B };", {}},
        {"extern \"C\" {\nint c_side(int x) { return x; }\n}", {row(1, "c_side", "int c_side(int x)", 4, 2)}},
        {"main()\n{\n}\nint helper(int x)\n{", {row(1, "main", "main()", 0, 1), row(2, "helper", "int helper(int x)", 4, 4)}},
        // a function that returns a function pointer
        {"void (*signal(int sig, void (*func)(int)))(int)\n{\n}",
         {row(1, "signal", "void (*signal(int sig, void (*func)(int)))(int)", 7, 1)}},
        // "#if 0" hides its definitions; the branches of an "#if" each open their own brace
        {"#if 0\nint dead(void) {}\n#else\nint live(void) {}\n#endif", {row(1, "live", "int live(void)", 4, 4)}},
        {"int f(int x)\n{\n#ifdef A\n\tif (x) {\n#else\n\tif (!x) {\n#endif\n\t\tx++;\n\t}\n}\nint g(void) {}",
         {row(1, "f", "int f(int x)", 4, 1), row(2, "g", "int g(void)", 4, 11)}},
    };
    for (const Case& c : cases) {
        Lines l(c.source);
        expectRows(asmtools::scanCFunctions(l.views, 8), c.rows, c.source);
    }
}

// A source in the style of a C library: hidden helpers with qualifiers and
// pointer returns, names that are the library's own functions, a table
// between them, definitions over several lines.
TEST(CFunctionScan, LibraryStyleSource) {
    // The lines that must stay out are as important as the four functions: the braces of the
    // states table, the calls inside bodies, the weak_alias line and the strlen prototype. The
    // expected numbers below count these literals from 1, so a line added or removed here shifts
    // them.
    const std::string source =
        "#include <stdio.h>\n"
        "#include <stdint.h>\n"
        "#include \"stdio_impl.h\"\n"
        "\n"
        "/* Some useful macros */\n"
        "#define MAX(a,b) ((a)>(b) ? (a) : (b))\n"
        "\n"
        "static const unsigned char states[]['z'-'A'+1] = {\n"
        "\t{ ['d'-'A'] = 1, },\n"
        "};\n"
        "\n"
        "static void out(FILE *f, const char *s, size_t l)\n"
        "{\n"
        "\tif (!(f->flags & F_ERR)) __fwritex((void *)s, l, f);\n"
        "}\n"
        "\n"
        "static char *fmt_x(uintmax_t x, char *s, int lower)\n"
        "{\n"
        "\tfor (; x; x>>=4) *--s = xdigits[(x&15)]|lower;\n"
        "\treturn s;\n"
        "}\n"
        "\n"
        "static inline int getint(char **s) {\n"
        "\tint i;\n"
        "\tfor (i=0; isdigit(**s); (*s)++) i = 10*i + (**s-'0');\n"
        "\treturn i;\n"
        "}\n"
        "\n"
        "int vfprintf(FILE *restrict f, const char *restrict fmt,\n"
        "\tva_list ap)\n"
        "{\n"
        "\tint ret = printf_core(0, fmt, &ap2, nl_arg, nl_type);\n"
        "\treturn ret;\n"
        "}\n"
        "\n"
        "weak_alias(vfprintf, __vfprintf);\n"
        "size_t strlen(const char *s);\n";
    Lines l(source);
    const auto rows = asmtools::scanCFunctions(l.views, 8);
    std::vector<std::string> names;
    // Skips the six characters of "001 : ", takes the name up to the first blank and adds the
    // line, which gives "out@12" for the first row.
    for (const auto& r : rows) names.push_back(r.text.substr(6, r.text.find(' ', 6) - 6) + "@" + std::to_string(r.line));
    EXPECT_EQ(names, (std::vector<std::string>{"out@12", "fmt_x@17", "getint@23", "vfprintf@29"}));
    // The comparison above lets the test go on after a failure, so the size is made certain before
    // rows are indexed.
    ASSERT_EQ(rows.size(), 4u);
    // The declaration starts at 32, after the 31 padded characters and one blank. Its two source
    // lines are joined, with the line break and the tab between them turned into a single blank.
    EXPECT_EQ(rows[3].text.substr(32), "int vfprintf(FILE *restrict f, const char *restrict fmt, va_list ap)");
    EXPECT_EQ(rows[1].column.value(), 13);
}

// The first placement keeps the editor's width of 78 and ends at 20, one above its height of 21.
// By the same pattern a 10 by 3 editor would leave a window one row high; instead it gets 16
// columns and the rows from 1 up to 7.
TEST(WorksheetLayout, HeadingsAndPlacement) {
    EXPECT_EQ(asmtools::worksheetHeading(asmtools::SheetHeading::Procedures), " PROCEDURES      Keys: Space = GOTO");
    EXPECT_EQ(asmtools::worksheetHeading(asmtools::SheetHeading::HeuristicScan),
              " HEURISTIC SCAN      Keys: Space = GOTO");
    EXPECT_EQ(asmtools::worksheetBounds({78, 21}, {80, 23}), tv::Rect(0, 1, 78, 20));
    // A small editor still gives a window the user can handle, within the desktop.
    EXPECT_EQ(asmtools::worksheetBounds({10, 3}, {80, 23}), tv::Rect(0, 1, 16, 7));
}

// --- the window on a desktop ---

struct SheetDesk : srcedtest::SourceDesk {
    // Short names for parts of the base desk. Base classes are built before members, so both
    // references bind to objects that already exist.
    asmtools::SheetsContext& sheets = tools.sheets;
    std::vector<std::string>& messages = host.messages;
    // Searches what is drawn on the whole terminal, whichever window it belongs to, so the text
    // looked for should not occur in the source window as well.
    bool screenShows(const std::string& text) const {
        for (const auto& row : h.term.lines())
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

constexpr const char* kSource =
    "; a small program\n"
    "MAIN PROC NEAR\n"
    "    call PRINT\n"
    "    ret\n"
    "MAIN ENDP\n"
    "\n"
    "PRINT PROC\n"
    "    ret\n"
    "PRINT ENDP\n";

TEST(WorksheetWindow, SpaceTakesTheEditorToTheChosenProcedure) {
    SheetDesk d;
    asmtools::EditWindow* w = d.openText("p.asm", kSource);
    asmtools::AsmEditor& e = *w->asmEditor();
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_EQ(d.h.desktop().current(), d.sheets.open);
    EXPECT_EQ(d.sheets.open->title(), "Worksheet");
    EXPECT_EQ(d.sheets.open->number(), tv::wnNoNumber);
    EXPECT_TRUE(d.screenShows(" PROCEDURES      Keys: Space = GOTO"));
    EXPECT_TRUE(d.screenShows("001 : MAIN"));
    EXPECT_TRUE(d.screenShows("002 : PRINT"));

    // While the worksheet is open the worksheet commands do nothing.
    asmtools::WorksheetWindow* first = d.sheets.open;
    tv::Event again = tv::Event::command(cmd::MacroWorksheet);
    // Handed to the editor directly, because the worksheet is the desktop's current window at this
    // point.
    e.handleEvent(again);
    EXPECT_EQ(d.sheets.open, first);

    d.h.key(term::kbDown).key(term::kbSpace).run();
    EXPECT_EQ(d.sheets.open, nullptr);
    // The remembered row counts from 1, while the list's focused() counts from 0; the second row
    // is therefore 2 here and 1 when the next worksheet opens.
    EXPECT_EQ(d.sheets.lastChosenRow, 2);
    EXPECT_EQ(d.h.desktop().current(), w);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{6}, LineIndex{6}}));
    EXPECT_FALSE(e.hasBlock());
    // The jump has to be used up once the cursor has moved. If it stayed pending, a later change
    // of focus could move the cursor again.
    EXPECT_FALSE(d.context.pendingJump.set);

    // The next worksheet starts on the row chosen last.
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_EQ(d.sheets.open->list()->focused(), 1);
}

TEST(WorksheetWindow, ClosingWithoutChoiceLeavesTheCursor) {
    SheetDesk d;
    asmtools::AsmEditor& e = *d.openText("p.asm", kSource)->asmEditor();
    e.setCursorPos(Column{2}, LineIndex{3});
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    d.command(tv::cmClose);
    EXPECT_EQ(d.sheets.open, nullptr);
    // The key shows two things at once: the editor has the focus back, since it reacts, and the
    // cursor had stayed at column 2, since it now stands at 3.
    d.h.key(term::kbRight).run();
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{3}, LineIndex{3}}));
}

TEST(WorksheetWindow, TheJumpGoesToTheSourceAndNoOtherEditor) {
    // Focus changes reach every editor of the desktop: the one beneath the
    // source must not take the jump, whatever was selected meanwhile.
    for (const bool otherSelectedMeanwhile : {false, true}) {
        SheetDesk d;
        asmtools::EditWindow* other = d.openText("q.asm", "x\ny\nPROC z\n", 2);
        asmtools::EditWindow* src = d.openText("p.asm", kSource, 1);
        src->select();
        d.command(cmd::ProcWorksheet);
        ASSERT_NE(d.sheets.open, nullptr);
        // In the second round the other window is selected after the source and just before the
        // worksheet. Going back to the window used last would then land in the wrong file.
        if (otherSelectedMeanwhile) {
            other->select();
            d.sheets.open->select();
        }
        d.h.key(term::kbSpace).run();
        EXPECT_EQ(d.sheets.open, nullptr);
        EXPECT_EQ(d.h.desktop().current(), src) << otherSelectedMeanwhile;
        EXPECT_EQ(src->editor()->cursorPos(), (TextPos{Column{5}, LineIndex{1}})) << otherSelectedMeanwhile;
        EXPECT_EQ(other->editor()->cursorPos(), (TextPos{Column{0}, LineIndex{0}})) << otherSelectedMeanwhile;
    }
}

TEST(WorksheetWindow, EscDuringTheScanStopsItAndTheNextScanRunsToTheEnd) {
    SheetDesk d;
    d.openText("p.asm", "A PROC\nB PROC\nC PROC\n");
    // The command is only queued here, so that Esc is already waiting behind it when run() starts
    // the scan. Sending it with d.command would let the scan finish before the key existed.
    d.h.put(tv::Event::command(cmd::ProcWorksheet));
    d.h.key(term::kbEsc).run();
    ASSERT_NE(d.sheets.open, nullptr);
    // As with a stop asked for by the callback, the line under way is finished: A is listed, B and
    // C are not.
    EXPECT_EQ(d.sheets.rows.size(), 1u);
    d.command(tv::cmClose);
    // The first worksheet must be gone before the command is sent again, since an open one makes
    // the worksheet commands do nothing.
    ASSERT_EQ(d.sheets.open, nullptr);
    d.command(cmd::ProcWorksheet);
    // All three procedures are found, so the earlier Esc has no effect on a later scan.
    EXPECT_EQ(d.sheets.rows.size(), 3u);
}

// In an assembly source an empty result opens no window and gives no message either, unlike the
// procedure worksheet on a C source, which reports that it found nothing.
TEST(WorksheetWindow, NothingFoundShowsNothing) {
    SheetDesk d;
    d.openText("p.asm", "mov ax, bx\n");
    for (const auto c : {cmd::ProcWorksheet, cmd::MacroWorksheet, cmd::DataWorksheet}) {
        d.command(c);
        EXPECT_EQ(d.sheets.open, nullptr) << tv::value(c);
    }
    EXPECT_TRUE(d.messages.empty());
}

TEST(WorksheetWindow, ACSourceListsItsFunctions) {
    SheetDesk d;
    asmtools::EditWindow* w = d.openText("m.c", "#include <stdio.h>\n\nint main(void)\n{\n    return 0;\n}\n");
    w->select();
    // The same command lists functions or procedures depending on this kind, so a wrong kind
    // should fail here and not in the heading check further down.
    ASSERT_EQ(d.tools.source.kind, asmtools::SourceKind::C);
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_TRUE(d.screenShows(" FUNCTIONS      Keys: Space = GOTO"));
    EXPECT_TRUE(d.screenShows("001 : main"));
    // Enter chooses a row just as Space does. The name main stands at column 4 of the third line,
    // which is index 2.
    d.h.key(term::kbEnter).run();
    EXPECT_EQ(w->editor()->cursorPos(), (TextPos{Column{4}, LineIndex{2}}));
}

// A macro, a prototype and an extern variable define no function, so the command ends in a message
// instead of a window. The messages pile up in the host, which is why the heuristic scan's own
// text is looked for at index 1.
TEST(WorksheetWindow, ACSourceWithoutFunctionsSaysSo) {
    SheetDesk d;
    asmtools::EditWindow* w = d.openText("h.h", "#define N 3\nint f(int);\nextern int count;\n");
    w->select();
    d.command(cmd::ProcWorksheet);
    EXPECT_EQ(d.sheets.open, nullptr);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], "No function definitions found!");
    // The heuristic scan looks for assembly mistakes and says so on C.
    d.command(cmd::HeuristicScan);
    EXPECT_EQ(d.sheets.open, nullptr);
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1], "The heuristic scan is for assembly sources.");
}

}  // namespace
