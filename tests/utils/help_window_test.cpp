#include "utils/help_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "term/keys.h"
#include "utils/help_file.h"
#include "tv/tv_test_support.h"

namespace {

constexpr tv::HelpCtx ctx(std::uint16_t v) { return tv::HelpCtx{v}; }

// Contents with three links, two small topics and an opcode list of two
// rows (ADC on its first line).
const utils::HelpFile& smallFile() {
    static const utils::HelpFile f = utils::parseHelpFile(
        "ZARN\n"
        ".topic CONTENTS 1\n"
        " {First:A} {Second:B} {List:50}\n"
        ".topic A\n"
        " Topic A: {back:1} {to B:B}\n"
        ".topic B\n"
        " Topic B\n"
        ".topic LIST 50\n"
        " {AAA} {ADC} {ADD} {AND} {CALL} {CMP}\n"
        " {Jxx} {JMP} {MOV} {MOVS} {POP} {PUSH}\n"
        " {SUB}\n"
        ".topic MOV\n"
        " MOV dest, src\n"
        ".topic Jxx\n"
        " Conditional jumps\n");
    return f;
}

struct HelpViewerTest : ::testing::Test {
    tvtest::Harness<> h{60, 22};
    utils::HelpState state;

    std::unique_ptr<utils::HelpWindow> open(tv::HelpCtx c) {
        const tv::Rect r = utils::helpWindowBounds(state, h.desktop().size());
        return std::make_unique<utils::HelpWindow>(r, smallFile(), state, c);
    }
    static std::string topicLine(const utils::HelpViewer& v) { return v.layout().lines.at(0); }
};

TEST_F(HelpViewerTest, TabSelectsLinksWrappingEnterFollowsAltF1GoesBack) {
    auto w = open(ctx(1));
    utils::HelpViewer& v = w->viewer();
    EXPECT_EQ(v.selectedText(), "First") << "a topic opens on its first link";
    h.key(term::kbShiftTab);  // wraps to the last
    h.exec(*w);
    EXPECT_EQ(v.selectedText(), "List");
    h.key(term::kbTab).key(term::kbTab).key(term::kbTab);  // List -> First -> Second -> List
    h.key(term::kbShiftTab).key(term::kbEnter);            // follow Second
    h.exec(*w);
    EXPECT_EQ(topicLine(v), " Topic B");
    EXPECT_EQ(v.historySize(), 2u);
    h.key(term::kbAltF1);
    h.exec(*w);
    EXPECT_EQ(v.context(), ctx(1));
    EXPECT_EQ(v.selectedText(), "Second") << "going back restores the link that was selected";
    h.key(term::kbAltF1);  // nothing left to go back to
    h.exec(*w);
    EXPECT_EQ(v.context(), ctx(1));
    // Forward (Ctrl+F1) returns to the topic left by going back, until a
    // link is followed again.
    h.key(utils::kHelpForwardKey);
    h.exec(*w);
    EXPECT_EQ(topicLine(v), " Topic B");
    h.key(utils::kHelpForwardKey);  // nothing ahead
    h.exec(*w);
    EXPECT_EQ(topicLine(v), " Topic B");
    v.goBack();
    v.followLink(0);  // First, to A
    EXPECT_EQ(v.forwardSize(), 0u);
}

TEST_F(HelpViewerTest, HistoryKeepsTwentyEntriesButLinksStillWork) {
    auto w = open(ctx(1));
    utils::HelpViewer& v = w->viewer();
    const tv::HelpCtx a{smallFile().names.at("A")};
    v.followLink(0);  // to A
    for (int i = 0; i < 30; ++i) v.followLink(0);  // A's "back" to contents, then First to A ...
    EXPECT_EQ(v.historySize(), utils::kHelpHistoryLimit);
    EXPECT_EQ(v.context(), a) << "the last link followed shows its topic even with a full history";
    v.goBack();
    EXPECT_EQ(v.historySize(), utils::kHelpHistoryLimit - 1);
}

TEST_F(HelpViewerTest, OpcodeListMovesByRowsAndInitials) {
    auto w = open(utils::hcOpcodeList);
    utils::HelpViewer& v = w->viewer();
    const struct {
        term::KeyCode key;
        char32_t ch;
        const char* expect;
    } steps[] = {
        {term::kbLeft, 0, "SUB"},   // wraps backwards
        {term::kbRight, 0, "AAA"},  // and forwards
        {term::kbDown, 0, "Jxx"},   // a row of six down
        {term::kbDown, 0, "SUB"},
        {term::kbDown, 0, "AAA"},   // past the last: the first
        {term::kbUp, 0, "SUB"},     // before the first: the last
        {term::kbUp, 0, "Jxx"},
        {term::KeyCode{0x3270}, U'p', "POP"},  // a letter: the first link with it
        {term::KeyCode{0x2E43}, U'C', "CALL"},  // "PC" begins none: afresh
        {term::KeyCode{0x326D}, U'm', "CMP"},  // "CM": the letters typed so far
        {term::kbRight, 0, "Jxx"},              // another key ends the typing
        {term::KeyCode{0x326D}, U'm', "MOV"},
        {term::KeyCode{0x186F}, U'o', "MOV"},
        {term::KeyCode{0x2F76}, U'v', "MOV"},
        {term::KeyCode{0x1F73}, U's', "MOVS"},
        {term::kbRight, 0, "POP"},
        {term::KeyCode{0x326D}, U'm', "MOV"},
    };
    for (const auto& s : steps) {
        h.key(s.key, term::modNone, s.ch);
        h.exec(*w);
        EXPECT_EQ(v.selectedText(), s.expect) << "key " << std::hex << static_cast<int>(term::value(s.key));
    }
    // After a link was followed, letters no longer select.
    v.followLink(8);  // MOV
    v.goBack();
    h.key(term::KeyCode{0x3270}, term::modNone, U'p');
    h.exec(*w);
    EXPECT_EQ(v.selectedText(), "MOV");
}

TEST_F(HelpViewerTest, PendingTopicSearchFollowsOrSelects) {
    const struct {
        const char* keyword;
        const char* firstLine;  // of the topic shown
        const char* selected;
    } cases[] = {
        {"MOV", " MOV dest, src", ""},
        {"Jxx", " Conditional jumps", ""},
        {"MUL", " AAA ADC ADD AND CALL CMP", "MOV"},  // no link: the first of its letter
    };
    for (const auto& c : cases) {
        state.keyword = c.keyword;
        state.searchPending = true;
        auto w = open(utils::hcOpcodeList);
        h.put(tv::Event::broadcast(tv::command(0x7ABC)));  // any first event
        h.exec(*w);
        EXPECT_FALSE(state.searchPending);
        EXPECT_EQ(topicLine(w->viewer()), c.firstLine) << c.keyword;
        if (*c.selected) {
            EXPECT_EQ(w->viewer().selectedText(), c.selected) << c.keyword;
        }
    }
}

TEST_F(HelpViewerTest, WindowTitleColoursAndRememberedBounds) {
    auto w = open(ctx(1));
    EXPECT_EQ(w->getBounds(), tv::Rect(5, 1, 55, 19)) << "50 x 18 centred on the desktop";
    h.exec(*w);
    EXPECT_NE(h.idleLine(0, 2).find("Zarn Help"), std::string::npos);
    // Selected link in palette entry 71, the other links in 70, text in 69.
    const int row = 3, col = 6;  // desktop row 1 + window frame + topic line 0
    EXPECT_EQ(h.idleAttr(0, col + 1, row), h.paletteAttr(71));
    EXPECT_EQ(h.idleAttr(0, col + 8, row), h.paletteAttr(70));
    EXPECT_EQ(h.idleAttr(0, col, row), h.paletteAttr(69));
    // Esc remembers where the window was; the next one opens there.
    w->moveTo(2, 2);
    h.key(term::kbEsc);
    h.exec(*w);
    ASSERT_TRUE(state.bounds.has_value());
    EXPECT_EQ(open(ctx(1))->getBounds(), tv::Rect(2, 2, 52, 20));
}

TEST(HelpWindowSize, FiftyByEighteenOnEightyByTwentyFiveLargerOnLargerScreens) {
    const utils::HelpState fresh;
    EXPECT_EQ(utils::helpWindowBounds(fresh, {80, 23}), tv::Rect(15, 2, 65, 20));
    const tv::Rect big = utils::helpWindowBounds(fresh, {200, 58});
    EXPECT_EQ(big.b.x - big.a.x, 125);
    EXPECT_EQ(big.b.y - big.a.y, 43);
    EXPECT_EQ(big.a.x, (200 - 125) / 2) << "centred";
    const tv::Rect tiny = utils::helpWindowBounds(fresh, {40, 10});
    EXPECT_EQ(tiny, tv::Rect(0, 0, 40, 10)) << "never larger than the desktop";
}

TEST_F(HelpViewerTest, ClickSelectsALinkAndDoubleClickFollowsIt) {
    auto w = open(ctx(1));
    // Window at (5,1) of the desktop, which starts on screen row 1: the
    // topic's first line is screen row 3 from column 6; " First Second List".
    h.click(6 + 8, 3);
    h.exec(*w);
    EXPECT_EQ(w->viewer().selectedText(), "Second");
    h.click(6 + 3, 4);  // below the text: no link, nothing changes
    h.exec(*w);
    EXPECT_EQ(w->viewer().selectedText(), "Second");
    h.click(6 + 15, 3, true);
    h.exec(*w);
    EXPECT_EQ(topicLine(w->viewer()), " AAA ADC ADD AND CALL CMP");
}

// The help is read once and kept while its files stay as they are; a
// changed file, or a reference added beside it, is read again.
TEST_F(HelpViewerTest, HelpIsReadAgainOnlyWhenItsFilesChanged) {
    testsupport::TempDir dir;
    const std::string path = dir.write("ZARN.HLP", "ZARN\n.topic CONTENTS 1\n Old text\n");
    const auto show = [&] {
        h.key(term::kbEsc);
        utils::runHelp(h.program, state, path, ctx(1), {});
        return state.file ? state.file->topic(ctx(1)).text() : std::string("(none)");
    };
    EXPECT_NE(show().find("Old text"), std::string::npos);
    const auto* first = state.file.get();
    show();
    EXPECT_EQ(state.file.get(), first) << "unchanged files: the same reading";
    dir.write("ZARN.HLP", "ZARN\n.topic CONTENTS 1\n New and longer text\n");
    EXPECT_NE(show().find("New and longer text"), std::string::npos);
    const auto* second = state.file.get();
    dir.write(std::string(utils::kModernReferenceName), "ZARN\n.topic X64.ADD\n ADD\n");
    show();
    EXPECT_NE(state.file.get(), second) << "a reference beside it counts too";
    std::filesystem::remove(path);
    std::string error;
    utils::runHelp(h.program, state, path, ctx(1), [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "Could not open help file.");
    EXPECT_FALSE(state.file) << "nothing kept of a help that is gone";
}

TEST_F(HelpViewerTest, MissingFileReportsAndOpensNothing) {
    std::string error;
    utils::runHelp(h.program, state, "/nonexistent/ZARN.HLP", ctx(1), [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "Could not open help file.");
    EXPECT_FALSE(state.open);
}

}  // namespace

namespace {

// Every link of an operation-code list, selected in turn with Right, lies
// wholly inside the viewer of a window of the default size.
void expectEveryLinkComesIntoView(const utils::HelpFile& file, const char* what) {
    tvtest::Harness<> h{80, 25};
    utils::HelpState state;
    const tv::Rect r = utils::helpWindowBounds(state, h.desktop().size());
    ASSERT_EQ(r.width(), utils::kHelpWidth);
    ASSERT_EQ(r.height(), utils::kHelpHeight);
    utils::HelpWindow w(r, file, state, utils::hcOpcodeList);
    utils::HelpViewer& v = w.viewer();
    const std::size_t n = v.layout().links.size();
    ASSERT_GT(n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        const utils::PlacedLink& l = v.layout().links[static_cast<std::size_t>(v.selected())];
        const tv::Point d = v.delta();
        EXPECT_GE(l.column, d.x) << what << " " << l.text;
        EXPECT_LE(l.column + l.width, d.x + v.size().x) << what << " " << l.text << " runs past the window";
        EXPECT_GE(l.line, d.y) << what << " " << l.text;
        EXPECT_LT(l.line, d.y + v.size().y) << what << " " << l.text;
        h.key(term::kbRight);
        h.exec(w);
    }
}

TEST(HelpViewerOverflow, ShippedListFitsTheDefaultWindowAndEveryLinkComesIntoView) {
    const auto f = utils::loadHelpFile(std::string(ZARN_SOURCE_DIR) + "/data/ZARN.HLP");
    ASSERT_TRUE(f.has_value());
    const utils::HelpLayout list = utils::layoutTopic(f->topic(utils::hcOpcodeList), utils::kHelpWidth - 2);
    EXPECT_LE(list.widest, utils::kHelpWidth - 2) << "a row wider than the default window";
    expectEveryLinkComesIntoView(*f, "shipped");
}

TEST(HelpViewerOverflow, LinksBeyondTheRightEdgeScrollIntoView) {
    // Rows of nine-letter names, wider than the 48 columns of the viewer.
    std::string text = "ZARN\n.topic LIST 50\n";
    for (int row = 0; row < 30; ++row) {
        text += " {ADC}      {CVTTSS2SI} {MOVSD_SSE} {CVTTSS2SI} {PMOVMSKB}  {CWDE}\n";
    }
    const utils::HelpFile f = utils::parseHelpFile(text);
    expectEveryLinkComesIntoView(f, "wide");
}

}  // namespace
