// Controls driven by keys and the mouse: input line editing and scrolling,
// check boxes and radio buttons, list boxes, history lists, static text
// layout and button presses by mouse.
#include <gtest/gtest.h>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv_test_support.h"

namespace {

using namespace tv;
using namespace term;

// --- input line ---

struct Key {
    KeyCode code;
    // The default lets the tables below write {kbEnd} for a key without Shift or Ctrl held.
    std::uint8_t mods = modNone;
};

TEST(InputLine, EditingKeys) {
    struct Case {
        const char* what;
        std::string start;
        // Counted in bytes, not characters: "ab" with a limit of 3 has room for one more byte, so
        // the two-byte \xC3\xA9 is refused whole and not cut in half.
        int maxLen;
        std::string typed;          // typed after the keys below
        std::vector<Key> keys;
        std::string expected;
        // Also a byte offset: after a single \xC3\xA9 the cursor is at 2.
        size_t cursor;
    };
    // Two rows traced: Ctrl+Left from the end of "mov ax, bx" goes from 10 to 8, the start of
    // "bx", and the typed "_" moves the cursor to 9. Shift+Left twice in "abcd" selects offsets 2
    // to 4, and "X" replaces them, leaving "abX" with the cursor at 3.
    const Case cases[] = {
        {"typing replaces the text selected on focus", "old", 20, "new", {}, "new", 3},
        {"End keeps the text and appends", "ab", 20, "c", {{kbEnd}}, "abc", 3},
        {"Home then Del deletes the first character", "abc", 20, "", {{kbHome}, {kbDel}}, "bc", 0},
        {"Backspace at the end", "abc", 20, "", {{kbEnd}, {kbBack}}, "ab", 2},
        {"Backspace removes a whole UTF-8 character", "a\xC3\xA9", 20, "", {{kbEnd}, {kbBack}}, "a", 1},
        {"Left steps over a whole UTF-8 character", "\xC3\xA9", 20, "x", {{kbEnd}, {kbLeft}}, "x\xC3\xA9", 1},
        {"Ctrl+Left goes to the start of the word", "mov ax, bx", 20, "_", {{kbEnd}, {kbCtrlLeft}}, "mov ax, _bx", 9},
        {"Ctrl+Right goes past the word and blanks", "mov ax", 20, "_", {{kbHome}, {kbCtrlRight}}, "mov _ax", 5},
        {"Shift+Left selects, typing replaces the selection", "abcd", 20, "X",
         {{kbEnd}, {kbLeft, modShift}, {kbLeft, modShift}}, "abX", 3},
        {"Del removes the selection", "abcd", 20, "", {{kbHome}, {kbRight, modShift}, {kbDel}}, "bcd", 0},
        {"the maximum length stops typing", "", 3, "abcdef", {}, "abc", 3},
        {"overwrite mode replaces characters", "abcd", 20, "XY", {{kbHome}, {kbIns}}, "XYcd", 2},
        {"overwrite at the end appends", "ab", 3, "XYZ", {{kbEnd}, {kbIns}}, "abX", 3},
        {"Ctrl+Y clears the line", "abc", 20, "", {{kbCtrlY}}, "", 0},
        {"a typed non-ASCII character is stored as UTF-8", "", 20, "\xC3\xA9", {}, "\xC3\xA9", 2},
        {"a character that does not fit whole is refused", "ab", 3, "\xC3\xA9", {{kbEnd}}, "ab", 2},
    };
    for (const Case& c : cases) {
        // Each row gets its own screen and dialog, so no unread key, text or selection carries
        // over to the next one.
        tvtest::Harness<> h(40, 10);
        auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 5), "T");
        auto* in = d->add(std::make_unique<InputLine>(Rect(2, 2, 28, 3), c.maxLen));
        in->setData(c.start);
        for (const Key& k : c.keys) h.key(k.code, k.mods);
        h.text(c.typed);
        // Handles everything queued so far, keys first and typed text after, and ends when the
        // queue is empty. The dialog is only borrowed, so the pointer to the input line can still
        // be read afterwards.
        h.exec(*d);
        EXPECT_EQ(in->data(), c.expected) << c.what;
        EXPECT_EQ(in->cursorPos(), c.cursor) << c.what;
    }
}

