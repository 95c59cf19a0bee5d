// The debugger windows' rows and the settings file, without a screen.
#include <gtest/gtest.h>

#include "debugger/debug_rows.h"
#include "debugger/debug_settings.h"
#include "debugger/debug_state.h"

namespace debugger {
namespace {

TEST(Registers, ChangedValuesAreMarked) {
    DebugState s;
    takeRegisters(s.registers, {{"rax", 0, false}, {"rbx", 5, false}, {"rip", 0x401000, false}, {"eflags", 0x202, false}});
    for (const auto& r : s.registers) EXPECT_FALSE(r.changed) << r.name;  // first sight is no change
    takeRegisters(s.registers, {{"rax", 1, false}, {"rbx", 5, false}, {"rip", 0x401005, false}, {"eflags", 0x246, false}});
    const auto rows = registerRows(s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, "RAX 0000000000000001");
    EXPECT_EQ(rows[0].text.substr(static_cast<std::size_t>(rows[0].markStart), static_cast<std::size_t>(rows[0].markLength)),
              "0000000000000001");
    EXPECT_EQ(rows[1].markLength, 0);  // rbx stayed
    EXPECT_EQ(rows[2].text, "RIP 0000000000401005");
    EXPECT_EQ(rows[3].text, "EFL 00000246");
    EXPECT_EQ(rows[4].text, "    PF ZF IF");
}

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

TEST(Registers, FlagNames) {
    struct {
        std::uint64_t v;
        const char* text;
    } cases[] = {{0, ""}, {0x1, "CF"}, {0x202, "IF"}, {0xAD5, "CF PF AF ZF SF IF OF"}, {0x400, "DF"}, {0x100, "TF"}};
    for (const auto& c : cases) EXPECT_EQ(decodeFlags(c.v), c.text) << std::hex << c.v;
}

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
    const auto stack = stackRows({{0, 0x401005, "_start", "hello.asm", 13}, {1, 0x401100, "", "", 0}});
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].text, "#0 000000401005 _start hello.asm:13");
    EXPECT_TRUE(stack[0].current);
    EXPECT_EQ(stack[1].text, "#1 000000401100 ??");

    const auto code = disassemblyRows({{0x401000, "_start", 0, "mov eax,0x1"}, {0x401005, "_start", 5, "mov edi,0x1"}}, 0x401005);
    EXPECT_FALSE(code[0].current);
    EXPECT_TRUE(code[1].current);
    EXPECT_EQ(code[1].text, "000000401005 <_start+5> mov edi,0x1");

    const auto watches = watchRows({{"$rax", "1", true, false}, {"nosuch", "No symbol \"nosuch\" in current context.", false, true}});
    EXPECT_EQ(watches[0].text, "$rax: 1");
    EXPECT_EQ(watches[0].markStart, 6);
    EXPECT_EQ(watches[0].markLength, 1);

    const auto out = outputRows("one\r\ntwo\nthr\033ee", 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "two");
    EXPECT_EQ(out[1].text, "thr.ee");
}

TEST(Output, KeepsTheLastPart) {
    std::string out;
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
    EXPECT_EQ(parseDebugSettings(text), s);

    const DebugSettings odd = parseDebugSettings(
        "junk\nARGUMENTS=" + std::string(400, 'x') + "\r\nSTOP=SIGFPE,NOSUCH,,SIGCHLD\nDIRECTORY=a\x01" "b\nUNKNOWN=1\n");
    EXPECT_EQ(odd.arguments.size(), kSettingTextMax);
    EXPECT_EQ(odd.stopSignals, (1u << 1) | (1u << 11));
    EXPECT_EQ(odd.workingDir, "ab");  // control characters dropped
    EXPECT_EQ(parseDebugSettings(""), DebugSettings{});
    EXPECT_EQ(signalCommand(0, true), "handle SIGSEGV stop print");
    EXPECT_EQ(signalCommand(11, false), "handle SIGCHLD nostop noprint");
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
    EXPECT_FALSE(readDebugSettings(path));
    EXPECT_FALSE(writeDebugSettings("/nonexistent-dir/x.dbg", s));
}

}  // namespace
}  // namespace debugger
