// Menu bar and menu boxes driven by keys and mouse on a headless screen.
#include <gtest/gtest.h>

#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/status_line.h"
#include "tv/tv_test_support.h"

namespace {

using namespace tv;
using namespace term;
using tvtest::Harness;

// Builds an entry that sends a command. Numbers come in as plain ints to keep the menu table short
// and are narrowed to 16 bits here. Without `ctx` the help context is 0, for which the fixture has
// no hint.
MenuItem entry(std::string text, std::string keyText, KeyCode key, int cmd, int ctx = 0) {
    MenuItem m;
    m.text = std::move(text);
    m.keyText = std::move(keyText);
    m.key = key;
    m.command = command(static_cast<std::uint16_t>(cmd));
    m.helpCtx = HelpCtx{static_cast<std::uint16_t>(ctx)};
    return m;
}

// Builds an entry that opens a box: it has `submenu` filled and is given neither a command nor a
// key.
MenuItem sub(std::string text, int ctx, std::vector<MenuItem> items) {
    MenuItem m;
    m.text = std::move(text);
    m.helpCtx = HelpCtx{static_cast<std::uint16_t>(ctx)};
    m.submenu = std::move(items);
    return m;
}

Menu testMenu() {
    return Menu{{
        sub("~F~ile", 14, {entry("~O~pen...", "F3", kbF3, 103, 15), entry("~S~ave", "F2", kbF2, 80, 17),
                           MenuItem::separator(), entry("E~x~it", "Alt+X", kbAltX, 1, 23)}),
        sub("~E~dit", 24, {entry("Cu~t~", "Shift+Del", kbShiftDel, 20, 26), entry("~C~opy", "Ctrl+Ins", kbCtrlIns, 21, 27)}),
        sub("~O~ptions", 1035, {entry("~A~ssembler...", "", kbNoKey, 129),
                                sub("~E~nvironment", 0, {entry("~P~references...", "", kbNoKey, 195, 1091),
                                                         entry("~E~ditor...", "Shift+F8", kbShiftF8, 152, 1069)})}),
    }};
}

// A focused view on the desktop that records the commands and keys it gets.
class Recorder : public View {
public:
    explicit Recorder(const Rect& r) : View(r) { options |= ofSelectable; }
    void handleEvent(Event& e) override {
        // The base handler goes first, and what it leaves is recorded and cleared. A command in
        // `commands` thus came through from the menu to the focused view, and a key in `keys` was
        // not used by the menu.
        View::handleEvent(e);
        if (e.what == evCommand) { commands.push_back(value(e.message.command)); clearEvent(e); }
        else if (e.what == evKeyDown) { keys.push_back(e.key.code); clearEvent(e); }
    }
    std::vector<int> commands;
    std::vector<KeyCode> keys;
};

struct MenuFixture {
    explicit MenuFixture(int cols = 40, int rows = 12) : h(cols, rows) {
        // The tests rely on this layout: boxes drop from screen row 1, so a box's first entry is
        // on row 2 and its second on row 3.
        h.program.menuBar()->setMenu(testMenu());
        rec = h.desktop().add(std::make_unique<Recorder>(Rect(0, 0, 4, 2)));
        // The focused view is where chosen commands arrive, and it must get the focus back when
        // the menu closes.
        rec->select();
        // Contexts not listed give an empty hint, and the status line then shows its keys as
        // usual.
        h.program.statusLine()->hintProvider = [](HelpCtx c) -> std::string {
            switch (value(c)) {
            case 14: return "File management commands";
            case 17: return "Save the file in the active Edit window";
            case 1091: return "Specify exit,startup and div. options";
            default: return "";
            }
        };
        // The range spans every 16-bit help context, so the F10 item is there whatever is focused.
        // It is this item that turns F10 into cmMenu.
        h.program.statusLine()->setDefs({StatusDef{0, 0xFFFF, {{"~F10~ Menu", kbF10, cmMenu}}}});
        h.render();
    }
    MenuBar& bar() { return *h.program.menuBar(); }
    Harness<> h;
    // Owned by the desktop inside `h`, so it lives as long as the harness does.
    Recorder* rec;
};

TEST(MenuKeyboard, F10HighlightsEnterDropsArrowsChoose) {
    MenuFixture f;
    // Each pause() lets the program go idle, and the screen at that moment is kept as a snapshot:
    // number 0 after F10, number 1 after Enter. The remaining keys go from Open down to Save,
    // command 80.
    f.h.key(kbF10).pause().key(kbEnter).pause().key(kbDown).key(kbEnter).run();
    ASSERT_GE(f.h.snapshots.size(), 3u);
    // F10 (through the status line's cmMenu): the first title is highlighted, no box yet.
    EXPECT_EQ(tvtest::trimmed(f.h.idleLine(0, 11)), "│ File management commands");
    EXPECT_EQ(f.h.idleLine(0, 2).find("Open"), std::string::npos) << "no box";
    // Enter drops the box under the title.
    EXPECT_EQ(tvtest::cols(f.h.idleLine(1, 1), 1, 19), "┌─────────────────┐");
    EXPECT_EQ(tvtest::cols(f.h.idleLine(1, 2), 1, 19), "│ Open...      F3 │");
    EXPECT_EQ(tvtest::cols(f.h.idleLine(1, 4), 1, 19), "├─────────────────┤");
    EXPECT_EQ(tvtest::cols(f.h.idleLine(1, 5), 1, 19), "│ Exit      Alt+X │");
    EXPECT_EQ(f.rec->commands, std::vector<int>{80});
    EXPECT_FALSE(f.bar().isOpen());
    EXPECT_EQ(f.h.program.current(), f.h.program.desktop()) << "focus goes back";
    EXPECT_FALSE(f.h.shows("Open...")) << "the box is gone";
}

TEST(MenuKeyboard, AltLetterArrowsAcrossTitlesAndOneEscLeaves) {
    MenuFixture f;
    // Snapshots are indexed by pause and then by screen row. Edit is the second title, so the
    // first Left reaches File and the next one wraps to Options. The final Right probes who gets
    // keys after Esc.
    f.h.key(kbAltE, modAlt).pause().key(kbLeft).pause().key(kbLeft).pause().key(kbEsc).pause().key(kbRight).run();
    ASSERT_GE(f.h.snapshots.size(), 4u);
    EXPECT_NE(f.h.snapshots[0][2].find("Cut"), std::string::npos) << "Alt+E drops Edit";
    EXPECT_NE(f.h.snapshots[1][2].find("Open"), std::string::npos) << "Left: File";
    EXPECT_NE(f.h.snapshots[2][2].find("Assembler"), std::string::npos) << "Left again wraps to Options";
    EXPECT_EQ(f.h.snapshots[3][2].find("Assembler"), std::string::npos) << "Esc closes the box";
    // One Esc after Alt+letter leaves the bar: Right goes to the focused view.
    EXPECT_FALSE(f.bar().isOpen());
    EXPECT_EQ(f.rec->keys, std::vector<KeyCode>{kbRight});
    EXPECT_TRUE(f.rec->commands.empty());
}

TEST(MenuKeyboard, FromF10EscGoesBackOneLevel) {
    MenuFixture f;
    // Two Escs are needed on this path, as the bar was opened by itself before the box: the first
    // closes the box, the second leaves the bar. After Alt+letter a single one does both.
    f.h.key(kbF10).pause().key(kbDown).pause().key(kbEsc).pause().key(kbEsc).pause().key(kbRight).run();
    ASSERT_GE(f.h.snapshots.size(), 4u);
    EXPECT_NE(f.h.snapshots[1][2].find("Open"), std::string::npos) << "Down drops File";
    EXPECT_EQ(f.h.snapshots[2][2].find("Open"), std::string::npos) << "Esc closes the box";
    // Column 3 is the "i" of File, an ordinary letter; the "F" in column 2 would have the shortcut
    // colour.
    EXPECT_EQ(f.h.idleAttr(2, 3, 0), f.h.paletteAttr(5)) << "the bar stays open on File";
    EXPECT_FALSE(f.bar().isOpen());
    EXPECT_EQ(f.rec->keys, std::vector<KeyCode>{kbRight});
}

TEST(MenuKeyboard, HotLettersInBoxAndOnBar) {
    struct Case { const char* name; std::vector<KeyCode> keys; int expected; };
    // Traced: F10, "e", "c" opens the bar, drops Edit and chooses Copy, 21. Up from Open wraps to
    // Exit, 1. F3 belongs to Open in the File menu and still gives 103 while the Edit box is the
    // one that is open.
    const std::vector<Case> cases = {
        {"letter in a box chooses", {kbAltF, charKey('s')}, 80},
        {"either case", {kbAltF, charKey('O')}, 103},
        {"letter on the open bar drops that box", {kbF10, charKey('e'), charKey('c')}, 21},
        {"Enter on a title drops, Up from the top wraps to the last entry", {kbF10, kbEnter, kbUp, kbEnter}, 1},
        {"hot key while the box is open", {kbAltE, kbF3}, 103},
    };
    for (const auto& c : cases) {
        MenuFixture f;
        // Alt+letter keys are sent with the Alt modifier, the others without, as altKeyLetter()
        // tells them apart.
        for (KeyCode k : c.keys) f.h.key(k, altKeyLetter(k) ? modAlt : modNone);
        f.h.run();
        EXPECT_EQ(f.rec->commands, std::vector<int>{c.expected}) << c.name;
    }
}

TEST(MenuKeyboard, SubmenuOpensWithRightOrEnterAndClosesWithLeft) {
    MenuFixture f;
    // Alt+O starts on Assembler and Down reaches Environment. Right opens its submenu, Left closes
    // just that one, Enter opens it again, and Down then Enter choose Editor, 152.
    f.h.key(kbAltO, modAlt).key(kbDown).key(kbRight).pause().key(kbLeft).pause().key(kbEnter).pause().key(kbDown)
        .key(kbEnter).run();
    ASSERT_GE(f.h.snapshots.size(), 3u);
    // The submenu's frame starts on this row, so its first entry, Preferences, appears one row
    // lower.
    const int row = 3;  // Environment's row; the submenu opens beside it
    EXPECT_NE(f.h.snapshots[0][row + 1].find("Preferences"), std::string::npos);
    EXPECT_EQ(tvtest::trimmed(f.h.snapshots[0][11]), "│ Specify exit,startup and div. options") << "hint of the submenu entry";
    EXPECT_EQ(f.h.snapshots[1][row + 1].find("Preferences"), std::string::npos) << "Left closed it";
    EXPECT_NE(f.h.snapshots[1][row].find("Environment"), std::string::npos) << "the Options box stays";
    EXPECT_NE(f.h.snapshots[2][row + 1].find("Preferences"), std::string::npos) << "Enter opens it again";
    EXPECT_EQ(f.rec->commands, std::vector<int>{152});
}

TEST(MenuKeyboard, RightInSubmenuGoesToNextTitle) {
    MenuFixture f;
    // The second Down rests on Editor, which has no submenu, so Right has nothing to open. It
    // leaves the whole Options chain for the next title, and Enter takes Open, 103.
    f.h.key(kbAltO, modAlt).key(kbDown).key(kbRight).key(kbDown).key(kbRight).pause().key(kbEnter).run();
    // at() is used because the number of snapshots has not been checked before.
    EXPECT_NE(f.h.snapshots.at(0)[2].find("Open"), std::string::npos) << "Options wraps to File";
    EXPECT_EQ(f.rec->commands, std::vector<int>{103});
}

TEST(MenuHotKeys, KeysChooseEntriesWithMenuClosedSkippingDisabled) {
    MenuFixture f;
    // Save, Editor in the nested submenu, and Exit, with no box open; the commands must arrive in
    // the order of the keys.
    f.h.key(kbF2).key(kbShiftF8).key(kbAltX, modAlt).run();
    EXPECT_EQ(f.rec->commands, (std::vector<int>{80, 152, 1})) << "also inside a submenu";

    // With the first of two entries on one key disabled, the second takes it.
    Menu m = testMenu();
    // F2 now belongs to both Save and Copy, and Save comes first in the menu.
    m.items[1].submenu[1].key = kbF2;  // Edit|Copy also on F2
    f.bar().setMenu(m);
    f.rec->commands.clear();
    // Save is passed over and F2 yields Copy, 21. Once Copy is disabled as well, no entry claims
    // the key and the recorder gets it as a plain key.
    f.rec->disableCommand(command(80));
    f.h.key(kbF2).run();
    EXPECT_EQ(f.rec->commands, std::vector<int>{21});
    f.rec->disableCommand(command(21));
    f.h.key(kbF2).run();
    EXPECT_EQ(f.rec->keys, std::vector<KeyCode>{kbF2}) << "no enabled entry: the key goes on";
}

TEST(MenuDisabled, DisabledEntriesAreGreyAndCannotBeChosen) {
    MenuFixture f;
    f.rec->disableCommand(command(80));
    // Snapshot 0 shows the box with Open highlighted. Down can rest on the disabled Save, so
    // snapshot 1 shows that entry highlighted after Enter and "s" have both been refused.
    f.h.key(kbAltF, modAlt).pause().key(kbDown).key(kbEnter).key(charKey('s')).pause().key(kbEsc).key(kbEsc).run();
    ASSERT_GE(f.h.snapshots.size(), 2u);
    EXPECT_TRUE(f.rec->commands.empty());
    EXPECT_GE(f.h.term.beeps(), 2) << "Enter and the hot letter on a disabled entry beep";
    // Save's text starts at column 3 of screen row 3.
    EXPECT_EQ(f.h.idleAttr(0, 3, 3), f.h.paletteAttr(3)) << "disabled";
    EXPECT_EQ(f.h.idleAttr(0, 3, 2), f.h.paletteAttr(7)) << "Open: highlighted, its shortcut letter";
    EXPECT_EQ(f.h.idleAttr(0, 4, 2), f.h.paletteAttr(5)) << "Open: highlighted";
    EXPECT_EQ(f.h.idleAttr(1, 3, 3), f.h.paletteAttr(6)) << "highlighted and disabled";
}

TEST(MenuDisabled, CommandSetChangeRedrawsOpenBox) {
    MenuFixture f;
    // The screen is kept before the pause's function runs, so snapshot 0 still shows Save enabled.
    // The change appears in snapshot 1, and enabling it again shows in snapshot 3.
    f.h.key(kbAltF, modAlt).pause([&] { f.rec->disableCommand(command(80)); }).pause()
        .pause([&] { f.rec->enableCommand(command(80)); }).pause().key(kbDown).key(kbEnter).run();
    ASSERT_GE(f.h.snapshots.size(), 4u);
    // Column 4 is the "a" of Save, which has no shortcut colour. Open stays highlighted
    // throughout, so this entry shows its plain colours.
    EXPECT_EQ(f.h.idleAttr(0, 4, 3), f.h.paletteAttr(2));
    EXPECT_EQ(f.h.idleAttr(1, 4, 3), f.h.paletteAttr(3)) << "shown disabled after the change";
    EXPECT_EQ(f.h.idleAttr(3, 4, 3), f.h.paletteAttr(2)) << "and enabled again";
    EXPECT_EQ(f.rec->commands, std::vector<int>{80});
}

TEST(MenuMouse, ClickTitleThenEntryDragAcrossAndClickOutside) {
    {
        MenuFixture f;
        // "Edit" is the second title: " ~F~ile " at 1..6, " ~E~dit " at 7..12.
        f.h.click(8, 0).pause().click(9, 3).run();
        EXPECT_NE(f.h.snapshots.at(0)[2].find("Cut"), std::string::npos);
        EXPECT_EQ(f.rec->commands, std::vector<int>{21});
    }
    {
        MenuFixture f;
        // The button stays down from the title to Save on row 3; the release is what chooses, so
        // passing over Open on row 2 sends nothing.
        f.h.mouse(MouseAction::Down, 2, 0).mouse(MouseAction::Move, 4, 2).mouse(MouseAction::Move, 4, 3)
            .mouse(MouseAction::Up, 4, 3).run();
        EXPECT_EQ(f.rec->commands, std::vector<int>{80}) << "press on File, drag to Save, release";
    }
    {
        MenuFixture f;
        // The pause comes while the button is still held, so the snapshot shows the box that the
        // drag alone has opened.
        f.h.mouse(MouseAction::Down, 2, 0).mouse(MouseAction::Move, 9, 0).pause().mouse(MouseAction::Move, 9, 2)
            .mouse(MouseAction::Up, 9, 2).run();
        EXPECT_NE(f.h.snapshots.at(0)[2].find("Cut"), std::string::npos) << "dragging onto Edit drops its box";
        EXPECT_EQ(f.rec->commands, std::vector<int>{20});
    }
    {
        MenuFixture f;
        // (30, 8) is outside the File box, which covers columns 1 to 19 and rows 1 to 6. The Down
        // that follows shows whether the menu still takes keys.
        f.h.click(2, 0).click(30, 8).pause().key(kbDown).run();
        EXPECT_TRUE(f.rec->commands.empty());
        EXPECT_FALSE(f.bar().isOpen());
        EXPECT_EQ(f.rec->keys, std::vector<KeyCode>{kbDown}) << "the click outside closed everything";
    }
    {
        MenuFixture f;
        f.h.click(2, 0).pause().click(2, 0).pause().key(kbDown).run();
        EXPECT_NE(f.h.snapshots.at(0)[2].find("Open"), std::string::npos);
        EXPECT_EQ(f.rec->keys, std::vector<KeyCode>{kbDown}) << "a second click on the open title closes it";
    }
}

TEST(MenuHint, StatusLineFollowsHighlightedEntryAndComesBack) {
    MenuFixture f;
    // Open has context 15, which the fixture gives no hint for, and Save has 17, so only the
    // second snapshot shows a hint.
    f.h.key(kbAltF, modAlt).pause().key(kbDown).pause().key(kbEsc).key(kbEsc).run();
    ASSERT_GE(f.h.snapshots.size(), 3u);
    EXPECT_EQ(tvtest::trimmed(f.h.snapshots[0][11]), " F10 Menu") << "Open has no hint";
    // The frame glyph and a blank take two of the 40 columns, so 38 of the hint's 39 characters
    // fit and the final "w" is lost.
    EXPECT_EQ(tvtest::trimmed(f.h.snapshots[1][11]), "│ Save the file in the active Edit windo") << "cut at the screen edge";
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " F10 Menu") << "keys are back after closing";
}

