// The application object on a headless terminal: command enabling, the
// dispatch table, file windows, the quit path, the DOS screen and the event
// intake.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen/clock_view.h"
#include "app/command_routes.h"
#include "asmtools/edit_window.h"
#include "app/app_fixture.h"
#include "tv/desktop.h"

using apptest::AppFixture;
using app::CommandRoute;

namespace {

// Numbers start at 1, so file k opens in window k when the list is handed to a new fixture. The
// window limit test relies on this: it expects window 7 to hold file7.asm.
std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("/nowhere/file" + std::to_string(i) + ".asm");
    return v;
}

}  // namespace

// The fixture is built without files, so no file window is open and nothing has been posted yet.
// Some of the codes refused here, such as 124, 125 and 183, are expected to be on after a New in
// the tests below.
TEST(IdeApplication, StartupCommandSet) {
    AppFixture f;
    const std::vector<std::uint16_t> disabled = {
        20, 21, 22, 23, 24, 25, 26, 80, 81, 82, 83, 84, 108, 109, 122, 124, 125, 126, 133,
        139, 149, 150, 151, 159, 160, 161, 162, 166, 167, 168, 169, 173, 174, 175, 176, 182, 183,
        184, 189, 191, 196, 200, 205, 207, 208};
    for (auto c : disabled) EXPECT_FALSE(f.enabled(c)) << c;
    // Open project is there from the start: a project need not wait for one to close.
    for (std::uint16_t c : {1, 4, 100, 101, 102, 103, 104, 107, 110, 116, 129, 134, 137, 138, 153, 232, 233})
        EXPECT_TRUE(f.enabled(c)) << c;
}

// Every command code the menus, keys and views produce, with its route.
TEST(IdeApplication, EveryCommandCodeHasARouteAndApplicationCodesAHandler) {
    // The scattered codes are written out and the loops below add the unbroken runs. Codes 231 and
    // 244 fall in the gaps between those runs, and the last check expects them to have no route.
    std::vector<std::uint16_t> codes = {
        0,   1,   4,   5,   6,   7,   8,   20,  21,  22,  23,  24,  25,  26,  80,  81,  82,  83,
        84,  118, 119, 100, 101, 102, 103, 104, 107, 108, 109, 110, 111, 116, 122, 123, 124, 125, 126, 128,
        129, 130, 133, 134, 137, 138, 139, 140, 141, 143, 144, 145, 146, 149, 150, 151, 152, 153,
        155, 158, 159, 160, 161, 162, 166, 167, 168, 169, 170, 171, 173, 174, 175, 176, 177, 178,
        182, 183, 184, 185, 186, 187, 188, 189, 191, 192, 193, 194, 195, 206, 207, 208, 209, 228,
        229, 230, 232, 243, 255};
    for (int c = 196; c <= 205; ++c) codes.push_back(static_cast<std::uint16_t>(c));
    for (int c = 213; c <= 227; ++c) codes.push_back(static_cast<std::uint16_t>(c));
    for (int c = 233; c <= 242; ++c) codes.push_back(static_cast<std::uint16_t>(c));
    for (int c = 245; c <= 254; ++c) codes.push_back(static_cast<std::uint16_t>(c));

    AppFixture f;
    for (auto c : codes) {
        // The row is read right after this, so a missing route has to end the test instead of
        // merely being recorded.
        const app::RouteRow* row = app::findRoute(tv::command(c));
        ASSERT_NE(row, nullptr) << "code " << c << " has no route";
        const bool handled = f.app->dispatcher().handles(tv::command(c));
        // The check goes both ways: a code routed to the application must have a handler in the
        // dispatcher, and a code routed elsewhere must have none. Moving a command between routes
        // therefore means changing its handler too.
        if (row->route == CommandRoute::Application)
            EXPECT_TRUE(handled) << "code " << c << " (" << row->what << ") lacks its handler";
        else
            EXPECT_FALSE(handled) << "code " << c << " (" << row->what << ") is not the application's";
    }
    // Codes nothing produces have no route.
    for (std::uint16_t c : {2, 3, 9, 50, 105, 231, 244}) EXPECT_EQ(app::findRoute(tv::command(c)), nullptr) << c;
}

