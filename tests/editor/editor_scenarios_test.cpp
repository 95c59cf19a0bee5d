// Editing scenarios: a marked text ("|" cursor, "«" "»" block), keys, and the
// marked text expected afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_core.h"
#include "scenario.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::testing;

namespace {

// One row of a table: a starting text, the keys pressed and the text expected. Rows are brace
// lists filled by position, so the order of the fields matters, and the defaults on the last three
// let most rows stop after the expected text.
struct Scenario {
    const char* name;
    std::string before;
    std::string keys;
    std::string after;
    // Handed to setUp with the marked text, so that the same two block marks can stand for a
    // rectangle of columns instead of a run of text.
    bool columnBlock = false;
    // Added to the default flags with OR, so a row can switch an option on but not off.
    std::uint32_t extraFlags = 0;
    // Chooses the comment sign in the tables below: with 0 the comment commands work with ";",
    // with 1 they work with "//".
    int sourceKind = 0;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of Scenario. A failing
// parameter is then shown by its name and not as a dump of its bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// An editor set up as the scenario says, its keys pressed.
class Scenarios : public ::testing::TestWithParam<Scenario> {
protected:
    // The settings the scenario asks for, in place before the editor reads them.
    static EditorContext contextFor(const Scenario& s) {
        EditorContext c;
        c.settings.flags |= s.extraFlags;
        c.settings.sourceKind = s.sourceKind;
        return c;
    }
    // Called from the test bodies, so each test can look at the editor right after the keys. The
    // text, cursor and block have to be in place before the first key.
    void play() {
        setUp(ed, GetParam().before, GetParam().columnBlock);
        pressKeys(ed, GetParam().keys);
    }
    // Members are built in the order they are declared: ed takes ctx and events, so it has to come
    // last. GetParam() can be used here because gtest sets the parameter before it constructs the
    // fixture.
    EditorContext ctx = contextFor(GetParam());
    testsupport::CoreEvents events;
    EditorCore ed{ctx, events};
};

TEST_P(Scenarios, Run) {
    const Scenario& s = GetParam();
    play();
    // The expected text goes through canonical() so that both sides are compared in the one
    // notation describe() writes.
    EXPECT_EQ(describe(ed), canonical(s.after)) << "before:\n" << s.before << "\nkeys: " << s.keys;
    EXPECT_TRUE(ed.invariantsHold());
}

// Every scenario undone to its start and redone to its end.
TEST_P(Scenarios, UndoneAndRedone) {
    const Scenario& s = GetParam();
    play();
    const std::string after = describe(ed);
    // Read before the loop below, which runs until nothing is left to undo; afterwards canUndo()
    // would be false for every scenario.
    const bool changed = ed.history().canUndo();
    while (ed.history().canUndo()) ed.undo();
    // Parsing strips the marks, so undo has to give back the text but may leave the cursor and the
    // block elsewhere. The check after redo is stricter and compares the marks as well.
    EXPECT_EQ(parseMarked(describe(ed)).text, parseMarked(s.before).text);
    if (!changed) return;  // a command that changed nothing left no step
    // Undoing every step has to lead back to the unmodified state, not just to equal text.
    EXPECT_FALSE(ed.modified());
    while (ed.history().canRedo()) ed.redo();
    EXPECT_EQ(describe(ed), after);
    EXPECT_TRUE(ed.modified());
    EXPECT_TRUE(ed.invariantsHold());
}

// é is 2 bytes and 1 column, 漢 3 bytes and 2 columns.
const std::string E = "\xC3\xA9";
// Kept as a separate string and joined with +, because a hex escape takes in every hex digit that
// follows: with "b" written straight after A2, the two would be read as one escape.
const std::string K = "\xE6\xBC\xA2";

// Cursor columns count screen cells, not bytes. In the padding row the cursor goes up from column
// 4 to a line that ends at column 2, and typing x there first fills columns 2 and 3 with blanks,
// giving "ab  x". These rows use E and K, so they have to stand below them.
const Scenario kCursorMoves[] = {
    {"tab is skipped whole", "|\tb", "Right", "\t|b"},
    {"tab back", "\t|b", "Left", "|\tb"},
    {"utf8 right", "|" + E + K + "\tx", "Right Right Right", E + K + "\t|x"},
    {"utf8 left", E + K + "\t|x", "Left Left", E + "|" + K + "\tx"},
    {"word right", "|abc  def", "C-Right", "abc  |def"},
    {"word right to next line's first word", "abc|\n  def", "C-Right", "abc\n  |def"},
    {"word left to previous line end", "abc\n|def", "C-Left", "abc|\ndef"},
    {"word left over utf8", "ab " + K + " |cd", "C-Left", "|ab " + K + " cd"},
    {"word right over utf8", "|ab" + K + "cd", "C-Right", "ab" + K + "|cd"},
    {"past the end, typing pads", "ab\ncdef|", "Up \"x\"", "ab  x|\ncdef"},
    {"line end and start", "  ab|c  ", "End Home", "|  abc"},
    {"first and last line keep the column", "a\nbb|b\nc\ndddd", "C-PgDn", "a\nbbb\nc\ndd|dd"},
};
// gtest allows just letters, digits and underscores in a test name, so the scenario names with
// their blanks cannot serve. The name is a letter and the row index, which means a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cursor, Scenarios, ::testing::ValuesIn(kCursorMoves),
                         [](const auto& info) { return "c" + std::to_string(info.index); });

// In the last row the block covers columns 2 to 4. Two Lefts put the cursor on its start, and
// S-Left then takes that start to column 1 while the end stays at 4.
const Scenario kShiftBlocks[] = {
    {"shift right starts a block", "a|bcd", "S-Right S-Right", "a«bc|»d"},
    {"back to the start leaves an empty block", "a|bcd", "S-Right S-Left", "a|bcd"},
    {"shift down extends", "a|bc\ndef", "S-Right S-Down", "a«bc\nde|»f"},
    {"shift ctrl right selects the line break", "x\n0123456789|\nword", "S-C-Right", "x\n0123456789«\n|»word"},
    {"shift left in front of the block moves its start", "ab«cd|»e", "Left Left S-Left", "a«|bcd»e"},
};
INSTANTIATE_TEST_SUITE_P(Shift, Scenarios, ::testing::ValuesIn(kShiftBlocks),
                         [](const auto& info) { return "s" + std::to_string(info.index); });

// Tab and unindent take their target from the line above. With "abc def" above, Tab from column 0
// goes to 4, where the second word starts; from column 8 there is no word further on and it goes
// to 16. With efBackspaceUnindents, Bksp from column 8 goes back to 4 under "abc defgh", but to 7,
// the line's end, under "abc def".
const Scenario kEditing[] = {
    {"enter inside leading blanks", "  |  mov", "Enter", "\n    |mov"},
    {"enter keeps the indentation", "    mov|", "Enter", "    mov\n    |"},
    {"enter in overwrite mode moves down only", "a|bc\nxyz", "Ins Enter", "abc\n|xyz"},
    {"tab to the next word above", "abc def\n|", "Tab", "abc def\n    |"},
    {"tab past the line above", "abc def\n        |", "Tab", "abc def\n                |"},
    {"ctrl t word then blanks", "|abc  def", "^T", "|  def"},
    {"ctrl t twice", "|abc  def", "^T ^T", "|def"},
    {"ctrl y on the last line empties it", "a\n|b", "^Y", "a\n|"},
    {"ctrl y takes the next line", "a|b\ncd\ne", "^Y", "c|d\ne"},
    {"del at the end joins", "ab|\ncd", "Del", "ab|cd"},
    {"del past the end fills with spaces", "ab  |\ncd", "Del", "ab  |cd"},
    {"backspace at column 0 joins", "ab\n|cd", "Bksp", "ab|cd"},
    {"utf8 del", E + "|" + K + "\tx", "Del", E + "|\tx"},
    {"utf8 backspace", E + K + "|\tx", "Bksp Bksp", "|\tx"},
    {"ctrl backspace word", "abc de|f", "C-Bksp", "abc |f"},
    {"overwrite replaces a whole character", "|" + E + "a", "Ins \"x\"", "x|a"},
    {"typed wide character", "a|b", "\"" + std::string(K) + "\"", "a" + K + "|b"},
    {"ctrl n opens a line below", "  ab|c\nd", "^N", "  abc\n  |\nd"},
    {"upper word", "foo b|ar baz", "^[", "foo B|AR baz"},
    {"lower word", "FOO B|AR", "^]", "FOO b|ar"},
    {"capitalise word", "h|ELLO", "^\\", "H|ello"},
    {"duplicate character", "a|" + K + "b", "^C", "a" + K + "|" + K + "b"},
    {"delete to line start and end", "abc|def", "^B", "|def"},
    {"ctrl q y", "ab|cdef", "^Q Y", "ab|"},
    {"undo does nothing", "ab|c", "A-Bksp", "ab|c"},
    {"unindent to the previous word start", "abc defgh\n        |x", "Bksp", "abc defgh\n    |x", false,
     efBackspaceUnindents},
    {"unindent to the end of a short line above", "abc def\n        |x", "Bksp", "abc def\n       |x", false,
     efBackspaceUnindents},
};
INSTANTIATE_TEST_SUITE_P(Editing, Scenarios, ::testing::ValuesIn(kEditing),
                         [](const auto& info) { return "e" + std::to_string(info.index); });

const Scenario kBlocks[] = {
    {"ctrl k b sets the block start", "ab|cd", "^K b Right Right ^K K", "ab«cd|»"},
    {"ctrl k B", "ab|cd", "^K B Right ^K ^K", "ab«c|»d"},
    {"ctrl k ctrl b", "ab|cd", "^K ^B End ^K k", "ab«cd|»"},
    {"select all and delete", "ab\ncd|", "^A ^K Y", "|"},
    {"delete a stream block", "l0\n0123«456\nmid\nab»cd|", "^K Y", "l0\n0123|cd"},
    {"move onto itself does nothing", "«ab|cd\nef»", "^K V", "«ab|cd\nef»"},
    {"move within the editor", "«ab\ncd»ef\n|gh", "^K V", "ef\n«|ab\ncd»gh"},
    {"move up", "x|y\n«ab\ncd»ef", "^K V", "x«|ab\ncd»y\nef"},
    {"copy a stream block", "«ab\nc»d\n|x", "^K C", "ab\ncd\n«|ab\nc»x"},
    {"move to the rest of its last line", "«ab\ncd»ef|g", "^K V", "ef«|ab\ncd»g"},
    {"copy into the middle of itself", "«ab\nc|d»", "^K C", "ab\nc«|ab\ncd»d"},
    {"copy a line block", "a«bc»d\n|", "^K C", "abcd\n«|bc»"},
    {"move within one line to the right", "a«bc»de|f", "^K V", "ade«|bc»f"},
    {"column copy with a short middle line", "a«bc\nd\nefg»\n|", "^K C", "abc\nd\nefg\n«|bc\n\nfg»", true},
    {"column copy past the last line appends lines", "«ab»\n|c", "^K C", "ab\n«|ab»c", true},
    {"column copy through wide characters", "xy«zw\na" + K + "b»\n|", "^K C",
     "xyzw\na" + K + "b\n«|zw\n b»", true},
    {"column move between lines", "«ab»cd\nxy|z", "^K V", "cd\nxy«|ab»z", true},
    {"column delete keeps straddling characters", "xy«zw\na" + K + "b»c|", "^K Y", "xy|\na" + K + "c", true},
    {"block to upper case", "«ab\n" + E + "cd»e|", "^K [", "«AB\n" + E + "CD»e|"},
    {"block to lower case", "A«BC»D|", "^K ]", "A«bc»D|"},
    {"mark word", "foo ba|r baz", "^K T", "foo «ba|r» baz"},
    {"mark line", "a\nb|c\nd", "^K L", "a\n«b|c\n»d"},
    {"hide the block", "«ab»|", "^K H", "ab|"},
    {"comment asm lines", "«a\nb»\n|x", "^K G", "«;a\n;b»\n|x"},
    {"uncomment asm lines", "«;a\n;;b»\n|x", "^K J", "«a\n;b»\n|x"},
    {"comment C lines", "«a\nb\nc»\n|", "^K G", "«//a\n//b\n//c»\n|", false, 0, 1},
    {"uncomment C removes two slashes at most", "«///a\n/b»\n|", "^K J", "«/a\nb»\n|", false, 0, 1},
    {"go to block start and end", "a«bc»d|", "^Q B", "a«|bc»d"},
};
INSTANTIATE_TEST_SUITE_P(Blocks, Scenarios, ::testing::ValuesIn(kBlocks),
                         [](const auto& info) { return "b" + std::to_string(info.index); });

}  // namespace
