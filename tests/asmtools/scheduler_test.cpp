// The instruction scheduler: reading the pipelining table, the operand
// classes and the choice of the variant, the pairing and cycle rules over
// short instruction sequences, and the column beside a source on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/pipeline_table.h"
#include "asmtools/scheduler.h"
#include "asmtools/scheduler_column.h"

namespace {

using namespace asmtools;
using OC = OperandClass;

// The closing slash is needed, as the file name is appended directly.
const std::string kDataDir = std::string(ZARN_SOURCE_DIR) + "/data/";

// The name must be a known opcode in capitals, since the result of findOpcode is dereferenced
// unchecked. The reference points into the table passed in.
const PipelineRecord& recordOf(const PipelineTable& t, std::string_view name) { return t.of(*findOpcode(name)); }

// --- reading the table ---

TEST(PipelineReader, BlocksFollowTheOperationCodesAndDashLinesSkipOne) {
    // A '!' line opens the next record, a count follows, then that many variant lines. AAA fills
    // record 0, the '-' line passes over record 1, and AAM lands in record 2. The last lines end
    // in a carriage return as well, which must not stick to the count or the final field.
    const PipelineParse p = parsePipelineText(
        "; heading comment\n"
        "! AAA ; first block\n"
        "1 ; one variant\n"
        "r16, m, 3, U, NP, 2\n"
        "stray text is skipped\n"
        "- AAD has no data\n"
        "!AAM\r\n"
        "2\r\n"
        "r8,r8,1,0,0\r\n"
        "fr, fr, 39, F, F\r\n");
    EXPECT_TRUE(p.table.loaded);
    EXPECT_EQ(p.errorLine, 0);
    const auto& aaa = p.table.records[0];
    ASSERT_EQ(aaa.count, 1);
    EXPECT_EQ(aaa.variants[0], (PipelineVariant{OC::R16, OC::M, 3, PipeField::U, PairField::NP, 2}));
    EXPECT_EQ(p.table.records[1].count, 0) << "the '-' line gave AAD no data";
    const auto& aam = p.table.records[2];
    ASSERT_EQ(aam.count, 2);
    // There is no sixth field on this line, and 255 stands for a pending value that was not given.
    EXPECT_EQ(aam.variants[0], (PipelineVariant{OC::R8, OC::R8, 1, PipeField::Zero, PairField::Zero, 255}));
    EXPECT_EQ(aam.variants[1], (PipelineVariant{OC::FR, OC::FR, 39, PipeField::F, PairField::F, 255}));
}

TEST(PipelineReader, VariantFields) {
    struct Case {
        const char* line;
        PipelineVariant want;
    };
    // Cycles stop at 255, so 300 is stored as 255. A word that is no number gives 0 for the cycles
    // but 255 for the pending field, and a comma with nothing after it is the same as a missing
    // field.
    const Case cases[] = {
        {"m8, 1, 300, V, V, 254", {OC::M8, OC::One, 255, PipeField::V, PairField::V, 254}},
        {"s,cl,0,F,U,", {OC::Seg, OC::Cl, 0, PipeField::F, PairField::U, 255}},
        // Unknown words: class 0, pipe and pairing not given; case matters.
        {"R8, eax, x, u, np, z", {OC::None, OC::None, 0, PipeField::NotGiven, PairField::NotGiven, 255}},
        {"i", {OC::Imm, OC::None, 0, PipeField::NotGiven, PairField::NotGiven, 255}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseVariantLine(c.line), c.want) << c.line;
}

TEST(PipelineReader, DamagedCountStopsReadingButKeepsWhatWasRead) {
    // The word "two" stands where a count is due, on the fifth line. The AAA block before it is
    // kept; the AAM block after it is never read.
    const PipelineParse p = parsePipelineText("! AAA\n1\nr, r, 1, 0, 0\n! AAD\ntwo\n! AAM\n1\nr, r, 5, U, NP\n");
    EXPECT_EQ(p.errorLine, 5);
    EXPECT_TRUE(p.table.loaded) << "marked loaded also after an error";
    EXPECT_EQ(p.table.records[0].count, 1);
    EXPECT_EQ(p.table.records[1].count, 0);
    EXPECT_EQ(p.table.records[2].count, 0) << "nothing after the damaged line";
    // The text has one line, so the missing count is reported on the line where it should have
    // been.
    EXPECT_EQ(parsePipelineText("! AAA\n").errorLine, 2) << "a block without its count";
    EXPECT_EQ(parsePipelineText("! AAA\n999\n").errorLine, 2) << "a count beyond a byte";
    EXPECT_EQ(pipelineLineError(5), "Error at line 5 in PIPELINE.INI!");
}

TEST(PipelineReader, LargeCountsAndTooManyBlocksStayInBounds) {
    std::string text = "! AAA\n12\n";
    // The cycles repeat the loop number, so variant 9 holding 9 shows that the first lines were
    // kept in order and the surplus dropped. The AAD block behind them must still reach record 1.
    for (int i = 0; i < 12; ++i) text += "r, r, " + std::to_string(i) + ", U, NP\n";
    text += "! AAD\n1\ni, 0, 7, V, V\n";
    const PipelineParse big = parsePipelineText(text);
    ASSERT_EQ(big.table.records[0].count, kMaxVariants);
    EXPECT_EQ(big.table.records[0].variants[9].cycles, 9);
    EXPECT_EQ(big.table.records[1].variants[0].cycles, 7) << "all twelve lines were read";

    std::string many;
    // The name after '!' plays no part: each block takes the next record, so the same X fills the
    // table up to its last one. Blocks beyond that are no error.
    for (int i = 0; i < 300; ++i) many += "! X\n1\nr, r, 2, U, NP\n";
    const PipelineParse p = parsePipelineText(many);
    EXPECT_EQ(p.errorLine, 0);
    EXPECT_EQ(p.table.records[kPipelineRecords - 1].count, 1);

    // Of the 800 characters every second one becomes a line break, leaving 400 lines with a single
    // '-'. They move the position past the end of the table, and the block that follows must not
    // be stored there.
    std::string dashes(400 * 2, '-');
    for (std::size_t i = 1; i < dashes.size(); i += 2) dashes[i] = '\n';
    EXPECT_TRUE(parsePipelineText(dashes + "! X\n1\nr,r,1,0,0\n").table.loaded);
}

TEST(PipelineReader, MissingFileLeavesTheTableUnloadedAndNamesTheFile) {
    srcedtest::TempDir dir;
    // The message repeats the directory as it was passed in, slash included.
    const PipelineFileResult missing = readPipelineFile(dir.path() + "/");
    EXPECT_FALSE(missing.table.loaded);
    EXPECT_EQ(missing.message, "Warning: Could not open " + dir.path() + "/PIPELINE.INI !");

    dir.write("pipeline.ini", "! AAA\n1\nr, r, 1, 0, 0\n");
    const PipelineFileResult found = readPipelineFile(dir.path() + "/");
    EXPECT_TRUE(found.table.loaded) << "found in any letter case";
    EXPECT_EQ(found.message, "");
    EXPECT_EQ(found.table.records[0].count, 1);
}

TEST(PipelineReader, ShippedTableReadsCleanlyAndKnowsTheCommonInstructions) {
    const PipelineFileResult r = readPipelineFile(kDataDir);
    ASSERT_TRUE(r.table.loaded) << r.message;
    EXPECT_EQ(r.message, "");
    for (const char* name : {"MOV", "ADD", "PUSH", "POP", "JNZ", "CALL", "NOP", "FADD", "DIV"})
        EXPECT_GT(recordOf(r.table, name).count, 0) << name;
    // PipeField::Zero means either pipe, as opposed to U or V alone.
    const ChosenTiming mov = chooseTiming(recordOf(r.table, "MOV"), OC::R16, OC::R16);
    EXPECT_EQ(mov.pipe, PipeField::Zero);
    EXPECT_EQ(mov.cycles, 1);
    // A jump has one operand, its target, which counts as an immediate; the second class is then
    // None.
    EXPECT_EQ(chooseTiming(recordOf(r.table, "JNZ"), OC::Imm, OC::None).pipe, PipeField::V);
    EXPECT_EQ(chooseTiming(recordOf(r.table, "DIV"), OC::R, OC::None).pairing, PairField::NP);
}

// --- operands and variants ---

TEST(SchedulerOperands, Classes) {
    struct Case {
        const char* text;
        OC want;
    };
    // The register named R8 has 64 bits and belongs to OC::R, while OC::R8 is the class of byte
    // registers such as AL. Registers of 32 and 64 bits share OC::R, and the suffixes W and B lead
    // to the 16-bit and 8-bit classes. Text that fits nothing else counts as an immediate: ST(8),
    // R16 and a bracket left open.
    const Case cases[] = {
        {"", OC::None},          {"AL", OC::R8},       {"CL", OC::R8},           {"DI", OC::R16},
        {"ESP", OC::R},          {"GS", OC::Seg},      {"SS", OC::Imm},          {"BP", OC::Imm},
        {"ST", OC::FR},          {"ST(7)", OC::FR},    {"ST(8)", OC::Imm},       {"1", OC::One},
        {"10", OC::Imm},         {"[BX+SI]", OC::M},   {"BYTE PTR [X]", OC::M8}, {"WORD PTR [X]", OC::M16},
        {"DWORD PTR [X]", OC::M16}, {"[X", OC::Imm},
        // 64-bit mode
        {"RAX", OC::R},          {"R8", OC::R},        {"R15D", OC::R},          {"R9W", OC::R16},
        {"R10B", OC::R8},        {"SIL", OC::R8},      {"R16", OC::Imm},         {"QWORD [RSP+8]", OC::M},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyOperand(c.text), c.want) << c.text;
}

TEST(SchedulerOperands, SplitAtCommaAndCommentDelimiter) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    // Operands after the second are dropped. The comment is cut off before commas are looked for,
    // so "AL;x,y" has a single operand.
    const Case cases[] = {
        {"  AX , [BX] ; load  ", "AX", "[BX]"},
        {"AX,BX,CX", "AX", "BX"},
        {"EAX  ", "EAX", ""},
        {"; only a comment", "", ""},
        {"AL;x,y", "AL", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const InstructionOperands ops = splitOperands(c.text, ';');
        EXPECT_EQ(ops.first, c.first) << c.text;
        EXPECT_EQ(ops.second, c.second) << c.text;
    }
    // Forty letters are more than an operand may hold and are cut to the limit instead of being
    // refused.
    EXPECT_EQ(splitOperands(std::string(40, 'A') + ",B", ';').first.size(), kMaxOperandText);
}

TEST(SchedulerVariants, OperandClassesPickTheVariantAndRegistersFallBack) {
    const PipelineParse p = parsePipelineText(
        "! AAA\n4\n"
        "r16, r16, 1, 0, 0\n"
        "r16, m, 2, U, NP\n"
        "r16, m, 3, U, U\n"  // the last match wins
        "r, i, 4, V, V, 6\n");
    const PipelineRecord& rec = p.table.records[0];
    EXPECT_EQ(chooseTiming(rec, OC::R16, OC::R16).cycles, 1) << "MOV AX,BX";
    // Two variants fit r16, m, with 2 and 3 cycles; the later one is taken.
    EXPECT_EQ(chooseTiming(rec, OC::R16, OC::M).cycles, 3) << "MOV AX,[BX]";
    EXPECT_EQ(chooseTiming(rec, OC::R8, OC::R16).cycles, 1) << "AL finds the r16 variant";
    // No variant names r8 or r16 with an immediate, so the register class is widened twice before
    // "r, i" fits.
    EXPECT_EQ(chooseTiming(rec, OC::R8, OC::Imm).pending, 6) << "r8 -> r16 -> r";
    // A memory operand has no wider class to fall back on. The 255 cycles mean unknown.
    const ChosenTiming none = chooseTiming(rec, OC::M, OC::Imm);
    EXPECT_EQ(none.pipe, PipeField::NotGiven);
    EXPECT_EQ(none.cycles, 255);
}

// --- pairing and cycles ---

const ChosenTiming kUV{PipeField::Zero, PairField::Zero, 1, kPendingNotGiven};
// Issues alone in the U pipe and holds it for three cycles.
const ChosenTiming kNP{PipeField::U, PairField::NP, 3, kPendingNotGiven};
const ChosenTiming kMixed{PipeField::Zero, PairField::NP, 1, kPendingNotGiven};  // fits no rule
// A timing with nothing given, as for an instruction without a variant.
const ChosenTiming kNone{};

// The cycle is the one in which the instruction issues, not the one in which it ends.
struct Step {
    ChosenTiming timing;
    Pipe pipe;
    int cycle;
};

// The state comes in by value and starts fresh by default, so sequences do not affect each other;
// within one, each step builds on the steps before it. Failure messages count instructions from 1.
void runSequence(const char* what, const std::vector<Step>& steps, SchedulerState s = {}) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ScheduleResult r = scheduleInstruction(s, steps[i].timing);
        EXPECT_EQ(r.pipe, steps[i].pipe) << what << ", instruction " << i + 1;
        EXPECT_EQ(s.cycle, steps[i].cycle) << what << ", instruction " << i + 1;
    }
}

