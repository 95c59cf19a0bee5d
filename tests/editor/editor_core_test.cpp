// Editor behaviour beyond one scenario: marks following line changes, text
// macros from the macro file, invalid bytes through block operations, and
// the unit types that keep bytes, columns and lines apart.
#include <gtest/gtest.h>

#include <concepts>
#include <cstdio>
#include <fstream>
#include <string>

#include "editor/editor_core.h"
#include "scenario.h"
#include "term/keys.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing;

namespace {

// Mixing the quantities does not compile.
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };
static_assert(Addable<Column, Column>);
static_assert(!Addable<Column, LineIndex>);
static_assert(!Addable<ByteOffset, Column>);
static_assert(!std::convertible_to<Column, LineIndex>);
static_assert(!std::convertible_to<int, Column>);
static_assert(!std::equality_comparable_with<ByteOffset, Column>);

class Core : public ::testing::Test {
protected:
    EditorContext ctx;
    testsupport::CoreEvents events;
    EditorCore ed{ctx, events};
    LineIndex markLine(int n) const { return ed.marks()[static_cast<std::size_t>(n)].cursor.line; }
};

TEST_F(Core, MarksFollowInsertedAndRemovedLines) {
    setUp(ed, "l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nline ten|\neleven\ntwelve");
    ed.placeMark(1);  // on line 10
    ed.setCursorPos(0_col, 12_ln, bmNone);
    ed.placeMark(2);  // on line 12
    ed.setCursorPos(8_col, 10_ln, bmNone);
    pressKeys(ed, "Del");  // joins line 11 into 10: the mark on 10 stays, the one below moves up
    EXPECT_EQ(markLine(1), 10_ln);
    EXPECT_EQ(markLine(2), 11_ln);
    pressKeys(ed, "Home Enter");
    EXPECT_EQ(markLine(1), 11_ln);
    EXPECT_EQ(markLine(2), 12_ln);
    pressKeys(ed, "^Y");
    EXPECT_EQ(markLine(1), 10_ln);
    EXPECT_EQ(markLine(2), 11_ln);
    ed.setCursorPos(0_col, 0_ln, bmNone);
    pressKeys(ed, "^Q 1");
    EXPECT_EQ(ed.cursor().line, 10_ln);
    EXPECT_FALSE(ed.marks()[3].isSet());
    pressKeys(ed, "^Q 3");  // an unset mark does not move the cursor
    EXPECT_EQ(ed.cursor().line, 10_ln);
}

TEST_F(Core, BreakpointLinesFollowInsertedAndRemovedLines) {
    setUp(ed, "l0\nl1|\nl2\nl3\nl4");
    EXPECT_TRUE(ed.toggleBreakpointLine(1_ln));
    EXPECT_TRUE(ed.toggleBreakpointLine(3_ln));
    ed.setCursorPos(0_col, 0_ln, bmNone);
    pressKeys(ed, "Enter Enter");  // two lines inserted above both
    EXPECT_EQ(ed.breakpointLines(), (std::vector<LineIndex>{3_ln, 5_ln}));
    EXPECT_TRUE(ed.hasBreakpointLine(5_ln));
    EXPECT_FALSE(ed.hasBreakpointLine(1_ln));
    ed.setCursorPos(0_col, 4_ln, bmNone);
    pressKeys(ed, "^Y");  // a line between them removed
    EXPECT_EQ(ed.breakpointLines(), (std::vector<LineIndex>{3_ln, 4_ln}));
    ed.setCursorPos(0_col, 4_ln, bmNone);
    pressKeys(ed, "Bksp");  // the lower one joins the upper: one breakpoint remains
    EXPECT_EQ(ed.breakpointLines(), (std::vector<LineIndex>{3_ln}));
    EXPECT_FALSE(ed.toggleBreakpointLine(3_ln));
    EXPECT_TRUE(ed.breakpointLines().empty());
    EXPECT_TRUE(ed.toggleBreakpointLine(2_ln));
    ed.loadText("new text");  // a new text has no breakpoints
    EXPECT_TRUE(ed.breakpointLines().empty());
}

