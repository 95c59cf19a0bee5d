// The editor's local menu: its entries, its box and running it.
#include <gtest/gtest.h>

#include "editor/local_menu.h"
#include "tv/tv_test_support.h"

using namespace editor;

namespace {

TEST(LocalMenu, EntriesInOrder) {
    // A row with empty text is a separator. A code of 0 means that the entry shows its key as text
    // but has no key code of its own in the menu.
    struct Row { const char* text; const char* key; std::uint16_t code, command, help; };
    const std::vector<Row> rows = {
        {"~U~ndo", "Alt+BkSp", 0x0800, 23, 0xFF10},  {"~O~pen file", "Ctrl+Q O", 0, 188, 0},
        {"", "", 0, 0, 0},
        {"Cu~t~", "Shift+Del", 0x0700, 20, 0xFF11},  {"~C~opy", "Ctrl+Ins", 0x0400, 21, 0xFF12},
        {"~P~aste", "Shift+Ins", 0x0500, 22, 0xFF13}, {"C~l~ear", "Ctrl+Del", 0x0600, 24, 0xFF14},
        {"", "", 0, 0, 0},
        {"~F~ind...", "Ctrl+Q F", 0, 82, 0xFF2D},    {"~R~eplace...", "Ctrl+Q A", 0, 83, 0xFF2E},
        {"Search ~a~gain", "Ctrl+L", 0, 84, 0xFF2F},
        {"", "", 0, 0, 0},
        {"Toggle ~b~reakpoint", "Alt+B", 0x3000, 71, 1107}, {"Run to c~u~rsor", "F4", 0x3E00, 66, 1102},
    };
    const tv::Menu m = buildLocalMenu();
    // Stops the test on a different count, since the loop indexes both lists with the same number.
    ASSERT_EQ(m.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const tv::MenuItem& it = m.items[i];
        EXPECT_EQ(it.text, rows[i].text) << i;
        EXPECT_EQ(it.keyText, rows[i].key) << i;
        EXPECT_EQ(term::value(it.key), rows[i].code) << i;
        EXPECT_EQ(tv::value(it.command), rows[i].command) << i;
        EXPECT_EQ(tv::value(it.helpCtx), rows[i].help) << i;
    }
}

TEST(LocalMenu, TheBoxStaysWithinTheDesktop) {
    const tv::Menu m = buildLocalMenu();
    const tv::Rect desk(0, 0, 80, 23);
    struct Case { tv::Point anchor; tv::Rect bounds; };
    // The width is counted without the tildes: 17 for the text, 5 for the key and 10 more make 32.
    // The height is 14 entries plus 2, so 16. A box that would pass the edge is moved, not shrunk:
    // from x = 70 it would reach 102, so it starts at 48; from y = 20 it would reach 36, so it
    // starts at 7.
    const std::vector<Case> cases = {
        {{10, 3}, tv::Rect(10, 3, 42, 19)},   // longest: "Toggle ~b~reakpoint" + "Alt+B" + 10
        {{70, 3}, tv::Rect(48, 3, 80, 19)},
        {{10, 20}, tv::Rect(10, 7, 42, 23)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localMenuBounds(m, c.anchor, desk), c.bounds) << c.anchor.x << "," << c.anchor.y;
}

TEST(LocalMenu, AChosenEntryIsPostedToTheEditor) {
    tvtest::Harness<> h(80, 25);
    auto* editor = h.desktop().add(std::make_unique<tv::View>(tv::Rect(0, 0, 40, 10)));
    editor->setCursor(5, 2);
    // The key has to be queued before the call, because the menu takes its input while the call
    // runs. The letter "c" is the marked one of Copy only; Cut is marked at "t" and Clear at "l".
    h.term.pushText("c");
    showLocalMenuAtCursor(*editor, buildLocalMenu());
    tv::Event e;
    // The choice comes back as a command event in the program's queue, here 21 for Copy.
    h.program.getEvent(e);
    EXPECT_EQ(e.what, tv::evCommand);
    EXPECT_EQ(tv::value(e.message.command), 21);

    h.program.resetInputExhausted();
    h.term.pushKey(term::kbEsc);
    showLocalMenu(*editor, buildLocalMenu(), {3, 3});
    tv::Event none;
    h.program.getEvent(none);
    EXPECT_NE(none.what, tv::evCommand) << "Esc chooses nothing";
}

}  // namespace