// In the first sequence the one-cycle pair issues in cycle 0, and the next instruction opens a
// pair in cycle 1. The three-cycle kNP cannot join it, so it issues in cycle 2, and 2 + 3 puts the
// following one in cycle 5.
TEST(SchedulerRules, PairingAndCycleNumbers) {
    // A V instruction issues with its U partner (no cycle of its own); a
    // non-pairable one (MUL) takes no partner: the next one goes to U.
    runSequence("pairs, then a non-pairable one",
                {{kUV, Pipe::U, 0}, {kUV, Pipe::V, 0}, {kUV, Pipe::U, 1}, {kNP, Pipe::U, 2}, {kUV, Pipe::U, 5},
                 {kUV, Pipe::V, 5}});
    // The first takes three cycles and its partner one; the longer counts, so the next pair starts
    // in cycle 3.
    runSequence("a pair lasts as long as its longer instruction",
                {{{PipeField::Zero, PairField::Zero, 3, kPendingNotGiven}, Pipe::U, 0}, {kUV, Pipe::V, 0}, {kUV, Pipe::U, 3}});
    // Jumps pair in V only (PV): after a pairable one they go to V, alone to U.
    const ChosenTiming kJump{PipeField::V, PairField::V, 1, kPendingNotGiven};
    // The second jump finds the V pipe taken and goes to U in cycle 1. The last follows the
    // three-cycle kNP, which takes no partner, and issues in U at 2 + 3 = 5.
    runSequence("a jump", {{kUV, Pipe::U, 0}, {kJump, Pipe::V, 0}, {kJump, Pipe::U, 1}, {kNP, Pipe::U, 2}, {kJump, Pipe::U, 5}});
    // Two pending cycles cover the one cycle of the pair, so the next pair still starts in cycle
    // 0.
    runSequence("pending cycles absorb the previous ones",
                {{{PipeField::Zero, PairField::Zero, 1, 2}, Pipe::U, 0}, {kUV, Pipe::V, 0}, {kUV, Pipe::U, 0}, {kUV, Pipe::V, 0}});
    // Three cycles less one pending leave two, so the next instruction issues in cycle 2.
    runSequence("more cycles than pending", {{{PipeField::U, PairField::NP, 3, 1}, Pipe::U, 0}, {kUV, Pipe::U, 2}});
    // A timing that fits no rule makes the following instruction unknown too, even one that could
    // pair. The one after kNone is placed in U again, and the cycle number has not moved
    // meanwhile.
    runSequence("unknown stays unknown until a fresh start",
                {{kUV, Pipe::U, 0}, {kMixed, Pipe::Unknown, 0}, {kUV, Pipe::Unknown, 0}, {kNone, Pipe::Unknown, 0},
                 {kUV, Pipe::U, 0}, {kUV, Pipe::V, 0}});
    // Beyond the window of six the latest entry is still the previous one.
    std::vector<Step> long_;
    // Pairs share a cycle: i / 2 gives 0, 0, 1, 1 and so on, and the ninth instruction stands
    // alone in U in cycle 4.
    for (int i = 0; i < 9; ++i) long_.push_back({kUV, i % 2 ? Pipe::V : Pipe::U, i / 2});
    runSequence("a long run", long_);

    SchedulerState s;
    scheduleInstruction(s, kUV);
    scheduleInstruction(s, kUV);
    s.reset();
    EXPECT_EQ(scheduleInstruction(s, kUV).pipe, Pipe::U) << "after a reset";
}

