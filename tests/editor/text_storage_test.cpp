// The text storage primitives: the cursor line buffer, insertion limits,
// block corners kept on their text, splits and joins, the line limit and
// allocation failures.
#include <gtest/gtest.h>

#include <string>

#include "editor/text_storage.h"

using namespace editor;
using namespace editor::literals;

namespace {

class Storage : public ::testing::Test, public TextStorageOwner {
protected:
    void refusedInsertion() override { ++beeps; }
    void limitReached(EditLimit) override {}
    void outOfMemory() override { ++ooms; }
    void textChanged() override { ++changes; }
    void redrawText(unsigned) override {}
    bool refuseAllocation(std::size_t) override { return refuse; }

    void load(const std::string& text, LineIndex cursorLine = 0_ln) {
        s.assignText(text);
        s.setCurLine(cursorLine);
    }
    TextStorage s{*this};
    int beeps = 0, ooms = 0, changes = 0;
    bool refuse = false;  // every allocation fails
};

TEST_F(Storage, InsertionLimitAtTheLastColumn) {
    load("");
    EXPECT_FALSE(s.insertText(std::string(20, 'x'), 990_col));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(s.curText(), "");
    EXPECT_FALSE(s.modified());
    EXPECT_TRUE(s.insertText("x", 999_col));  // pads up to the column
    EXPECT_EQ(s.curLen(), 1000_b);
    EXPECT_EQ(s.curWidth(), 1000_col);
    EXPECT_TRUE(s.modified());
    EXPECT_FALSE(s.insertChars(' ', 1000_col, 1));
    EXPECT_EQ(beeps, 2);
}

TEST_F(Storage, InsertionThatWouldOverflowTheLineBytesIsRefused) {
    // 333 wide characters: 999 bytes in 666 columns. Two more bytes do not fit.
    std::string wide;
    for (int i = 0; i < 333; ++i) wide += "\xE6\xBC\xA2";
    load(wide);
    EXPECT_FALSE(s.insertText("ab", 0_col));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(s.curText(), wide);
    EXPECT_TRUE(s.insertText("a", 0_col));
}

TEST_F(Storage, TrailingBlanksNeverReachTheRecord) {
    load("abc\nnext");
    s.insertText("   ", 3_col);
    s.trimLine();
    s.storeCurLine();
    EXPECT_EQ(s.recordText(0), "abc");
    load("padded  \t \nnext");
    EXPECT_EQ(s.curText(), "padded");  // trimmed on entering the line
}

TEST_F(Storage, CompressOnStoreOnlyWhenModified) {
    s.compressOnStore = true;
    load("ab      c\nx");
    s.storeCurLine();
    EXPECT_EQ(s.recordText(0), "ab      c");
    s.markChanged();
    s.storeCurLine();
    EXPECT_EQ(s.recordText(0), "ab\tc");
}

TEST_F(Storage, EditsNeverSplitACharacter) {
    // é (2 bytes, 1 column), 漢 (3 bytes, 2 columns), tab, x.
    load("\xC3\xA9\xE6\xBC\xA2\tx");
    s.deleteChars(2_col, 1_col);  // a column inside 漢 deletes all of it
    EXPECT_EQ(s.curText(), "\xC3\xA9\tx");
    s.insertText("\xE2\x82\xAC", 1_col);  // €
    EXPECT_EQ(s.curText(), "\xC3\xA9\xE2\x82\xAC\tx");
    s.overwrite = true;
    s.insertText("a", 0_col);  // overwrite replaces the whole é
    EXPECT_EQ(s.curText(), "a\xE2\x82\xAC\tx");
    s.insertText("\xE6\xBC\xA2", 0_col);  // a wide character replaces two columns
    EXPECT_EQ(s.curText(), "\xE6\xBC\xA2\tx");
    s.insertText("y", 4_col);  // over the tab
    EXPECT_EQ(s.curText(), "\xE6\xBC\xA2yx");
    // Invalid bytes are characters like any other and survive neighbouring edits.
    load("\xFF\x80z");
    s.overwrite = false;
    s.insertText("q", 1_col);
    s.deleteChars(3_col, 1_col);
    EXPECT_EQ(s.curText(), "\xFFq\x80");
}

TEST_F(Storage, InsertAndDeleteKeepStreamBlockOnItsText) {
    load("0123456789");
    s.block = {{4_col, 0_ln}, {7_col, 0_ln}, true, false};
    s.insertText("ab", 1_col);  // before the block: both corners move
    EXPECT_EQ(s.block.start, (TextPos{6_col, 0_ln}));
    EXPECT_EQ(s.block.end, (TextPos{9_col, 0_ln}));
    s.insertText("c", 7_col);  // inside: only the end moves
    EXPECT_EQ(s.block.start, (TextPos{6_col, 0_ln}));
    EXPECT_EQ(s.block.end, (TextPos{10_col, 0_ln}));
    s.deleteChars(5_col, 3_col);  // covers the start
    EXPECT_EQ(s.block.start, (TextPos{5_col, 0_ln}));
    EXPECT_EQ(s.block.end, (TextPos{7_col, 0_ln}));
    s.block.columnMode = true;  // column blocks stay where they are
    s.insertText("zz", 0_col);
    EXPECT_EQ(s.block.start, (TextPos{5_col, 0_ln}));
}

TEST_F(Storage, ABytePairedIntoOneCharacterKeepsTheBlockInOrder) {
    load("a\xC3" "bc");
    s.block = {{2_col, 0_ln}, {3_col, 0_ln}, true, false};
    s.insertText("\x80", 2_col);  // joins the lone lead byte: "\xC3\x80" is one character
    EXPECT_EQ(s.curText(), "a\xC3\x80" "bc");
    EXPECT_EQ(s.curWidth(), 4_col);
    EXPECT_LE(s.block.start, s.block.end);
}

TEST_F(Storage, SplitAndJoin) {
    load("hello world\nnext");
    s.block = {{6_col, 0_ln}, {3_col, 1_ln}, true, false};
    ASSERT_TRUE(s.splitLine(0_ln, 5_col));
    EXPECT_EQ(s.text(), "hello\n world\nnext");
    EXPECT_EQ(s.lineCount(), 3_ln);
    EXPECT_EQ(s.block.start, (TextPos{1_col, 1_ln}));
    EXPECT_EQ(s.block.end, (TextPos{3_col, 2_ln}));
    EXPECT_TRUE(s.modified());
    EXPECT_GE(changes, 1);

    ASSERT_TRUE(s.joinLine(0_ln, 7_col));  // past the end: spaces fill the gap
    EXPECT_EQ(s.text(), "hello   world\nnext");
    EXPECT_EQ(s.block.start, (TextPos{8_col, 0_ln}));
    EXPECT_EQ(s.block.end, (TextPos{3_col, 1_ln}));

    ASSERT_TRUE(s.joinLine(0_ln, 0_col));  // the next line's text replaces this one
    EXPECT_EQ(s.text(), "next");
    EXPECT_EQ(s.lineCount(), 1_ln);
}

TEST_F(Storage, JoiningTheLastLineAtItsEndChangesNothing) {
    load("a\nlast", 1_ln);
    const int before = changes;
    EXPECT_TRUE(s.joinLine(1_ln, 4_col));
    EXPECT_EQ(s.text(), "a\nlast");
    EXPECT_EQ(s.lineCount(), 2_ln);
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(s.joinLine(1_ln, 0_col));  // at column 0 the last line empties
    EXPECT_EQ(s.text(), "a\n");
    EXPECT_EQ(s.lineCount(), 2_ln);
}

TEST_F(Storage, JoinThatWouldOverflowTheLineIsRefused) {
    load(std::string(600, 'a') + "\n" + std::string(600, 'b'));
    EXPECT_FALSE(s.joinLine(0_ln, 600_col));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(s.recordCount(), 2u);
    EXPECT_EQ(s.recordText(1), std::string(600, 'b'));
}

TEST_F(Storage, LinesPastTheLimitStayButCannotBeReached) {
    std::string text;
    for (int i = 0; i < 65001; ++i) text += std::to_string(i) + "\n";
    text.pop_back();
    load(text);
    EXPECT_EQ(s.lineCount(), kMaxLines);
    EXPECT_EQ(s.recordCount(), 65001u);
    s.setCurLine(70000_ln);
    s.setTextBounds(kMaxColumns, 70000_ln);
    EXPECT_EQ(s.curLine(), 64999_ln);
    EXPECT_EQ(s.text(), text);  // everything is still there to be saved
}

TEST_F(Storage, OnlyEditedLinesGetBlocksOfTheirOwn) {
    load("one\ntwo\nthree\nfour");
    for (int i = 0; i < 4; ++i) {  // passing through lines stores them unchanged
        s.storeCurLine();
        s.setCurLine(LineIndex{i});
    }
    s.splitLine(2_ln, 2_col);  // a split of a line as read shares its bytes too
    EXPECT_EQ(s.text(), "one\ntwo\nth\nree\nfour");
    s.setCurLine(0_ln);
    s.insertText("!", 0_col);
    s.storeCurLine();
    EXPECT_TRUE(s.recordOwnsText(0));
    for (std::size_t i = 1; i < s.recordCount(); ++i) EXPECT_FALSE(s.recordOwnsText(i)) << "line " << i;
}

TEST_F(Storage, AllocationFailureKeepsTheTextValid) {
    load("old\nsecond");
    s.insertText("new ", 0_col);
    refuse = true;
    EXPECT_FALSE(s.storeCurLine());
    EXPECT_EQ(ooms, 1);
    EXPECT_EQ(s.recordText(0), "old");  // the record keeps its previous text
    EXPECT_EQ(s.curText(), "new old");  // and the buffer its edit
    // A split of a line with text of its own cannot allocate either.
    refuse = false;
    s.storeCurLine();
    refuse = true;
    EXPECT_FALSE(s.splitLine(0_ln, 3_col));
    EXPECT_EQ(s.text(), "new old\nsecond");
    EXPECT_TRUE(s.invariantsHold());
}

}  // namespace