TEST(InputLine, ScrollsSidewaysWithArrows) {
    tvtest::Harness<> h(40, 10);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 5), "T");
    // 8 wide: 6 text columns between the arrow cells; at the end of the text
    // the cursor stands in the right arrow's cell.
    auto* in = d->add(std::make_unique<InputLine>(Rect(2, 2, 10, 3), 50));
    in->setData("0123456789ABC");
    h.key(kbEnd);
    h.exec(*d);
    // Once exec has returned, the dialog is put on the desktop so that render() keeps showing it.
    // Ownership moves but the object does not, so in stays valid while d is empty.
    h.program.desktop()->insert(std::move(d));
    h.render();
    // Dialog at desktop row 0 = screen row 1; input at dialog row 2.
    const std::string row = h.line(3);
    // The 13 characters are scrolled by 7, which leaves the last six in view. The cursor stands
    // after them at column 2 + 1 + 6 = 9.
    EXPECT_EQ(tvtest::cols(row, 2, 8), "\u25C4789ABC ") << "the end in view, a left arrow before it";
    EXPECT_EQ(h.term.cursorX(), 9);

    in->setData("0123456789ABC");
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(3), 2, 8), "\u25C4789ABC ") << "setData puts the cursor at the end";
    h.key(kbHome);
    h.run();
    EXPECT_EQ(tvtest::cols(h.line(3), 2, 8), " 012345\u25BA") << "Home shows the start, a right arrow after";
    EXPECT_EQ(in->firstPos(), 0u);

    in->setData("012345");  // exactly as wide as its room: shown whole
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(3), 2, 8), " 012345 ");
    // The cursor at offset 6 takes the right arrow's cell, so it does not force the text to
    // scroll.
    EXPECT_EQ(in->firstPos(), 0u);
}

TEST(InputLine, MouseClickPlacesTheCursorAndDragSelects) {
    tvtest::Harness<> h(40, 10);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 5), "T");
    auto* in = d->add(std::make_unique<InputLine>(Rect(2, 2, 20, 3), 50));
    in->setData("abcdef");
    // Text starts at dialog column 3 = screen column 3, screen row 3.
    h.click(5, 3);
    // Column 5 is two past the start of the text, hence offset 2. The click also has to drop the
    // selection that focusing made, so both ends of it must be equal.
    h.exec(*d);
    EXPECT_EQ(in->cursorPos(), 2u);
    EXPECT_EQ(in->selStart(), in->selEnd());
    // Columns 4 and 7 are offsets 1 and 4, so the drag selects "bcd"; the end is exclusive.
    h.drag({4, 3}, {7, 3});
    h.exec(*d);
    EXPECT_EQ(in->selStart(), 1u);
    EXPECT_EQ(in->selEnd(), 4u);
}

// --- clusters ---

struct ClusterForm {
    // Owns the three controls. The raw pointers below stay usable after this is moved into the
    // desktop, as long as the dialog itself lives.
    std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(Rect(0, 0, 40, 10), "C");
    InputLine* input;
    CheckBoxes* checks;
    RadioButtons* radios;
    ClusterForm() {
        input = dialog->add(std::make_unique<InputLine>(Rect(2, 1, 20, 2), 10));
        // The six shortcut letters in the two clusters all differ, so an Alt key reaches exactly
        // one item wherever the focus is.
        checks = dialog->add(std::make_unique<CheckBoxes>(
            Rect(2, 3, 20, 6), std::vector<std::string>{"~C~ase", "~W~hole", "~P~rompt"}));
        radios = dialog->add(std::make_unique<RadioButtons>(
            Rect(21, 3, 38, 6), std::vector<std::string>{"~G~lobal", "~S~elected", "~E~ntire"}));
    }
};

