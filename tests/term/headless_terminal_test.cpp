/*
 * Drives the in-memory terminal through its whole round trip: input pushed by the test comes back
 * from read as events, and cells given to present come back as text, attributes and cursor state.
 * Each test builds its own terminal, so queues, counters and the screen start fresh.
 */
#include "term/headless_terminal.h"

#include <gtest/gtest.h>

#include "term/keys.h"

namespace term {
namespace {

// Empties the queue; it ends because read gives an empty optional once no event is left.
std::vector<InputEvent> drain(HeadlessTerminal& t) {
    std::vector<InputEvent> out;
    while (auto e = t.read(0)) out.push_back(*e);
    return out;
}

TEST(HeadlessTerminal, PushTextGivesKeyboardCodesAndCodePoints) {
    HeadlessTerminal t;
    t.pushText("aZ1\n\x0B\xC3\xA9\xE4\xB8\xAD\xFF");
    const auto events = drain(t);
    struct Want { std::uint16_t code; char32_t unicode; };
    // A code holds the key's scan byte above its character byte: 'a' is 0x1E and 0x61. U+00E9 fits
    // the low byte alone, U+4E2D leaves the code 0, and the stray byte 0xFF stands for itself.
    const Want want[] = {{0x1E61, U'a'}, {0x2C5A, U'Z'}, {0x0231, U'1'}, {0x1C0D, 0}, {0x250B, 0},
                         {0x00E9, 0xE9}, {0x0000, 0x4E2D}, {0x00FF, 0xFF}};
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, InputKind::Key) << i;
        EXPECT_EQ(value(events[i].key.code), want[i].code) << i;
        EXPECT_EQ(events[i].key.unicode, want[i].unicode) << i;
    }
}

TEST(HeadlessTerminal, EmptyQueueCountsIdleReads) {
    HeadlessTerminal t;
    EXPECT_FALSE(t.read(-1));
    EXPECT_FALSE(t.read(100));
    EXPECT_EQ(t.idleReads(), 2);
    t.pushKey(kbF1);
    // A pushed event sets the count of idle reads back to zero, so it measures only the current
    // run of empty reads.
    EXPECT_EQ(t.idleReads(), 0);
    auto e = t.read(-1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key.code, kbF1);
    EXPECT_TRUE(t.inputEmpty());
}

TEST(HeadlessTerminal, PresentShowsTextAttributesAndCursor) {
    HeadlessTerminal t({4, 2});
    std::vector<Cell> cells(8);
    cells[0] = {U'\x4E2D', 0x1F};
    cells[1] = {kWideTail, 0x1F};
    cells[2] = {U'x', 0x70};
    // Four columns a row, so index 5 is row 1, column 1.
    cells[5] = {U'\x2554', 0x07};
    t.present(cells, 2, 1, CursorShape::Block);
    EXPECT_EQ(t.line(0), "\xE4\xB8\xADx ");
    // The wide tail adds no character, and text() drops trailing blanks that line() keeps.
    EXPECT_EQ(t.text(), "\xE4\xB8\xADx\n \xE2\x95\x94");
    EXPECT_EQ(t.attr(2, 0), 0x70);
    EXPECT_EQ(t.attr(9, 9), t.cell(-1, 0).attr);  // outside: a blank cell
    EXPECT_EQ(t.cursorX(), 2);
    EXPECT_EQ(t.cursorY(), 1);
    EXPECT_EQ(t.cursorShape(), CursorShape::Block);
    EXPECT_EQ(t.frames(), 1);
    // Three cells reach only columns 0 to 2 of row 0, so row 1 keeps the earlier frame.
    t.present(std::vector<Cell>(3), 0, 0, CursorShape::Hidden);  // short frame: no overrun
    EXPECT_EQ(t.line(1), " \xE2\x95\x94  ");
}

TEST(HeadlessTerminal, RequestSizeResizesAndQueuesAnEvent) {
    HeadlessTerminal t;
    EXPECT_TRUE(t.requestSize({132, 43}));
    EXPECT_EQ(t.size(), (ScreenSize{132, 43}));
    auto e = t.read(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputKind::Resize);
    EXPECT_EQ(t.lines().size(), 43u);
    t.setAcceptsResize(false);
    EXPECT_FALSE(t.requestSize({80, 25}));
    EXPECT_EQ(t.size(), (ScreenSize{132, 43}));
    // A refused request queues no event either.
    EXPECT_TRUE(t.inputEmpty());
}

TEST(HeadlessTerminal, SuspendResumeAndBeep) {
    HeadlessTerminal t;
    t.suspend();
    EXPECT_TRUE(t.suspended());
    t.resume();
    EXPECT_FALSE(t.suspended());
    t.beep();
    EXPECT_EQ(t.suspends(), 1);
    EXPECT_EQ(t.beeps(), 1);
}

}  // namespace
}  // namespace term
