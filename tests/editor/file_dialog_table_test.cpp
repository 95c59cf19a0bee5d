// The program's editor dialog hook: every message text and box, the place
// of the replace question, and the find and replace dialogs run through it.
#include <gtest/gtest.h>

#include "editor/editor_dialog_table.h"
#include "editor/find_dialogs.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/path_fit.h"
#include "tv/tv_test_support.h"

using namespace editor;

namespace {

using Place = MessageBoxLayout::Place;
using Buttons = MessageBoxLayout::Buttons;

// A row pins down text, size, place and buttons together, and the code's number is printed on a
// mismatch because the codes are enum values that would otherwise be hard to tell apart in the
// log. A new message code needs a row of its own here; nothing in the loop notices a code that is
// left out.
TEST(EditorDialogTable, EveryMessageWithItsTextBoxAndButtons) {
    // In this table a size of 0 by 0 goes with Place::Standard and with no other place; the rows
    // placed elsewhere carry a fixed width and height.
    struct Case { DialogCode code; std::string text; int w, h; Place place; Buttons buttons; };
    const std::vector<Case> cases = {
        {DialogCode::OutOfMemory, "Not enough memory.", 0, 0, Place::Standard, Buttons::OK},
        {DialogCode::ReadError, " Error reading file\r X.ASM.", 40, 8, Place::TopLeft, Buttons::OK},
        {DialogCode::WriteError, " Error writing file\r X.ASM.", 40, 8, Place::Centred, Buttons::OK},
        {DialogCode::CreateError, " Error creating file\r X.ASM.", 40, 8, Place::Centred, Buttons::OK},
        {DialogCode::SaveModified, " X.ASM\r has been modified. Save?", 38, 8, Place::Centred, Buttons::YesNoCancel},
        {DialogCode::SaveUntitled, "Save untitled file?", 0, 0, Place::Standard, Buttons::YesNoCancel},
        {DialogCode::SearchFailed, "Search string not found.", 0, 0, Place::Standard, Buttons::OK},
        {DialogCode::ReplacePrompt, "Replace this occurence?", 51, 7, Place::ReplacePrompt, Buttons::YesNoCancel},
        {DialogCode::FileNotFound, " File not found\r X.ASM.", 40, 8, Place::Centred, Buttons::OK},
        {DialogCode::FileExists, " File X.ASM already exist.\r Overwrite?", 41, 8, Place::Centred, Buttons::YesNo},
        {DialogCode::FileTooLarge, "File too large to edit.", 0, 0, Place::Standard, Buttons::OK},
        {DialogCode::ReadOnly, " File X.ASM is marked ReadOnly.\r Overwrite?", 45, 8, Place::Centred, Buttons::YesNo},
        {DialogCode::SystemFile, " File X.ASM is marked SystemFile.\r Overwrite?", 45, 8, Place::Centred, Buttons::YesNo},
        {DialogCode::InvalidName, " Invalid filename:\r X.ASM.", 40, 8, Place::Centred, Buttons::OK},
        {DialogCode::FileTimeChanged, " Time/date of file X.ASM has changed.\r Reload from disk?", 47, 8, Place::Centred,
         Buttons::YesNo},
    };
    // The same name is passed for every row, so messages without a file name in them, such as the
    // one for OutOfMemory, are also checked to ignore the argument.
    const std::string name = "X.ASM";
    for (const Case& c : cases) {
        const auto n = static_cast<int>(c.code);
        EXPECT_EQ(editorMessageText(c.code, name), c.text) << "code " << n;
        const MessageBoxLayout l = editorMessageLayout(c.code);
        EXPECT_EQ(l.width, c.w) << "code " << n;
        EXPECT_EQ(l.height, c.h) << "code " << n;
        EXPECT_EQ(l.place, c.place) << "code " << n;
        EXPECT_EQ(l.buttons, c.buttons) << "code " << n;
        EXPECT_FALSE(l.information) << "code " << n << " is a warning";
    }
    // Here the dialog argument carries an int instead of a name, and the text is built from that
    // number. This message is also the one marked as information.
    const int count = 7;
    EXPECT_EQ(editorMessageText(DialogCode::ReplacementsDone, count), "7 replacement(s) done.");
    EXPECT_TRUE(editorMessageLayout(DialogCode::ReplacementsDone).information);
    // These codes have no message text, so asking for it gives an empty string, even without an
    // argument.
    for (DialogCode dialogCode : {DialogCode::SaveAs, DialogCode::Find, DialogCode::Replace, DialogCode::WriteBlock,
                                  DialogCode::ReadBlock})
        EXPECT_EQ(editorMessageText(dialogCode), "") << static_cast<int>(dialogCode);
}

TEST(EditorDialogTable, TheReplaceQuestionNeverCoversTheCursor) {
    // The box is 7 rows high, so at y 1 it covers rows 1 to 7 and at y 14 rows 14 to 20. A cursor
    // on row 8 still sends it down, a cursor on row 9 brings it to the top, and a cursor on row 20
    // would be covered by the lower place.
    struct Case { int cursorY; int boxY; };
    const std::vector<Case> cases = {
        {0, 14}, {3, 14}, {8, 14},  // at or above the row just below the box: to the bottom
        {9, 1}, {20, 1},
    };
    for (const Case& c : cases) {
        // On an 80 column desktop the 51 column box leaves 29 columns, and half of that, rounded
        // down, gives the x of 14.
        const BoxBounds b = replacePromptBounds(80, 23, c.cursorY);
        EXPECT_EQ(b.y, c.boxY) << "cursor row " << c.cursorY;
        EXPECT_EQ(b.x, 14);
        EXPECT_EQ(b.width, 51);
        EXPECT_EQ(b.height, 7);
    }
}

TEST(EditorDialogTable, AQuestionRunsAsAMessageBoxOnTheDesktop) {
    tvtest::Harness<> h(80, 25);
    tv::HistoryStore history;
    EditorDialog dialog = makeEditorDialog(h.program, history);
    std::string name = "ro.asm";
    // Without input the box shows and the run ends as cancelled.
    EXPECT_EQ(dialog(DialogCode::ReadOnly, name), tv::cmCancel);
    bool found = false;
    // The whole run's captured screens are searched, since the box need not be on the last of
    // them.
    for (const auto& screen : h.snapshots)
        for (const std::string& l : screen) found = found || l.find("File ro.asm is marked ReadOnly.") != std::string::npos;
    EXPECT_TRUE(found);
    // The first question ended because the input had run out. That state is cleared before a key
    // is queued for the second one.
    h.program.resetInputExhausted();
    h.term.pushKey(term::kbEnter);
    EXPECT_EQ(dialog(DialogCode::SaveModified, name), tv::cmYes) << "Yes is the default button";
}

// A deep path in a box of fixed width keeps the file's name in view: it is
// shortened from the left, as far as the box needs.
TEST(EditorDialogTable, APathTooLongForItsBoxIsShortenedFromTheLeft) {
    tvtest::Harness<> h(80, 25);
    tv::HistoryStore history;
    EditorDialog dialog = makeEditorDialog(h.program, history);
    // `shown` is the text expected on screen: the leading blank and the closing dot belong to the
    // message, the part between them is the shortened path.
    struct Case { DialogCode code; std::string path; std::string shown; };
    // The 60 letter name leaves 33 columns of path: the ellipsis, 28 letters and ".asm". The first
    // path could keep "/boot/loader/stage2/entry.asm" in 30 columns, and adding "/kernel" would
    // need 37, so it is cut at that slash. A single name that is too long is cut inside instead.
    const std::vector<Case> cases = {
        {DialogCode::WriteError, "/home/user/projects/kernel/boot/loader/stage2/entry.asm",
         " \u2026/boot/loader/stage2/entry.asm."},
        {DialogCode::CreateError, "/a/b.asm", " /a/b.asm."},
        {DialogCode::ReadError, "/srv/" + std::string(60, 'n') + ".asm", " \u2026" + std::string(28, 'n') + ".asm."},
    };
    for (const Case& c : cases) {
        // Screens of the previous path are dropped, so a match can come only from this case's box.
        h.snapshots.clear();
        h.program.resetInputExhausted();
        dialog(c.code, c.path);
        bool found = false;
        // The blank appended to the expected text makes sure that the message ends at its dot and
        // that nothing of a longer text follows.
        for (const auto& screen : h.snapshots)
            for (const std::string& l : screen) found = found || l.find(c.shown + " ") != std::string::npos;
        EXPECT_TRUE(found) << c.path;
    }
    EXPECT_EQ(tv::fitPath("/x/y/z.asm", 10), "/x/y/z.asm");
    // The path has 11 columns. Keeping "/yy" would take 10 with the ellipsis, one more than
    // allowed, so the cut moves on to the next slash.
    EXPECT_EQ(tv::fitPath("/x/yy/z.asm", 9), "\u2026/z.asm");
    // Width counts in columns, not bytes or characters: the ellipsis takes 1, one wide character 2
    // and ".asm" 4, which fills the 7. A second wide character would make 9.
    EXPECT_EQ(tv::fitPath("/x/\u6F22\u6F22\u6F22.asm", 7), "\u2026\u6F22.asm");
}

TEST(FindDialogs, FindRunsWithTheRecordAndRemembersTheText) {
    tvtest::Harness<> h(80, 25);
    tv::HistoryStore history;
    EditorDialog dialog = makeEditorDialog(h.program, history);
    // soPrompt has no check box in this dialog, which offers just case and whole words. It is set
    // here to see that the dialog merges its boxes into the options instead of overwriting them.
    FindDialogRecord rec{"old", soCaseSensitive | soPrompt, 0, 0, 1};
    h.term.pushText("new");  // replaces the preset text, which is selected
    h.term.pushKey(term::kbEnter);
    EXPECT_EQ(dialog(DialogCode::Find, &rec), tv::cmOK);
    EXPECT_EQ(rec.findText, "new");
    EXPECT_EQ(rec.options, soCaseSensitive | soPrompt) << "bits without a box survive";
    EXPECT_EQ(rec.origin, 1);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(history.entries(kSearchHistory).empty());
    EXPECT_EQ(history.entries(kSearchHistory).front(), "new");

    // Esc must leave the caller's record as it was, so the next search still starts from the
    // former text.
    FindDialogRecord untouched{"keep", 0, 0, 0, 0};
    h.term.pushKey(term::kbEsc);
    EXPECT_EQ(dialog(DialogCode::Find, &untouched), tv::cmCancel);
    EXPECT_EQ(untouched.findText, "keep");
}

TEST(FindDialogs, LayoutOfTheFindDialog) {
    tv::HistoryStore history;
    FindDialog d(history);
    EXPECT_EQ(d.size(), (tv::Point{47, 14}));
    EXPECT_EQ(d.title(), "Find");
    EXPECT_EQ(tv::value(d.helpCtx), 0xFF2D);
    const SearchControls& c = d.controls();
    EXPECT_EQ(c.findText->getBounds(), tv::Rect(2, 3, 42, 4));
    EXPECT_EQ(c.findText->maxLen(), 255);
    EXPECT_EQ(c.options->items(), (std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
    EXPECT_EQ(c.direction->getBounds(), tv::Rect(26, 5, 45, 7));
    // The direction group is laid out but disabled, so the user can see it and not change it.
    EXPECT_TRUE(c.direction->getState(tv::sfDisabled));
    EXPECT_EQ(c.scope->getBounds(), tv::Rect(2, 8, 25, 10));
    EXPECT_EQ(c.origin->items(), (std::vector<std::string>{"~F~rom cursor", "~E~ntire scope"}));
    EXPECT_EQ(d.current(), c.findText) << "the first control is selected";
}

TEST(FindDialogs, ReplaceDialogPromptAndQuickExcludeEachOther) {
    tv::HistoryStore history;
    ReplaceDialog d(history);
    EXPECT_EQ(d.size(), (tv::Point{47, 21}));
    EXPECT_EQ(tv::value(d.helpCtx), 0xFF2E);
    tv::CheckBoxes& opts = *d.controls().options;
    struct Case { std::uint16_t before; int pressed; std::uint16_t after; };
    // The box numbers follow the order on screen: 0 is case, 2 is prompt, 3 is quick. In the last
    // row the press toggles the case box off, so soPrompt is all that remains.
    const std::vector<Case> cases = {
        {soPrompt, 3, soQuick},            // quick pressed: prompt goes
        {soQuick, 2, soPrompt},            // prompt pressed: quick goes
        {soPrompt | soCaseSensitive, 0, soPrompt},  // other boxes leave them alone
    };
    for (const Case& c : cases) {
        opts.setValue(c.before);
        opts.setCurrent(c.pressed);
        opts.press(c.pressed);
        // A broadcast with a command of no meaning here runs the dialog's event handler once after
        // the press, before the boxes are read back.
        tv::Event nothing = tv::Event::broadcast(tv::command(999));
        d.handleEvent(nothing);
        EXPECT_EQ(opts.value(), c.after) << "pressed " << c.pressed;
    }
}

TEST(FindDialogs, TheAllButtonEndsTheReplaceDialogWith85) {
    tvtest::Harness<> h(80, 25);
    tv::HistoryStore history;
    EditorDialog dialog = makeEditorDialog(h.program, history);
    ReplaceDialogRecord rec{"a", "b", 0, 2, 0, 0, 1};
    h.term.pushKey(term::kbAltA);
    // Alt+A ends the dialog with a command of its own, not cmOK, so the caller can tell replacing
    // everything from a single replace, while the record still comes back filled.
    EXPECT_EQ(dialog(DialogCode::Replace, &rec), cmd::ReplaceAll);
    EXPECT_EQ(rec.newText, "b");
    EXPECT_EQ(rec.operation, 2);
}

}  // namespace