TEST(Cluster, CheckBoxesBySpaceArrowsAndHotKeys) {
    tvtest::Harness<> h(44, 14);
    ClusterForm f;
    f.checks->select();
    // The focus starts on item 0: Space sets bit 0, two Downs reach item 2 and Space sets bit 2,
    // giving 0b101.
    h.key(kbSpace).key(kbDown).key(kbDown).key(kbSpace);  // first and third
    h.exec(*f.dialog);
    EXPECT_EQ(f.checks->value(), 0b101);
    h.text("w");  // plain letter while focused
    h.exec(*f.dialog);
    EXPECT_EQ(f.checks->value(), 0b111);
    f.input->select();
    h.text("c");  // typed into the input line, not a shortcut
    // Case is ticked at this point, so the shortcut clears bit 0 and 0b111 becomes 0b110.
    h.key(kbAltC);
    h.exec(*f.dialog);
    EXPECT_EQ(f.input->data(), "c");
    EXPECT_EQ(f.checks->value(), 0b110) << "Alt+C toggles Case from the input line";
    EXPECT_EQ(f.dialog->current(), f.checks) << "and focuses the boxes";
}

TEST(Cluster, DisabledItemsAreSkippedAndNotPressed) {
    tvtest::Harness<> h(44, 14);
    ClusterForm f;
    f.checks->setItemEnabled(1, false);
    f.checks->select();
    // Down goes from item 0 past the disabled 1 to item 2, where Space sets bit 2. Alt+W names the
    // disabled item and must leave bit 1 clear.
    h.key(kbDown).key(kbSpace).key(kbAltW);
    h.exec(*f.dialog);
    EXPECT_EQ(f.checks->current(), 2) << "Down skips the disabled item";
    EXPECT_EQ(f.checks->value(), 0b100) << "the disabled item's shortcut does nothing";
}

TEST(Cluster, RadioButtonsChooseByArrowsClickAndHotKey) {
    tvtest::Harness<> h(44, 14);
    ClusterForm f;
    f.radios->select();
    h.key(kbDown);
    h.exec(*f.dialog);
    EXPECT_EQ(f.radios->value(), 1) << "moving chooses";
    // The first Up goes from 1 to 0, the second from 0 around to 2.
    h.key(kbUp).key(kbUp);
    h.exec(*f.dialog);
    EXPECT_EQ(f.radios->value(), 2) << "Up wraps to the last item";
    // Item "Global" at dialog row 3 (screen row 4), marker at column 21+2.
    h.click(24, 4);
    h.exec(*f.dialog);
    EXPECT_EQ(f.radios->value(), 0);
    f.input->select();
    // Pressed while the input line has the focus: an Alt shortcut chooses Selected, item 1, from
    // there.
    h.key(kbAltS);
    h.exec(*f.dialog);
    EXPECT_EQ(f.radios->value(), 1);
}

TEST(Cluster, DrawsMarksAndColours) {
    tvtest::Harness<> h(44, 14);
    ClusterForm f;
    f.checks->setValue(0b010);
    f.radios->setValue(2);
    f.checks->setItemEnabled(2, false);
    // Gives the boxes the focus, so that their first item is drawn in the focused colour checked
    // below.
    f.checks->select();
    h.program.desktop()->insert(std::move(f.dialog));
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(4), 2, 10), " [ ] Case ");
    EXPECT_EQ(tvtest::cols(h.line(5), 2, 11), " [X] Whole ");
    EXPECT_EQ(tvtest::cols(h.line(6), 21, 11), " (\u2022) Entire");
    // A cluster row starts with a blank and the mark, so the text begins at column 7: that is the
    // shortcut letter "C", and column 8 is an ordinary letter. Items 0, 1 and 2 are at screen rows
    // 4, 5 and 6.
    EXPECT_EQ(h.attr(8, 4), h.paletteAttr(48)) << "focused item";
    EXPECT_EQ(h.attr(7, 4), h.paletteAttr(48)) << "shortcut letter of the focused item: in the bar's colour";
    EXPECT_EQ(h.attr(8, 5), h.paletteAttr(47)) << "normal item";
    EXPECT_EQ(h.attr(8, 6), h.paletteAttr(44)) << "disabled item";
}