TEST(IdeApplication, ConstructionPlacesClockAndHiddenClipboard) {
    AppFixture f;
    ASSERT_NE(f.app->clock(), nullptr);
    // The clock takes 6 columns (94 to 100) and a single row (29 to 30).
    EXPECT_EQ(f.app->clock()->getBounds(), tv::Rect(94, 29, 100, 30));
    ASSERT_NE(f.app->clipboardWindow(), nullptr);
    // The clipboard window exists from construction but stays hidden, and it takes no place among
    // the numbered file windows.
    EXPECT_FALSE(f.app->clipboardWindow()->getState(tv::sfVisible));
    EXPECT_EQ(f.records.fileWindows.count(), 0) << "the clipboard is no file window";
}

TEST(IdeApplication, FifteenWindowsDisableOpenAndNewUntilOneCloses) {
    AppFixture f(names(15));
    ASSERT_EQ(f.app->fileWindows().size(), 15u);
    // 0x7FFF has its fifteen low bits set, one for each open window, so no number is left to give
    // out.
    EXPECT_EQ(f.records.fileWindows.mask(), 0x7FFF);
    EXPECT_FALSE(f.enabled(103));
    EXPECT_FALSE(f.enabled(104));
    // A New that arrives anyway does nothing.
    f.post(104);
    f.run();
    EXPECT_EQ(f.app->fileWindows().size(), 15u);

    // The window is looked up by its number, not by its place in the list, because the number is
    // what the rest of the test follows.
    asmtools::EditWindow* seventh = nullptr;
    for (auto* w : f.app->fileWindows())
        if (w->number() == 7) seventh = w;
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(f.records.fileWindows.name(7), "/nowhere/file7.asm");
    // No run follows the close, so the window count, the two commands and the recent list must all
    // be up to date by the time it returns.
    seventh->close();
    EXPECT_EQ(f.records.fileWindows.count(), 14);
    EXPECT_TRUE(f.enabled(103));
    EXPECT_TRUE(f.enabled(104));
    EXPECT_EQ(f.records.settings.recentFiles.names[0], "/nowhere/file7.asm");

    f.post(104);
    f.run();
    auto wins = f.app->fileWindows();
    ASSERT_EQ(wins.size(), 15u);
    // With 1 to 6 and 8 to 15 taken, 7 is the only number free. The new window still stands last
    // in the list, so list position and window number can differ.
    EXPECT_EQ(wins.back()->number(), 7) << "the new window takes the freed number";
    EXPECT_FALSE(f.enabled(104));
}

TEST(IdeApplication, NewFilesGetNonameNamesSkippingExistingFiles) {
    struct Case {
        std::set<std::string> onDisk;
        std::vector<std::string> expected;
    };
    // In the first case nothing is on disk, yet the second New must not repeat the name of the
    // first window. In the second, NONAME01.ASM is on disk, so the two windows get 02 and 03.
    const Case cases[] = {
        {{}, {"NONAME01.ASM", "NONAME02.ASM"}},
        {{"NONAME01.ASM"}, {"NONAME02.ASM", "NONAME03.ASM"}},
    };
    for (const auto& c : cases) {
        AppFixture f;
        // The set stands in for the files on disk and must be filled before the run, since that is
        // when the posted commands choose their names.
        f.existing = c.onDisk;
        f.post(104);
        f.post(104);
        f.run();
        const auto wins = f.app->fileWindows();
        ASSERT_EQ(wins.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(std::filesystem::path(wins[i]->fileName()).filename(), c.expected[i]);
            EXPECT_EQ(wins[i]->fileName(), app::fullPath(c.expected[i])) << "stored as a full path";
        }
        for (std::uint16_t cmd : {124, 125, 183}) EXPECT_TRUE(f.enabled(cmd)) << cmd;
    }
}

