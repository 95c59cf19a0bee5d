// Worksheets: the scanners over lines of text, and the window on a headless
// desktop that takes the source editor to the chosen row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/source_lines.h"
#include "asmtools/worksheet.h"
#include "term/keys.h"
#include "tv/desktop.h"

namespace {

using asmtools::WorksheetRow;
using editor::Column;
using editor::LineIndex;
using editor::TextPos;

using asmtest::Lines;

struct Expected {
    std::string text;
    int column;
    // Counted from 1, while the editor's LineIndex counts from 0; the closing row about unlisted
    // hits carries 0.
    int line;
};

void expectRows(const std::vector<WorksheetRow>& got, const std::vector<Expected>& want, const std::string& source) {
    // A wrong count leaves this helper before the loop can index past the end of got; the caller
    // still goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << "source: " << source;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << "row " << i << " of: " << source;
        EXPECT_EQ(got[i].column.value(), want[i].column) << "row " << i << " of: " << source;
        EXPECT_EQ(got[i].line, want[i].line) << "row " << i << " of: " << source;
    }
}

TEST(ProcedureScan, NamesTheWordBeforeOrAfterTheKeyword) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    // The column is where the keyword starts, even when the name follows it: "PROC MAIN" gives 0.
    // With tabs of 8, "\tMAIN\tproc" puts MAIN on columns 8 to 11 and the second tab ends at 16. A
    // keyword that is only part of a longer word gives no row, and one with no word beside it
    // gives a row with an empty name.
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
        Lines l(c.source);
        expectRows(asmtools::scanProcedures(l.views, 8), c.rows, c.source);
    }
}

TEST(ProcedureScan, MacrosUseTheirKeyword) {
    Lines l("PRINT MACRO msg\nMAIN PROC\nMACRO CLEAR\nENDM\nDOMACRO MACRO\nENDM");
    expectRows(asmtools::scanMacros(l.views, 8),
               {{"001 : PRINT", 6, 1}, {"002 : CLEAR", 0, 3}, {"003 : DOMACRO", 8, 5}}, "macros");
}

TEST(ProcedureScan, StopsAtFiftyRowsAndWhenAsked) {
    std::string text;
    // Names count from 0 and rows from 1, so row 50 is P49; P50 to P59 are the ten left out.
    for (int i = 0; i < 60; ++i) text += "P" + std::to_string(i) + " PROC\n";
    Lines l(text);
    const auto rows = asmtools::scanProcedures(l.views, 8);
    ASSERT_EQ(rows.size(), 51u) << "fifty rows and one that says what was left out";
    EXPECT_EQ(rows[49].text, "050 : P49");
    EXPECT_EQ(rows[49].line, 50);
    EXPECT_EQ(rows.back().text, "     ... 10 more not listed");
    EXPECT_EQ(rows.back().line, 0);

    int asked = 0;
    // Returning true asks the scan to stop, which happens here on the third call.
    const auto stopped = asmtools::scanProcedures(l.views, 8, [&] { return ++asked == 3; });
    EXPECT_EQ(stopped.size(), 3u) << "the line under way is finished, then the scan ends";
}

TEST(DataScan, RowsOfNameKeywordAndValueGroupedByKeyword) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    const std::string pad(12, ' ');  // "001 : MSG" padded to 21
    // The part before the keyword is filled to 21 characters and one blank follows. "001 :
    // A_RATHER_LONG_NAME1" already has 25, so it is neither filled nor cut. Keywords are shown in
    // capitals, and the value loses its comment and the blanks around it. Unlike the procedure
    // scan, the column is that of the blank before the keyword: 3 for "MSG DB". Rows are grouped
    // EQU, DB, DD, and keep source order within a group.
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