TEST(MenuSmallScreen, TinyTerminalStillOpensAndChooses) {
    MenuFixture f(20, 5);
    // On a 20 by 5 screen Options is opened first, then left with Esc, so that File starts from a
    // closed bar.
    f.h.key(kbAltO, modAlt).pause().key(kbEsc).key(kbAltF, modAlt).pause().key(kbEnd).pause().key(kbEnter).run();
    ASSERT_GE(f.h.snapshots.size(), 3u);
    EXPECT_NE(f.h.snapshots[0][2].find("Assembler"), std::string::npos) << "moved left to fit";
    // File's box needs 6 rows: it moves up over the bar and scrolls.
    EXPECT_NE(f.h.snapshots[1][1].find("Open"), std::string::npos);
    // Four entries and two frame rows need 6 rows but there are 5, so three entries show, on rows
    // 1 to 3. End puts Exit on the last of them and pushes Open out at the top.
    EXPECT_NE(f.h.snapshots[2][3].find("Exit"), std::string::npos) << "End scrolls to the last entry";
    EXPECT_EQ(f.h.snapshots[2][1].find("Open"), std::string::npos);
    EXPECT_EQ(f.rec->commands, std::vector<int>{1});
}

TEST(MenuSmallScreen, ResizeWhileMenuIsOpenKeepsItUsable) {
    MenuFixture f;
    // The terminal shrinks while the File box is up; the next two keys must still choose Save.
    f.h.key(kbAltF, modAlt).resize(20, 6).pause().key(kbDown).key(kbEnter).run();
    EXPECT_EQ(f.rec->commands, std::vector<int>{80});
    EXPECT_EQ(f.h.program.statusLine()->origin().y, 5);
}

