/*
 * Checks the colour dialog at three depths: the functions that turn an ending command or a new
 * colour into palette bytes, a ColorsDialog built without an application, and the dialog opened in
 * a running OptionApp with command 141. Entries count from 1 while the palette is indexed from 0,
 * so entry 13 lives at index 12. A palette byte holds the foreground in its low nibble and the
 * background in its high one. The application tests read the palette back from the settings and
 * then look at what the program really draws with.
 */
#include "app/options/colors_dialog.h"

#include <gtest/gtest.h>

#include "app/options/color_selector.h"
#include "app/options/option_test_app.h"
#include "tv/desktop.h"
#include "tv/message_box.h"

namespace {

using optiontest::alt;
using optiontest::Key;
using optiontest::OptionApp;

// Returns -1 for an unknown name, which a caller has to rule out before using the result as an
// index.
int groupIndex(const std::string& name) {
    const auto& g = app::colorGroups();
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i].name == name) return static_cast<int>(i);
    return -1;
}

// The group must be a valid index, since -1 would be cast to a huge one. Names are compared whole,
// so blanks stored at the end of a name have to be given too.
int itemIndex(int group, const std::string& name) {
    const auto& items = app::colorGroups()[static_cast<std::size_t>(group)].items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

TEST(ColorsDialog, EndingCommandChoosesPalette) {
    app::Palette edited = app::standardPalette();
    edited[40] = 0x5A;
    EXPECT_EQ(app::paletteAfterColors(tv::cmOK, edited), edited);
    EXPECT_EQ(app::paletteAfterColors(app::kColorsProgramDefault, edited), app::programPalette());
    EXPECT_EQ(app::paletteAfterColors(app::kColorsStandardDefault, edited), app::standardPalette());
    // Cancel yields no palette at all rather than the old one, which tells the caller that there
    // is nothing to store.
    EXPECT_FALSE(app::paletteAfterColors(tv::cmCancel, edited).has_value());
}

TEST(ColorsDialog, AsmNormalAndViewerTextAreOneEntry) {
    app::ColorsDialog d(tv::Rect(0, 0, 61, 18), app::standardPalette());
    const int asmGroup = groupIndex("Asm Syntax"), viewer = groupIndex("Viewer");
    ASSERT_GE(asmGroup, 0);
    ASSERT_GE(viewer, 0);
    d.selectGroup(asmGroup);
    d.selectItem(itemIndex(asmGroup, "Normal"));
    EXPECT_EQ(d.entry(), 13);
    d.setForeground(0x0C);
    d.setBackground(0x02);
    d.selectGroup(viewer);
    d.selectItem(itemIndex(viewer, "Text"));
    EXPECT_EQ(d.entry(), 13);
    EXPECT_EQ(d.foreground()->color(), 0x0C);
    EXPECT_EQ(d.background()->color(), 0x02);
    // Both setters land in one byte: background 2 in the high nibble and foreground C in the low
    // one give 0x2C, at index 13 - 1.
    EXPECT_EQ(d.palette()[12], 0x2C);
    // The other way round: the viewer's text shows in the asm group.
    d.setForeground(0x01);
    d.selectGroup(asmGroup);
    d.selectItem(itemIndex(asmGroup, "Normal"));
    EXPECT_EQ(d.foreground()->color(), 0x01);
}

TEST(ColorsDialog, GroupsOfferTheirEntries) {
    const auto& g = app::colorGroups();
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].name, "Desktop");
    EXPECT_EQ(g[2].items.size(), 29u) << "Dialogs: entries 33 to 61";
    EXPECT_EQ(g[2].items.front().entry, 33);
    EXPECT_EQ(g[2].items.back().entry, 61);
    const int asmGroup = groupIndex("Asm Syntax");
    EXPECT_EQ(app::colorGroups()[static_cast<std::size_t>(asmGroup)].items[7].name, "Numbers          ");
    EXPECT_EQ(app::colorGroups()[static_cast<std::size_t>(asmGroup)].items[8].name.size(), 17u);
}

TEST(ColorsDialog, ChangingAnItemKeepsTheOtherNibble) {
    // 0x71 with foreground E keeps the 7 and becomes 0x7E. A background replaces three bits of the
    // high nibble: in 0xF1 the top bit stays and 010 follows it, so the nibble is 1010 and the
    // result 0xA1.
    EXPECT_EQ(app::withForeground(0x71, 0x0E), 0x7E);
    EXPECT_EQ(app::withBackground(0x71, 0x03), 0x31);
    // The blink bit of the attribute stays as it was.
    EXPECT_EQ(app::withBackground(0xF1, 0x02), 0xA1);
}

