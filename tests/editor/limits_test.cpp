// The text's limits: 65,000 lines and 1,000 columns. An edit past one is
// refused with the beep and a notice, and leaves the text exactly as it was.
#include "editor/editor_dialog_table.h"
#include "file_test_support.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing_support;

namespace {

class Limits : public EditorFixture {
protected:
    int count(DialogCode c) const { return static_cast<int>(std::count(dialog.asked.begin(), dialog.asked.end(), c)); }
    // The reference follows the fixture's counter, so it shows later beeps too. The base class is
    // built first, so the counter exists when this is bound.
    const int& beeps = coreEvents.beeps;
};

// The last line gets no line end, because one would open another, empty line: for n = 2 the result
// is "L1\nL2", exactly two lines.
std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "L" + std::to_string(i) + (i < n ? "\n" : "");
    return text;
}

TEST_F(Limits, AFullTextRefusesNewLinesAndKeepsItsText) {
    const std::string full = numberedLines(65000);
    core.loadText(full);
    core.setCursorPos(6_col, 64999_ln, bmNone);  // end of the last line
    // The refused Enter must leave the cursor where it was: "L65000" is six characters long, so
    // the x goes in at column 6 and the cursor ends at 7.
    core.newLine();
    core.typeChar("x");
    EXPECT_EQ(textOf(), full + "x") << "the typed character stays on the last line";
    EXPECT_EQ(core.cursor(), (TextPos{7_col, 64999_ln}));
    EXPECT_EQ(count(DialogCode::LineLimit), 1);
    EXPECT_GE(beeps, 1);

    // In the middle too: Enter, Open line, a multi-line paste and a block
    // copy add nothing.
    core.loadText(full);
    dialog.asked.clear();
    core.setCursorPos(1_col, 1_ln, bmNone);
    core.newLine();
    core.openLineBelow();
    core.pasteText("a\rb");
    core.setBlock(0_col, 2_ln, 1_col, 4_ln, false, true);
    core.setCursorPos(0_col, 10_ln, bmNone);
    EditorCore::insertFrom(core, false, core);
    EXPECT_EQ(textOf(), full);
    EXPECT_GE(count(DialogCode::LineLimit), 1);
    EXPECT_EQ(editorMessageText(DialogCode::LineLimit, {}),
              "The text has reached 65000 lines: no line can be added.");
}

TEST_F(Limits, ARefusedEditAtTheColumnLimitIsSaidOnceUntilAnEditSucceeds) {
    const std::string full(1000, 'a');
    core.loadText(full);
    core.setCursorPos(1000_col, 0_ln, bmNone);
    core.typeChar("b");
    core.typeChar("c");
    EXPECT_EQ(textOf(), full);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(count(DialogCode::ColumnLimit), 1) << "one notice, not one per key";
    // Deleting one character brings the line to 999, so the next "b" fits and ends the silence;
    // "c" is then refused again and brings the second notice.
    core.deleteLeft(false);
    core.typeChar("b");
    core.typeChar("c");
    EXPECT_EQ(count(DialogCode::ColumnLimit), 2) << "a new notice after an edit that worked";
}

TEST_F(Limits, APastedLineOverTheLimitIsSplitWithANotice) {
    core.loadText("");
    // 1500 characters become one line of 1000 and one of 500, hence two records and a single
    // notice.
    core.pasteText(std::string(1500, 'p'));
    EXPECT_EQ(core.text().recordCount(), 2u);
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::PasteLinesSplit});
    dialog.asked.clear();
    core.pasteText("short\rlines");
    EXPECT_TRUE(dialog.asked.empty());
}

}  // namespace
