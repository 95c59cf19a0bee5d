// The debugger windows' rows and the settings file, without a screen.
#include <gtest/gtest.h>

#include "debugger/debug_rows.h"
#include "debugger/debug_settings.h"
#include "debugger/debug_state.h"
#include "debugger/debug_window.h"

namespace debugger {
namespace {

// takeRegisters compares each new list with the values already held in s.registers, so a register
// needs two calls before it can be marked. Four registers give five rows here because the flags
// value gets a second row with the names of its set bits.
TEST(Registers, ChangedValuesAreMarked) {
    DebugState s;
    takeRegisters(s.registers, {{"rax", 0, false}, {"rbx", 5, false}, {"rip", 0x401000, false}, {"eflags", 0x202, false}});
    for (const auto& r : s.registers) EXPECT_FALSE(r.changed) << r.name;  // first sight is no change
    takeRegisters(s.registers, {{"rax", 1, false}, {"rbx", 5, false}, {"rip", 0x401005, false}, {"eflags", 0x246, false}});
    const auto rows = registerRows(s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, "RAX 0000000000000001");
    // The mark spans the whole 16-digit value, not just the digit that differs: rax went from 0 to
    // 1, yet the zeros before it are marked too.
    EXPECT_EQ(rows[0].text.substr(static_cast<std::size_t>(rows[0].markStart), static_cast<std::size_t>(rows[0].markLength)),
              "0000000000000001");
    EXPECT_EQ(rows[1].markLength, 0);  // rbx stayed
    EXPECT_EQ(rows[2].text, "RIP 0000000000401005");
    EXPECT_EQ(rows[3].text, "EFL 00000246");
    // 0x246 is 0x200 + 0x40 + 0x4 + 0x2, which gives IF, ZF and PF. Bit 1 is reserved in EFLAGS
    // and gets no name. Names run from the lowest bit up.
    EXPECT_EQ(rows[4].text, "    PF ZF IF");
}

// The narrow view changes names and cuts values to their low 32 bits: 0x1122334455667788 shows as
// 55667788, and r8 becomes R8D with its upper half of ones gone. Without an eflags entry there is
// no row of flag names, so three registers make three rows.
TEST(Registers, NarrowView) {
    DebugState s;
    s.wideRegisters = false;
    takeRegisters(s.registers, {{"rax", 0x1122334455667788, false}, {"r8", 0xFFFFFFFF00000001, false}, {"rip", 0x401000, false}});
    const auto rows = registerRows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "EAX 55667788");
    EXPECT_EQ(rows[1].text, "R8D 00000001");
    EXPECT_EQ(rows[2].text, "EIP 00401000");
}

TEST(Registers, SegmentRowsAfterTheFlags) {
    DebugState s;
    const std::vector<RegisterValue> first = {{"rip", 0x401000, false}, {"eflags", 0x202, false}, {"cs", 0x33, false},
                                              {"ss", 0x2b, false},      {"ds", 0, false},          {"es", 0, false},
                                              {"fs", 0, false},         {"gs", 0, false},          {"fs_base", 0, false}};
    takeRegisters(s.registers, first);
    std::vector<RegisterValue> next = first;
    // The indexes follow the order of the list above: rip is 0, eflags 1, cs 2, ss 3, ds 4, es 5
    // and fs_base 8. Reordering that list means changing them.
    next[5].value = 0x2b;              // es
    next[8].value = 0x7ffff7d8a740;    // fs_base; gs_base not given by this gdb
    takeRegisters(s.registers, next);
    const auto rows = registerRows(s);
    // Rows 0 to 2 are RIP, EFL and the flag names. The six selectors then share two rows, three to
    // a row, and fs_base has one of its own.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].text, "CS 0033 SS 002B DS 0000");
    EXPECT_EQ(rows[3].markLength, 0);
    EXPECT_EQ(rows[4].text, "ES 002B FS 0000 GS 0000");
    // Where registers share a row, the mark covers just the four digits of the changed one.
    // moreMarks stays empty since ES alone changed there.
    EXPECT_EQ(rows[4].text.substr(static_cast<std::size_t>(rows[4].markStart), 4), "002B");
    EXPECT_TRUE(rows[4].moreMarks.empty());
    EXPECT_EQ(rows[5].text, "FS_BASE 00007FFFF7D8A740");
    EXPECT_EQ(rows[5].markStart, 8);
    EXPECT_EQ(rows[5].markLength, 16);
    s.wideRegisters = false;  // the 32-bit view keeps them
    EXPECT_EQ(registerRows(s)[3].text, "CS 0033 SS 002B DS 0000");
}

TEST(Registers, VectorViewShowsLanesHighestFirstAndMarksChangedOnes) {
    DebugState s;
    s.registerView = RegisterView::Xmm;
    // With no vectors held, the view still gives one row to say so. A vectorNote takes the place
    // of the default wording, inside the same brackets.
    EXPECT_EQ(registerRows(s).at(0).text, "(no vector registers)");
    s.vectorNote = "gdb gives no ymm registers";
    EXPECT_EQ(registerRows(s).at(0).text, "(gdb gives no ymm registers)");
    takeVectors(s.vectors, {{"xmm1", {0x11111111, 0x22222222, 0x33333333, 0x44444444}, {}}, {"mxcsr", {0x1f80}, {}}});
    // The third member is passed in empty and takeVectors fills it, so even at first sight there
    // is one false entry per lane.
    for (const auto& v : s.vectors) EXPECT_EQ(v.changed, std::vector<bool>(v.lanes.size(), false)) << v.name;
    // Lanes are stored lowest first but shown highest first, two to a row: lanes 3 and 2, then 1
    // and 0. Zeroing lanes 1 and 3 therefore changes the left value of both rows, at column 6
    // after the padded name.
    takeVectors(s.vectors, {{"xmm1", {0x11111111, 0, 0x33333333, 0}, {}}, {"mxcsr", {0x1fa0}, {}}});
    const auto rows = registerRows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "XMM1  00000000 33333333");
    EXPECT_EQ(rows[0].markStart, 6);  // lane 3
    EXPECT_EQ(rows[0].markLength, 8);
    EXPECT_TRUE(rows[0].moreMarks.empty());
    EXPECT_EQ(rows[1].text, "      00000000 11111111");
    EXPECT_EQ(rows[1].markStart, 6);  // lane 1
    EXPECT_EQ(rows[2].text, "MXCSR 00001FA0");
    EXPECT_EQ(rows[2].markStart, 6);