TEST(SchedulerRules, ColumnTexts) {
    // The second argument is the issue cycle shown after "C#:", while the third field of the
    // result is the duration shown after "Cyc :". A duration of 255 appears as "-", and a pairing
    // that was not given as blanks. Each text is 25 characters long, so the fields line up from
    // row to row.
    EXPECT_EQ(scheduleText({Pipe::U, PairField::Zero, 1, 0, 0}, 0), " U C#:  0 Cyc :   1 UV   ");
    EXPECT_EQ(scheduleText({Pipe::V, PairField::NP, 255, 0, 0}, 123), " V C#:123 Cyc :   - NP   ");
    EXPECT_EQ(scheduleText({Pipe::U, PairField::NotGiven, 39, 0, 0}, 7), " U C#:  7 Cyc :  39      ");
    EXPECT_EQ(scheduleText({Pipe::U, PairField::V, 2, 0, 0}, 7).size(), 25u);
    EXPECT_EQ(schedulerHeading(ResetMode::LB), " Instruction Scheduler LB");
    EXPECT_EQ(nextResetMode(ResetMode::LB), ResetMode::T);
    // The column starts at the width less 25, counted from 1: 80 - 25 = 55.
    EXPECT_EQ(schedulerColumn(80), 55);
    EXPECT_EQ(schedulerColumn(40), 15);
}

