// The position indicator: what its row shows for the editor's state, which
// fields are highlighted, and the commands its clicks post.
#include <gtest/gtest.h>

#include "editor/position_indicator.h"
#include "term/unicode.h"
#include "text/utf8.h"
#include "tv/tv_test_support.h"

using namespace editor;
using namespace editor::literals;

namespace {

// Row text is held as code points; encoding it lets the tests compare with plain literals and
// print readable failures.
std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += text::encodeUtf8(c);
    return out;
}

TEST(Indicator, RowShowsModesMarksAndPosition) {
    IndicatorState plain;
    plain.location = {39_col, 11_ln};
    IndicatorState busy;
    busy.location = {0_col, 64999_ln};
    busy.modified = true;
    busy.overwrite = true;
    busy.autoIndent = true;
    busy.columnMode = true;
    // The digit of mark n stands in column 9 + n, so marks 1 and 3 light up columns 10 and 12;
    // that is the only difference between the two highlight strings.
    busy.markSet[1] = busy.markSet[3] = true;
    struct Case { const IndicatorState* s; std::string text; std::string highlighted; };
    const std::vector<Case> cases = {
        {&plain, "  I NI \u25BA 0123456789    12:40  ", "101111010000000000001111111111"},
        {&busy, "M O AI \u25B2 0123456789 65000:1   ", "101111010010100000001111111111"},
    };
    for (const Case& c : cases) {
        const IndicatorRow row = indicatorRow(*c.s, 30);
        EXPECT_EQ(utf8(row.text), c.text);
        EXPECT_EQ(row.highlighted, c.highlighted) << c.text;
    }
}

TEST(Indicator, ClicksPostTheirCommands) {
    tvtest::Harness<> h(40, 10);
    auto* ind = h.desktop().add(std::make_unique<PositionIndicator>(tv::Rect(1, 5, 31, 6)));
    IndicatorState s;
    s.markSet[1] = s.markSet[3] = true;
    ind->update(s);
    struct Case { int x; std::uint16_t command; };
    // Command 0 means that nothing may be posted. A set mark n posts 245 + n: column 12 is mark 3
    // and gives 248.
    const std::vector<Case> cases = {
        {12, 248}, {10, 246},  // set marks jump
        {11, 0},   {9, 0},     // unset marks do nothing
        {2, 519},  {3, 519}, {4, 522}, {5, 522}, {7, 563},
        {0, 0},    {1, 0},   {6, 0},   {8, 0},   {19, 0}, {25, 0},
    };
    for (const Case& c : cases) {
        tv::Event e;
        e.what = tv::evMouseDown;
        // Mouse positions are global, and the indicator starts at (1, 5), so the local column has
        // to be converted first.
        e.mouse.where = ind->makeGlobal({c.x, 0});
        e.mouse.buttons = term::mbLeft;
        ind->handleEvent(e);
        EXPECT_EQ(e.what, tv::evNothing) << "the press is consumed at column " << c.x;
        tv::Event posted;
        // The click only queues its command, so the test fetches it from the program as the next
        // event.
        h.program.getEvent(posted);
        if (c.command) {
            EXPECT_EQ(posted.what, tv::evCommand) << c.x;
            EXPECT_EQ(tv::value(posted.message.command), c.command) << c.x;
        } else {
            EXPECT_NE(posted.what, tv::evCommand) << c.x;
        }
    }
}

TEST(Indicator, DrawsSetMarksHighlighted) {
    tvtest::Harness<> h(40, 10);
    auto* ind = h.desktop().add(std::make_unique<PositionIndicator>(tv::Rect(1, 5, 31, 6)));
    IndicatorState s;
    s.location = {39_col, 11_ln};
    s.markSet[1] = s.markSet[3] = true;
    ind->update(s);
    h.render();
    const tv::Point at = ind->makeGlobal({0, 0});
    std::u32string pos;
    for (int x = 20; x < 30; ++x) pos += h.ch(at.x + x, at.y);
    EXPECT_EQ(utf8(pos), "   12:40  ");
    // Digit 1 belongs to a set mark and digit 2 to an unset one, so their attributes give the two
    // colours to compare.
    const std::uint8_t hi = h.attr(at.x + 9 + 1, at.y), normal = h.attr(at.x + 9 + 2, at.y);
    EXPECT_NE(hi, normal);
    EXPECT_EQ(h.attr(at.x + 9 + 3, at.y), hi);
    EXPECT_EQ(h.attr(at.x + 2, at.y), hi) << "the mode fields use the highlight colour";
}

}  // namespace
