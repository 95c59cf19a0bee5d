// Status-line key sets, hints and the clock.
#include <gtest/gtest.h>

#include "ui/hints.h"
#include "ui/status_line.h"

using namespace ui;

// Save, Open, Assemble and Link show a key in their text but carry key code 0; Help, Menu and the
// three items without text keep a code.
TEST(StatusLine, MainKeysWithoutLanguageFileAnswerOnlyToTheMouse) {
    const auto items = mainStatusItems(StatusKeys{}, false);
    // Stops the test on a wrong count, since the loop below uses the item index to read the nine
    // expected entries.
    ASSERT_EQ(items.size(), 9u);
    const std::pair<const char*, std::uint16_t> expected[] = {
        {"~F1~ Help", 0x3B00}, {"~F2~ Save", 0}, {"~F3~ Open", 0}, {"~Alt+F9~ Assemble", 0},
        {"~F9~ Link", 0},      {"~F10~ Menu", 0x4400}, {"", 0x8500}, {"", 0x8600}, {"", 0x6200}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].first) << i;
        EXPECT_EQ(value(items[i].keyCode), expected[i].second) << i;
    }
    EXPECT_EQ(value(items[1].command), 80);
    // An item with no text still carries a command.
    EXPECT_EQ(value(items[8].command), 6);
}

TEST(StatusLine, MainKeysFromTheLanguageFile) {
    StatusKeys keys;
    // The first part becomes the text between the tildes, the second the key code.
    keys.open = {"F3", KeyCode{0x3D00}};
    keys.windowSizeMove = KeyCode{0x1100};
    // SAVEFILE without a key field: an empty key part and no key.
    const auto items = mainStatusItems(keys, true);
    EXPECT_EQ(items[1].text, "~~ Save");
    EXPECT_EQ(value(items[1].keyCode), 0);
    EXPECT_EQ(items[2].text, "~F3~ Open");
    EXPECT_EQ(value(items[2].keyCode), 0x3D00);
    // The code from the language file replaces the 0x6200 this item has without one.
    EXPECT_EQ(value(items[8].keyCode), 0x1100);
}

// For a C source the same key says what it does there.
TEST(StatusLine, TheAssembleKeySaysCompileForC) {
    StatusKeys keys;
    keys.assemble = {"Alt+F9", KeyCode{0x7000}};
    const auto items = mainStatusItems(keys, true, true);
    EXPECT_EQ(items[3].text, "~Alt+F9~ Compile");
    EXPECT_EQ(value(items[3].keyCode), 0x7000);
    EXPECT_EQ(value(items[3].command), 124);
    // The wording changes without a language file too.
    EXPECT_EQ(mainStatusItems(StatusKeys{}, false, true)[3].text, "~Alt+F9~ Compile");
    // Context 0 has no hint, so the keys are shown and the C flag must reach them.
    EXPECT_EQ(statusLineContent(HelpCtx{0}, false, keys, true, true).items[3].text, "~Alt+F9~ Compile");
}

TEST(StatusLine, ProjectKeysAndHintChoice) {
    StatusKeys keys;
    keys.projectLocalOptions = KeyCode{0x1800};
    const auto items = projectStatusItems(keys, true);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[3].text, "~^O~ Options");
    EXPECT_EQ(value(items[3].keyCode), 0x1800);
    // The same key set without a language file: the code set above is ignored and the item gets 0.
    EXPECT_EQ(value(projectStatusItems(keys, false)[3].keyCode), 0);
    EXPECT_EQ(items[5].text, "~\u25C4\u2500\u2518~ Edit");
    EXPECT_EQ(value(items[5].command), 11);

    const auto withHint = statusLineContent(HelpCtx{17}, false, keys, true);
    // A context with a hint replaces the keys altogether: the line is a bar, a blank and the hint
    // text, and the item list is empty.
    EXPECT_EQ(withHint.hintLine, "\u2502 Save the file in the active Edit window");
    EXPECT_TRUE(withHint.items.empty());
    // Editor prefix-key contexts have no hint: the keys stay.
    const auto prefix = statusLineContent(HelpCtx{0xFF2B}, true, keys, true);
    EXPECT_TRUE(prefix.hintLine.empty());
    // The second argument is true here, which selects the project keys rather than the main ones.
    EXPECT_EQ(prefix.items, items);
}

TEST(Hints, Table) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {1, "Show table of contents for online Help"},
        {15, "Locate and open a file in an Edit window"},
        {42, "Bring target up-to-date by assembling,linking as necessary"},
        {1009, ""},
        {48, ""},
        {0, ""},
        {1093, "Jump to a mark previously set with Mark position"},
        {1095, "Clear all marks set with Mark position"},
    };
    // A context without a hint, such as 0 or 48, gives an empty string, which statusLineContent()
    // answers by showing the keys.
    for (const auto& [ctx, text] : cases) EXPECT_EQ(hintFor(HelpCtx{ctx}), text) << ctx;
    EXPECT_FALSE(hintFor(HelpCtx{12}).empty());
}

TEST(Clock, TextAndRefresh) {
    EXPECT_EQ(clockText(7, 5), "07:05");
    EXPECT_EQ(clockText(23, 59), "23:59");
    ClockState c;
    EXPECT_TRUE(updateClock(c, {9, 3, 0}));  // the first reading always draws
    EXPECT_EQ(c.text, "09:03");
    // The same reading again asks for no redraw.
    EXPECT_FALSE(updateClock(c, {9, 3, 0}));
    EXPECT_TRUE(updateClock(c, {9, 4, 59}));  // absolute difference of the seconds
    // The seconds fall from 59 to 0, a signed difference of -59; taken as an absolute 59 it still
    // counts as a change and the text moves on to 09:05.
    EXPECT_TRUE(updateClock(c, {9, 5, 0}));
    EXPECT_EQ(c.text, "09:05");
}
