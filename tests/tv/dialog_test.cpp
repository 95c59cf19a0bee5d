// Dialogs: keyboard focus order, the default button, Esc, hot keys of
// buttons and labels, and the veto of valid().
#include <gtest/gtest.h>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/static_text.h"
#include "tv_test_support.h"

namespace {

using namespace tv;
using term::kbEnter;
using term::kbEsc;
using term::kbShiftTab;
using term::kbTab;

// A dialog of an input line, check boxes and OK / Cancel / No buttons.
struct Form {
    // Owns the dialog and, through it, the controls. The raw pointers below stay usable after the
    // dialog is moved into a desktop, but `dialog` itself is null from then on.
    std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(Rect(0, 0, 36, 10), "Form");
    InputLine* input;
    CheckBoxes* boxes;
    Button* ok;
    Button* cancel;
    Button* no;
    // The order of the add() calls is the Tab order the tests count on, and the input line has the
    // focus at the start.
    Form() {
        input = dialog->add(std::make_unique<InputLine>(Rect(3, 2, 20, 3), 20));
        dialog->add(std::make_unique<Label>(Rect(20, 2, 30, 3), "~T~ext", input));
        boxes = dialog->add(std::make_unique<CheckBoxes>(Rect(3, 4, 20, 6),
                                                         std::vector<std::string>{"~C~ase", "~W~hole"}));
        ok = dialog->add(std::make_unique<Button>(Rect(2, 7, 12, 9), "O~K~", cmOK, bfDefault));
        cancel = dialog->add(std::make_unique<Button>(Rect(13, 7, 23, 9), "Cancel", cmCancel, bfNormal));
        no = dialog->add(std::make_unique<Button>(Rect(24, 7, 34, 9), "~N~o", cmNo, bfNormal));
    }
};

TEST(Dialog, TabAndShiftTabFollowInsertionOrder) {
    tvtest::Harness<> h(40, 14);
    Form f;
    // Two Tabs lead from the input line over the check boxes to OK. No key ends the dialog, so
    // exec() returns when the input runs dry.
    h.key(kbTab).key(kbTab);
    h.exec(*f.dialog);
    EXPECT_EQ(f.dialog->current(), f.ok) << "input -> check boxes -> OK (labels are skipped)";
    // The focus outlives exec(), so this run goes on from OK: Cancel, No, then round to the input
    // line.
    h.key(kbTab).key(kbTab).key(kbTab);
    h.exec(*f.dialog);
    EXPECT_EQ(f.dialog->current(), f.input) << "Tab wraps from the last control to the first";
    h.key(kbShiftTab);
    h.exec(*f.dialog);
    EXPECT_EQ(f.dialog->current(), f.no);
}

TEST(Dialog, EndingKeysAndCommands) {
    struct Case {
        const char* what;
        std::vector<term::KeyCode> keys;
        CommandCode expected;
    };
    // Counting Tabs from the input line: three reach Cancel and four reach No, so Enter there must
    // give cmNo and not the default button's cmOK.
    const Case cases[] = {
        {"Enter in the input line presses the default button", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Enter on a focused plain button presses that button", {kbTab, kbTab, kbTab, kbTab, kbEnter}, cmNo},
        {"Space on a focused button presses it", {kbTab, kbTab, kbTab, term::kbSpace}, cmCancel},
        {"Alt+letter presses a button from anywhere", {term::kbAltN}, cmNo},
    };
    for (const Case& c : cases) {
        tvtest::Harness<> h(40, 14);
        Form f;
        for (auto k : c.keys) h.key(k);
        h.text("zz");  // left over when the dialog ended on its own
        EXPECT_EQ(h.exec(*f.dialog), c.expected) << c.what;
        // A dialog that runs out of input also returns cmCancel, so for Esc and for Space on
        // Cancel only the unread text proves that the key itself ended the run.
        EXPECT_FALSE(h.term.inputEmpty()) << c.what << ": the dialog ended before the input ran out";
    }
}

TEST(Dialog, AddedEndCommandsEndItOthersDoNot) {
    tvtest::Harness<> h(40, 14);
    Form f;
    // Registers 210 before the run. 300 is left unregistered, so the Run button's command must not
    // close the dialog.
    f.dialog->addEndCommand(command(210));
    f.dialog->add(std::make_unique<Button>(Rect(2, 5, 12, 7), "~E~dit", command(210), bfNormal));
    f.dialog->add(std::make_unique<Button>(Rect(13, 5, 23, 7), "~R~un", command(300), bfNormal));
    // Alt+R comes first: had 300 ended the dialog, Alt+E would never be read and the result could
    // not be 210.
    h.key(term::kbAltR).key(term::kbAltE).text("zz");
    EXPECT_EQ(h.exec(*f.dialog), command(210)) << "300 went on to the program; 210 ended the dialog";
    EXPECT_FALSE(h.term.inputEmpty());
}

TEST(Dialog, PlainLetterPressesButtonOnlyWhenTheFocusedControlLeavesIt) {
    {
        tvtest::Harness<> h(40, 14);
        Form f;
        h.text("n");
        // This cmCancel comes from the input running dry, not from a button. The next check shows
        // that the letter went into the text.
        EXPECT_EQ(h.exec(*f.dialog), cmCancel) << "the input line takes the letter";
        EXPECT_EQ(f.input->data(), "n");
    }
    {
        tvtest::Harness<> h(40, 14);
        Form f;
        // With a button focused nothing consumes the letter as text, so it reaches the hot key of
        // No.
        f.ok->select();
        h.text("n");
        EXPECT_EQ(h.exec(*f.dialog), cmNo);
    }
}

TEST(Dialog, DefaultButtonPassesToFocusedButtonAndBack) {
    tvtest::Harness<> h(40, 14);
    Form f;
    auto* ok = f.ok;
    h.desktop().insert(std::move(f.dialog));
    h.render();
    EXPECT_TRUE(ok->isDefault());
    // The desktop starts at screen row 1 and the button at dialog row 7, which gives row 8. Column
    // 5 is the O of OK; the K in column 6 would show the shortcut colour instead.
    const int okRow = 1 + 7, okCol = 5;
    EXPECT_EQ(h.attr(okCol, okRow), h.paletteAttr(42)) << "drawn as the default";
    f.cancel->select();
    h.render();
    EXPECT_FALSE(ok->isDefault()) << "a focused plain button takes the default role";
    EXPECT_EQ(h.attr(okCol, okRow), h.paletteAttr(41)) << "drawn as a normal button";
    // No render is needed here, because isDefault() follows the change of focus itself; only the
    // attribute checks read the drawn screen.
    f.input->select();
    EXPECT_TRUE(ok->isDefault()) << "and gives it back when it loses the focus";
}

TEST(Dialog, LabelHotKeyAndClickFocusTheirControl) {
    tvtest::Harness<> h(40, 14);
    Form f;
    // Takes the focus off the input line first, otherwise the final check would hold even if the
    // label did nothing.
    f.ok->select();
    h.key(term::kbAltT);
    h.exec(*f.dialog);
    EXPECT_EQ(f.dialog->current(), f.input);

    f.ok->select();
    // Pins the dialog to the desktop's corner, so that the fixed screen cell clicked below, (22,
    // 3), is dialog cell (22, 2), inside the label's columns 20 to 29.
    f.dialog->moveTo(0, 0);
    // The desktop starts at row 1; the label is at dialog column 20, row 2.
    h.click(22, 3);
    h.exec(*f.dialog);
    EXPECT_EQ(f.dialog->current(), f.input);
}

TEST(Dialog, LabelLightsUpWhileItsControlHasTheFocus) {
    tvtest::Harness<> h(40, 14);
    Form f;
    h.desktop().insert(std::move(f.dialog));
    h.render();
    // Label text "Text" at dialog column 21 (screen 21), row 2 (screen 3); "T" is the shortcut.
    EXPECT_EQ(h.attr(22, 3), h.paletteAttr(39)) << "selected";
    EXPECT_EQ(h.attr(21, 3), h.paletteAttr(40)) << "shortcut";
    // Moves the focus to a control the label is not tied to. The render after it is needed because
    // attr() reads the screen as last drawn.
    f.ok->select();
    h.render();
    EXPECT_EQ(h.attr(22, 3), h.paletteAttr(38)) << "normal";
}

// A control that refuses to let the dialog end with OK.
class Refuser : public View {
public:
    explicit Refuser(const Rect& r) : View(r) {}
    // Refuses and counts cmOK alone, so a cancel passes and leaves `asked` as it was.
    bool valid(CommandCode c) override {
        if (c == cmOK) ++asked;
        return c != cmOK;
    }
    int asked = 0;
};

TEST(Dialog, ValidVetoesEndingButNotCancel) {
    tvtest::Harness<> h(40, 14);
    Form f;
    auto* r = f.dialog->add(std::make_unique<Refuser>(Rect(30, 4, 31, 5)));
    h.key(kbEnter).text("zz");
    // Enter asks for OK and is refused, then "zz" is read by the still running dialog, and the dry
    // input gives cmCancel.
    EXPECT_EQ(h.exec(*f.dialog), cmCancel) << "OK refused: the dialog ran on until the input was used up";
    EXPECT_EQ(r->asked, 1);
    EXPECT_TRUE(h.term.inputEmpty());
    // The same dialog runs again with the refusing control still in it; cancelling is not refused,
    // so "zz" stays unread.
    h.key(kbEsc).text("zz");
    EXPECT_EQ(h.exec(*f.dialog), cmCancel);
    EXPECT_FALSE(h.term.inputEmpty()) << "Esc ends at once";
}

TEST(Dialog, DrawsWithTheDialogPalette) {
    tvtest::Harness<> h(40, 14);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 8), "Hello");
    d->add(std::make_unique<StaticText>(Rect(2, 2, 28, 4), "Static\rsecond"));
    d->add(std::make_unique<Button>(Rect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
    h.program.desktop()->insert(std::move(d));
    h.render();
    EXPECT_NE(h.line(1).find("Hello"), std::string::npos) << h.screen();
    // Dialog row 2 is screen row 3, and the \r in the text starts a new line, which puts "second"
    // on row 4.
    EXPECT_EQ(tvtest::cols(h.line(3), 2, 6), "Static");
    EXPECT_EQ(tvtest::cols(h.line(4), 2, 6), "second");
    EXPECT_EQ(h.attr(2, 3), h.paletteAttr(37)) << "static text";
    // Column 1 lies between the frame in column 0 and the text that starts in column 2, so it
    // shows bare background.
    EXPECT_EQ(h.attr(1, 3), h.paletteAttr(33)) << "dialog background";
    // Of the button's ten columns, 2 to 11, the face takes the first nine and the last is left for
    // the shadow.
    EXPECT_EQ(tvtest::cols(h.line(6), 2, 9), "   OK    ");
    EXPECT_EQ(h.attr(6, 6), h.paletteAttr(43)) << "shortcut letter K of the focused button: in the bar's colour";
    EXPECT_EQ(h.attr(5, 6), h.paletteAttr(43)) << "the only button has the focus";
    EXPECT_EQ(h.ch(11, 6), U'\u2584') << "shadow beside the button";
    EXPECT_EQ(h.ch(3, 7), U'\u2580') << "shadow below the button";
}

}  // namespace

namespace {

// A dialog placed for a larger screen is moved in, top left first, when it
// runs; one that fits stays where it was put.
TEST(Dialog, RunsWhollyOnTheScreenWhereItFits) {
    struct Case {
        const char* what;
        Rect placed;
        Point expected;
    };
    // The -20 and -6 are the negated size of that dialog: 50 - 30 = 20 columns and 14 - 8 = 6
    // rows, so its far corner touches that of the room.
    const Case cases[] = {
        {"fits: stays", Rect(13, 3, 33, 9), {13, 3}},
        {"past the right and bottom edges: moved in", Rect(30, 8, 50, 14), {-20, -6}},
        {"larger than the screen: its top left corner shows", Rect(13, 3, 65, 19), {0, 0}},
    };
    for (const Case& c : cases) {
        tvtest::Harness<> h(40, 12);
        Dialog d(c.placed, "Placed");
        h.key(kbEsc);
        // Runs a dialog that stays owned by the test. The place it was moved to remains after the
        // run, which lets origin() be read below.
        h.exec(d);
        // A negative place counts from the far edges of the room it runs in.
        const Point room = h.program.desktop() ? h.program.desktop()->size() : h.program.size();
        // In a room 40 columns wide, for example, -20 becomes 40 - 20 = 20, while 13 is taken as
        // it stands.
        const Point want{c.expected.x < 0 ? room.x + c.expected.x : c.expected.x,
                         c.expected.y < 0 ? room.y + c.expected.y : c.expected.y};
        EXPECT_EQ(d.origin().x, want.x) << c.what;
        EXPECT_EQ(d.origin().y, want.y) << c.what;
    }
}

}  // namespace
