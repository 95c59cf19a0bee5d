/*
 * Help texts written as string literals are parsed in memory, and the topics, joined text, link
 * offsets and lookups that result are checked. The layout tests pass a parsed topic on to
 * layoutTopic, which turns offsets in the text into lines and columns at a given width. The opcode
 * search then works on such a layout, not on the topic itself. The last test takes the same path
 * with the help file in the source tree, so it fails when that file's contents break the rules the
 * viewer relies on.
 */
#include "utils/help_file.h"

#include <gtest/gtest.h>

#include "utils/help_layout.h"

namespace {

using utils::HelpLink;
using utils::HelpParagraph;
using utils::parseHelpFile;

constexpr tv::HelpCtx ctx(std::uint16_t v) { return tv::HelpCtx{v}; }

// Lines end in CR LF, but the expected texts hold only the line feed. IT has no number, and {it}
// has no target of its own, so the link text serves as the topic name, whatever its case.
const char* const kSmall =
    "ZARN HELP\r\n"
    "; a comment before the first topic\r\n"
    ".topic CONTENTS 1\r\n"
    "Read the {opcodes:OPS} or the {Index:2}.\r\n"
    "\r\n"
    "  kept as {it} is\r\n"
    ".topic OPS 50\r\n"
    " {ADC} {MOV}\r\n"
    ".topic IT\r\n"
    "a {{brace} and {unknown:NOWHERE}\r\n"
    "\r\n";

TEST(HelpFileReader, ParagraphsLinksAndContexts) {
    const utils::HelpFile f = parseHelpFile(kSmall);
    ASSERT_TRUE(f.has(ctx(1)));
    ASSERT_TRUE(f.has(ctx(50)));
    const utils::HelpTopic t = f.topic(ctx(1));
    ASSERT_EQ(t.paragraphs.size(), 2u);
    EXPECT_EQ(t.paragraphs[0], (HelpParagraph{"Read the opcodes or the Index.\n", true}));
    EXPECT_EQ(t.paragraphs[1], (HelpParagraph{"\n  kept as it is\n", false}));
    const std::uint16_t it = f.names.at("IT");
    EXPECT_GE(it, 30000) << "an unnumbered topic gets a context of its own";
    // Offsets run on across paragraphs: the first is 31 characters with its line feed, then come
    // the second's line feed and "  kept as ", which puts "it" at 42. A numeric target such as 2
    // is kept although no topic here has that context.
    EXPECT_EQ(t.links, (std::vector<HelpLink>{{ctx(50), 9, 7}, {ctx(2), 24, 5}, {ctx(it), 42, 2}}));
    // Link offsets count in the joined text.
    const std::string text = t.text();
    EXPECT_EQ(text.substr(42, 2), "it");
    // "{{" is a brace; a link to no topic leads to context 0, the missing topic.
    const utils::HelpTopic other = f.topic(ctx(it));
    EXPECT_EQ(other.paragraphs.at(0).text, "a {brace} and unknown\n");
    EXPECT_EQ(other.links.at(0).target, ctx(0));
    EXPECT_EQ(other.paragraphs.size(), 1u) << "trailing blank lines belong to no topic";
}

TEST(HelpFileReader, MissingMagicOrTopicGivesTheMissingText) {
    // The magic is matched with its letter case, so the third text yields nothing although its
    // topic line is well formed.
    for (const char* bytes : {"", "ZAR", "zarn HELP\n.topic A 1\nx\n", "HELP\n.topic A 1\n"}) {
        const utils::HelpFile f = parseHelpFile(bytes);
        EXPECT_TRUE(f.topics.empty()) << bytes;
        const utils::HelpTopic t = f.topic(ctx(1));
        ASSERT_EQ(t.paragraphs.size(), 1u);
        EXPECT_EQ(t.paragraphs[0].text, "\n No help available in this context.\n");
        EXPECT_FALSE(t.paragraphs[0].wrap);
    }
}

TEST(HelpFileReader, BadHeadersAndLinksAreSkippedNotTrusted) {
    const std::string big(300, 'x');
    // Contexts must lie in 1 to 65535, and the first topic to claim one keeps it, so only C and E
    // remain. A topic line without a name starts no topic, and a brace that is never closed stays
    // as plain text.
    const utils::HelpFile f = parseHelpFile(
        "ZARN\n"
        ".topic A 0\nzero is no context\n"
        ".topic B 70000\ntoo large\n"
        ".topic C 7\nfirst\n"
        ".topic D 7\nsecond of the same context\n"
        ".topic\n"
        ".topic E 8\n{" + big + ":C} {open brace\n");
    EXPECT_EQ(f.topics.size(), 2u);
    EXPECT_EQ(f.topic(ctx(7)).paragraphs.at(0).text, "first\n");
    const utils::HelpTopic e = f.topic(ctx(8));
    ASSERT_EQ(e.links.size(), 1u);
    EXPECT_EQ(e.links[0].length, 255) << "a link text is at most 255 bytes";
    EXPECT_EQ(e.paragraphs[0].text, std::string(255, 'x') + " {open brace\n");
}

TEST(HelpFileReader, LinksBeyondSixteenBitOffsetsAreDropped) {
    std::string bytes = "ZARN\n.topic T 3\n";
    // Each line adds at least 52 characters once the braces are gone, so the 2000 lines pass
    // 104,000 characters, well beyond the 65,535 a link offset can hold.
    for (int i = 0; i < 2000; ++i) bytes += " line of the long topic with {a link:T} in it, number " + std::to_string(i) + "\n";
    const utils::HelpTopic t = parseHelpFile(bytes).topic(ctx(3));
    ASSERT_FALSE(t.links.empty());
    EXPECT_LT(t.links.size(), 2000u);
    const std::string text = t.text();
    // An offset that had wrapped round would point at other text, so this comparison shows that
    // the links kept are the ones that fit.
    for (const HelpLink& l : t.links) EXPECT_EQ(text.substr(l.offset, l.length), "a link");
}

TEST(HelpLayout, WrapsAtBlanksButNeverInsideALink) {
    const utils::HelpFile f = parseHelpFile("ZARN\n.topic T 1\none two {three four:T} five\n six  {seven}\n");
    const utils::HelpLayout l = utils::layoutTopic(f.topic(ctx(1)), 10);
    // "three four" is exactly 10 wide and fills a line of its own. The indented line is not
    // wrapped, because it holds a link, so the widest line is 11 although the width asked for was
    // 10.
    EXPECT_EQ(l.lines, (std::vector<std::string>{"one two", "three four", "five", " six  seven"}));
    ASSERT_EQ(l.links.size(), 2u);
    EXPECT_EQ(l.links[0].line, 1);
    EXPECT_EQ(l.links[0].column, 0);
    EXPECT_EQ(l.links[0].text, "three four");
    EXPECT_EQ(l.links[1].line, 3);
    EXPECT_EQ(l.links[1].column, 6);
    EXPECT_EQ(l.widest, 11);
    // A word wider than the view stays whole on its line.
    const utils::HelpLayout narrow = utils::layoutTopic(parseHelpFile("ZARN\n.topic T 1\nab abcdefgh c\n").topic(ctx(1)), 4);
    EXPECT_EQ(narrow.lines, (std::vector<std::string>{"ab", "abcdefgh", "c"}));
}

TEST(HelpLayout, WideLinesShownAsTheyAreWrapWithAHangingIndentUnlessTheyHoldLinks) {
    const utils::HelpFile f = parseHelpFile(
        "ZARN\n.topic T 1\n   DEST := SRC1 op SRC2 per lane\n {Alpha:T} {Beta:T} {Gamma:T}\n short\n");
    const utils::HelpLayout l = utils::layoutTopic(f.topic(ctx(1)), 15);
    // The first piece is exactly 15 wide. Continuation lines are indented by 5, two more than the
    // line's own 3, and "per" moves down because it would make the second piece 16 wide. The row
    // of links is 17 wide and still stays whole.
    EXPECT_EQ(l.lines, (std::vector<std::string>{"   DEST := SRC1", "     op SRC2", "     per lane",
                                                 " Alpha Beta Gamma", " short"}));
    ASSERT_EQ(l.links.size(), 3u);
    EXPECT_EQ(l.links[2].line, 3) << "a row of links keeps its row";
    EXPECT_EQ(l.links[2].column, 12);
    // Wide enough: as it stands.
    EXPECT_EQ(utils::layoutTopic(f.topic(ctx(1)), 40).lines.front(), "   DEST := SRC1 op SRC2 per lane");
}

TEST(TopicSearch, KeywordOfTheWordAtTheCursor) {
    // The predicate knows only capitals, so "jnz" becomes Jxx only if the word is put in upper
    // case before it is asked.
    const auto isJump = [](std::string_view w) {
        for (std::string_view j : {"JMP", "CALL", "JNZ", "LOOP", "JCXZ"})
            if (w == j) return true;
        return false;
    };
    const struct {
        const char* word;
        const char* keyword;
    } cases[] = {
        {"mov", "MOV"},   {"movsw", "MOVS"}, {"STOSD", "STOS"}, {"lodsb", "LODS"}, {"movsx", "MOVSX"},
        {"movs", "MOVS"}, {"jnz", "Jxx"},    {"loop", "Jxx"},   {"jmp", "JMP"},    {"call", "CALL"},
        {"\x86x", "\x8FX"},
    };
    // JMP and CALL keep their own keywords although the predicate accepts them; the other jumps
    // share Jxx. String instructions lose their size letter, movsw giving MOVS, but movsx is a
    // different instruction and stays whole. Upper case also covers national letters, byte 0x86
    // becoming 0x8F.
    for (const auto& c : cases) EXPECT_EQ(utils::topicSearchKeyword(c.word, isJump), c.keyword) << c.word;
    EXPECT_EQ(utils::topicSearchKeyword("", isJump), std::nullopt);
}

TEST(TopicSearch, OpcodeListLinksMatchByNameOrUnderscoreParts) {
    // More than a screen of rows: the search looks through the whole list.
    std::string text = "ZARN\n.topic LIST 50\n {AAA} {ADC}  {MOV}\n\n {MOVSD_SSE}  {Jxx}  {PUSH}\n";
    // These rows take links 6 to 35, which puts SHL_SAL at 36 and SETcc at 37.
    for (int i = 0; i < 30; ++i) text += " {XOR}\n";
    text += " {SHL_SAL} {SETcc}\n";
    const utils::HelpLayout list = utils::layoutTopic(parseHelpFile(text).topic(ctx(50)), 48);
    // Without a match the search falls back to the first link with the same initial, so PUSHA
    // lands on PUSH with matched false. When no link has that initial, or the keyword is empty,
    // the link is -1.
    const struct {
        const char* keyword;
        int link;
        bool matched;
    } cases[] = {
        {"MOV", 2, true},    {"Jxx", 4, true},     {"MOVSD", 3, true}, {"SSE", 3, true}, {"SAL", 36, true},
        {"SETCC", 37, true}, {"PUSHA", 5, false},  {"MOVQ", 2, false}, {"ZZZ", -1, false}, {"", -1, false},
    };
    for (const auto& c : cases) {
        const utils::OpcodeSearch s = utils::searchOpcodeList(list, c.keyword);
        EXPECT_EQ(s.link, c.link) << c.keyword;
        EXPECT_EQ(s.matched, c.matched) << c.keyword;
    }
}

TEST(HelpFileReader, AlsoLinesNameATopicWithoutShowing) {
    // SETcc claims setz as a further name before the topic SETZ appears, so the result must not
    // depend on the order of the two.
    const utils::HelpFile f = parseHelpFile(
        "ZARN\n.topic SETcc\n.also SETNE setz\n SETcc r/m8\n.topic SETZ\n own topic\n.topic L 3\n {x:SETNE}\n");
    ASSERT_TRUE(f.find("setne"));
    EXPECT_EQ(f.find("SETNE"), f.find("SETCC"));
    EXPECT_NE(f.find("SETZ"), f.find("SETCC"));  // a proper name wins over a further one
    EXPECT_EQ(f.topic(*f.find("SETcc")).text(), " SETcc r/m8\n");
    // Links resolve through further names too, so {x:SETNE} leads to the topic SETcc.
    EXPECT_EQ(f.topic(ctx(3)).links.at(0).target, *f.find("SETcc"));
    EXPECT_FALSE(f.find("SETO"));
}

TEST(HelpShippedFile, OpcodeListReachesEveryOpcodeTopic) {
    const auto f = utils::loadHelpFile(std::string(ZARN_SOURCE_DIR) + "/data/ZARN.HLP");
    ASSERT_TRUE(f.has_value());
    for (std::uint16_t c : {1, 2, 50, 189, 190, 191, 15, 1049}) EXPECT_TRUE(f->has(ctx(c))) << c;
    // 48 columns is the inner width of the default help window, so the positions checked below are
    // those the reader sees.
    const utils::HelpLayout list = utils::layoutTopic(f->topic(utils::hcOpcodeList), 48);
    ASSERT_TRUE(utils::isOpcodeList(list));
    EXPECT_GE(list.links.size(), 150u);
    for (const utils::PlacedLink& l : list.links) {
        // Every name fits the default window's 48 columns, blank-separated.
        EXPECT_LE(l.column + l.width, 48) << l.text;
        // Column 1 is the first place after a row's leading blank; any other link needs a blank
        // just before it, or two names would run together.
        EXPECT_TRUE(l.column == 1 || list.lines[static_cast<std::size_t>(l.line)][static_cast<std::size_t>(l.column - 1)] == ' ')
            << l.text;
        // This must stop the test, because topic() answers an absent context with the missing-help
        // text and the next check would then search that.
        ASSERT_TRUE(f->has(l.target)) << l.text;
        // Only the part before an underscore has to occur in the topic, so MOVSD_SSE would look
        // for MOVSD. Without an underscore, find gives npos and substr keeps the whole name.
        EXPECT_NE(f->topic(l.target).text().find(l.text.substr(0, l.text.find('_'))), std::string::npos) << l.text;
    }
    // Every link of every topic leads to a topic.
    for (const auto& [c, topic] : f->topics)
        for (const utils::HelpLink& l : topic.links) EXPECT_TRUE(f->has(l.target)) << "topic " << c;
    // A file that cannot be opened gives an empty optional, whereas parseHelpFile answers bad
    // bytes with a HelpFile that has no topics.
    EXPECT_FALSE(utils::loadHelpFile("/nonexistent/ZARN.HLP").has_value());
}

}  // namespace
