// The source tools on 64-bit sources of today: nasm functions written as
// labels, GNU as functions in AT&T syntax, their macros and structures, the
// missing-return check on them, and the C worksheet on a file that writes
// its return types as macros.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/heuristic_scan.h"
#include "asmtools/label_procedures.h"
#include "asmtools/worksheet.h"
#include "asmtools/c_functions.h"
#include "asmtools/worksheet_scan.h"
#include "term/keys.h"

namespace {

struct Lines {
    std::vector<std::string> owned;
    std::vector<std::string_view> views;
    explicit Lines(const std::string& text) {
        std::istringstream in(text);
        for (std::string s; std::getline(in, s);) owned.push_back(s);
        for (const auto& s : owned) views.emplace_back(s);
    }
};

std::string readSource(const std::string& name) {
    std::ifstream in(std::string(ZARN_SOURCE_DIR) + "/tests/asmtools/sources/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> texts(const std::vector<asmtools::WorksheetRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.text + "@" + std::to_string(r.line));
    return out;
}

TEST(X64Sources, NasmFunctionsMacrosAndStructures) {
    Lines l(readSource("functions64.asm"));
    EXPECT_EQ(texts(asmtools::scanProcedures(l.views, 8)),
              (std::vector<std::string>{"001 : main@31", "002 : sum_array@40", "003 : clamp@49", "004 : broken@55"}));
    EXPECT_EQ(texts(asmtools::scanMacros(l.views, 8)),
              (std::vector<std::string>{"001 : PROLOGUE@12", "002 : EPILOGUE@17"}));
    const auto data = asmtools::scanData(l.views, ';', 8);
    std::vector<std::string> names;
    for (const auto& r : data) names.push_back(r.text.substr(6, r.text.find(' ', 6) - 6));
    EXPECT_EQ(names, (std::vector<std::string>{"count:", "msg:", "values:", "point"}));

    const auto missing = asmtools::heuristicScanRows(l.views, {}, ';');
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[2].text, "003: broken");
    EXPECT_EQ(missing[2].line, 55);
}

TEST(X64Sources, GasFunctionsInAttSyntax) {
    Lines l(readSource("functions64.S"));
    EXPECT_EQ(texts(asmtools::scanProcedures(l.views, 8, {}, '#')),
              (std::vector<std::string>{"001 : add2@10", "002 : twice@16", "003 : helper@20"}));
    EXPECT_EQ(texts(asmtools::scanMacros(l.views, 8)), (std::vector<std::string>{"001 : SAVE@3"}));
    // A last jump (a tail call) ends a function written as a label.
    EXPECT_TRUE(asmtools::heuristicScanRows(l.views, {}, '#').empty());
}

// The worksheets on sources of macro layers and of a C library's GNU as:
// the functions their macros and declarations start, and macros only from
// the code before a comment.
TEST(X64Sources, MacroLayerFunctionsAndMacrosOutsideComments) {
    Lines layer(readSource("macro_layer.asm"));
    EXPECT_EQ(texts(asmtools::scanProcedures(layer.views, 8)),
              (std::vector<std::string>{"001 : copy_rows@17", "002 : fill_rows@25", "003 : tail_call@34",
                                        "004 : broken_rows@44"}));
    const auto missing = asmtools::heuristicScanRows(layer.views, {}, ';');
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[2].text, "003: broken_rows");
    EXPECT_EQ(missing[2].line, 44);

    Lines extn(readSource("extn_style.asm"));
    EXPECT_EQ(texts(asmtools::scanProcedures(extn.views, 8)),
              (std::vector<std::string>{"001 : scale_rows@13", "002 : add_rows@25"}));
    Lines att(readSource("att_style.s"));
    EXPECT_EQ(texts(asmtools::scanProcedures(att.views, 8, {}, '#')),
              (std::vector<std::string>{"001 : wrap@7", "002 : alias_name@15", "003 : finish@18", "004 : quit@26",
                                        "005 : loop_back@32"}));
    const auto gasMissing = asmtools::heuristicScanRows(att.views, {}, '#');
    ASSERT_EQ(gasMissing.size(), 3u) << "a tail call, an alias and an exit are no findings";
    EXPECT_EQ(gasMissing[2].text, "003: loop_back");

