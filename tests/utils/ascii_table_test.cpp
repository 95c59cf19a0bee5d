/*
 * Runs the ASCII table window on a simulated 80 x 25 screen and checks what it draws, how its
 * cursor moves and what it sends to the window below. The fixture opens a recording view first and
 * the table over it, so the table has a previous window to type into. Tests queue keys or mouse
 * events on the harness, run it, then read the screen, the current code or the recorded text. A
 * cell's code is row * 32 + column, and the closing tests without a window cover the text and
 * key-event helpers.
 */
#include "utils/ascii_table_window.h"

#include <gtest/gtest.h>

#include "term/keys.h"
#include "tv/tv_test_support.h"
#include "utils/ascii_chart_text.h"

namespace {

using tvtest::cols;

// A window whose one view records the characters typed into it.
class TypingTarget : public tv::View {
public:
    // Only a selectable view can become current in its window and so receive the keys the table
    // types.
    explicit TypingTarget(const tv::Rect& r) : View(r) { options |= tv::ofSelectable; }
    void handleEvent(tv::Event& e) override {
        View::handleEvent(e);
        // A key event without a character stays uncleared, so only real characters are recorded.
        if (e.what == tv::evKeyDown && e.key.unicode != 0) {
            typed += e.key.unicode;
            clearEvent(e);
        }
    }
    std::u32string typed;
};

// An edit-like window, then the ASCII table opened over it.
struct AsciiFixture : ::testing::Test {
    tvtest::Harness<> h{80, 25};
    tv::Window* previous = nullptr;
    TypingTarget* target = nullptr;
    utils::AsciiTableWindow* table = nullptr;
    int closedCalls = 0;

