/*
 * Feeds key strings to the calculator engine without any window and compares its number, sign,
 * base and status with expected values. A table of key sequences covers arithmetic, percent,
 * errors, number entry and base changes, each row on a new engine. The remaining tests check the
 * action a key returns, the stored operand and operator, the reading of a number in its base, and
 * the formatted display row.
 */
#include "utils/calculator_engine.h"

#include <gtest/gtest.h>

namespace {

using utils::CalcAction;
using utils::CalcMode;
using utils::CalcStatus;
using utils::CalculatorEngine;

// One key sequence and the full visible state it must leave. The number is compared as text, so
// leading zeros, rounding and digit limits count as well as the value.
struct Case {
    const char* keys;
    const char* number;
    // Either a blank or a minus. The sign is held apart from the digits, so the number text itself
    // never contains it.
    char sign;
    CalcMode mode;
    // First means the next digit starts a new number, as after a result; Valid means an entry is
    // in progress. In "3+5=7" the result 8 is First, so 7 replaces it and the state becomes Valid.
    CalcStatus status;
};

// Each row starts from a fresh calculator and shows the display afterwards.
// "\b" is Backspace, "\r" Enter.
const Case kCases[] = {
    // Arithmetic, left to right, and the base changes of one result.
    {"12+30=", "42", ' ', CalcMode::Decimal, CalcStatus::First},
    {"12+30=H", "2A", ' ', CalcMode::Hexadecimal, CalcStatus::First},
    {"12+30=HI", "101010", ' ', CalcMode::Binary, CalcStatus::First},
    {"12+30=HIM", "42", ' ', CalcMode::Decimal, CalcStatus::First},
    {"2+3*4=", "20", ' ', CalcMode::Decimal, CalcStatus::First},
    {"2*3\r", "6", ' ', CalcMode::Decimal, CalcStatus::First},
    {"12+30==", "42", ' ', CalcMode::Decimal, CalcStatus::First},
    {"5+*3=", "15", ' ', CalcMode::Decimal, CalcStatus::First},  // a second operator replaces the first
    {"3-5=", "2", '-', CalcMode::Decimal, CalcStatus::First},
    {"1/3=", "0.3333333333", ' ', CalcMode::Decimal, CalcStatus::First},
    {"0.5*0.5=", "0.25", ' ', CalcMode::Decimal, CalcStatus::First},
    // Percent: a share of the operand for + and -, hundredths for * and /.
    {"200+10%", "220", ' ', CalcMode::Decimal, CalcStatus::First},
    {"200-10%", "180", ' ', CalcMode::Decimal, CalcStatus::First},
    {"200*10%", "20", ' ', CalcMode::Decimal, CalcStatus::First},
    {"200/10%", "2000", ' ', CalcMode::Decimal, CalcStatus::First},
    {"50%", "50", ' ', CalcMode::Decimal, CalcStatus::First},
    // Overflow and division by zero; only L leaves the error.
    {"1/0=", "Error", ' ', CalcMode::Decimal, CalcStatus::Error},
    {"1/0=5+HI_.\b", "Error", ' ', CalcMode::Decimal, CalcStatus::Error},
    {"1/0=l", "0", ' ', CalcMode::Decimal, CalcStatus::First},
    {"10000000000*1000000=", "Error", ' ', CalcMode::Decimal, CalcStatus::Error},
    {"999999999999999+0=", "999999999999999", ' ', CalcMode::Decimal, CalcStatus::First},
    {"999999999999999+1=", "Error", ' ', CalcMode::Decimal, CalcStatus::Error},
    {"123456789012345.5+0=", "123456789012345", ' ', CalcMode::Decimal, CalcStatus::First},
    // Entering numbers.
    {"1234567890123456789", "123456789012345", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"007", "7", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {".5", "0.5", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"0.5.5", "0.55", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"12AB", "12", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"123\b", "12", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"5\b", "0", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"hff", "FF", ' ', CalcMode::Hexadecimal, CalcStatus::Valid},
    {"H1.", "1", ' ', CalcMode::Hexadecimal, CalcStatus::Valid},
    {"I1012", "101", ' ', CalcMode::Binary, CalcStatus::Valid},
    {"I101+2", "101", ' ', CalcMode::Binary, CalcStatus::First},  // the display keeps its number
    {"3+5=7", "7", ' ', CalcMode::Decimal, CalcStatus::Valid},    // a new number after a result
    {"5_7", "57", '-', CalcMode::Decimal, CalcStatus::Valid},
    {"5__", "5", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"5\xF1", "5", '-', CalcMode::Decimal, CalcStatus::Valid},    // the ± button's character
    {"5_+3=", "2", '-', CalcMode::Decimal, CalcStatus::First},
    {"5_=1", "1", ' ', CalcMode::Decimal, CalcStatus::Valid},      // a new number drops the sign
    {"0.0000000001_/3=", "0", ' ', CalcMode::Decimal, CalcStatus::First},  // no "-0"
    {"1xyz!", "1", ' ', CalcMode::Decimal, CalcStatus::Valid},
    // Base changes.
    {"12M", "12", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"1.5H", "1.5", ' ', CalcMode::Decimal, CalcStatus::Valid},     // a point blocks H and I
    {"1.5I", "1.5", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"HFFH", "FF", ' ', CalcMode::Hexadecimal, CalcStatus::Valid},
    {"HFFI", "11111111", ' ', CalcMode::Binary, CalcStatus::Valid},
    {"I1111M", "15", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"200L", "0", ' ', CalcMode::Decimal, CalcStatus::First},
    {"HAL", "0", ' ', CalcMode::Hexadecimal, CalcStatus::First},    // L keeps the mode
    // Whole numbers beyond 32 bits stay hexadecimal; binary holds 15 digits.
    {"3000000000H", "B2D05E00", ' ', CalcMode::Hexadecimal, CalcStatus::Valid},
    {"H2+3000000000", "3000000000", ' ', CalcMode::Hexadecimal, CalcStatus::Valid},
    {"32767I", "111111111111111", ' ', CalcMode::Binary, CalcStatus::Valid},
    {"32768I", "32768", ' ', CalcMode::Decimal, CalcStatus::Valid},
    {"I111111111111111+1=", "Error", ' ', CalcMode::Binary, CalcStatus::Error},
    // Hexadecimal and binary results are rounded and keep their sign.
    {"H7/2=", "4", ' ', CalcMode::Hexadecimal, CalcStatus::First},
    {"3-45=H", "2A", '-', CalcMode::Hexadecimal, CalcStatus::First},
    {"H5_+1=", "4", '-', CalcMode::Hexadecimal, CalcStatus::First},
    {"42_I", "101010", '-', CalcMode::Binary, CalcStatus::Valid},
    {"42_IM", "42", '-', CalcMode::Decimal, CalcStatus::Valid},
};

// Operators apply at once, without precedence: "2+3*4=" makes 5, then 20. With percent, "200+10%"
// adds 10 percent of 200, giving 220, while "200*10%" multiplies by 0.1 and gives 20. In
// hexadecimal "H7/2=" rounds 3.5 to 4.
TEST(CalculatorEngine, KeySequences) {
    for (const Case& c : kCases) {
        // A new engine per row is needed because L clears the number but keeps the base, so a
        // shared one would carry the mode into the next row.
        CalculatorEngine e;
        e.pressAll(c.keys);
        const auto& s = e.state();
        EXPECT_EQ(s.number, c.number) << "keys: " << c.keys;
        EXPECT_EQ(s.sign, c.sign) << "keys: " << c.keys;
        EXPECT_EQ(s.mode, c.mode) << "keys: " << c.keys;
        // The status separates states that look alike: "5\b" and "200L" both show 0, but the first
        // is still an entry and the second waits for a new number.
        EXPECT_EQ(s.status, c.status) << "keys: " << c.keys;
    }
}

TEST(CalculatorEngine, EscClosesExceptInTheErrorState) {
    CalculatorEngine e;
    EXPECT_EQ(e.press('5'), CalcAction::None);
    // The engine only returns the request to close; its number stays as it was, and acting on the
    // request is up to the caller.
    EXPECT_EQ(e.press(utils::calcKey::Esc), CalcAction::Close);
    EXPECT_EQ(e.state().number, "5");
    // The 5 is still the current entry, so these keys divide 5 by 0 and put the engine in the
    // error state.
    e.pressAll("/0=");
    EXPECT_EQ(e.press(utils::calcKey::Esc), CalcAction::None);
}

TEST(CalculatorEngine, OperatorsKeepTheOperand) {
    CalculatorEngine e;
    e.pressAll("12+");
    // The operator moves the entered number into the operand and waits for the second one.
    EXPECT_EQ(e.state().pendingOp, '+');
    EXPECT_EQ(e.state().operand, 12);
    e.pressAll("30\r");
    // Enter counts as =, and the result takes the operand's place: 12 + 30 leaves 42 there. With =
    // pending there is no addition left to repeat, which fits "12+30==" staying at 42.
    EXPECT_EQ(e.state().pendingOp, '=');
    EXPECT_EQ(e.state().operand, 42);
}

TEST(CalculatorEngine, ReadsTheDisplayInItsBase) {
    // Input for the reader function, which needs no engine: digits, separate sign and base, with
    // the value they stand for.
    struct Read { const char* number; char sign; CalcMode mode; double value; };
    const Read reads[] = {
        {"12.5", '-', CalcMode::Decimal, -12.5},
        {"0.", ' ', CalcMode::Decimal, 0},
        {"2A", ' ', CalcMode::Hexadecimal, 42},
        {"2A", '-', CalcMode::Hexadecimal, -42},
        {"2G", ' ', CalcMode::Hexadecimal, 0},  // not a hexadecimal digit
        {"FFFFFFFFFFFFFFF", ' ', CalcMode::Hexadecimal, 1152921504606846975.0},
        {"1x1", ' ', CalcMode::Binary, 5},      // anything but 1 counts as 0
        {"101010", ' ', CalcMode::Binary, 42},
    };
    // "2A" is 2 * 16 + 10 = 42, negated when the sign is a minus. Bad digits differ by base: "2G"
    // gives 0 as a whole, not 2, while binary "1x1" still counts its places as 4 + 0 + 1 = 5. The
    // fifteen F digits exceed a double's exact integers, so the comparison allows for rounding.
    for (const Read& r : reads)
        EXPECT_DOUBLE_EQ(utils::readNumber(r.number, r.sign, r.mode), r.value) << r.number;
}

// The row is the base name at the left, then the number right-aligned with one blank after it. At
// width 26 the last digit is in column 24, counted from 0.
TEST(CalculatorEngine, DisplayRowPutsTheNumberBeforeTheLastColumn) {
    CalculatorEngine e;
    EXPECT_EQ(e.displayText(26), "Dec                     0 ");
    e.pressAll("42_");
    EXPECT_EQ(e.displayText(26), "Dec                   -42 ");
    // L drops the -42 and its sign before H changes the base, so the fifteen digits that follow
    // start from an empty entry. They fill columns 10 to 24.
    e.pressAll("LH");
    e.pressAll("123456789ABCDEF");
    EXPECT_EQ(e.displayText(26), "Hex       123456789ABCDEF ");
    // L keeps the base, so the error appears under Hex rather than Dec.
    e.pressAll("L1/0=");
    EXPECT_EQ(e.displayText(26), "Hex                 Error ");
}

}  // namespace
