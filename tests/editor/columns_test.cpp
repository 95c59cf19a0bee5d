// Column arithmetic: tabs, UTF-8 widths and invalid bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/columns.h"
#include "editor/line_text.h"
#include "editor/utf8.h"
#include "text/utf8.h"

using namespace editor;
using namespace editor::literals;

namespace {

constexpr int kTab = 8;

struct ColumnCase {
    std::string text;
    int column;
    int byteAt;     // byteAtColumn
    int forWidth;   // bytesForWidth
};

TEST(Columns, ByteAtColumnAndBytesForWidth) {
    // "a", tab, "b": the tab covers columns 1..7.
    // "é漢\tx": é is 2 bytes/1 column, 漢 3 bytes/2 columns, tab to 8, x at 8.
    const std::string utf = "\xC3\xA9\xE6\xBC\xA2\tx";
    const std::vector<ColumnCase> cases = {
        {"a\tb", 0, 0, 0}, {"a\tb", 1, 1, 1}, {"a\tb", 4, 1, 2}, {"a\tb", 7, 1, 2},
        {"a\tb", 8, 2, 2}, {"a\tb", 9, 3, 3}, {"a\tb", 20, 3, 3},
        {utf, 0, 0, 0}, {utf, 1, 2, 2}, {utf, 2, 2, 5}, {utf, 3, 5, 5},
        {utf, 5, 5, 6}, {utf, 8, 6, 6}, {utf, 9, 7, 7},
        // Invalid bytes are one column each: a lone continuation, an overlong
        // NUL, a surrogate, a cut-off sequence.
        {"\x80\xC0\x80\xED\xA0\x80\xE6\xBC", 5, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" column " + std::to_string(c.column));
        EXPECT_EQ(byteAtColumn(c.text, Column{c.column}, kTab), ByteOffset{c.byteAt});
        EXPECT_EQ(bytesForWidth(c.text, Column{c.column}, kTab), ByteOffset{c.forWidth});
        // The one-pass column where those bytes end.
        EXPECT_EQ(columnReached(c.text, Column{c.column}, kTab),
                  columnWidth(std::string_view(c.text).substr(0, static_cast<std::size_t>(c.forWidth)), kTab));
    }
    EXPECT_EQ(columnWidth("a\tb", kTab), 9_col);
    EXPECT_EQ(columnWidth(utf, kTab), 9_col);
    EXPECT_EQ(columnWidth("\x80\xC0\x80\xED\xA0\x80\xE6\xBC", kTab), 8_col);
    EXPECT_EQ(columnWidth("", kTab), 0_col);
}

TEST(Columns, CharAtColumnCoversWholeCharacters) {
    const std::string s = "a\xE6\xBC\xA2\tb";
    auto wide = charAtColumn(s, 2_col, kTab);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->at, 1_b);
    EXPECT_EQ(wide->length, 3_b);
    EXPECT_EQ(wide->start, 1_col);
    EXPECT_EQ(wide->width, 2_col);
    auto tab = charAtColumn(s, 6_col, kTab);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->at, 4_b);
    EXPECT_EQ(tab->start, 3_col);
    EXPECT_EQ(tab->width, 5_col);
    EXPECT_FALSE(charAtColumn(s, 9_col, kTab));
}

TEST(Columns, SplitInfo) {
    const auto mid = splitInfo("a\tb", 3_col, kTab);  // inside the tab: the tab goes to the head
    EXPECT_EQ(mid.head, 2_b);
    EXPECT_EQ(mid.tail, 1_b);
    EXPECT_EQ(mid.fill, 0_col);
    const auto past = splitInfo("abc", 7_col, kTab);
    EXPECT_EQ(past.head, 3_b);
    EXPECT_EQ(past.tail, 0_b);
    EXPECT_EQ(past.fill, 4_col);
    const auto start = splitInfo("abc", 0_col, kTab);
    EXPECT_EQ(start.head, 0_b);
    EXPECT_EQ(start.tail, 3_b);
}

TEST(Columns, WordsAndBlanks) {
    EXPECT_EQ(skipWord("abc  def"), 5_b);
    EXPECT_EQ(skipWord("  def"), 2_b);
    EXPECT_EQ(countBlanks(" \tab \t ", true), 2_b);
    EXPECT_EQ(countBlanks(" \tab \t ", false), 3_b);
    EXPECT_EQ(trimmedLength("ab \t "), 2u);
}

TEST(Columns, CompressSpaces) {
    struct Case { std::string in, out; };
    const std::vector<Case> cases = {
        {"ab      c", "ab\tc"},          // six spaces up to the stop at 8
        {"abcdefg c", "abcdefg c"},      // a single space before a stop stays
        {"a       b       c", "a\tb\tc"},
        {"x\t  y       z", "x\t  y\t  z"},  // runs that end short of a stop stay
        {"a      ", "a      "},         // not longer than the tab size
        {"\xE6\xBC\xA2      x", "\xE6\xBC\xA2\tx"},  // a wide character counts two columns
    };
    for (const auto& c : cases) {
        std::string buf = c.in;
        buf.resize(compressSpaces(buf.data(), buf.size(), kTab));
        EXPECT_EQ(buf, c.out) << "input \"" << c.in << "\"";
    }
}

TEST(Utf8, BoundariesAndWidths) {
    const std::string s = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80\xFF";
    const std::vector<bool> boundary = {true, true, false, true, false, false, true, false, false, false, true, true};
    for (std::size_t i = 0; i < boundary.size(); ++i)
        EXPECT_EQ(text::isCharBoundary(s, i), boundary[i]) << "byte " << i;
    EXPECT_EQ(codePointWidth(U'\u6F22'), 2);
    EXPECT_EQ(codePointWidth(U'\U0001F600'), 2);
    EXPECT_EQ(codePointWidth(U'\u00E9'), 1);
    EXPECT_EQ(columnWidth(s, kTab), Column{1 + 1 + 2 + 2 + 1});
}

}  // namespace
