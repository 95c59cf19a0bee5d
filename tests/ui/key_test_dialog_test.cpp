/*
 * Checks how raw key bytes and decoded key events are put into words: printable characters stand
 * for themselves, others appear by name or in hex, and an event shows its hex code before its
 * modifiers and name or character.
 */
#include <gtest/gtest.h>

#include "term/keys.h"
#include "ui/key_test_dialog.h"

namespace {

TEST(KeyTest, BytesAndKeysAsTheReaderSeesThem) {
    EXPECT_EQ(ui::describeBytes("\x1B[1;5D"), "ESC [ 1 ; 5 D");
    EXPECT_EQ(ui::describeBytes("\x08"), "08");
    EXPECT_EQ(ui::describeBytes("\x7F"), "DEL");
    EXPECT_EQ(ui::describeBytes("\xC3\xA6"), "C3 A6");
    EXPECT_EQ(ui::describeBytes(" "), "20");
    EXPECT_EQ(ui::describeBytes(""), "(made by Zarn)");

    tv::KeyEvent k;
    k.code = term::kbCtrlLeft;
    k.mods = term::modCtrl;
    EXPECT_EQ(ui::describeKey(k), "7300 Ctrl CTRLLEFT");
    // Clears the modifier left from the previous case.
    k = {};
    k.code = term::charKey('a');
    k.unicode = U'a';
    EXPECT_EQ(ui::describeKey(k), "1E61 char U+0061");
    k = {};
    k.code = term::keyCode(0x00E6);
    k.unicode = U'\u00E6';
    EXPECT_EQ(ui::describeKey(k), "00E6 char U+00E6");
}

}  // namespace