TEST(DataScan, StopsAtFiftyRowsAcrossKeywords) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "E" + std::to_string(i) + " EQU " + std::to_string(i) + "\n";
    // The limit is shared by the groups: 30 EQU rows leave room for 20 DB rows, B0 to B19, and the
    // other ten are only counted.
    for (int i = 0; i < 30; ++i) text += "B" + std::to_string(i) + " DB 0\n";
    Lines l(text);
    const auto rows = asmtools::scanData(l.views, ';', 8);
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.back().text, "     ... 10 more not listed");
    EXPECT_EQ(rows[29].text.substr(0, 9), "030 : E29");
    EXPECT_EQ(rows[49].text.substr(0, 9), "050 : B19");
}

TEST(CFunctionScan, ListsDefinitionsNotPrototypesOrCalls) {
    struct Case {
        std::string source;
        std::vector<Expected> rows;
    };
    const auto row = [](const std::string& name, const std::string& decl, int line) {
        std::string t = "001 : " + name;
        // "001 : main" has 10 characters and is filled to 31, so with the blank added below the
        // declaration starts at offset 32. The number is fixed at 001, which is why the second row
        // of the last case is written out in full.
        if (t.size() < 30) t.resize(31, ' ');
        return Expected{t + " " + decl, 0, line};
    };
    const Case cases[] = {
        {"int far *main(void) {", {row("main", "int far *main(void) {", 1)}},
        {"void f(int a,\n\tint b)\n{", {row("f", "void f(int a,", 2)}},
        {"int f(int);", {}},
        {"static int g(void) {", {}},
        {"if (x) {", {}},
        {"printf(\"(\");", {}},
        {"x = compute(3)", {}},
        {"  unsigned   long\tsum (int *a, int n)  // adds", {row("sum", "unsigned long sum (int *a, int n) // adds", 1)}},
        {"char *name(char *s, char c = ')'", {}},  // the literal goes, the declaration never ends
        {"void Foo::bar(int)", {}},
        {"int *&ref(void)", {row("ref", "int *&ref(void)", 1)}},
        {"main()\n{\n}\nint helper(int x)\n{", {row("main", "main()", 1), {"002 : helper" + std::string(19, ' ') + " int helper(int x)", 0, 4}}},
    };
    for (const Case& c : cases) {
        Lines l(c.source);
        expectRows(asmtools::scanCFunctions(l.views), c.rows, c.source);
    }
}

TEST(WorksheetLayout, HeadingsAndPlacement) {
    EXPECT_EQ(asmtools::worksheetHeading(asmtools::SheetHeading::Procedures), " PROCEDURES      Keys: Space = GOTO");
    EXPECT_EQ(asmtools::worksheetHeading(asmtools::SheetHeading::HeuristicScan),
              " HEURISTIC SCAN      Keys: Space = GOTO");
    // The rectangle holds corners, not a size: an editor of 78 by 21 gives a window 78 wide and 19
    // high. The small editor below ends up with 16 by 6.
    EXPECT_EQ(asmtools::worksheetBounds({78, 21}, {80, 23}), tv::Rect(0, 1, 78, 20));
    // A small editor still gives a window the user can handle, within the desktop.
    EXPECT_EQ(asmtools::worksheetBounds({10, 3}, {80, 23}), tv::Rect(0, 1, 16, 7));
}

// --- the window on a desktop ---

struct SheetDesk : srcedtest::SourceDesk {
    // Both references name state held by the base, which is constructed before them.
    asmtools::SheetsContext& sheets = tools.sheets;
    std::vector<std::string>& messages = host.messages;
    // Matches any part of a screen row, so callers need not know where the window or its frame
    // lies.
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
    // The worksheet has the focus now, so the event is handed straight to the editor instead of
    // going through the desktop.
    tv::Event again = tv::Event::command(cmd::MacroWorksheet);
    e.handleEvent(again);
    EXPECT_EQ(d.sheets.open, first);