// --- list box ---

// Records the items that a list box selects.
class Listener : public View {
public:
    // A view gets only the kinds of event in its mask, so without this bit handleEvent would never
    // see the list's message.
    explicit Listener(const Rect& r) : View(r) { eventMask |= evBroadcast; }
    void handleEvent(Event& e) override {
        if (e.what == evBroadcast && e.message.command == cmListItemSelected) {
            // infoPtr is untyped; the cast is right only because a list viewer sends itself along
            // with this command.
            picked.push_back(static_cast<ListViewer*>(e.message.infoPtr)->focused());
            // Clearing marks the broadcast as taken. When nobody takes it, Enter goes on to the
            // default button, as EnterGoesToTheDefaultButtonWhenNoOneSelects shows.
            clearEvent(e);
        }
    }
    std::vector<int> picked;
};

struct ListForm {
    std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(Rect(0, 0, 30, 10), "L");
    ScrollBar* bar;
    ListBox* list;
    ListForm(int count) {
        // The bar has to exist before the list, which is given a pointer to it.
        bar = dialog->add(std::make_unique<ScrollBar>(Rect(20, 2, 21, 7)));
        list = dialog->add(std::make_unique<ListBox>(Rect(2, 2, 20, 7), 1, bar));  // 5 rows
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) items.push_back("item" + std::to_string(i));
        list->newList(items);
    }
};

TEST(ListBox, KeysMoveTheFocus) {
    struct Case {
        std::vector<KeyCode> keys;
        int focused;
        int top;
    };
    // With 12 items in 5 rows the last top item is 12 - 5 = 7. PgDn moves the focus by 5, so three
    // of them would reach 15 and stop at 11. PgUp from 11 lands on 6, one above the top item 7, so
    // the list scrolls just enough to show it.
    const Case cases[] = {
        {{kbDown, kbDown}, 2, 0},
        {{kbUp}, 0, 0},
        {{kbEnd}, 11, 7},
        {{kbEnd, kbHome}, 0, 0},
        {{kbPgDn}, 5, 1},
        {{kbPgDn, kbPgDn, kbPgDn}, 11, 7},
        {{kbEnd, kbPgUp}, 6, 6},
        {{kbCtrlPgDn}, 11, 7},
    };
    for (const Case& c : cases) {
        tvtest::Harness<> h(40, 14);
        ListForm f(12);
        for (auto k : c.keys) h.key(k);
        h.exec(*f.dialog);
        EXPECT_EQ(f.list->focused(), c.focused) << "after " << c.keys.size() << " keys";
        EXPECT_EQ(f.list->topItem(), c.top);
        EXPECT_EQ(f.bar->value, c.focused) << "the scroll bar follows";
    }
}

TEST(ListBox, EnterAndDoubleClickSelect) {
    tvtest::Harness<> h(40, 14);
    ListForm f(12);
    auto* l = f.dialog->add(std::make_unique<Listener>(Rect(25, 1, 26, 2)));
    h.key(kbDown).key(kbEnter);
    // Rows: dialog at screen row 1, list from dialog row 2 = screen row 3.
    h.click(5, 6, true);
    h.exec(*f.dialog);
    EXPECT_EQ(l->picked, (std::vector<int>{1, 3}));
}

TEST(ListBox, EnterGoesToTheDefaultButtonWhenNoOneSelects) {
    tvtest::Harness<> h(40, 14);
    ListForm f(3);
    f.dialog->add(std::make_unique<Button>(Rect(22, 7, 28, 9), "OK", cmOK, bfDefault));
    // The list has the focus and no Listener is in the dialog, so its selection broadcast finds no
    // taker and Enter ends the dialog through OK.
    f.list->select();
    h.key(kbEnter);
    EXPECT_EQ(h.exec(*f.dialog), cmOK);
}