TEST_F(Core, TextMacroInsertsItsSection) {
    const std::string path = ::testing::TempDir() + "zarn_macros.mac";
    std::ofstream(path, std::ios::binary) << "[OTHER]\r\nno\r\n[END]\r\n[PROC]\r\nname proc\r\n  ret\r\n[END]\r\nafter\r\n";
    ctx.macroFileName = path;
    ctx.textMacros.push_back({term::kbCtrlP, "[PROC]"});
    setUp(ed, "|x");
    EXPECT_FALSE(ed.processKey({term::kbCtrlP, term::modCtrl, 0}));  // the key itself stays unhandled
    EXPECT_EQ(describe(ed), canonical("name proc\n  ret\n|x"));
    ed.insertMacroSection(::testing::TempDir() + "no_such_file.mac", "[PROC]");  // nothing happens
    EXPECT_EQ(ed.text().text(), "name proc\n  ret\nx");
    std::remove(path.c_str());
}

TEST_F(Core, InvalidBytesSurviveBlockOperations) {
    const std::string bad = "\xFF\x80\xC3(\xED\xA0\x80";
    setUp(ed, "a" + bad + "b\n|");
    ed.setBlock(0_col, 0_ln, 9_col, 0_ln, false, true);
    pressKeys(ed, "^K C ^K [ ^K ] Home ^K V");
    ed.setBlock(0_col, 0_ln, 9_col, 1_ln, true, true);
    pressKeys(ed, "C-PgDn ^K C");
    const std::string text = ed.text().text();
    std::size_t count = 0;
    for (std::size_t at = text.find(bad); at != std::string::npos; at = text.find(bad, at + 1)) ++count;
    EXPECT_EQ(count, 4u) << text;
    EXPECT_TRUE(ed.invariantsHold());
}

TEST(KeyMaps, MapKeyRules) {
    struct Case { std::uint16_t code; std::uint8_t mods; PrefixState before; KeyMapping::Kind kind; std::uint16_t command; PrefixState after; };
    using K = KeyMapping::Kind;
    const Case cases[] = {
        {0x1E01, 0, PrefixState::None, K::Command, 573, PrefixState::None},       // Ctrl+A by its character
        {0x250B, 0, PrefixState::None, K::Prefix, 0, PrefixState::CtrlK},
        {0x3002, 0, PrefixState::CtrlK, K::Command, 520, PrefixState::None},      // Ctrl+K Ctrl+B
        {0x3062, 0, PrefixState::CtrlK, K::Command, 520, PrefixState::None},      // Ctrl+K b
        {0x1A5B, 0, PrefixState::CtrlK, K::Command, 561, PrefixState::None},      // Ctrl+K [
        {0x2D78, 0, PrefixState::CtrlQ, K::None, 0, PrefixState::None},           // Ctrl+Q x: no such command
        {0x4737, term::modShift, PrefixState::None, K::Command, 504, PrefixState::None},  // Shift+keypad 7 is Home
        {0x4737, 0, PrefixState::None, K::None, 0, PrefixState::None},            // without Shift it types 7
        {0x2308, 0, PrefixState::None, K::Command, 521, PrefixState::None},       // Ctrl+H is not Backspace
        {0x0E08, 0, PrefixState::None, K::Command, 513, PrefixState::None},
        {0x1709, 0, PrefixState::None, K::Command, 527, PrefixState::None},       // Ctrl+I is not Tab
        {0x0F09, 0, PrefixState::None, K::None, 0, PrefixState::None},
    };
    for (const Case& c : cases) {
        PrefixState st = c.before;
        const KeyMapping m = mapKey(term::KeyCode{c.code}, c.mods, st);
        EXPECT_EQ(m.kind, c.kind) << std::hex << "key 0x" << c.code;
        EXPECT_EQ(m.command, c.command) << std::hex << "key 0x" << c.code;
        EXPECT_EQ(st, c.after) << std::hex << "key 0x" << c.code;
    }
}

TEST_F(Core, RedrawsAreCollectedOncePerCommand) {
    std::vector<unsigned>& redraws = events.redraws;
    setUp(ed, "abc|\ndef");
    redraws.clear();
    pressKeys(ed, "\"x\"");
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0] & kRedrawLine, kRedrawLine);
    redraws.clear();
    pressKeys(ed, "Left");
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0], unsigned{kRedrawCursor});  // a cursor move draws no text
    redraws.clear();
    pressKeys(ed, "^Y");
    ASSERT_EQ(redraws.size(), 1u);
}

}  // namespace
