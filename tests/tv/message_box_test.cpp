// Message boxes and the input box, run on a headless program. The boxes
// run their own modal loops, so the tests queue input on the terminal
// directly; the screen keeps the last frame drawn while a box was up.
#include <gtest/gtest.h>

#include "tv/history.h"
#include "tv/input_box.h"
#include "tv/message_box.h"
#include "tv_test_support.h"

namespace {

using namespace tv;
using namespace term;

TEST(MessageBox, ReturnsTheCommandOfTheButtonPressed) {
    struct Case {
        const char* what;
        std::uint16_t flags;
        std::vector<KeyCode> keys;
        std::string text;
        CommandCode expected;
    };
    const Case cases[] = {
        {"Enter takes the first button (OK)", mfError | mfOKButton, {kbEnter}, "", cmOK},
        {"Enter takes the first button (Yes)", mfConfirmation | mfYesNoCancel, {kbEnter}, "", cmYes},
        {"a plain letter presses its button", mfConfirmation | mfYesNoCancel, {}, "n", cmNo},
        {"Alt+letter presses its button", mfConfirmation | mfYesNo, {kbAltN}, "", cmNo},
        {"Tab moves to the next button", mfConfirmation | mfYesNoCancel, {kbTab, kbTab, kbEnter}, "", cmCancel},
        {"Esc cancels a Yes/No box", mfConfirmation | mfYesNo, {kbEsc}, "", cmCancel},
        {"Esc cancels an OK box", mfWarning | mfOKButton, {kbEsc}, "", cmCancel},
        {"OK/Cancel: Space on OK", mfInformation | mfOKCancel, {kbSpace}, "", cmOK},
    };
    for (const Case& c : cases) {
        tvtest::Harness<> h(60, 20);
        for (auto k : c.keys) h.term.pushKey(k);
        h.term.pushText(c.text);
        h.term.pushText("zz");  // must be left over: the box ended by itself
        EXPECT_EQ(messageBox(h.program, "Question?", c.flags), c.expected) << c.what;
        EXPECT_FALSE(h.term.inputEmpty()) << c.what;
    }
}

TEST(MessageBox, TitlesTextAndPlacement) {
    struct Case {
        std::uint16_t flags;
        const char* title;
    };
    const Case cases[] = {
        {mfError | mfOKButton, "Error"},
        {mfWarning | mfOKButton, "Warning"},
        {mfInformation | mfOKButton, "Information"},
        {mfConfirmation | mfYesNo, "Confirm"},
    };
    for (const Case& c : cases) {
        tvtest::Harness<> h(60, 20);
        // The input runs dry while the box is up: the screen still shows it.
        messageBox(h.program, " Error reading file\r x.asm.", c.flags);
        EXPECT_TRUE(h.shows(c.title)) << c.title;
    }
    tvtest::Harness<> h(60, 20);
    messageBox(h.program, " Error reading file\r x.asm.", mfError | mfOKButton);
    // A standard box is 40 x 9, centred on the 60 x 18 desktop: columns 10..49, rows 4..12 (+1 menu bar).
    const int top = h.rowOf("Error");
    ASSERT_GE(top, 0) << h.screen();
    EXPECT_EQ(top, 5);
    EXPECT_EQ(tvtest::cols(h.line(top + 2), 13, 19), " Error reading file");
    EXPECT_EQ(tvtest::cols(h.line(top + 3), 13, 7), " x.asm.");
    EXPECT_NE(h.line(top + 6).find("OK"), std::string::npos) << h.screen();
}

TEST(MessageBox, GivenBoundsAreUsed) {
    tvtest::Harness<> h(60, 20);
    messageBoxRect(h.program, Rect(0, 0, 40, 8), "Top left", mfWarning | mfOKButton);
    EXPECT_EQ(h.rowOf("Warning"), 1);
    EXPECT_NE(h.line(3).find("Top left"), std::string::npos) << h.screen();
}

TEST(MessageBox, OutOfMemoryShowsTheFrameworkText) {
    tvtest::Harness<> h(70, 20);
    showOutOfMemory(h.program);
    EXPECT_TRUE(h.shows("Error"));
    // 40 columns wrap the text; both halves show.
    EXPECT_TRUE(h.shows("Not enough memory available to")) << h.screen();
    EXPECT_TRUE(h.shows("complete operation.")) << h.screen();
}

TEST(InputBox, OkStoresTheTextAndCancelKeepsIt) {
    {
        tvtest::Harness<> h(70, 20);
        std::string s = "old";
        h.term.pushText("new\r");
        EXPECT_EQ(inputBox(h.program, " Parameters ", "~P~arameters", s, 80), cmOK);
        EXPECT_EQ(s, "new");
    }
    {
        tvtest::Harness<> h(70, 20);
        std::string s = "old";
        h.term.pushText("new");
        h.term.pushKey(kbEsc);
        EXPECT_EQ(inputBox(h.program, " Parameters ", "~P~arameters", s, 80), cmCancel);
        EXPECT_EQ(s, "old");
    }
    {
        tvtest::Harness<> h(70, 20);
        std::string s;
        h.term.pushText("abcdef\r");
        EXPECT_EQ(inputBox(h.program, "T", "~N~ame", s, 4), cmOK);
        EXPECT_EQ(s, "abcd") << "the limit holds";
    }
}

TEST(InputBox, RecordsItsHistory) {
    tvtest::Harness<> h(70, 20);
    HistoryStore store;
    std::string s;
    h.term.pushText("one\r");
    inputBox(h.program, "T", "~N~ame", s, 20, &store, 5);
    EXPECT_EQ(store.entries(5), (std::vector<std::string>{"one"}));
}

}  // namespace