    // A ymm register: four rows; two changed lanes in one row, both marked.
    s.registerView = RegisterView::Ymm;
    takeVectors(s.vectors, {{"ymm10", {0, 1, 2, 3, 4, 5, 6, 7}, {}}});
    takeVectors(s.vectors, {{"ymm10", {0, 1, 2, 3, 4, 5, 9, 9}, {}}});
    const auto ymm = registerRows(s);
    ASSERT_EQ(ymm.size(), 4u);
    EXPECT_EQ(ymm[0].text, "YMM10 00000009 00000009");
    EXPECT_EQ(ymm[0].markStart, 6);
    ASSERT_EQ(ymm[0].moreMarks.size(), 1u);
    // The second value of a row starts at column 15: six for the name, eight digits and a space.
    // The first mark sits in markStart and further ones go to moreMarks, so drawing code must read
    // both.
    EXPECT_EQ(ymm[0].moreMarks[0], (std::pair<int, int>{15, 8}));
    EXPECT_EQ(ymm[3].text, "      00000001 00000000");
    EXPECT_EQ(ymm[3].markLength, 0);
    // A register of another width under the same name is no change.
    takeVectors(s.vectors, {{"ymm10", {1, 2, 3, 4}, {}}});
    // Lane 0 did go from 0 to 1, but with eight old lanes against four new ones there is no
    // lane-by-lane comparison to make.
    EXPECT_EQ(s.vectors[0].changed, std::vector<bool>(4, false));
}