TEST(ListBox, ClickFocusesAndScrollBarMovesFocus) {
    tvtest::Harness<> h(40, 14);
    ListForm f(12);
    // Row 5 is two below the first list row at 3, hence item 2.
    h.click(5, 5);
    h.exec(*f.dialog);
    EXPECT_EQ(f.list->focused(), 2);
    // Works without running the event loop: setting the bar's value moves the list at once. Item 9
    // becomes the last of five visible rows, so the top is 5.
    f.bar->setValue(9);
    EXPECT_EQ(f.list->focused(), 9);
    EXPECT_EQ(f.list->topItem(), 5);
}

TEST(ListBox, DrawsFocusedItemAndEmptyList) {
    tvtest::Harness<> h(40, 14);
    ListForm f(3);
    // Kept because the next line gives the dialog to the desktop; the list itself stays where it
    // is in memory.
    auto* list = f.list;
    h.program.desktop()->insert(std::move(f.dialog));
    h.key(kbDown);
    h.run();
    EXPECT_EQ(tvtest::cols(h.line(4), 2, 7), " item1 ");
    EXPECT_EQ(h.attr(3, 4), h.paletteAttr(58)) << "focused item";
    EXPECT_EQ(h.attr(3, 3), h.paletteAttr(57)) << "normal item";
    list->newList({});
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(3), 2, 8), " <empty>");
}

// --- history ---

TEST(HistoryStore, NewestFirstWithoutDuplicatesOrEmptiesAndCapped) {
    HistoryStore s(3);
    s.add(1, "a");
    s.add(1, "b");
    s.add(1, "");
    // A repeated entry moves to the front instead of being stored twice, so "b", "a" becomes "a",
    // "b".
    s.add(1, "a");
    EXPECT_EQ(s.entries(1), (std::vector<std::string>{"a", "b"}));
    s.add(1, "c");
    // The list would be "d", "c", "a", "b" now; the limit of 3 drops the oldest, "b".
    s.add(1, "d");
    EXPECT_EQ(s.entries(1), (std::vector<std::string>{"d", "c", "a"}));
    EXPECT_TRUE(s.entries(2).empty()) << "lists are kept apart by id";
}