TEST(IdeApplication, ClosingTheLastFileWindowDisablesTheFileCommands) {
    AppFixture f;
    f.post(104);
    f.run();
    ASSERT_EQ(f.app->fileWindows().size(), 1u);
    f.app->fileWindows()[0]->close();
    f.run();
    EXPECT_TRUE(f.app->fileWindows().empty());
    for (std::uint16_t c : {124, 125, 160, 162, 173, 176, 183}) EXPECT_FALSE(f.enabled(c)) << c;
    // With a project open, link and make stay.
    AppFixture g;
    // The flag is set straight in the records, without opening a project. After the close, 124
    // goes off as before while 125 and 183 stay on.
    g.records.projectOpen = true;
    g.post(104);
    g.run();
    g.app->fileWindows()[0]->close();
    g.run();
    EXPECT_FALSE(g.enabled(124));
    EXPECT_TRUE(g.enabled(125));
    EXPECT_TRUE(g.enabled(183));
}

TEST(IdeApplication, ARecentFileOpensAgainAndEmptySlotsDoNothing) {
    AppFixture f({"/nowhere/a.asm"});
    // Closing is what puts the file into the first recent slot, which code 233 opens. Counting on
    // from there, 234 is slot 2 and 240 is slot 8.
    f.app->fileWindows()[0]->close();
    f.post(234);  // slot 2: empty
    f.post(240);  // beyond the menu's five
    f.run();
    EXPECT_TRUE(f.app->fileWindows().empty());
    f.post(233);
    f.run();
    ASSERT_EQ(f.app->fileWindows().size(), 1u);
    EXPECT_EQ(f.app->fileWindows()[0]->fileName(), "/nowhere/a.asm");
}

TEST(IdeApplication, QuitPath) {
    // The flag quits is what run must return, and answer is the command code left by the quit
    // question: 12 for Yes or no prompt, 13 for No, 11 for a cancelled box.
    struct Case {
        std::uint16_t prefs;
        std::string keys;
        bool quits;
        std::uint16_t answer;
    };
    const Case cases[] = {
        {0, "", true, 12},                           // no prompt: quits at once
        {app::prefPromptBeforeExit, "n", false, 13},  // No keeps Zarn running
        {app::prefPromptBeforeExit, "\n", true, 12},  // Enter: Yes is the default
        {app::prefPromptBeforeExit, "", false, 11},   // the box cancelled
    };
    for (const auto& c : cases) {
        AppFixture f({}, c.prefs);
        f.post(1);
        // The keys are queued before the run, so they are waiting when the box opens. With no keys
        // the input runs dry while the box is up, and that counts as a cancel.
        f.term.pushText(c.keys);
        EXPECT_EQ(f.run(), c.quits) << "keys '" << c.keys << "' prefs " << c.prefs;
        EXPECT_EQ(tv::value(f.app->quitAnswer()), c.answer) << "keys '" << c.keys << "'";
    }
}

TEST(IdeApplication, DosScreenSuspendsUntilAKey) {
    AppFixture f;
    f.post(134);
    f.term.pushMouse(term::MouseAction::Down, 5, 5);  // not a key: still waiting
    f.term.pushKey(term::charKey('x'));
    f.run();
    EXPECT_EQ(f.term.suspends(), 1);
    EXPECT_FALSE(f.term.suspended());
    EXPECT_TRUE(f.term.inputEmpty()) << "the key was taken while the normal screen showed";
}

TEST(IdeApplication, AltDigitSelectsTheNumberedWindow) {
    AppFixture f(names(3));
    auto wins = f.app->fileWindows();
    ASSERT_EQ(wins.size(), 3u);
    // The window opened last is the current one, so Alt+1 has to make a real change to reach the
    // first window.
    EXPECT_EQ(f.app->desktop()->current(), wins[2]);
    f.term.pushKey(term::kbAlt1);
    f.run();
    EXPECT_EQ(f.app->desktop()->current(), wins[0]);
    f.term.pushKey(term::kbAlt9);  // no window 9: nothing changes
    f.run();
    EXPECT_EQ(f.app->desktop()->current(), wins[0]);
}

