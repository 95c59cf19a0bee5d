/*
 * Checks the conversions between typed text and numbers for go to line and repeat key, as plain
 * functions without an editor or a screen.
 */
#include "asmtools/goto_line.h"

#include <gtest/gtest.h>

namespace asmtools {
namespace {

// Blanks around the digits are ignored, but a sign or a letter spoils the entry. Empty input is
// kept apart from a wrong one, though both carry the value 0.
TEST(GotoLine, ParsesTheTypedNumber) {
    const struct {
        const char* text;
        LineNumberInput kind;
        int value;
    } cases[] = {
        {"", LineNumberInput::Empty, 0},        {"  ", LineNumberInput::Empty, 0},
        {"12", LineNumberInput::Number, 12},    {" 7 ", LineNumberInput::Number, 7},
        {"0", LineNumberInput::Number, 0},      {"9999", LineNumberInput::Number, 9999},
        {"1a", LineNumberInput::NotANumber, 0}, {"-3", LineNumberInput::NotANumber, 0},
        {"+3", LineNumberInput::NotANumber, 0}, {"70000", LineNumberInput::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const ParsedLineNumber p = parseLineNumber(c.text);
        EXPECT_EQ(p.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"';
    }
}

// Typed numbers count from 1 and targets from 0, so 9 of 10 gives 8. Both 0 and 1 give the first
// line, and 500 ends at 9.
TEST(GotoLine, TargetLineIsClampedToTheText) {
    const struct {
        std::uint32_t n;
        std::int32_t lines;
        std::int32_t target;
    } cases[] = {{0, 10, 0}, {1, 10, 0}, {2, 10, 1}, {9, 10, 8}, {10, 10, 9}, {500, 10, 9}, {5, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(gotoLineTarget(c.n, c.lines), c.target) << c.n << " of " << c.lines;
}

// 300 gives 300 - 256 = 44. A missing count and a count of 0 look alike here.
TEST(RepeatKey, CountIsTakenModulo256) {
    const struct {
        const char* text;
        int count;  // 0: nothing inserted
    } cases[] = {{"5", 5}, {"255", 255}, {"300", 44}, {"256", 0}, {"0", 0}, {"", 0}, {"x", 0}, {"1.5", 0}};
    for (const auto& c : cases) EXPECT_EQ(parseRepeatCount(c.text).value_or(0), c.count) << c.text;
}

}  // namespace
}  // namespace asmtools