TEST(History, RecordsOnOkAndOffersEntriesByDownArrow) {
    tvtest::Harness<> h(50, 16);
    HistoryStore store;
    // Builds a new dialog on the same store each time and passes the input line out through in,
    // which is valid only as long as the returned dialog lives. What carries over between rounds
    // is therefore the store alone.
    auto make = [&](InputLine*& in) {
        auto d = std::make_unique<Dialog>(Rect(0, 0, 40, 12), "H");
        in = d->add(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
        d->add(std::make_unique<History>(Rect(30, 2, 33, 3), in, 7, store));
        d->add(std::make_unique<Button>(Rect(2, 9, 12, 11), "O~K~", cmOK, bfDefault));
        return d;
    };
    for (const char* word : {"first", "second"}) {
        InputLine* in = nullptr;
        auto d = make(in);
        // Enter in the input line presses the default OK button, and closing with cmOK is what
        // records the text.
        h.text(word).key(kbEnter);
        EXPECT_EQ(h.exec(*d), cmOK);
    }
    EXPECT_EQ(store.entries(7), (std::vector<std::string>{"second", "first"}));

    InputLine* in = nullptr;
    auto d = make(in);
    in->setData("third");
    // Down opens the list (with "third" recorded first); pick the third line.
    h.key(kbDown).key(kbDown).key(kbDown).key(kbEnter);
    h.exec(*d);
    EXPECT_EQ(in->data(), "first");

    // Esc in the list keeps the text.
    h.key(kbDown).key(kbDown).key(kbEsc);
    h.exec(*d);
    EXPECT_EQ(in->data(), "first");
}

TEST(History, ClickOpensTheList) {
    tvtest::Harness<> h(50, 16);
    HistoryStore store;
    store.add(3, "older");
    auto d = std::make_unique<Dialog>(Rect(0, 0, 40, 12), "H");
    auto* in = d->add(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
    d->add(std::make_unique<History>(Rect(30, 2, 33, 3), in, 3, store));
    // The history button: dialog column 31, row 2 = screen row 3.
    h.click(31, 3).key(kbEnter);
    h.exec(*d);
    EXPECT_EQ(in->data(), "older");
}

// --- static text ---

TEST(StaticText, LayoutBreaksWrapsAndCentres) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;  // with the indent as leading blanks
    };
    // \x03 centres every row of the text: "one two" in 9 columns is indented by (9 - 7) / 2 = 1
    // and "three" by 2. The literal is split before "ab" because the compiler would read those
    // letters as part of the hex escape. "\r\n" counts as one break, an empty text still gives one
    // row, and a word too wide for the row is cut at the width.
    const Case cases[] = {
        {"one\rtwo", 10, {"one", "two"}},
        {"one\ntwo\r\nthree", 10, {"one", "two", "three"}},
        {"alpha beta gamma", 11, {"alpha beta", "gamma"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"\x03" "ab", 6, {"  ab"}},
        {"\x03" "one two three", 9, {" one two", "  three"}},
        {" Error reading file\r x.", 30, {" Error reading file", " x."}},
        {"", 5, {""}},
        // A path wider than the row breaks after a "/", never inside a name.
        {"Warning: Could not open /usr/local/share/zarn/PIPELINE.INI !", 24,
         {"Warning: Could not open", "/usr/local/share/zarn/", "PIPELINE.INI !"}},
        {"and/or more", 7, {"and/or", "more"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // The indent is kept apart from the row's text, so it is turned back into blanks to
        // compare both at once.
        for (const TextRow& r : layoutText(c.text, c.width)) got.push_back(std::string(r.indent, ' ') + r.text);
        EXPECT_EQ(got, c.rows) << "text: " << c.text;
    }
}

// --- button by mouse ---

TEST(Button, MouseReleaseOutsideDoesNotPress) {
    tvtest::Harness<> h(40, 14);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 8), "B");
    d->add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~G~o", cmYes, bfNormal));
    // Button at screen columns 2..10, row 3.
    h.drag({4, 3}, {20, 3}).text("zz");
    EXPECT_EQ(h.exec(*d), cmCancel);
    // An empty queue shows that the loop read on past the release and the typed text, so Cancel
    // came from running out of input.
    EXPECT_TRUE(h.term.inputEmpty());
    h.click(4, 3).text("zz");
    EXPECT_EQ(h.exec(*d), cmYes);
}

TEST(Button, BroadcastFlagBroadcastsInsteadOfSendingTheCommand) {
    tvtest::Harness<> h(40, 14);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 8), "B");
    auto* b = d->add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~G~o", cmOK, bfBroadcast));
    struct Catcher : View {
        explicit Catcher(const Rect& r) : View(r) { eventMask |= evBroadcast; }
        void handleEvent(Event& e) override {
            // Keeps the sender, so the test can check that the button passes itself along with the
            // broadcast.
            if (e.what == evBroadcast && e.message.command == cmOK) from = e.message.infoPtr;
        }
        void* from = nullptr;
    };
    auto* c = d->add(std::make_unique<Catcher>(Rect(20, 2, 21, 3)));
    h.key(kbAltG);
    // cmOK as a command would have ended the dialog with that result; here the loop runs until the
    // input is used up.
    EXPECT_EQ(h.exec(*d), cmCancel) << "no cmOK command ended the dialog";
    EXPECT_EQ(c->from, b);
}

TEST(Button, DisabledCommandDisablesTheButton) {
    tvtest::Harness<> h(40, 14);
    // The command is disabled in the program's command set, not on the button, which has to follow
    // it.
    h.program.commands().disable(cmYes);
    auto d = std::make_unique<Dialog>(Rect(0, 0, 30, 8), "B");
    d->add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~G~o", cmYes, bfDefault));
    // Tries both ways to press it by key: its own shortcut, and Enter because it is the default
    // button.
    h.key(kbAltG).key(kbEnter);
    EXPECT_EQ(h.exec(*d), cmCancel);
}

}  // namespace