// vectorLanes has to find 32-bit lanes among the differently sized views gdb prints of one
// register. In the second case the float view reads as zeros while v8_int32 holds the real bits,
// so the integer view must win. A plain number gives one lane, and text that is malformed or has
// no such view gives an empty list, not a partial one.
TEST(Registers, VectorLanesFromGdbValues) {
    const struct {
        const char* value;
        std::vector<std::uint32_t> lanes;
    } cases[] = {
        {"{v8_bfloat16 = {0x1111, 0x1111, 0x2222, 0x2222, 0x3333, 0x3333, 0x4444, 0x4444}, v4_float = {0x11111111, "
         "0x22222222, 0x33333333, 0x44444444}, v16_int8 = {0x11 <repeats 16 times>}, v4_int32 = {0x11111111, "
         "0x22222222, 0x33333333, 0x44444444}, v2_int64 = {0x2222222211111111, 0x4444444433333333}, uint128 = "
         "0x44444444333333332222222211111111}",
         {0x11111111, 0x22222222, 0x33333333, 0x44444444}},
        {"{v16_bfloat16 = {0x0 <repeats 16 times>}, v8_float = {0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0}, v8_int32 = "
         "{0xffffffff, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1}, v4_int64 = {0xffffffff, 0x0, 0x0, 0x100000000}}",
         {0xffffffff, 0, 0, 0, 0, 0, 0, 1}},
        {"{v8_int32 = {0x0 <repeats 6 times>, 0x5, 0x6}}", {0, 0, 0, 0, 0, 0, 5, 6}},  // a gdb that folds repeats
        {"0x1f80", {0x1f80}},                        // mxcsr
        {"<unavailable>", {}},
        {"{v4_int32 = {0x1, 0x2", {}},               // cut short
        {"{v4_int32 = {0x1, junk}}", {}},
        {"{v4_int32 = {0x1 <repeats 99999 times>}}", std::vector<std::uint32_t>(16, 1)},  // capped
        {"{uint128 = 0x1}", {}},                     // no lanes member
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(vectorLanes(c.value), c.lanes) << c.value;
}

TEST(Registers, WindowsHelpIsTheirMenuEntrysTopic) {
    // A DebugWindow needs a PaneSource, so this stub supplies no rows and takes no keys. It is
    // declared before the windows, which are given a reference to it.
    struct Source final : PaneSource {
        std::vector<DebugRow> paneRows(DebugPane) override { return {}; }
        bool paneKey(DebugPane, const tv::KeyEvent&, int) override { return false; }
        void paneClosed(DebugPane) override {}
    } source;
    const std::pair<DebugPane, std::uint16_t> cases[] = {{DebugPane::Registers, 1109}, {DebugPane::Output, 1114}};
    for (const auto& [pane, ctx] : cases) {
        DebugWindow w(tv::Rect(0, 0, 30, 10), "x", pane, source);
        EXPECT_EQ(w.view().getHelpCtx(), tv::HelpCtx{ctx});
    }
}

// The second argument tells whether ymm registers are available. When they are not, Xmm leads
// straight back to General.
TEST(Registers, ViewsCycle) {
    EXPECT_EQ(nextRegisterView(RegisterView::General, true), RegisterView::Xmm);
    EXPECT_EQ(nextRegisterView(RegisterView::Xmm, true), RegisterView::Ymm);
    EXPECT_EQ(nextRegisterView(RegisterView::Ymm, true), RegisterView::General);
    EXPECT_EQ(nextRegisterView(RegisterView::Xmm, false), RegisterView::General) << "no ymm: skipped";
}

// 0xAD5 has bits 0, 2, 4, 6, 7, 9 and 11 set, hence its seven names. In 0x202 bit 1 adds nothing,
// so only IF is left, and zero gives an empty text.
TEST(Registers, FlagNames) {
    struct {
        std::uint64_t v;
        const char* text;
    } cases[] = {{0, ""}, {0x1, "CF"}, {0x202, "IF"}, {0xAD5, "CF PF AF ZF SF IF OF"}, {0x400, "DF"}, {0x100, "TF"}};
    for (const auto& c : cases) EXPECT_EQ(decodeFlags(c.v), c.text) << std::hex << c.v;
}

// A header row comes first, then eight bytes to a row: the 13 bytes of the text split into 8 and
// 5. The short row is padded so that its characters stay aligned, and the newline prints as a dot.
TEST(Memory, HexAndAscii) {
    MemoryDump m;
    m.expression = "msg";
    m.address = 0x402000;
    const std::string text = "Hello, world\n";
    m.bytes.assign(text.begin(), text.end());
    const auto rows = memoryRows(m);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "msg = 0000000000402000");
    EXPECT_EQ(rows[1].text, "000000402000  48 65 6C 6C 6F 2C 20 77  Hello, w");
    EXPECT_EQ(rows[2].text, "000000402008  6F 72 6C 64 0A           orld.");
    m.bytes.clear();
    m.error = "Cannot access memory at address 0x0";
    EXPECT_EQ(memoryRows(m)[0].text, "msg: Cannot access memory at address 0x0");
}