TEST(SchedulerColumn, AreaKeepsTheRowWidthAndSplitsAWideCharacter) {
    // Ten cells of one column each; one becomes two columns wide and the last is removed, which
    // keeps ten columns.
    RowCells row(10, RowCell{U'x', 0x07, 1});
    row[3] = RowCell{U'\u4e2d', 0x07, 2};  // columns 3 and 4
    row.pop_back();
    // The start, 4, counts from 0 and falls on the second half of the wide character. Its first
    // half, column 3, turns into a space, and the text is cut after six letters at the end of the
    // row.
    writeSchedulerArea(row, 4, "ABCDEFGHIJ", 0x0B, 0x00);
    int width = 0;
    std::u32string text;
    for (const RowCell& c : row) {
        width += c.width;
        text += c.ch;
    }
    EXPECT_EQ(width, 10);
    EXPECT_EQ(text, U"xxx ABCDEF");
    EXPECT_EQ(row[4].attr, 0x0B);
    EXPECT_TRUE(isLabelRow({{U' '}, {U'A'}, {U':'}, {U' '}, {U'N'}}, 5));
    EXPECT_FALSE(isLabelRow({{U'A'}, {U':'}, {U'B'}}, 5)) << "the first word must end in ':'";
    // A bookmark writes a digit and a colon into the last two columns, which would otherwise pass
    // for a label.
    EXPECT_FALSE(isLabelRow({{U' '}, {U' '}, {U'3'}, {U':'}}, 2)) << "only the cells before the column count";
}