TEST(ColorsDialog, Layout) {
    OptionApp a;
    a.run(141, {{Key{term::kbEsc}}});
    ASSERT_FALSE(a.screens.empty());
    const tv::Rect r = tv::centredOnDesktop(*a.app, app::kColorsWidth, app::kColorsHeight);
    // The centred rectangle is relative to the desktop; adding the desktop's origin turns it into
    // screen coordinates.
    const tv::Point at = r.a + a.app->desktop()->origin();
    const auto& s = a.screens.front();
    auto text = [&](int x, int y, std::size_t n) {
        return s[static_cast<std::size_t>(at.y + y)].substr(static_cast<std::size_t>(at.x + x), n);
    };
    EXPECT_EQ(text(26, 0, 8), " Colors ");
    EXPECT_EQ(text(3, 2, 5), "Group");
    EXPECT_EQ(text(21, 2, 4), "Item");
    EXPECT_EQ(text(46, 2, 10), "Foreground");
    EXPECT_EQ(text(46, 8, 10), "Background");
    EXPECT_EQ(text(4, 3, 7), "Desktop");
    EXPECT_EQ(text(4, 4, 5), "Menus");
    EXPECT_EQ(text(22, 3, 5), "Color");
    EXPECT_EQ(text(44, 12, 10), "Text Text ");
    EXPECT_EQ(text(6, 15, 2), "OK");
    EXPECT_EQ(text(16, 15, 6), "Cancel");
    EXPECT_EQ(text(28, 15, 7), "Default");
    EXPECT_EQ(text(41, 15, 13), "Borl. default");
}

// The four buttons through the application: what the palette becomes and
// what the screen then draws with.
TEST(ColorsDialog, ButtonsSetTheApplicationPalette) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        app::Palette want;
    };
    app::Palette changed = app::standardPalette();
    changed[0] = 0x72;  // the desktop's foreground one step on
    const std::vector<Case> cases = {
        {"OK keeps the change", {Key{term::kbTab}, Key{term::kbTab}, Key{term::kbRight}, Key{term::kbEnter}}, changed},
        {"Cancel", {Key{term::kbTab}, Key{term::kbTab}, Key{term::kbRight}, Key{term::kbEsc}}, app::standardPalette()},
        {"Default discards changes",
         {Key{term::kbTab}, Key{term::kbTab}, Key{term::kbRight}, alt(term::kbAltD)},
         app::programPalette()},
        {"Borl. default", {alt(term::kbAltL)}, app::standardPalette()},
    };
    for (const Case& c : cases) {
        OptionApp a;
        a.run(141, {c.keys});
        EXPECT_EQ(a.settings().palette, c.want) << c.name;
        // The settings alone would not show that the running program took the palette over, so the
        // first seven bytes it draws with are compared as well.
        EXPECT_EQ(a.app->appPalette().substr(0, 7),
                  std::string(reinterpret_cast<const char*>(c.want.data()), 7))
            << c.name;
    }
}

TEST(ColorsDialog, DefaultPaletteOnScreen) {
    OptionApp a;
    // Without a configuration file: menu bar 70, desktop 71.
    a.run(102, {});
    EXPECT_EQ(a.term.attr(a.term.size().cols - 2, 0), 0x70);
    EXPECT_EQ(a.term.attr(50, 10), 0x71);
    a.run(141, {{alt(term::kbAltD)}});
    EXPECT_EQ(a.term.attr(a.term.size().cols - 2, 0), 0x71);
    EXPECT_EQ(a.term.attr(50, 10), 0x15);
    // The syntax colours follow the palette as well: "Operation codes" is
    // entry 72, the first item of "Asm Syntax".
    a.settings().palette[71] = 0x4E;
    // The plain assignment changes the settings alone. Ending the dialog with OK, even with
    // nothing edited in it, carries the byte on to the colours that the source tools use.
    a.run(141, {{Key{term::kbEnter}}});
    EXPECT_EQ(a.records.sourceTools.colours.asmColours.opcode, 0x4E);
}

}  // namespace
