/*
 * Checks the 16-bit key codes: a scan code in the high byte and a character in the low byte, so
 * Ctrl+A is 0x1E01 and Alt+A, which types no character, is 0x1E00. The first test compares codes
 * built from a character or function key number with fixed values, and the second turns Alt codes
 * back into their letter or digit.
 */
#include "term/keys.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(Keys, HelpersGiveTheKeyboardCodes) {
    struct Case { KeyCode got; std::uint16_t want; const char* what; };
    // A combination without a code gives 0x0000, as Ctrl+1, Alt+! and F13 show. Tab (0x0F09) and
    // Ctrl+I (0x1709) share character 9 and differ only in the scan code. A byte such as 0xE9
    // keeps scan code 0.
    const Case cases[] = {
        {ctrlKey('A'), 0x1E01, "Ctrl+A"},   {ctrlKey('k'), 0x250B, "Ctrl+k"},
        {ctrlKey('H'), 0x2308, "Ctrl+H"},   {ctrlKey('I'), 0x1709, "Ctrl+I"},
        {ctrlKey('W'), 0x1117, "Ctrl+W"},   {ctrlKey('['), 0x1A1B, "Ctrl+["},
        {ctrlKey(']'), 0x1B1D, "Ctrl+]"},   {ctrlKey('\\'), 0x2B1C, "Ctrl+\\"},
        {ctrlKey('1'), 0x0000, "Ctrl+1"},   {altKey('x'), 0x2D00, "Alt+x"},
        {altKey('A'), 0x1E00, "Alt+A"},     {altKey('1'), 0x7800, "Alt+1"},
        {altKey('0'), 0x8100, "Alt+0"},     {altKey('-'), 0x8200, "Alt+-"},
        {altKey('='), 0x8300, "Alt+="},     {altKey('!'), 0x0000, "Alt+!"},
        {charKey('a'), 0x1E61, "a"},        {charKey('A'), 0x1E41, "A"},
        {charKey('1'), 0x0231, "1"},        {charKey('0'), 0x0B30, "0"},
        {charKey(' '), 0x3920, "space"},    {charKey('['), 0x1A5B, "["},
        {charKey(']'), 0x1B5D, "]"},        {charKey('\r'), 0x1C0D, "CR"},
        {charKey('\t'), 0x0F09, "tab"},     {charKey('\x1B'), 0x011B, "esc"},
        {charKey('\x0B'), 0x250B, "^K"},    {charKey('\x1C'), 0x2B1C, "^\\"},
        {charKey('\xE9'), 0x00E9, "byte"},  {functionKey(1), 0x3B00, "F1"},
        {functionKey(1, modShift), 0x5400, "Shift+F1"},
        {functionKey(10, modCtrl), 0x6700, "Ctrl+F10"},
        {functionKey(10, modAlt | modShift), 0x7100, "Alt+Shift+F10"},
        {functionKey(12, modShift), 0x8800, "Shift+F12"},
        {functionKey(13), 0x0000, "F13"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.got), c.want) << c.what;
}

TEST(Keys, AltKeyLetterInvertsAltKey) {
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(altKeyLetter(altKey(c)), c) << c;
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(altKeyLetter(altKey(c)), c) << c;
    // Codes that are not Alt with a letter or digit give 0.
    EXPECT_EQ(altKeyLetter(kbF1), 0);
    EXPECT_EQ(altKeyLetter(kbCtrlA), 0);  // scan code of A, but a character too
    EXPECT_EQ(altKeyLetter(kbAltSpace), 0);
    EXPECT_EQ(altKeyLetter(kbNoKey), 0);
}

}  // namespace
}  // namespace term