TEST(Rows, StackCodeWatchesOutput) {
    const auto stack = stackRows({{0, 0x401005, "_start", "hello.asm", 13},
                                  {1, 0x401120, "main", "/home/u/my src/main.c", 7},
                                  {2, 0x401100, "", "", 0}});
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[0].text, "#0 _start hello.asm:13");
    EXPECT_TRUE(stack[0].current);
    EXPECT_EQ(stack[1].text, "#1 main main.c:7");
    EXPECT_EQ(stack[2].text, "#2 ?? 000000401100");
    // The frame chosen for the locals is the current row.
    const auto chosen = stackRows({{0, 1, "f", "a.c", 2}, {1, 2, "main", "a.c", 9}}, 1);
    EXPECT_FALSE(chosen[0].current);
    EXPECT_TRUE(chosen[1].current);

    // The current row is the one whose address equals the second argument, here the instruction
    // five bytes into _start.
    const auto code = disassemblyRows({{0x401000, "_start", 0, "mov eax,0x1"}, {0x401005, "_start", 5, "mov edi,0x1"}}, 0x401005);
    EXPECT_FALSE(code[0].current);
    EXPECT_TRUE(code[1].current);
    EXPECT_EQ(code[1].text, "000000401005 <_start+5> mov edi,0x1");

    // The mark covers the value only, which starts at column 6 after "$rax: ".
    const auto watches = watchRows({{"$rax", "1", true, false}, {"nosuch", "No symbol \"nosuch\" in current context.", false, true}});
    EXPECT_EQ(watches[0].text, "$rax: 1");
    EXPECT_EQ(watches[0].markStart, 6);
    EXPECT_EQ(watches[0].markLength, 1);

    // The limit of 2 keeps the last lines, so "one" is dropped. The carriage return before a
    // newline vanishes, while the escape character becomes a dot and cannot upset the screen.
    const auto out = outputRows("one\r\ntwo\nthr\033ee", 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "two");
    EXPECT_EQ(out[1].text, "thr.ee");
    // A Backspace typed to the program comes back as the terminal's erase.
    EXPECT_EQ(outputRows("abx\b \bc\n", 5).at(0).text, "abc");
}

TEST(Rows, LocalsAndBreakpoints) {
    DebugState s;
    takeLocals(s, "main@0", {{"i", "0", false, false}, {"argc", "1", true, false}, {"p", "{...}", false, false}});
    // The second call has the same "main@0" key as the first, so values are compared: i went from
    // 0 to 1 and is marked. The key must match for that, as the call with "f@0" shows further
    // down.
    takeLocals(s, "main@0", {{"i", "1", false, false}, {"argc", "1", true, false}, {"p", "{...}", false, false}});
    const auto rows = localRows(s.locals);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "argc = 1");  // the arguments first
    EXPECT_EQ(rows[1].text, "i = 1");
    EXPECT_EQ(rows[1].markStart, 4);
    EXPECT_EQ(rows[1].markLength, 1);
    EXPECT_EQ(rows[0].markLength, 0);
    // Another function's variable of the same name is no change.
    takeLocals(s, "f@0", {{"i", "7", false, false}});
    EXPECT_FALSE(s.locals[0].changed);
    EXPECT_EQ(localRows({}).at(0).text, "(no locals)");

    Breakpoint b;
    b.number = 1;
    b.file = "src/hello.asm";
    b.line = 12;
    b.hits = 2;
    Breakpoint w;
    w.number = 2;
    w.watchpoint = true;
    w.what = "counter";
    w.enabled = false;
    // A breakpoint row names the place without its directory and adds the hits. A watchpoint row
    // shows the watched expression from what instead, and a disabled entry ends in (off).
    const auto list = breakpointRows({b, w});
    EXPECT_EQ(list[0].text, "1 hello.asm:12 hits 2");
    EXPECT_EQ(list[1].text, "2 watch counter (off)");
}