TEST(IdeApplication, OnlyTheLeftButtonGetsThrough) {
    AppFixture f;
    struct Case {
        std::uint8_t buttons;
        bool passes;
    };
    // Left and right pressed together are refused too, so the button state must equal the left
    // button exactly; testing that its bit is set would let this case through.
    for (const Case c : {Case{term::mbLeft, true}, Case{term::mbRight, false}, Case{term::mbMiddle, false},
                         Case{term::mbLeft | term::mbRight, false}}) {
        f.term.pushMouse(term::MouseAction::Down, 10, 10, c.buttons);
        tv::Event e;
        // The event is fetched directly, without a run, so this checks the filter in the intake
        // itself and not what a view does with the press.
        f.app->getEvent(e);
        EXPECT_EQ(e.what == tv::evMouseDown, c.passes) << int(c.buttons);
    }
}

TEST(IdeApplication, UtilityWindowsExistOnce) {
    AppFixture f;
    f.post(153);
    f.post(153);
    f.run();
    ASSERT_TRUE(f.app->calculator().exists);
    tv::Window* first = f.app->calculator().window;
    const auto& kids = f.app->desktop()->children();
    // Counting one pointer would miss a second, separate calculator, so the total number of
    // desktop children is checked as well.
    EXPECT_EQ(std::count(kids.begin(), kids.end(), first), 1);
    EXPECT_EQ(kids.size(), 3u) << "background, clipboard and one calculator";
    EXPECT_EQ(tv::value(first->helpCtx), 1070);
}

TEST(IdeApplication, OpenFileOpensReplacesOrDoesNothingOnCancel) {
    AppFixture f;
    std::optional<app::OpenFileChoice> next;
    f.env.openFileDialog = [&] { return next; };

    next = std::nullopt;  // Cancel
    f.post(103);
    f.run();
    EXPECT_TRUE(f.app->fileWindows().empty());
    EXPECT_FALSE(f.enabled(124));

    next = app::OpenFileChoice{"/nowhere/one.asm", false};
    f.post(103);
    f.run();
    ASSERT_EQ(f.app->fileWindows().size(), 1u);
    EXPECT_TRUE(f.enabled(124));
    EXPECT_TRUE(f.enabled(125));

    next = app::OpenFileChoice{"/nowhere/two.asm", true};  // Replace
    f.post(103);
    f.run();
    const auto wins = f.app->fileWindows();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->fileName(), "/nowhere/two.asm");
    // The old window must give up its number before the new one asks for it; in the other order
    // the new window would be number 2.
    EXPECT_EQ(wins[0]->number(), 1) << "the replaced window's number is free again";
    EXPECT_EQ(f.records.settings.recentFiles.names[0], "/nowhere/one.asm");
}

// What start-up left for the desktop appears in a box there, once.
TEST(IdeApplication, StartupNoticesAppearInABoxOnTheDesktop) {
    AppFixture f;
    // The notice is added after the application was built, so it is the run that must pick it up.
    f.records.startupNotices = {"Configfile is damaged !"};
    int shown = 0;
    f.env.onIdle = [&] {
        // Enter is sent only when the text is really on the screen. A key queued earlier could be
        // used up before the box opens.
        if (f.term.text().find("Configfile is damaged !") == std::string::npos) return;
        ++shown;
        f.term.pushKey(term::kbEnter);
        f.app->putEvent(tv::Event{});
    };
    f.run();
    // An idle pass may see the box more than once before Enter closes it, so the count has no
    // upper limit; the emptied list is what shows that the notice was used up.
    EXPECT_GE(shown, 1);
    EXPECT_TRUE(f.records.startupNotices.empty());
    EXPECT_EQ(f.term.text().find("Configfile is damaged !"), std::string::npos);
}
