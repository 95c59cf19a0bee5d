// Copy, cut and paste through the clipboard editor.
#include <gtest/gtest.h>

#include "editor/clipboard.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::literals;

namespace {

// Drives copy, cut and paste between editors that share one context, with board marked as the
// clipboard before each test. A copy appends the source's block to board, below one empty line if
// board already has text, and makes the new entry board's block. Paste inserts that block, so it
// takes the latest entry.
class Clipboard : public ::testing::Test {
protected:
    Clipboard() { board.setIsClipboard(true); }
    // setBlock takes the column before the line. The end column lies outside the block: 0 to 5
    // selects the five letters of "first".
    void select(EditorCore& e, TextPos a, TextPos b) { e.setBlock(a.col, a.line, b.col, b.line, false, true); }
    EditorContext ctx;
    testsupport::CoreEvents events;
    EditorCore source{ctx, events}, target{ctx, events}, board{ctx, events};
};

TEST_F(Clipboard, EachCopyFollowsOneEmptyLineAndPasteTakesTheLast) {
    source.loadText("first line\nsecond line");
    select(source, {0_col, 0_ln}, {5_col, 0_ln});
    copyToClipboard(source, &board);
    EXPECT_EQ(board.text().text(), "first");
    select(source, {0_col, 1_ln}, {6_col, 1_ln});
    copyToClipboard(source, &board);
    EXPECT_EQ(board.text().text(), "first\n\nsecond");
    EXPECT_EQ(board.block().start, (TextPos{0_col, 2_ln}));
    EXPECT_EQ(board.block().end, (TextPos{6_col, 2_ln}));
    EXPECT_EQ(source.text().text(), "first line\nsecond line") << "copying leaves the source alone";
    EXPECT_FALSE(source.modified());

    target.loadText("[]");
    target.setCursorPos(1_col, 0_ln, bmNone);
    pasteFromClipboard(target, &board);
    EXPECT_EQ(target.text().text(), "[second]");
    EXPECT_TRUE(target.hasBlock());
}

TEST_F(Clipboard, AMultiLineEntryAfterAMultiLineEntry) {
    source.loadText("a\nb\nc");
    select(source, {0_col, 0_ln}, {1_col, 1_ln});
    copyToClipboard(source, &board);
    // The block in source outlives the first copy, so this call needs no new selection.
    copyToClipboard(source, &board);
    EXPECT_EQ(board.text().text(), "a\nb\n\na\nb");
}

TEST_F(Clipboard, CutRemovesTheBlockFromTheSource) {
    source.loadText("keep cut keep");
    // Columns 5 to 9 take in the blank after "cut": the source loses four characters, the stored
    // entry keeps three.
    select(source, {5_col, 0_ln}, {9_col, 0_ln});
    cutToClipboard(source, &board);
    EXPECT_EQ(source.text().text(), "keep keep");
    EXPECT_TRUE(source.modified());
    EXPECT_EQ(board.text().text(), "cut") << "trailing blanks are never stored";
}

TEST_F(Clipboard, NothingHappensWithoutABlockAClipboardOrFromTheClipboardItself) {
    source.loadText("text");
    copyToClipboard(source, &board);  // no block
    EXPECT_EQ(board.text().text(), "");
    select(source, {0_col, 0_ln}, {2_col, 0_ln});
    copyToClipboard(source, nullptr);
    pasteFromClipboard(source, &board);  // the clipboard has no block
    EXPECT_EQ(source.text().text(), "text");

    board.loadText("clip");
    select(board, {0_col, 0_ln}, {4_col, 0_ln});
    // board has a block here, so without the rule against copying onto itself a second "clip"
    // would be appended.
    copyToClipboard(board, &board);
    pasteFromClipboard(board, &board);
    EXPECT_EQ(board.text().text(), "clip");
}

}  // namespace
