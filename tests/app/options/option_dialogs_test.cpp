/*
 * Drives the option dialogs through a headless application and checks what they draw, what they
 * store and what the running program takes over. Most tests set up an OptionApp, post the number
 * of a menu command with groups of keys, and then read the settings, the program's records or the
 * saved screens. A group of keys goes in at one idle pass, just after that pass saved the screen,
 * so the first saved screen shows the dialog before a key reaches it. Rules that need no dialog,
 * such as number parsing, directory checks and button swapping, are tested by direct calls.
 */
#include "app/options/option_dialogs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/options/option_test_app.h"
#include "asmtools/edit_window.h"
#include "tv/desktop.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"

namespace {

using optiontest::alt;
using optiontest::Key;
using optiontest::OptionApp;
using optiontest::typed;

const Key kEnter{term::kbEnter};
const Key kEsc{term::kbEsc};
const Key kTab{term::kbTab};
const Key kSpace{term::kbSpace};
const Key kDown{term::kbDown};
const Key kBack{term::kbBack};

// A text expected at a column and row counted from 0 at the dialog's corner, so row 0 is the line
// of the frame that carries the title.
struct Placed {
    int x, y;
    std::string text;
};

// Checks texts at their places relative to the dialog's top-left corner in
// the first screen that shows the dialog.
void expectLayout(const OptionApp& a, int width, int height, const std::vector<Placed>& texts) {
    // Without a saved screen front() would be undefined. The assertion leaves this helper alone,
    // so the calling test still goes on after it.
    ASSERT_FALSE(a.screens.empty());
    const tv::Rect r = tv::centredOnDesktop(*a.app, width, height);
    const tv::Point at = r.a + a.app->desktop()->origin();
    const std::vector<std::string>& screen = a.screens.front();
    for (const Placed& p : texts) {
        // Rows hold one byte per cell, so a column serves directly as a string offset.
        const std::string& row = screen[static_cast<std::size_t>(at.y + p.y)];
        EXPECT_EQ(row.substr(static_cast<std::size_t>(at.x + p.x), p.text.size()), p.text)
            << "at " << p.x << "," << p.y << "\nrow: " << row;
    }
}

TEST(OptionDialogs, DirectoriesLayout) {
    OptionApp a;
    // The root directory exists, so the check made after the dialog ends is satisfied and one Esc
    // is enough. It also gives the field a text to look for.
    a.settings().directories.sourceDir = "/";
    a.run(130, {{kEsc}});
    // Labels draw one blank before their text; buttons centre theirs.
    expectLayout(a, app::kDirectoriesWidth, app::kDirectoriesHeight,
                 {{24, 0, " Directories "},
                  {3, 1, "Paths... (complete paths!)"},
                  {3, 3, "Source directory"},
                  {27, 3, "/"},
                  {3, 5, "Object directory"},
                  {3, 7, "Executables dir"},
                  {3, 9, "Temporary directory"},
                  {29, 11, "Ok"},
                  {39, 11, "Cancel"}});
}

TEST(OptionDialogs, EditorOptionsLayout) {
    OptionApp a;
    // The chosen radio button is expected as "(?)", because its mark is not ASCII and the snapshot
    // writes such cells as a question mark. The field values looked for are the default settings.
    a.run(152, {{kEsc}});
    // Clusters, like labels, start their items one column in.
    expectLayout(a, app::kEditorOptionsWidth, app::kEditorOptionsHeight,
                 {{2, 2, "Editor options"},
                  {3, 3, "[X] Syntax highlighting"},
                  {3, 11, "[ ] Cursor line indicator"},
                  {40, 2, "Tab setup Asm source"},
                  {41, 3, "(?) Fixed"},
                  {41, 5, "( ) Variable"},
                  {55, 3, "Size"},
                  {61, 3, "8"},
                  {40, 7, "Tab setup C source"},
                  {61, 8, "4"},
                  {40, 12, "Cursor Ins size 0..7"},
                  {63, 12, "1"},
                  {40, 13, "Cursor Overwrite size"},
                  {63, 13, "7"},
                  {40, 15, "Background character"},
                  {40, 18, "Comment delimiter"},
                  {60, 18, ";"},
                  {2, 14, "Asm Highlight extensions"},
                  {3, 15, "*.ASM;*.INC;*.ASH;*.S"},
                  {2, 17, "C Highlight extensions"},
                  {3, 18, "*.C;*.CPP;*.H"},
                  {29, 20, "Ok"},
                  {39, 20, "Cancel"}});
}

// OK stores what was changed; Cancel (button or Esc) leaves the block.
TEST(OptionDialogs, OkStoresCancelKeeps) {
    // One dialog run: the command that opens it, the keys for each idle pass, and a test on the
    // settings afterwards.
    struct Case {
        const char* name;
        std::uint16_t command;
        std::vector<std::vector<Key>> keys;
        std::function<bool(const app::IdeSettings&)> check;
    };
    // Space toggles the check box that has the focus when the dialog opens. The cancel cases make
    // the same change as their OK partners before leaving, so they would fail if a dialog wrote
    // into the settings while still open. Text typed into a field just reached replaces its
    // content.
    const std::vector<Case> cases = {
        {"preferences ok", 195, {{kSpace, kEnter}},
         [](const app::IdeSettings& s) { return s.preferences.flags == app::prefDeleteObjAtExit; }},
        {"preferences cancel", 195, {{kSpace, kEsc}},
         [](const app::IdeSettings& s) { return s.preferences.flags == 0; }},
        {"preferences mask", 195, {{kTab, kTab, typed("*.INC"), kEnter}},
         [](const app::IdeSettings& s) { return s.preferences.openMask == "*.INC"; }},
        {"scan ok", 187, {{kSpace, kEnter}}, [](const app::IdeSettings& s) { return s.heuristicScan == 0; }},
        {"scan cancel", 187, {{kSpace, alt(term::kbAltC)}},
         [](const app::IdeSettings& s) { return s.heuristicScan == app::scanMissingRet; }},
        {"parameters ok", 123, {{typed("-v x"), kEnter}},
         [](const app::IdeSettings& s) { return s.runParameters == "-v x"; }},
        {"parameters cancel", 123, {{typed("-v x"), kEsc}},
         [](const app::IdeSettings& s) { return s.runParameters.empty(); }},
        {"editor ok", 152, {{kSpace, alt(term::kbAltK)}},
         [](const app::IdeSettings& s) { return s.editor.flags == 0; }},
        {"editor cancel", 152, {{kSpace, kEsc}},
         [](const app::IdeSettings& s) { return s.editor.flags == app::edSyntaxHighlighting; }},
    };
    // A new application for each case starts again from the default settings, so no case sees what
    // an earlier one stored.
    for (const Case& c : cases) {
        OptionApp a;
        a.run(c.command, c.keys);
        EXPECT_TRUE(c.check(a.settings())) << c.name;
    }
}

TEST(OptionDialogs, EditorOptionsTakeEffect) {
    OptionApp a;
    // Tab to the asm tab size (ninth and further: background character).
    a.run(152, {{kTab, kTab, typed("3"), kTab, kTab, kTab, kTab, kTab, kTab, kTab, typed("#"), kEnter}});
    // The block keeps the field as text while the editors receive a number, so both ends are
    // checked.
    EXPECT_EQ(a.settings().editor.asmTabSize, "3");
    EXPECT_EQ(a.records.editorContext.settings.tabSize, 3);
    EXPECT_EQ(a.settings().editor.backgroundChar, "#");
    // The background character has to reach the desktop's view as well, not just the settings.
    EXPECT_EQ(a.app->desktop()->background()->pattern, U'#');
}

TEST(OptionDialogs, EditorFieldsSettle) {
    // The first six strings are the fields as entered, the four after them the same fields once
    // settled. The numbers and characters that follow are the working values; a trailing
    // underscore sets the numeric tab sizes apart from the text ones.
    struct Case {
        std::string asmTab, cTab, ins, ovr, background, comment;
        std::string wantAsmTab, wantCTab, wantIns, wantOvr;
        int asmTab_, cTab_, insScan, ovrScan;
        char32_t bg;
        char commentChar;
    };
    // Texts that cannot be used fall back per field: 8 for both tab sizes, 4 for the insert
    // cursor, 1 for the overwrite cursor. Byte B0 and an empty background both give the light
    // shade character, "ab" gives its first letter, and an empty comment delimiter works as a
    // semicolon.
    const std::vector<Case> cases = {
        {"8", "4", "1", "7", "\xB0", ";", "8", "4", "1", "7", 8, 4, 6, 0, U'\u2591', ';'},
        // Not numbers: both tab sizes fall back to 8, the C one too.
        {"x", "abc", "", "?", "#", "", "8", "8", "4", "1", 8, 8, 3, 6, U'#', ';'},
        // Size 7 a full block, 0 the thinnest; beyond 7 is held at 7.
        {"2", "16", "7", "0", "", "!", "2", "16", "7", "0", 2, 16, 0, 7, U'\u2591', '!'},
        {"2", "3", "99", "8", "ab", ";", "2", "3", "7", "7", 2, 3, 0, 0, U'a', ';'},
    };
    for (const Case& c : cases) {
        app::EditorBlock b;
        b.asmTabSize = c.asmTab;
        b.cTabSize = c.cTab;
        b.cursorInsertSize = c.ins;
        b.cursorOverwriteSize = c.ovr;
        b.backgroundChar = c.background;
        b.commentDelimiter = c.comment;
        // The call does two things that are checked separately: it rewrites the unusable fields of
        // b in place and returns the values the editors work with.
        const app::EditorWorkingValues v = app::settleEditorBlock(b);
        const std::string name = c.asmTab + "|" + c.cTab + "|" + c.ins + "|" + c.ovr;
        EXPECT_EQ(b.asmTabSize, c.wantAsmTab) << name;
        EXPECT_EQ(b.cTabSize, c.wantCTab) << name;
        EXPECT_EQ(b.cursorInsertSize, c.wantIns) << name;
        EXPECT_EQ(b.cursorOverwriteSize, c.wantOvr) << name;
        EXPECT_EQ(v.asmTabSize, c.asmTab_) << name;
        EXPECT_EQ(v.cTabSize, c.cTab_) << name;
        EXPECT_EQ(v.insertScanLine(), c.insScan) << name;
        EXPECT_EQ(v.overwriteScanLine(), c.ovrScan) << name;
        EXPECT_EQ(v.backgroundChar, c.bg) << name;
        EXPECT_EQ(v.commentChar, c.commentChar) << name;
    }
}

TEST(OptionDialogs, EditorFallbacksApplyAfterCancel) {
    // The unusable values are in the settings before the dialog opens, so what is seen afterwards
    // does not come from anything typed.
    app::IdeSettings s = app::defaultSettings();
    s.editor.cTabSize = "zz";
    s.editor.commentDelimiter = "";
    OptionApp a(s);
    a.run(152, {{kEsc}});
    // Esc drops edits, yet the stored block is still settled: "zz" has become "8" in the settings
    // themselves, and the editors get a usable delimiter.
    EXPECT_EQ(a.settings().editor.cTabSize, "8");
    EXPECT_EQ(a.records.editorContext.settings.commentDelimiter, ';');
}

TEST(OptionDialogs, DirectoriesAllEmptyAcceptedAtOnce) {
    OptionApp a;
    a.run(130, {{kEnter}});
    // This searches all the saved screens, so an error box that had come and gone would be found
    // as well.
    EXPECT_FALSE(a.shown(std::string(app::kDirectoryNotFound)));
    EXPECT_EQ(a.settings().directories, app::DirectoriesBlock{});
}

TEST(OptionDialogs, DirectoriesComeBackUntilValidEvenAfterCancel) {
    app::IdeSettings s = app::defaultSettings();
    s.directories.objectDir = "/no/such/directory/here";
    // The test needs a directory that exists on the machine it runs on; the temporary one is a
    // portable choice.
    const std::string good = std::filesystem::temp_directory_path().string();
    OptionApp a(s);
    // Cancel: the stored directory is still bad, the error comes, then the
    // dialog again; the object field (after the source one) is emptied, the
    // temporary one set to an existing directory.
    a.run(130, {{kEsc}, {kEnter}, {kTab, kBack, kTab, kTab, typed(good), kEnter}});
    // The three groups of keys match three boxes in turn: Esc ends the first dialog, Enter closes
    // the error, and the last group corrects the dialog that came back. A missing box would shift
    // the keys to the wrong place and the checks below would fail.
    EXPECT_TRUE(a.shown(std::string(app::kDirectoryNotFound)));
    EXPECT_EQ(a.settings().directories.objectDir, "");
    EXPECT_EQ(a.settings().directories.tempDir, good);
    // With no dialog running the application itself is the modal view, so this shows that the loop
    // of dialog and error has ended.
    EXPECT_EQ(a.app->modalView(), a.app.get()) << "no dialog left open";
}

TEST(OptionDialogs, DirectoryChecks) {
    app::DirectoriesBlock b;
    // An empty directory is accepted, so a block with nothing filled in is usable. The check for a
    // single directory is passed in as a function; here it is the one that asks the file system.
    EXPECT_TRUE(app::directoriesUsable(b, app::directoryUsable));
    b.sourceDir = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(app::directoriesUsable(b, app::directoryUsable));
    // The loop goes through pointers to members and spoils one field at a time, leaving the others
    // empty. A check that forgot one of the four would fail for that field alone.
    for (std::string app::DirectoriesBlock::*field :
         {&app::DirectoriesBlock::sourceDir, &app::DirectoriesBlock::objectDir,
          &app::DirectoriesBlock::executablesDir, &app::DirectoriesBlock::tempDir}) {
        app::DirectoriesBlock bad;
        bad.*field = "/no/such/dir";
        EXPECT_FALSE(app::directoriesUsable(bad, app::directoryUsable));
    }
}

TEST(OptionDialogs, PreferencesScreenSizeApplied) {
    OptionApp a;
    // The terminal now refuses to change its size, so the choice below can succeed only if it does
    // not depend on a resize.
    a.term.setAcceptsResize(false);
    // Down picks "~4~3/50 lines", which uses the terminal as it is.
    a.run(195, {{alt(term::kbAltZ), kDown, kEnter}});
    // The screen size is stored as the position of the radio button, counted from 0, so one step
    // down from the first is 1.
    EXPECT_EQ(a.settings().preferences.screenSize, 1);
    EXPECT_FALSE(a.shown("Could not set mode !"));
}

TEST(OptionDialogs, PreferencesLayoutFitsAnd80x25) {
    OptionApp a;
    a.run(195, {{kEsc}});
    expectLayout(a, app::kPreferencesWidth, app::kPreferencesHeight,
                 {{24, 0, " Preferences "},
                  {2, 2, "Miscellaneous"},
                  {3, 11, "[ ] Save marks at exit"},
                  {3, 13, "Default File|Open mask:"},
                  {3, 14, "[X] Use the system clipboard"},
                  {3, 15, "Undo limit in MiB:"},
                  {28, 15, "64"},
                  {3, 16, "[X] Live checks while typing"},
                  {19, 17, "Ok"},
                  {29, 17, "Cancel"}});
    // Every control inside the frame, none over another; the dialog fits
    // the desktop of an 80x25 terminal (menu bar and status line aside).
    const app::PreferencesDialog d = app::makePreferencesDialog(
        tv::Rect(0, 0, app::kPreferencesWidth, app::kPreferencesHeight), app::PreferencesBlock{});
    EXPECT_LE(app::kPreferencesWidth, 80);
    // Of the 25 rows the menu bar and the status line take one each, which leaves 23.
    EXPECT_LE(app::kPreferencesHeight, 23);
    // The frame takes one cell on each side. The lower right corner of a rectangle is exclusive,
    // hence the size minus 1.
    const tv::Rect inside(1, 1, app::kPreferencesWidth - 1, app::kPreferencesHeight - 1);
    std::vector<tv::Rect> placed;
    for (tv::View* v : d.dialog->children()) {
        const tv::Rect r = v->getBounds();
        // Two kinds of view are expected to cover others and are skipped: whatever starts at the
        // dialog's corner, and the one that fills the inside exactly.
        const bool whole = r.a.x == 0 && r.a.y == 0, background = r.a == inside.a && r.b == inside.b;
        if (whole || background) continue;  // the frame and the dialog's background
        EXPECT_TRUE(r.a.x >= inside.a.x && r.a.y >= inside.a.y && r.b.x <= inside.b.x && r.b.y <= inside.b.y)
            << r.a.x << "," << r.a.y << " to " << r.b.x << "," << r.b.y;
        // Two rectangles overlap when each starts before the other ends, in both directions. Ends
        // are exclusive, so controls that merely touch pass: columns 2 to 10 and 10 to 20 share
        // nothing.
        for (const tv::Rect& o : placed)
            EXPECT_FALSE(r.a.x < o.b.x && o.a.x < r.b.x && r.a.y < o.b.y && o.a.y < r.b.y)
                << "overlap at " << r.a.x << "," << r.a.y;
        // A view is added after its own comparison, so it is not held against itself and each pair
        // is looked at once.
        placed.push_back(r);
    }
}

// Tab goes from the check boxes through the screen sizes and the mask to the
// clipboard box and the undo limit, then the buttons; OK stores both and
// the editors take them.
TEST(OptionDialogs, PreferencesClipboardAndUndoLimit) {
    OptionApp a;
    // The keys are split in two groups on purpose. The screen is saved between them, while the
    // clipboard box has the focus, and that is the moment at which its hint can be seen.
    a.run(195, {{kTab, kTab, kTab}, {kSpace, kTab, typed("128"), kEnter}});
    EXPECT_TRUE(a.shown("Copy and cut also reach the system clipboard")) << "the box's hint";
    // The clipboard box starts checked, so one Space turns it off.
    EXPECT_EQ(a.settings().editing, (app::EditingPreferences{false, 128}));
    EXPECT_FALSE(a.records.editorContext.settings.systemClipboard);
    // The setting counts MiB and the editors count bytes: 128 shifted left by 20 bits is
    // 134217728. The size_t operand makes the shift happen in that type.
    EXPECT_EQ(a.records.editorContext.settings.undoLimit, std::size_t{128} << 20);

    OptionApp cancelled;
    // The same changes as above, but ended with Esc, have to leave the editing preferences at
    // their defaults.
    cancelled.run(195, {{kTab, kTab, kTab, kSpace, kTab, typed("128"), kEsc}});
    EXPECT_EQ(cancelled.settings().editing, app::EditingPreferences{});
}

TEST(OptionDialogs, PreferencesRefuseABadUndoLimit) {
    // The entries are zero, one above the limit, a number with a letter, an emptied field and a
    // negative number. The first element spells out its type so that the type of the list can be
    // deduced; the others follow it.
    for (const std::vector<Key>& entry :
         {std::vector<Key>{typed("0")}, {typed("1025")}, {typed("6x")}, {kBack}, {typed("-1")}}) {
        // Four Tabs reach the undo limit. After the entry, the first Enter tries OK and brings up
        // the box, the second closes the box, and Esc leaves the dialog that is still open.
        OptionApp a;
        // The box says why; the dialog stays, here to be cancelled.
        a.run(195, {{kTab, kTab, kTab, kTab}, entry, {kEnter}, {kEnter}, {kEsc}});
        EXPECT_TRUE(a.shown("The undo limit is a whole number")) << "the box";
        // 64 is the default, so the refused entry left no trace.
        EXPECT_EQ(a.settings().editing.undoLimitMiB, 64);
        EXPECT_EQ(a.app->modalView(), a.app.get()) << "no dialog left open";
    }
    struct Case {
        const char* field;
        std::optional<std::uint16_t> want;
    };
    // Accepted are whole decimal numbers from 1 to 1024. Blanks around the number and leading
    // zeros do no harm, while a sign is refused even before a number within the range.
    const Case cases[] = {{"1", 1},           {"1024", 1024},      {" 32 ", 32},        {"0064", 64},
                          {"0", std::nullopt}, {"1025", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
                          {"-5", std::nullopt}, {"+5", std::nullopt}, {"9999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(app::undoLimitOf(c.field), c.want) << '"' << c.field << '"';
}

// The scheduler's processor is a setting: the record gives it to the
// scheduler, and the Options choice goes back into the record, which
// "Save config" keeps.
TEST(OptionDialogs, TheSchedulersProcessorIsKeptInTheSettings) {
    app::IdeSettings s = app::defaultSettings();
    s.schedulerProcessor = "btver2";
    OptionApp a(s);
    EXPECT_EQ(a.records.sourceTools.scheduler.cpu, "btver2");
    // The steps from here on need the real program. What was checked above, that the setting
    // reaches the scheduler, holds without it.
    if (::access("/usr/bin/llvm-mca", X_OK) != 0) GTEST_SKIP() << "llvm-mca is not installed";
    a.records.sourceTools.scheduler.mcaProgram = "/usr/bin/llvm-mca";
    // Home is the dual-pipe scheduler; Down the first processor llvm-mca lists.
    a.run(262, {{Key{term::kbHome}, kDown, kEnter}});
    // Which processor comes first depends on the installed llvm-mca, so the test asks just for a
    // name that differs from the one it began with.
    EXPECT_FALSE(a.records.sourceTools.scheduler.cpu.empty());
    EXPECT_NE(a.records.sourceTools.scheduler.cpu, "btver2");
    // The choice has to be written back into the settings too, or saving the configuration would
    // keep the old processor.
    EXPECT_EQ(a.settings().schedulerProcessor, a.records.sourceTools.scheduler.cpu);
}

TEST(OptionDialogs, MouseIntervalLiveAndPutBackByCancel) {
    app::MouseSettings live;
    // The dialog works directly on the settings passed to it, so live has to exist for as long as
    // the dialog does.
    app::MouseOptionsDialog d = app::makeMouseOptionsDialog(tv::Rect(0, 0, 34, 12), live);
    d.interval->setValue(15);
    EXPECT_EQ(live.doubleClickInterval, 15) << "takes effect while the dialog is open";
    EXPECT_EQ(d.interval->maxVal, 20);
    EXPECT_EQ(d.interval->minVal, 1);

    // The same bar movement is ended once with OK and once with Esc, which separates a value that
    // was kept from one that was put back.
    for (const bool ok : {true, false}) {
        OptionApp a;
        a.run(140, {{}});
        a.steps = {{ok ? Key{term::kbEnter} : kEsc}};
        // At the first idle pass the dialog is up: move its bar, then end it.
        a.env.onIdle = [&a] {
            if (auto* dlg = dynamic_cast<tv::Group*>(a.app->desktop()->current()))
                for (tv::View* v : dlg->children())
                    if (auto* bar = dynamic_cast<tv::ScrollBar*>(v)) bar->setValue(3);
            // Once the keys are sent, a pass posts no further event, and the application can see
            // that its input is at an end.
            if (a.steps.empty()) return;
            for (const Key& k : a.steps.front()) a.term.pushKey(k.code, k.mods);
            a.steps.clear();
            // An empty event marks this pass as busy; otherwise the run could end before the
            // pushed keys are read.
            a.app->putEvent(tv::Event{});
        };
        a.app->putEvent(tv::Event::command(tv::command(140)));
        // The earlier run ended because its input was used up. That state is cleared before the
        // loop starts again, with the command already waiting.
        a.app->resetInputExhausted();
        a.app->run();
        // 8 is the default interval. Cancel has to restore it although the bar had already changed
        // the live value to 3.
        EXPECT_EQ(a.settings().mouse.doubleClickInterval, ok ? 3 : 8) << (ok ? "OK" : "Cancel");
    }
}

TEST(OptionDialogs, ReversedButtons) {
    struct Case {
        std::uint8_t in, out;
    } cases[] = {{term::mbLeft, term::mbRight}, {term::mbRight, term::mbLeft},
                 {term::mbLeft | term::mbRight, term::mbLeft | term::mbRight}, {0, 0}, {4, 4}};
    // The left and right bits change places, so both together look the same afterwards, as does no
    // button. Bit value 4 belongs to neither and passes through. The cast makes a failure print a
    // number instead of a character.
    for (const Case& c : cases) EXPECT_EQ(app::swapMouseButtons(c.in), c.out) << int(c.in);
}

TEST(OptionDialogs, WindowList) {
    struct Case {
        const char* name;
        int windows;
        std::vector<Key> keys;
        int wantCurrent;  // number of the front window, 0 none
        int wantCount;
    };
    // Windows are numbered from 1 in the order of opening and the last one opened is in front, so
    // Cancel with two windows leaves number 2 there. Deleting number 2 of three leaves number 3 in
    // front and two windows in all.
    const std::vector<Case> cases = {
        {"empty list: OK does nothing", 0, {kEnter}, 0, 0},
        {"empty list: Delete does nothing", 0, {alt(term::kbAltD)}, 0, 0},
        {"OK on the first line", 2, {kEnter}, 1, 2},
        {"OK on the second line", 3, {kDown, kEnter}, 2, 3},
        {"Cancel", 2, {kEsc}, 2, 2},
        {"Delete closes the chosen window", 3, {kDown, alt(term::kbAltD)}, 3, 2},
    };
    for (const Case& c : cases) {
        OptionApp a;
        for (int i = 0; i < c.windows; ++i) a.app->openEditWindow("");
        a.run(193, {c.keys});
        // With no window open the cast gives null, which the check below counts as 0.
        const auto* front = dynamic_cast<asmtools::EditWindow*>(a.app->desktop()->current());
        EXPECT_EQ(front ? front->number() : 0, c.wantCurrent) << c.name;
        EXPECT_EQ(static_cast<int>(a.app->fileWindows().size()), c.wantCount) << c.name;
    }
}

TEST(OptionDialogs, WindowListShowsNamesInNumberOrder) {
    OptionApp a;
    for (int i = 0; i < 3; ++i) a.app->openEditWindow("");
    // Short names, so that the list's 35 columns show them whole.
    a.records.fileWindows.setName(1, "/w/one.asm");
    a.records.fileWindows.setName(2, "/w/two.asm");
    a.records.fileWindows.setName(3, "/w/three.asm");
    a.run(193, {{kEsc}});
    // The place of the dialog on the desktop is written out here; the desktop's origin is added to
    // get screen coordinates.
    const tv::Point at = tv::Point{13, 3} + a.app->desktop()->origin();
    const auto& screen = a.screens.front();
    auto text = [&](int x, int y, std::size_t n) {
        return screen[static_cast<std::size_t>(at.y + y)].substr(static_cast<std::size_t>(at.x + x), n);
    };
    EXPECT_EQ(text(3, 2, 7), "Windows");
    // Window 3 was opened last and is in front, yet the list starts with window 1: the order is by
    // number, not by which window lies on top.
    EXPECT_EQ(text(4, 3, 10), "/w/one.asm");
    EXPECT_EQ(text(4, 4, 10), "/w/two.asm");
    EXPECT_EQ(text(4, 5, 12), "/w/three.asm");
    EXPECT_EQ(text(43, 3, 2), "Ok");
    EXPECT_EQ(text(41, 6, 6), "Delete");
    EXPECT_EQ(text(41, 12, 6), "Cancel");
}

}  // namespace