    d.h.key(term::kbDown).key(term::kbSpace).run();
    EXPECT_EQ(d.sheets.open, nullptr);
    // Counted from 1, unlike the list's focused(), which is 1 for this same row further down.
    EXPECT_EQ(d.sheets.lastChosenRow, 2);
    EXPECT_EQ(d.h.desktop().current(), w);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{6}, LineIndex{6}}));
    EXPECT_FALSE(e.hasBlock());
    // The jump is used up once taken, so a later focus change finds nothing left to apply.
    EXPECT_FALSE(d.context.pendingJump.set);

    // The next worksheet starts on the row chosen last.
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_EQ(d.sheets.open->list()->focused(), 1);
}

TEST(WorksheetWindow, ClosingWithoutChoiceLeavesTheCursor) {
    SheetDesk d;
    asmtools::AsmEditor& e = *d.openText("p.asm", kSource)->asmEditor();
    // A place away from the origin and from both procedures, so that a stray jump would show.
    e.setCursorPos(Column{2}, LineIndex{3});
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    d.command(tv::cmClose);
    EXPECT_EQ(d.sheets.open, nullptr);
    // One step right from column 2 shows that the editor has the keys again and that regaining
    // focus did not move the cursor.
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
        // Makes q.asm the editor used last, so the return to p.asm cannot rest on which one was
        // selected most recently.
        if (otherSelectedMeanwhile) {
            other->select();
            d.sheets.open->select();
        }
        d.h.key(term::kbSpace).run();
        EXPECT_EQ(d.sheets.open, nullptr);
        EXPECT_EQ(d.h.desktop().current(), src) << otherSelectedMeanwhile;
        // The first row, MAIN, is focused when nothing was chosen before, so Space alone picks it.
        EXPECT_EQ(src->editor()->cursorPos(), (TextPos{Column{5}, LineIndex{1}})) << otherSelectedMeanwhile;
        EXPECT_EQ(other->editor()->cursorPos(), (TextPos{Column{0}, LineIndex{0}})) << otherSelectedMeanwhile;
    }
}

TEST(WorksheetWindow, EscDuringTheScanStopsItAndTheNextScanRunsToTheEnd) {
    SheetDesk d;
    d.openText("p.asm", "A PROC\nB PROC\nC PROC\n");
    // Command and Esc are both queued before the loop runs, so the key is already waiting when the
    // scan starts.
    d.h.put(tv::Event::command(cmd::ProcWorksheet));
    d.h.key(term::kbEsc).run();
    ASSERT_NE(d.sheets.open, nullptr);
    // The line under way is still finished, and the worksheet opens with that partial result.
    EXPECT_EQ(d.sheets.rows.size(), 1u);
    d.command(tv::cmClose);
    ASSERT_EQ(d.sheets.open, nullptr);
    d.command(cmd::ProcWorksheet);
    // All three rows show that the earlier Esc does not carry over into a new scan.
    EXPECT_EQ(d.sheets.rows.size(), 3u);
}

TEST(WorksheetWindow, NothingFoundShowsNothing) {
    SheetDesk d;
    d.openText("p.asm", "mov ax, bx\n");
    for (const auto c : {cmd::ProcWorksheet, cmd::MacroWorksheet, cmd::DataWorksheet}) {
        d.command(c);
        EXPECT_EQ(d.sheets.open, nullptr) << tv::value(c);
    }
    // An empty result is silent: no window and no message either.
    EXPECT_TRUE(d.messages.empty());
}

TEST(WorksheetWindow, ACSourceListsItsFunctions) {
    SheetDesk d;
    asmtools::EditWindow* w = d.openText("m.c", "#include <stdio.h>\n\nint main(void)\n{\n    return 0;\n}\n");
    w->select();
    // The same command lists functions or procedures depending on this kind, so it is checked
    // before the command is sent.
    ASSERT_EQ(d.tools.source.kind, asmtools::SourceKind::C);
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_TRUE(d.screenShows("001 : main"));
    d.h.key(term::kbEnter).run();
    EXPECT_EQ(w->editor()->cursorPos(), (TextPos{Column{0}, LineIndex{2}}));
}

}  // namespace