TEST(Output, KeepsTheLastPart) {
    std::string out;
    // The cap holds on the first append too: 100 characters shrink to 64. Adding two more pushes
    // out the two oldest, leaving 62 of the old ones in front of "bc".
    appendOutput(out, std::string(100, 'a'), 64);
    appendOutput(out, "bc", 64);
    EXPECT_EQ(out.size(), 64u);
    EXPECT_EQ(out.substr(62), "bc");
}

TEST(Settings, RoundTripAndBadLines) {
    DebugSettings s;
    s.arguments = "one \"two three\"";
    s.workingDir = "/tmp/work";
    s.stopSignals = 0x0005;  // SIGSEGV and SIGILL
    const std::string text = formatDebugSettings(s);
    // The arguments contain quotes and spaces, so formatting and parsing must carry them through
    // unchanged.
    EXPECT_EQ(parseDebugSettings(text), s);

    // Bad input is skipped piece by piece, so good settings on other lines survive. The literal is
    // split after \x01 because a hex escape takes in as many hex digits as follow, and the b would
    // become part of it.
    const DebugSettings odd = parseDebugSettings(
        "junk\nARGUMENTS=" + std::string(400, 'x') + "\r\nSTOP=SIGFPE,NOSUCH,,SIGCHLD\nDIRECTORY=a\x01" "b\nUNKNOWN=1\n");
    EXPECT_EQ(odd.arguments.size(), kSettingTextMax);
    // Bit numbers are positions in the signal table: SIGFPE is 1 and SIGCHLD is 11. The unknown
    // name and the empty one between the commas add no bits.
    EXPECT_EQ(odd.stopSignals, (1u << 1) | (1u << 11));
    EXPECT_EQ(odd.workingDir, "ab");  // control characters dropped
    EXPECT_EQ(parseDebugSettings(""), DebugSettings{});
    EXPECT_EQ(signalCommand(0, true), "handle SIGSEGV stop print");
    EXPECT_EQ(signalCommand(11, false), "handle SIGCHLD nostop noprint");
    // Index 12 lies past the last signal and gives an empty command, so a caller must check for
    // that before sending it.
    EXPECT_EQ(signalCommand(12, true), "");
}

}  // namespace
}  // namespace debugger

#include "debugger/debug_settings_dialog.h"
#include "support/temp_dir.h"

namespace debugger {
namespace {

TEST(SettingsDialog, ShowsAndGivesBackTheSettings) {
    DebugSettings s;
    s.stopSignals = 0x0801;
    s.arguments = "-v input.txt";
    s.workingDir = "/tmp";
    DebugSettingsDialog d = makeDebugSettingsDialog(tv::Rect(0, 0, kDebugDialogWidth, kDebugDialogHeight), s);
    EXPECT_EQ(d.data(), s);
    // Pressing box 1 toggles bit 1, turning 0x0801 into 0x0803 and leaving bits 0 and 11 alone.
    // data() reads the controls afresh, so both edits appear in the next call.
    d.signals->press(1);  // SIGFPE on
    d.arguments->setData("other");
    const DebugSettings changed = d.data();
    EXPECT_EQ(changed.stopSignals, 0x0803);
    EXPECT_EQ(changed.arguments, "other");
    EXPECT_EQ(d.signals->count(), static_cast<int>(kSignalCount));
}

TEST(SettingsFile, WrittenAndReadBack) {
    const testsupport::TempDir dir;
    const std::string path = dir.file("ZARN.DBG");
    DebugSettings s;
    s.arguments = "a b";
    ASSERT_TRUE(writeDebugSettings(path, s));
    EXPECT_EQ(readDebugSettings(path), s);
    std::remove(path.c_str());
    // A missing file gives an empty result, not default settings, so the caller can tell the two
    // apart. Writing into a directory that does not exist returns false.
    EXPECT_FALSE(readDebugSettings(path));
    EXPECT_FALSE(writeDebugSettings("/nonexistent-dir/x.dbg", s));
}

}  // namespace
}  // namespace debugger
