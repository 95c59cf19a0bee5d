// The modern scheduler: what llvm-mca is given, how its report is read, and
// the column beside a short loop with figures from the real llvm-mca.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "asmtools/asm_editor.h"
#include "asmtools/edit_window_fixture.h"
#include "asmtools/mca_report.h"
#include "asmtools/mca_runner.h"
#include "asmtools/processor_dialog.h"
#include "asmtools/scheduler_column.h"
#include "support/temp_dir.h"

namespace asmtools {
namespace {

// The views point into the caller's strings, so the vector passed in has to outlive the result.
// The tests keep it in a named variable for that reason.
std::vector<std::string_view> viewsOf(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}

TEST(McaInput, NasmLinesBecomeGasIntelSyntax) {
    const std::vector<std::string> src = {
        "sum:",                                 // 0
        "        xor eax, eax   ; clear",       // 1
        ".loop:  add rax, qword [rdi]",         // 2
        "        PROLOGUE",                     // 3: a macro, left out
        "        vmovdqu ymm0, [rel table]",    // 4
        "        dec esi",                      // 5
        "        jnz .loop",                    // 6
        "        ret",                          // 7
        "other:",                               // 8
        "        nop",                          // 9
    };
    const auto lines = viewsOf(src);
    const LineRange r = procedureAround(lines, 5);
    EXPECT_EQ(r, (LineRange{0, 7}));
    EXPECT_EQ(procedureAround(lines, 9), (LineRange{8, 9}));
    const McaInput in = buildMcaInput(lines, r, false, ';');
    // Comments and labels go, even a label in front of an instruction. "qword" gains the "ptr"
    // that GNU syntax wants, "rel" is dropped, and the PROLOGUE macro is left out.
    EXPECT_EQ(in.text,
              ".intel_syntax noprefix\n"
              "xor eax, eax\n"
              "add rax, qword ptr [rdi]\n"
              "vmovdqu ymm0, [table]\n"
              "dec esi\n"
              "jnz .loop\n"
              "ret\n");
    EXPECT_EQ(in.sourceLines, (std::vector<std::int32_t>{1, 2, 4, 5, 6, 7}));

    const std::vector<std::string> att = {"f:", "  movq 8(%rsp), %rax # x", "  addl $1, %eax", "  .p2align 4", "  retq"};
    // With true the input is taken as AT&T: no syntax row is added, '#' starts a comment although
    // ';' is passed, and the .p2align directive is left out.
    const McaInput a = buildMcaInput(viewsOf(att), {0, 4}, true, ';');
    EXPECT_EQ(a.text, "movq 8(%rsp), %rax\naddl $1, %eax\nretq\n");
    EXPECT_EQ(a.sourceLines, (std::vector<std::int32_t>{1, 2, 4}));
}

TEST(McaReport, ReadsTheFiguresTheSummaryAndTheBusiestResource) {
    const char* out =
        "Iterations:        100\n"
        "Instructions:      300\n"
        "Total Cycles:      110\n"
        "\n"
        "[1]    [2]    [3]    [4]    [5]    [6]    Instructions:\n"
        " 1      7     0.50    *                   vmovdqu\tymm0, ymmword ptr [rsi]\n"
        " 2      1     0.33                        vpaddd\tymm1, ymm1, ymm0\n"
        " 1      1     0.50                        jne\tloop\n"
        "\n"
        "Resources:\n"
        "[0]   - SKLDivider\n"
        "[1]   - SKLPort0\n"
        "[2]   - SKLPort5\n"
        "\n"
        "Resource pressure per iteration:\n"
        "[0]    [1]    [2]    \n"
        " -     1.00   1.01   \n";
    const auto r = parseMcaReport(out);
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->instructions.size(), 3u);
    // The values are micro-ops, latency and reciprocal throughput, in the order of the report's
    // columns. The throughput stays text, so "0.50" keeps its two decimals for display.
    EXPECT_EQ(r->instructions[0], (McaFigures{1, 7, "0.50"}));
    EXPECT_EQ(r->instructions[1], (McaFigures{2, 1, "0.33"}));
    // 110 total cycles divided by 100 iterations.
    EXPECT_DOUBLE_EQ(r->cyclesPerIteration, 1.1);
    // Column [2] has 1.01 against 1.00 in [1], and the resource list translates [2] to SKLPort5. A
    // "-" stands for no pressure.
    EXPECT_EQ(r->bottleneck, "SKLPort5");
    // Numbers are padded to a fixed width, so every field starts in the same column from row to
    // row. The screen test further down cuts the row at these offsets.
    EXPECT_EQ(mcaRowText(r->instructions[0]), " Lat  7 RThr 0.50 uops  1");
    EXPECT_EQ(mcaSummaryText(*r), " 1.10 c/it SKLPort5");
    EXPECT_FALSE(parseMcaReport("error: nothing").has_value());
    // The number after "<stdin>:" is the input row, counted from 1, which leaves 0 free to mean
    // that no row was named.
    EXPECT_EQ(mcaErrorLine("<stdin>:3:1: error: invalid instruction mnemonic 'foo'\n"), 3);
    EXPECT_EQ(mcaErrorLine("warning only"), 0);
    // Only the indented names before " - " are taken, and the list ends before the features
    // heading.
    EXPECT_EQ(parseCpuList("Available CPUs for this target:\n\n  alderlake - Select the alderlake processor.\n"
                           "  znver3 - Select the znver3 processor.\n\nAvailable features"),
              (std::vector<std::string>{"alderlake", "znver3"}));
}

// A desk with an editor window for the scheduler tests. The references are short names for members
// of the base, which is constructed before them.
struct ModernDesk : srcedtest::SourceDesk {
    SchedulerRecord& sched = tools.scheduler;
    std::vector<std::string>& messages = host.messages;
    ModernDesk() { sched.programDir = std::string(ZARN_SOURCE_DIR) + "/data/"; }
    // Draws, lets llvm-mca finish off the drawing's thread, and draws again.
    void settle() {
        // The first drawing lets the column ask for its figures, the wait lets the analysis
        // finish, and the service call hands over the outcome before the second drawing shows it.
        // Without the wait the result would depend on timing.
        h.render();
        // There may be no runner yet, so the pointer is checked first.
        if (sched.mca) sched.mca->waitIdle();
        serviceModernScheduler(h.program, sched, host);
        h.render();
    }
};

constexpr const char* kLoop =
    "sum:\n"
    "        xor     eax, eax\n"
    ".loop:\n"
    "        vpaddd  ymm1, ymm1, [rdi]\n"
    "        add     rdi, 32\n"
    "        dec     esi\n"
    "        jnz     .loop\n"
    "        ret\n";

TEST(ModernScheduler, ColumnShowsLlvmMcaFiguresBesideEachInstruction) {
    if (mcaProcessors("llvm-mca").empty()) GTEST_SKIP() << "llvm-mca is not installed";
    ModernDesk d;
    d.sched.cpu = "skylake";
    AsmEditor& e = *d.openText("loop.asm", kLoop, 1, tv::Rect(0, 0, 70, 12))->asmEditor();
    e.setCursorPos(editor::Column{0}, editor::LineIndex{4});
    d.command(cmd::ToggleScheduler);
    d.settle();
    // Text is cut from this column on, so the checks see the scheduler's part of the row and not
    // the source beside it.
    const int area = schedulerColumn(e.size().x) - 1;
    const auto column = [&](int y) { return d.rowText(e, y, e.size().x).substr(static_cast<std::size_t>(area)); };

    // The heading: cycles per iteration and the busiest resource.
    EXPECT_TRUE(column(0).find(" c/it ") != std::string::npos) << column(0);
    // Screen rows match source lines counted from 0: row 0 is "sum:", which carries the heading,
    // and row 2 is .loop.
    for (const int y : {1, 3, 4, 5, 6, 7}) {
        const std::string c = column(y);
        // " Lat  n RThr x.xx uops  n": each figure in its own columns.
        ASSERT_GE(c.size(), 25u);
        // The fields are 4, 3, 5, 5, 5 and 3 characters wide, 25 in all, hence the offsets 4, 7,
        // 12, 17 and 22. Only the form is checked, since the figures depend on the installed
        // llvm-mca.
        EXPECT_EQ(c.substr(0, 4), " Lat") << y << ": " << c;
        EXPECT_EQ(c.substr(7, 5), " RThr") << y << ": " << c;
        EXPECT_EQ(c.substr(17, 5), " uops") << y << ": " << c;
        EXPECT_NE(c.substr(4, 3).find_first_of("0123456789"), std::string::npos) << c;
        EXPECT_NE(c.substr(12, 5).find('.'), std::string::npos) << c;
        EXPECT_NE(c.substr(22, 3).find_first_of("0123456789"), std::string::npos) << c;
    }
    EXPECT_EQ(column(2).substr(0, 4), "----") << "a label line has no instruction";
    EXPECT_TRUE(d.messages.size() <= 1) << "only the scheduler's first notice";

    // A changed text is analysed anew; the unchanged one comes from the cache.
    d.h.key(term::kbEnd).text("\n        imul eax, esi").run();
    d.settle();
    EXPECT_EQ(column(5).substr(0, 4), " Lat") << column(5);
}

// With the assembler known, a line that uses a macro has figures too, and
// nasm's own forms never show "????".
TEST(ModernScheduler, TheAssemblerTranslatesTheBlock) {
    if (mcaProcessors("llvm-mca").empty() || std::system("command -v nasm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "llvm-mca or nasm is not installed";
    testsupport::TempDir tmp;
    ModernDesk d;
    d.sched.cpu = "skylake";
    d.host.assembler = {McaAssembler::Style::Nasm, "nasm", {}, {}, tmp.path() + "/"};
    constexpr const char* kMacroLoop =
        "%define SHIFT 8\n"
        "%macro SUBD 2\n"
        "    sub %1, %2\n"
        "%endmacro\n"
        "global sum\n"
        "sum:\n"
        ".loop:\n"
        "        vpshufb ymm0, ymm4\n"
        "        psrlw   xmm2, SHIFT\n"
        "        SUBD    esi, 1\n"
        "        jnz     .loop\n"
        "        ret\n";
    AsmEditor& e = *d.openText("m.asm", kMacroLoop, 1, tv::Rect(0, 0, 70, 14))->asmEditor();
    e.setCursorPos(editor::Column{0}, editor::LineIndex{8});
    d.command(cmd::ToggleScheduler);
    d.settle();
    const int area = schedulerColumn(e.size().x) - 1;
    const auto column = [&](int y) { return d.rowText(e, y, e.size().x).substr(static_cast<std::size_t>(area)); };
    // The heading stands on the top row of the window even though the function itself starts at
    // row 5.
    EXPECT_TRUE(column(0).find(" c/it ") != std::string::npos) << column(0);
    // Row 9 is the SUBD call, which can have figures only because nasm expanded it.
    for (const int y : {7, 8, 9, 10, 11}) EXPECT_EQ(column(y).substr(0, 4), " Lat") << y << ": " << column(y);
    EXPECT_EQ(column(6).substr(0, 4), "----") << "a label line has no instruction";
    EXPECT_EQ(column(1).substr(0, 4), "    ") << "above the function: outside the block";

    // While a changed text is analysed, the figures that came in last stay.
    d.h.key(term::kbEnd).text(" ; more").run();
    // Drawn on purpose without waiting, so the analysis of the changed text may still be running
    // and the earlier figures have to fill the row.
    d.h.render();
    EXPECT_EQ(column(9).substr(0, 4), " Lat") << column(9);
    d.settle();
    EXPECT_EQ(column(9).substr(0, 4), " Lat") << column(9);

    // A text the assembler refuses for now ("jnz .loopx" names no label)
    // keeps the figures it gave: the macro's line is not dropped to "----".
    e.setCursorPos(editor::Column{0}, editor::LineIndex{10});
    // The cursor is on the jnz line, so the added letter turns its target into .loopx, which is
    // not defined.
    d.h.key(term::kbEnd).text("x").run();
    d.settle();
    EXPECT_EQ(column(9).substr(0, 4), " Lat") << column(9);
}

TEST(ModernScheduler, MissingLlvmMcaSaysSo) {
    ModernDesk d;
    d.sched.cpu = "skylake";
    // The path names no program, so starting it fails on any machine and this test needs no skip.
    d.sched.mcaProgram = "/nonexistent/llvm-mca";
    AsmEditor& e = *d.openText("loop.asm", kLoop, 1, tv::Rect(0, 0, 70, 12))->asmEditor();
    e.setCursorPos(editor::Column{0}, editor::LineIndex{4});
    d.command(cmd::ToggleScheduler);
    d.settle();
    d.settle();
    ASSERT_FALSE(d.messages.empty());
    EXPECT_EQ(d.messages.back(), std::string(kMcaMissingText));
    const int area = schedulerColumn(e.size().x) - 1;
    // The search starts at the scheduler's column, so only text shown there can satisfy it. The
    // failure must appear in the heading as well as in the message.
    EXPECT_NE(d.rowText(e, 0, e.size().x).find("llvm-mca failed", static_cast<std::size_t>(area)), std::string::npos);
}

}  // namespace
}  // namespace asmtools