    Lines comments("; This macro writes the row: the MACRO keyword in a comment\n"
                   "%macro EMIT 1 ; emits the macro's code\n"
                   "  db %1\n"
                   "%endmacro\n"
                   "PRINT MACRO msg ; a MACRO of MASM\n"
                   "  ; the PROC and MACRO words of comments\n");
    EXPECT_EQ(texts(asmtools::scanMacros(comments.views, 8)), (std::vector<std::string>{"001 : EMIT@2", "002 : PRINT@5"}));
}

TEST(X64Sources, LabelRules) {
    struct Case {
        const char* source;
        std::vector<std::string> procedures;  // "name:returns"
    };
    const Case cases[] = {
        // fallen into and undeclared: part of f
        {"f:\n mov eax, 1\ng:\n ret", {"f:1"}},
        // declared: its own function even when fallen into; f reaches no return before it
        {"global g\nf:\n mov eax, 1\ng:\n ret", {"g:1"}},
        {"global f, g\nf:\n mov eax, 1\ng:\n ret", {"f:0", "g:1"}},
        // local labels and labels of data
        {"f:\n.l:\n ret\n..@1:\n ret\nsection .data\nd: db 1\n", {"f:1"}},
        {"section .text\nt: dd 5\n", {}},
        // a label without a return that nothing declares is no function
        {"start:\n jmp start", {}},
        {"global x:function\nx:\n nop", {"x:0"}},
    };
    for (const Case& c : cases) {
        Lines l(c.source);
        std::vector<std::string> got;
        for (const auto& p : asmtools::findLabelProcedures(l.views, ';'))
            got.push_back(p.name + ":" + (p.returns ? "1" : "0"));
        EXPECT_EQ(got, c.procedures) << c.source;
    }
}

TEST(X64Sources, KeywordInsideTheNameStillFound) {
    Lines l("MYPROC PROC NEAR\n  nop\nMYPROC ENDP\nPROCESS PROC\n  ret\nPROCESS ENDP\n");
    EXPECT_EQ(texts(asmtools::scanProcedures(l.views, 8)),
              (std::vector<std::string>{"001 : MYPROC@1", "002 : PROCESS@4"}));
    const auto missing = asmtools::heuristicScanRows(l.views, {}, ';');
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[2].text, "003: MYPROC");
}

// A C file in the style of the libraries that write return types as macros.
TEST(X64Sources, CFunctionsWithMacroReturnTypes) {
    std::string text = "#include \"jinclude.h\"\n\n";
    for (int i = 0; i < 55; ++i) {
        text += "GLOBAL(int)\n";
        text += "jpeg_f" + std::to_string(i) + " (j_ptr cinfo, int n)\n{\n";
        text += "  if (cinfo->a == 0 &&\n      check(cinfo, n))\n    return n;\n";
        text += "  if (n > 0 ||\n      (cinfo->b != 0))\n    n--;\n  return 0;\n}\n\n";
    }
    Lines l(text);
    const auto rows = asmtools::scanCFunctions(l.views, 8);
    ASSERT_EQ(rows.size(), 51u);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(rows[i].text.substr(6, 6 + std::to_string(i).size()), "jpeg_f" + std::to_string(i)) << i;
    EXPECT_EQ(rows[50].text, "     ... 5 more not listed");
    EXPECT_EQ(rows[50].line, 0);
}

struct SheetDesk : srcedtest::SourceDesk {
    asmtools::SheetsContext& sheets = tools.sheets;
};

TEST(X64Sources, EscClosesTheWorksheet) {
    SheetDesk d;
    asmtools::EditWindow* w = d.openText("f.asm", readSource("functions64.asm"));
    ASSERT_NE(w, nullptr);
    d.command(cmd::ProcWorksheet);
    ASSERT_NE(d.sheets.open, nullptr);
    EXPECT_EQ(d.sheets.open->list()->range(), 4);
    d.h.key(term::kbEsc).run();
    EXPECT_EQ(d.sheets.open, nullptr);
}

}  // namespace
