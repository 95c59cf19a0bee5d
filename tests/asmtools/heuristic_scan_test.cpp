// The heuristic scan: procedures that reach ENDP without a return, as rows
// of its worksheet, and the command on a headless desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/heuristic_scan.h"
#include "asmtools/source_lines.h"
#include "asmtools/worksheet.h"
#include "term/keys.h"

namespace {

using editor::Column;
using editor::LineIndex;
using editor::TextPos;

using asmtest::Lines;

// "name@line" for each finding.
std::vector<std::string> findings(const std::string& source, bool on = true) {
    // Runs the scan on the lines of the source, with ';' as the comment delimiter, and reduces
    // each row to a short string.
    Lines l(source);
    const auto rows = asmtools::heuristicScanRows(l.views, asmtools::HeuristicScanOptions{on}, ';');
    std::vector<std::string> out;
    // The first two rows are the headings. After them, substr(5) cuts the row number, colon and
    // blank, so "003: P" becomes "P". The line after the @ counts from 1 and is that of the ENDP.
    for (std::size_t i = 2; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].column.value(), 0);
        out.push_back(rows[i].text.substr(5) + "@" + std::to_string(rows[i].line));
    }
    return out;
}

TEST(HeuristicScan, ReportsProceduresThatReachEndpWithoutReturn) {
    struct Case {
        std::string source;
        std::vector<std::string> found;
    };
    // A return counts only as a word followed by a blank, and the scan adds one at the end of a
    // line. Where PROC comes first, the rest of the line without its blanks serves as the name,
    // hence MAINNEAR. A procedure still open at the end of the text is not reported.
    const Case cases[] = {
        {"MAIN PROC\n  jmp other\nMAIN ENDP", {"MAIN@3"}},
        {"main proc near\n\tret\nmain endp", {}},
        {"A PROC\n  retf\nA ENDP\nB PROC\n  retn\nB ENDP", {}},
        {"ISR PROC FAR\n  iret\nISR ENDP", {}},                       // IRET contains "RET "
        {"F PROC\n  ; ret\nF ENDP", {"F@3"}},                         // a commented return is none
        {"F PROC\n  ret;back\nF ENDP", {}},                           // the comment goes before the blank is added
        {"PROC MAIN NEAR\nMAIN ENDP", {"MAINNEAR@2"}},
        {"MAIN PROC NEAR\nENDP", {"MAIN@2"}},
        {"F PROC\n  nop", {}},                                         // no ENDP before the end
        {"A PROC\n  nop\nB PROC\n  ret\nB ENDP\nC PROC\nC ENDP", {"C@7"}},  // A runs into B's RET
        {"  call printproc \nx ENDP", {}},                            // PROC inside a name starts nothing
        {"mov ax, bx\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(findings(c.source), c.found) << c.source;
}

TEST(HeuristicScan, RowsHeadingsAndLimits) {
    Lines l("P PROC\nP ENDP");
    const auto rows = asmtools::heuristicScanRows(l.views, {}, ';');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, " Missing RET's");
    EXPECT_EQ(rows[1].text, " \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500");
    EXPECT_EQ(rows[0].line, 0);
    EXPECT_EQ(rows[1].line, 0);
    EXPECT_EQ(rows[2].text, "003: P");

    EXPECT_TRUE(findings("P PROC\nP ENDP", false).empty()) << "the check is off";

    std::string many;
    // Every pair of lines is a finding, 60 in all, but the sheet stops at 50 rows. The headings
    // take two, which leaves 48 findings, P0 to P47.
    for (int i = 0; i < 60; ++i) many += "P" + std::to_string(i) + " PROC\nENDP\n";
    Lines m(many);
    const auto full = asmtools::heuristicScanRows(m.views, {}, ';');
    ASSERT_EQ(full.size(), 50u);
    EXPECT_EQ(full.back().text, "050: P47");
}

// Short names for records of the base. They are references into this very object, and the base is
// complete before they are bound.
struct ScanDesk : srcedtest::SourceDesk {
    asmtools::SheetsContext& sheets = tools.sheets;
    std::vector<std::string>& messages = host.messages;
    asmtools::HeuristicScanOptions& options = host.scanOptions;
};

TEST(HeuristicScanCommand, OpensOnTheFirstFindingAndOnlyFindingsLeadSomewhere) {
    ScanDesk d;
    asmtools::EditWindow* w = d.openText("s.asm", "X PROC\n  ret\nX ENDP\nY PROC\n  nop\nY ENDP\n");
    asmtools::AsmEditor& e = *w->asmEditor();
    // The cursor starts away from the expected target, so that the jump at the end can be told
    // from no move.
    e.setCursorPos(Column{1}, LineIndex{1});
    d.command(cmd::HeuristicScan);
    ASSERT_NE(d.sheets.open, nullptr);
    // The focus counts from 0, so 2 is the third row, the first one below the headings.
    EXPECT_EQ(d.sheets.open->list()->focused(), 2);

    // Rows 1 and 2 lead nowhere: the worksheet stays.
    d.h.key(term::kbHome).key(term::kbSpace).key(term::kbDown).key(term::kbSpace).run();
    ASSERT_NE(d.sheets.open, nullptr);
    // The chosen row counts from 1: Space on the second heading stores 2.
    EXPECT_EQ(d.sheets.lastChosenRow, 2);
    d.h.key(term::kbDown).key(term::kbSpace).run();
    EXPECT_EQ(d.sheets.open, nullptr);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{0}, LineIndex{5}}));
    EXPECT_TRUE(d.messages.empty());
}

TEST(HeuristicScanCommand, NothingFoundOrCheckOffTellsSo) {
    for (const bool on : {true, false}) {
        ScanDesk d;
        d.options.missingReturns = on;
        // With the check off, the source does lack a return, so only the option can be what keeps
        // it from being reported.
        d.openText("s.asm", on ? "X PROC\n  ret\nX ENDP\n" : "X PROC\nX ENDP\n");
        d.command(cmd::HeuristicScan);
        EXPECT_EQ(d.sheets.open, nullptr);
        EXPECT_EQ(d.messages, std::vector<std::string>{"No possible bugs found!"}) << on;
    }
}

}  // namespace