TEST(PopupMenu, ChoosesByKeysOrReturnsNothing) {
    MenuFixture f;
    // Down from Undo skips the separator and lands on Copy, which is why the first case below
    // expects 21.
    Menu local{{entry("~U~ndo", "Alt+BkSp", kbAltBack, 23), MenuItem::separator(),
                entry("~C~opy", "Ctrl+Ins", kbCtrlIns, 21), entry("~P~aste", "Shift+Ins", kbShiftIns, 22)}};
    struct Case { std::vector<KeyCode> keys; CommandCode expected; };
    // The cases also cover the endings without a choice: Esc, and no keys at all, where the input
    // runs out. Both give cmNone. A hot key such as Shift+Ins works inside the popup too.
    for (const Case& c : {Case{{kbDown, kbEnter}, command(21)}, Case{{kbEsc}, cmNone}, Case{{charKey('p')}, command(22)},
                          Case{{kbShiftIns}, command(22)}, Case{{}, cmNone}}) {
        // The cases share one program, so the exhausted state left by one is cleared before the
        // next menu reads its keys.
        f.h.program.resetInputExhausted();
        for (KeyCode k : c.keys) f.h.term.pushKey(k);
        EXPECT_EQ(popupMenu(f.h.desktop(), {30, 8}, local), c.expected);
    }
    // Three entries, a separator and two frame rows make 6 rows. From y = 8 they would reach 14,
    // past the 10 rows of the desktop, so the box has to move up from the point asked for.
    const Rect r = MenuBox::boundsFor(local.items, {30, 8}, f.h.desktop().getExtent());
    EXPECT_LE(r.b.x, 40);
    EXPECT_LE(r.b.y, 10) << "kept within the desktop";
}

}  // namespace