    // The order matters: the edit window is selected first and the table last, which leaves the
    // edit window as the one selected before the table. The raw pointers stay usable only while
    // the program holds the windows.
    AsciiFixture() {
        auto w = std::make_unique<tv::Window>(tv::Rect(10, 5, 60, 20), "edit", 1);
        target = w->add(std::make_unique<TypingTarget>(tv::Rect(1, 1, 49, 14)));
        previous = h.program.insertWindow(std::move(w));
        previous->select();
        table = static_cast<utils::AsciiTableWindow*>(
            h.program.insertWindow(utils::makeAsciiTableWindow([this] { ++closedCalls; })));
        table->select();
    }
    // The report line on the screen (bottom row of the table's inside).
    std::string reportRow() { return cols(h.line(1 + 10), 1, 32); }
    int code() const { return table->grid().current(); }
};

TEST_F(AsciiFixture, ShowsTheCharacterSetAtTheTopLeft) {
    h.render();
    EXPECT_EQ(table->getBounds(), tv::Rect(0, 0, 34, 12));
    EXPECT_EQ(table->helpCtx, utils::hcAsciiTable);
    EXPECT_NE(h.line(1).find("ASCII Chart"), std::string::npos);
    // Screen row 0 lies above the desktop and the window's frame takes the next row, so grid row r
    // is at 1 + 1 + r. Row 2 starts with code 2 * 32 = 64, the @ sign.
    EXPECT_EQ(cols(h.line(1 + 1 + 2), 1, 32), "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_");
    EXPECT_EQ(cols(h.line(1 + 1 + 6), 1, 32), "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
    // Code 1 is in column 1 of row 0, which the frame moves to screen column 2, row 2.
    EXPECT_EQ(h.ch(2, 2), U'\u263A');  // code 1
    EXPECT_EQ(reportRow(), "  Char:   Decimal:   0 Hex: 00  ");
    EXPECT_EQ(h.attr(5, 4), h.paletteAttr(29));  // the gray window's text
    EXPECT_EQ(h.attr(5, 11), h.paletteAttr(29));
    // Moved and closed, but neither resized nor zoomed.
    EXPECT_EQ(table->flags, tv::wfMove | tv::wfClose);
}

TEST_F(AsciiFixture, CursorKeysStopAtTheEdges) {
    struct Move { std::vector<term::KeyCode> keys; int code; };
    using namespace term;
    // Each move starts from code 0. Down twice adds 32 twice and gives 64; End, Left, Up goes 255,
    // 254, 222.
    const Move moves[] = {
        {{kbRight, kbRight, kbRight}, 3},
        {{kbLeft}, 0},
        {{kbUp}, 0},
        {{kbDown, kbDown}, 64},
        {{kbEnd}, 255},
        {{kbEnd, kbRight}, 255},
        {{kbEnd, kbDown}, 255},
        {{kbEnd, kbLeft, kbUp}, 222},
        {{kbEnd, kbHome}, 0},
        {{kbDown, kbLeft}, 32},          // no wrap to the row above
        {{kbEnd, kbUp, kbRight}, 223},   // nor to the row below
    };
    for (const Move& m : moves) {
        // Without this reset a row would start where the previous one left the cursor.
        table->grid().setCurrent(0);
        for (KeyCode k : m.keys) h.key(k);
        h.run();
        EXPECT_EQ(code(), m.code) << "after " << m.keys.size() << " keys, expected " << m.code;
    }
}

TEST_F(AsciiFixture, TypedCharacterGoesToItsCellAndTheReportFollows) {
    h.text("A").run();
    EXPECT_EQ(code(), 65);
    // Code 65 is 2 * 32 + 1, so the cursor belongs in column 1 of grid row 2; both coordinates add
    // the frame.
    EXPECT_EQ(h.term.cursorX(), 1 + 1);  // column 1, row 2 of the grid
    EXPECT_EQ(h.term.cursorY(), 1 + 1 + 2);
    EXPECT_EQ(reportRow(), "  Char: A Decimal:  65 Hex: 41  ");
    h.text("\u00E9").run();  // é is 130 in the character set
    EXPECT_EQ(code(), 130);
    h.text("\u20AC").run();  // € is not: the cursor stays
    EXPECT_EQ(code(), 130);
    // Code 10 must appear as its glyph, not act as a line feed in the report line.
    table->grid().setCurrent(10);
    h.render();
    EXPECT_EQ(reportRow(), "  Char: \u25D9 Decimal:  10 Hex: 0A  ");
}

TEST_F(AsciiFixture, MouseDownAndDragMoveTheCursorInsideTheGrid) {
    h.click(1 + 5, 1 + 1 + 3).run();
    EXPECT_EQ(code(), 3 * 32 + 5);
    // The drag starts on cell 0 and ends in column 10 of row 1, so the code is 32 + 10 = 42.
    h.drag({1, 2}, {1 + 10, 2 + 1}).run();
    EXPECT_EQ(code(), 42);
    EXPECT_EQ(reportRow(), "  Char: * Decimal:  42 Hex: 2A  ");
    // Dragged past the grid: the cursor keeps the last cell inside.
    h.mouse(term::MouseAction::Down, 1 + 4, 2).mouse(term::MouseAction::Move, 1 + 4, 2 + 9)
        .mouse(term::MouseAction::Up, 1 + 4, 2 + 9).run();
    // The press on column 4 of row 0 gives code 4. The move then lands on grid row 9, below the
    // last row, 7, and is ignored rather than clamped to the bottom row.
    EXPECT_EQ(code(), 4);
}

TEST_F(AsciiFixture, CtrlAltKeysTypeIntoThePreviousWindow) {
    struct Insert { int code; char letter; std::u32string typed; };
    const Insert inserts[] = {
        {10, 'G', U"0Ah"},
        {200, 'G', U"0C8h"},
        {200, 'D', U"200"},
        {200, 'C', U"\u255A"},  // the glyph the table shows
        {65, 'C', U"A"},
        {65, 'D', U"65"},
        {65, 'G', U"41h"},
        {7, 'D', U"7"},
        {0, 'C', U""},          // code 0 has no character
        {65, 'X', U""},         // any other key types nothing
    };
    for (const Insert& in : inserts) {
        // Each insertion makes the edit window current, so the table has to be selected again
        // before the next key.
        table->select();
        target->typed.clear();
        table->grid().setCurrent(in.code);
        h.key(term::ctrlKey(in.letter), term::modCtrl | term::modAlt).run();
        EXPECT_EQ(target->typed, in.typed) << "code " << in.code << " key " << in.letter;
        // Focus goes back to the edit window even in the two rows where nothing is typed.
        EXPECT_EQ(h.desktop().current(), previous) << "code " << in.code << " key " << in.letter;
        EXPECT_EQ(code(), in.code);
    }
}

TEST_F(AsciiFixture, ClosingReportsIt) {
    h.click(3, 1).run();  // the close icon
    EXPECT_EQ(closedCalls, 1);
    const auto& kids = h.desktop().children();
    EXPECT_EQ(std::find(kids.begin(), kids.end(), table), kids.end());
}

TEST(AsciiChartText, InsertionTexts) {
    using utils::AsciiInsert;
    // A leading 0 is added only when the first hexadecimal digit is a letter: 159 is 9F and needs
    // none, 160 is A0 and becomes 0A0h.
    EXPECT_EQ(utils::asciiInsertText(159, AsciiInsert::Hexadecimal), U"9Fh");
    EXPECT_EQ(utils::asciiInsertText(160, AsciiInsert::Hexadecimal), U"0A0h");
    EXPECT_EQ(utils::asciiInsertText(255, AsciiInsert::Hexadecimal), U"0FFh");
    EXPECT_EQ(utils::asciiInsertText(255, AsciiInsert::Decimal), U"255");
    EXPECT_EQ(utils::asciiReportText(255), "  Char: \u00A0 Decimal: 255 Hex: FF  ");
}

TEST(AsciiChartText, TypedKeysLookLikeTheTerminals) {
    const tv::Event a = utils::typedKeyEvent(U'A');
    EXPECT_EQ(a.key.code, term::charKey('A'));
    EXPECT_EQ(a.key.unicode, U'A');
    const tv::Event e = utils::typedKeyEvent(U'\u00E9');
    EXPECT_EQ(term::value(e.key.code), 0xE9);
    // This glyph has no key code, so the receiver must take the character from the unicode field,
    // as the recording view above does.
    const tv::Event box = utils::typedKeyEvent(U'\u255A');
    EXPECT_EQ(box.key.code, term::kbNoKey);
    EXPECT_EQ(box.key.unicode, U'\u255A');
}

}  // namespace