// --- on screen ---

struct SchedulerDesk : srcedtest::SourceDesk {
    SchedulerRecord& sched = tools.scheduler;
    std::vector<std::string>& messages = host.messages;

    // The table is read from this directory when the scheduler is switched on, so the directory is
    // set before any command runs.
    explicit SchedulerDesk(std::string programDir) { sched.programDir = std::move(programDir); }
};

constexpr int kWidth = 60;  // a window 60 wide: 58 text columns, the column at 33

// One row has a label before its instruction and the last holds data instead of an instruction, so
// both special cases of the column appear.
const char* const kSource =
    "start: mov ax,bx\n"
    "       mov cx,[bx]\n"
    "       add ax,1\n"
    "       nop\n"
    "next:  nop\n"
    "       db 0\n";

TEST(SchedulerScreen, ToggleShowsTheColumnBesideTheSource) {
    SchedulerDesk d(kDataDir);
    AsmEditor& e = *d.openText("s.asm", kSource, 1, tv::Rect(0, 0, kWidth, 12))->asmEditor();
    // With 58 text columns the column starts at 33, or offset 32, and runs over the remaining 26.
    // That is why the rows below are compared with 26 characters.
    const int area = schedulerColumn(e.size().x) - 1;
    const auto column = [&](int y) { return d.rowText(e, y, e.size().x).substr(static_cast<std::size_t>(area)); };

    d.command(cmd::ToggleScheduler);
    d.h.render();
    ASSERT_EQ(d.messages, std::vector<std::string>{std::string(kSchedulerNotice)});
    EXPECT_EQ(column(0), " Instruction Scheduler L  ");
    EXPECT_EQ(d.attrAt(e, area, 0), kSchedulerHeadingAttr);
    // The heading hides the result of row 0, but its instruction is still scheduled: it took U in
    // cycle 0 and leaves V to this row.
    EXPECT_EQ(column(1), " V C#:  0 Cyc :   1 UV    ") << "paired with the U instruction above";
    EXPECT_EQ(column(2), " U C#:  1 Cyc :   1 UV    ");
    EXPECT_EQ(column(3), " V C#:  1 Cyc :   1 UV    ");
    EXPECT_EQ(column(4), " U C#:  0 Cyc :   1 UV    ") << "the label starts afresh";
    EXPECT_EQ(column(5), "----                      ");
    EXPECT_EQ(d.attrAt(e, area, 5), kSchedulerTextAttr);
    EXPECT_EQ(d.rowText(e, 1, 18), "       mov cx,[bx]") << "the source stays beside the column";
    EXPECT_TRUE(d.context.settings.schedulerShown);

    d.command(cmd::SchedulerResetMode);  // L -> B: labels no longer reset
    d.h.render();
    EXPECT_EQ(column(0), " Instruction Scheduler B  ");
    // Without the reset the count goes on: the pair before it issued in cycle 1 and lasted one
    // cycle, so this one issues in cycle 2.
    EXPECT_EQ(column(4), " U C#:  2 Cyc :   1 UV    ");

    d.command(cmd::ToggleScheduler);
    d.h.render();
    EXPECT_EQ(column(1), std::string(26, ' ')) << "switched off: the column is gone";
    EXPECT_FALSE(d.context.settings.schedulerShown);
    d.command(cmd::ToggleScheduler);
    EXPECT_EQ(d.messages.size(), 1u) << "the notice comes only the first time";
}

