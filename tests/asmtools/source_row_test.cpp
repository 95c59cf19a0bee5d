/*
 * Checks how decorateSourceRow lays line state, token colours and the block over one another on a
 * single row. Each test hands a SourceRowState to draw, which builds the same twelve-cell row,
 * decorates it and returns the cells with the FakeHooks that counted the callbacks. The fake block
 * paints cells 0 and 1, so token colours are read from cell 2 onwards.
 */
#include "asmtools/source_row.h"

#include <gtest/gtest.h>

#include <string>

namespace asmtools {
namespace {

// The block covers the first two cells; the scheduler records its calls.
struct FakeHooks : RowHooks {
    int blocks = 0;
    int scheduled = 0;
    std::optional<OpcodeNumber> opcode;
    void markBlock(RowCells& row) override {
        ++blocks;
        for (std::size_t i = 0; i < 2 && i < row.size(); ++i) row[i].attr = 0x71;
    }
    void schedule(RowCells&, const AsmRowInfo& info) override {
        ++scheduled;
        opcode = info.opcode;
    }
};

RowCells rowOf(const std::string& s) {
    RowCells row;
    for (char c : s) row.push_back({static_cast<char32_t>(c), 0x1E, 1});
    return row;
}

struct Drawn {
    RowCells row;
    FakeHooks hooks;
};

Drawn draw(const SourceRowState& state, SourceKind kind = SourceKind::Assembly, bool colouring = true) {
    static const SyntaxColours colours;
    ColourScratch scratch;
    // The text ends at cell 7; the four blanks after it, cells 8 to 11, leave room for the
    // bookmark number checked in cells 10 and 11.
    Drawn d{rowOf("MOV AX,1    "), {}};
    decorateSourceRow(d.row, state, {{kind, colouring}, &colours, ';'}, scratch, d.hooks);
    return d;
}

TEST(SourceRow, PlainLineIsColouredThenBlocked) {
    const Drawn d = draw({});
    EXPECT_EQ(d.row[0].attr, 0x71);  // the block replaces the token colour
    EXPECT_EQ(d.row[2].attr, 0x1A);  // operation code
    EXPECT_EQ(d.row[4].attr, 0x1B);  // register
    EXPECT_EQ(d.hooks.blocks, 1);
    EXPECT_EQ(d.hooks.scheduled, 0);
    // With colouring off, the operation code keeps the 0x1E that rowOf gave it.
    EXPECT_EQ(draw({}, SourceKind::Assembly, false).row[2].attr, 0x1E);
}

TEST(SourceRow, ErrorLineHasNoColouringAndNoBlock) {
    const Drawn d = draw({.errorLine = true, .bookmark = 2, .schedulerOn = true});
    for (const RowCell& c : d.row) EXPECT_EQ(c.attr, kErrorLineAttr);
    EXPECT_EQ(d.hooks.blocks, 0);
    EXPECT_EQ(d.hooks.scheduled, 0);
}

TEST(SourceRow, BookmarkedLineIsColouredOnlyWithTheScheduler) {
    const Drawn off = draw({.bookmark = 4});
    EXPECT_EQ(off.row[2].attr, kBookmarkLineAttr);
    EXPECT_EQ(off.row[10].ch, U'4');
    EXPECT_EQ(off.row[11].attr, kBookmarkNumberAttr);
    EXPECT_EQ(off.hooks.blocks, 1);

    const Drawn on = draw({.bookmark = 4, .schedulerOn = true});
    // Only the foreground of the token colour arrives here: the A of 0x1A on background 3 gives
    // 0x3A.
    EXPECT_EQ(on.row[2].attr, 0x3A);  // token colour over the cyan background
    EXPECT_EQ(on.hooks.scheduled, 1);
    ASSERT_TRUE(on.hooks.opcode.has_value());
    EXPECT_EQ(toInt(*on.hooks.opcode), 200);
}

TEST(SourceRow, CursorLineIndicatorUnderTheTokens) {
    const Drawn d = draw({.cursorLine = true, .cursorLineIndicator = true, .scrollColumn = 3});
    EXPECT_EQ(d.row[2].attr, 0x1A);  // not visible: keeps the normal background
    EXPECT_EQ(d.row[3].attr, 0x0F);  // blank cell
    EXPECT_EQ(d.row[4].attr, 0x1B);  // a token brings its own colour byte
    EXPECT_EQ(d.row[9].attr, 0x0F);
}

TEST(SourceRow, SchedulerOnlyForAssemblyAndPastEndOnlyBlocked) {
    EXPECT_EQ(draw({.schedulerOn = true}, SourceKind::C).hooks.scheduled, 0);
    // A row past the end gets no token colours even though it holds text, yet markBlock is still
    // called once.
    const Drawn end = draw({.pastEnd = true});
    EXPECT_EQ(end.row[2].attr, 0x1E);
    EXPECT_EQ(end.hooks.blocks, 1);
}

}  // namespace
}  // namespace asmtools
