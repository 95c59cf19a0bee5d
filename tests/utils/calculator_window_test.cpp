/*
 * Drives the calculator window through typed keys, button clicks and its close icon, and reads the
 * outcome from the screen row of its display. Keys and buttons both end at the display's engine,
 * which keeps the focus throughout. Events are queued first and take effect in a run of the
 * harness, so each check comes after one. Closing is checked twice over: the window has left the
 * desktop and the callback has run once.
 */
#include "utils/calculator_window.h"

#include <gtest/gtest.h>

#include "tv/frame.h"
#include "tv/tv_test_support.h"

namespace {

using tvtest::cols;
using utils::CalcMode;

// A calculator window on an 80 x 25 screen, selected.
struct CalculatorFixture : ::testing::Test {
    tvtest::Harness<> h{80, 25};
    int closedCalls = 0;
    utils::CalculatorWindow* window = nullptr;

    CalculatorFixture() {
        auto w = utils::makeCalculatorWindow(h.desktop().getExtent(), [this] { ++closedCalls; });
        // The program takes over the window, and the fixture keeps a plain pointer for later use.
        window = static_cast<utils::CalculatorWindow*>(h.program.insertWindow(std::move(w)));
        window->select();
    }
    // Compares addresses only and never reads through the pointer, so it can be called after the
    // window has closed.
    bool open() const {
        const auto& kids = const_cast<tvtest::Harness<>&>(h).desktop().children();
        return std::find(kids.begin(), kids.end(), window) != kids.end();
    }
    // Finds the row from the display's own position, so it doesn't depend on where the window was
    // centred. It reads the screen as last drawn.
    std::string displayRow() {
        const tv::Point p = window->display().makeGlobal({0, 0});
        return cols(h.line(p.y), p.x, utils::CalculatorDisplay::kWidth);
    }
    // Clicks the middle of button i (row by row, four to a row).
    void clickButton(int i) {
        // Buttons repeat every 7 columns from column 2 and every 2 rows from row 4; the extra 3
        // reaches the middle. Add is index 27, so column 3 of row 6: x = 2 + 21 + 3 = 26, y = 4 +
        // 12 = 16.
        const tv::Point p = window->makeGlobal({2 + 7 * (i % 4) + 3, 4 + 2 * (i / 4)});
        h.click(p.x, p.y);
    }
};

// The values are the button positions used by clickButton, so the order must match the window's
// layout, four to a row. Moving one name shifts the clicks of those after it.
enum Button { Clr, Dml, Hex, Bin, A, B, C, D, E, F, EscB, PlusMinus, N7, N8, N9, Div,
              N4, N5, N6, Mul, N1, N2, N3, Sub, N0, Point, Equals, Add };

TEST_F(CalculatorFixture, OpensCentredWithItsDisplayAndButtons) {
    h.render();
    // The window is 33 x 19, so it starts at (80 - 33) / 2 = 23 and (23 - 19) / 2 = 2.
    EXPECT_EQ(window->getBounds(), tv::Rect(23, 2, 56, 21));  // desktop 80 x 23
    EXPECT_EQ(window->helpCtx, utils::hcCalculator);
    EXPECT_NE(h.line(3).find("Calculator"), std::string::npos);
    EXPECT_EQ(displayRow(), "Dec                     0 ");
    const tv::Point d = window->display().makeGlobal({0, 0});
    EXPECT_EQ(d, tv::Point(23 + 3, 3 + 2));
    EXPECT_EQ(h.attr(d.x, d.y), h.paletteAttr(50));  // the dialog's input-line colour
    // Button labels in their cells: row 3 holds E, F, the Esc glyph and ±.
    const std::string row3 = h.line(window->makeGlobal({0, 8}).y);
    for (const char* label : {"E", "F", "\u2190", "\u00B1"})
        EXPECT_NE(row3.find(label), std::string::npos) << label;
    EXPECT_EQ(window->current(), &window->display());
}

TEST_F(CalculatorFixture, TypedKeysReachTheDisplay) {
    h.text("12+30=").run();
    EXPECT_EQ(displayRow(), "Dec                    42 ");
    h.text("h").run();
    EXPECT_EQ(displayRow(), "Hex                    2A ");
    // Backspace also edits a finished result: 2A loses its last digit, and the underscore then
    // flips the sign of the remaining 2.
    h.key(term::kbBack).text("_").run();
    EXPECT_EQ(displayRow(), "Hex                    -2 ");
    h.text("L1/0").key(term::kbEnter).run();
    EXPECT_EQ(displayRow(), "Hex                 Error ");
}

TEST_F(CalculatorFixture, ButtonsTypeTheirKeysAndNeverTakeTheFocus) {
    for (int b : {N1, N2, Add, N3, N0, Equals}) clickButton(b);
    h.run();
    EXPECT_EQ(displayRow(), "Dec                    42 ");
    EXPECT_EQ(window->current(), &window->display());
    clickButton(Hex);
    h.run();
    EXPECT_EQ(displayRow(), "Hex                    2A ");
    // The result passes through 101010 in binary and back to 42 in decimal before the sign
    // changes.
    for (int b : {Bin, Dml, PlusMinus}) clickButton(b);
    h.run();
    EXPECT_EQ(displayRow(), "Dec                   -42 ");
    for (int b : {Div, N0, Equals}) clickButton(b);
    h.run();
    EXPECT_EQ(displayRow(), "Dec                 Error ");
    for (int b : {N7, EscB}) clickButton(b);  // ignored while in error
    h.run();
    EXPECT_TRUE(open());
    EXPECT_EQ(displayRow(), "Dec                 Error ");
    clickButton(Clr);
    // The 7 is typed on the keyboard right after a click, so it arrives only if the button left
    // the focus on the display.
    h.text("7").run();
    EXPECT_EQ(displayRow(), "Dec                     7 ");
    EXPECT_EQ(window->current(), &window->display());
}

TEST_F(CalculatorFixture, BinaryModeIgnoresOtherDigits) {
    clickButton(Bin);
    // Only 1 and 0 are binary digits; the clicked 2 and A and the typed 9 are dropped without an
    // error.
    for (int b : {N1, N0, N2, A}) clickButton(b);
    h.text("9").run();
    EXPECT_EQ(displayRow(), "Bin                    10 ");
    EXPECT_EQ(window->display().engine().state().mode, CalcMode::Binary);
}

TEST_F(CalculatorFixture, EscKeyClosesAndReportsIt) {
    h.text("5").key(term::kbEsc).run();
    EXPECT_FALSE(open());
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(CalculatorFixture, EscButtonClosesAndReportsIt) {
    clickButton(EscB);
    h.run();
    EXPECT_FALSE(open());
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(CalculatorFixture, CloseIconClosesAndReportsIt) {
    h.render();
    const tv::Point p = window->makeGlobal({tv::Frame::kCloseIconX + 1, 0});
    h.click(p.x, p.y).run();
    EXPECT_FALSE(open());
    EXPECT_EQ(closedCalls, 1);
}

TEST(CalculatorButtons, KeysOfTheLabels) {
    const std::pair<const char*, char> labels[] = {
        {"C~l~r", 'L'}, {"D~m~l", 'M'}, {"~H~ex", 'H'}, {"B~i~n", 'I'}, {"A", 'A'}, {"7", '7'},
        {"\u2190", utils::calcKey::Esc}, {"\u00B1", utils::calcKey::PlusMinus}, {"=", '='}};
    // The letter between tildes is the key, in upper case, so "C~l~r" types L. A label without
    // tildes stands for its own character, except the two glyphs mapped to Esc and the sign key.
    for (const auto& [label, key] : labels) EXPECT_EQ(utils::calculatorButtonKey(label), key) << label;
}

}  // namespace