TEST(SchedulerScreen, WithoutTheTableEveryInstructionIsUnknownAndTheNextSwitchOnTriesAgain) {
    srcedtest::TempDir empty;
    SchedulerDesk d(empty.path() + "/");
    AsmEditor& e = *d.openText("s.asm", kSource, 1, tv::Rect(0, 0, kWidth, 12))->asmEditor();
    const int area = schedulerColumn(e.size().x) - 1;
    d.command(cmd::ToggleScheduler);
    d.h.render();
    // The first message is the usual notice, the second the warning about the file.
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1], "Warning: Could not open " + empty.path() + "/PIPELINE.INI !");
    // Question marks show an instruction without a timing, while dashes show a row that holds no
    // instruction at all.
    EXPECT_EQ(d.rowText(e, 1, e.size().x).substr(static_cast<std::size_t>(area), 5), "???? ");
    EXPECT_EQ(d.rowText(e, 5, e.size().x).substr(static_cast<std::size_t>(area), 5), "---- ");

    // Switched off first, so that the next command switches on and reads the directory again. The
    // file has to be in place before that.
    d.command(cmd::ToggleScheduler);
    std::filesystem::copy_file(kDataDir + "PIPELINE.INI", empty.path() + "/PIPELINE.INI");
    d.command(cmd::ToggleScheduler);
    d.h.render();
    EXPECT_EQ(d.messages.size(), 2u) << "read without complaint";
    EXPECT_TRUE(d.sched.table.loaded);
    EXPECT_EQ(d.rowText(e, 1, e.size().x).substr(static_cast<std::size_t>(area), 5), " V C#");
}

// 64-bit operands find their variants, and a bookmark's digit at the row's
// end is never read as an operand (RET's plain variant: 2 cycles, not 3).
TEST(SchedulerScreen, SixtyFourBitOperandsAndBookmarkedLines) {
    SchedulerDesk d(kDataDir);
    AsmEditor& e = *d.openText("s.asm", "f:\n  mov rax,1\n  mul rcx\n  add r8d,1\n  ret\n", 1,
                               tv::Rect(0, 0, kWidth, 12))->asmEditor();
    // Mark 3 sits on the ret line, so that row ends in "3:" when drawn.
    e.core().marks()[3] = editor::Mark{{editor::Column{0}, editor::LineIndex{4}}, {}};
    const int area = schedulerColumn(e.size().x) - 1;
    const auto column = [&](int y) { return d.rowText(e, y, e.size().x).substr(static_cast<std::size_t>(area)); };
    d.command(cmd::ToggleScheduler);
    d.h.render();
    EXPECT_EQ(column(1), " U C#:  0 Cyc :   1 UV    ");
    EXPECT_EQ(column(2), " U C#:  1 Cyc :  10 NP    ") << "MUL pairs with nothing";
    // The MUL issued in cycle 1 and takes 10, which gives 11.
    EXPECT_EQ(column(3), " U C#: 11 Cyc :   1 UV    ") << "nor does the one after it";
    // RET does not pair, so it cannot join the add in cycle 11 and issues one cycle later.
    EXPECT_EQ(column(4), " U C#: 12 Cyc :   2 NP    ");
}

}  // namespace
