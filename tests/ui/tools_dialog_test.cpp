// The Tools dialog and the Modify/New Tool dialog: what they show, and the
// dialog loop that edits the tools list with them.
#include <gtest/gtest.h>

#include <variant>

#include "term/keys.h"
#include "tv/tv_test_support.h"
#include "ui/tools_dialog.h"

using namespace ui;
using namespace term;

namespace {

// One step of typed input: a key, or text typed key by key.
using Input = std::variant<KeyCode, const char*>;

// Only queues the input, in order; nothing reacts until a dialog runs. Call it before the dialog
// loop starts.
void type(tvtest::Harness<>& h, const std::vector<Input>& inputs) {
    for (const auto& in : inputs) {
        if (const auto* k = std::get_if<KeyCode>(&in)) h.term.pushKey(*k);
        else h.term.pushText(std::get<const char*>(in));
    }
}

// Rows `from`..`to` (exclusive) of the last idle screen, columns `col` to
// `col + width`, trailing blanks cut.
std::vector<std::string> region(const tvtest::Harness<>& h, int from, int to, int col, int width) {
    // Needs a dialog to have run first, since back() on an empty snapshot list is undefined. With
    // from 4 and to 9 it returns five rows, 4 to 8.
    std::vector<std::string> out;
    for (int y = from; y < to; ++y)
        out.push_back(tvtest::trimmed(tvtest::cols(h.snapshots.back().at(static_cast<size_t>(y)), col, width)));
    return out;
}

// The path is filled in on purpose: a tool edited from this one keeps "/bin/true", while one
// created with New and given just a title has an empty path.
UserTool tool(const char* title, std::uint16_t hotKey = 0) { return UserTool{title, "/bin/true", "", hotKey}; }

}  // namespace

// The desktop starts on row 1, so a dialog at desktop row 2 has its frame on
// screen row 3; the rows below are the inside of the frame.
TEST(ToolsDialog, ShowsTheListAndButtonsAsLaidOut) {
    tvtest::Harness<> h(80, 25);
    auto d = makeToolsDialog({tool("~A~sm"), placeholderTool()});
    // No input is queued, so the last snapshot shows the dialog as it opened.
    h.exec(*d.dialog);
    EXPECT_NE(h.snapshots.back().at(3).find(" Tools "), std::string::npos);
    // The list shows the title with its tildes, not as a highlighted letter.
    EXPECT_EQ(region(h, 4, 9, 17, 47), (std::vector<std::string>{
                                           "",
                                           "  Program titles",
                                           "   ~A~sm                \u25B2        Ok     \u2584",
                                           "   <.........>          \u25A0     \u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580",
                                           "                        \u2592       Edit    \u2584",
                                       }));
    EXPECT_EQ(region(h, 16, 18, 17, 47), (std::vector<std::string>{
                                             "                        \u25BC      Cancel   \u2584",
                                             "                              \u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580",
                                         }));
    EXPECT_EQ(d.list->list(), (std::vector<std::string>{"~A~sm", "<.........>", " "}))
        << "a blank line stands for a new tool";
    EXPECT_EQ(d.dialog->current(), d.list) << "the focus starts on the list";
}

TEST(ToolsDialog, ModifyDialogShowsTheToolsFields) {
    tvtest::Harness<> h(80, 25);
    auto d = makeModifyToolDialog(UserTool{"~A~sm", "/usr/bin/nasm", "-f elf $EDNAME_", 3});
    h.exec(*d.dialog);
    EXPECT_NE(h.snapshots.back().at(3).find(" Modify/New Tool "), std::string::npos);
    // The hot key number is the index of the marked button: 0 is Unassigned, so 3 marks Shift+F3.
    EXPECT_EQ(region(h, 5, 12, 11, 58), (std::vector<std::string>{
                                            "  Title                                 Hot key",
                                            "   ~A~sm                                 ( ) Unassigned",
                                            "                                         ( ) Shift+F1",
                                            "                                         ( ) Shift+F2",
                                            "                                         (\u2022) Shift+F3",
                                            "  Path                                   ( ) Shift+F4",
                                            "   /usr/bin/nasm                         ( ) Shift+F5",
                                        }));
    // Rows 12 to 14 are not compared; row 11 holds Shift+F5 and row 15 Shift+F9, which leaves them
    // for Shift+F6 to Shift+F8.
    EXPECT_EQ(region(h, 15, 19, 11, 58), (std::vector<std::string>{
                                             "  Command line                           ( ) Shift+F9",
                                             "   -f elf $EDNAME_                       ( ) Shift+F10",
                                             "",
                                             "                    Ok    \u2584     Cancel  \u2584",
                                         }));
    EXPECT_EQ(d.dialog->current(), d.title) << "the focus starts on the title";
    // Context 48 is one for which the hint table test expects an empty hint.
    EXPECT_EQ(d.commandLine->helpCtx, tv::HelpCtx{48});
    // The last case of the loop test relies on this limit: of 26 typed letters, a to t are kept.
    EXPECT_EQ(d.title->maxLen(), 20);
    EXPECT_EQ(d.path->maxLen(), 80);
    EXPECT_EQ(d.commandLine->maxLen(), 80);
}

TEST(ToolsDialog, LoopEditsTheList) {
    // What New puts in the list before any field is stored; cancelling the Modify dialog leaves it
    // there.
    const UserTool empty{};
    // Hot key 3 comes from the keys typed in the first case: three Tabs lead from title through
    // path and command line to the buttons, and three Downs move from 0 to 3.
    const UserTool make{"~M~ake", "/usr/bin/make", "-f $EDNAME_", 3};
    struct Case {
        const char* what;
        std::vector<UserTool> before;
        std::vector<Input> keys;
        std::vector<UserTool> after;
    };
    // Enter stores the Modify dialog and returns to the Tools dialog, which Esc, Enter or Alt+K
    // then ends. Changes reach the list at once, so Esc there undoes nothing. Each round opens on
    // the first line: with A and B, Down and Alt+D delete B, and the next Alt+D, without a Down,
    // deletes A and leaves the placeholder.
    const Case cases[] = {
        {"New on the first line inserts before it, and OK stores every field",
         {placeholderTool()},
         {kbAltN, "~M~ake", kbTab, "/usr/bin/make", kbTab, "-f $EDNAME_", kbTab, kbDown, kbDown, kbDown,
          kbEnter, kbEsc},
         {make, placeholderTool()}},
        {"New on the blank line appends", {tool("A")}, {kbDown, kbAltN, "B", kbEnter, kbAltK},
         {tool("A"), UserTool{"B", "", "", 0}}},
        {"Cancel in the Modify dialog leaves the empty tool", {tool("A")}, {kbAltN, kbEsc, kbEsc},
         {empty, tool("A")}},
        {"Edit changes the selected tool; Cancel of the Tools dialog keeps it", {tool("A"), tool("B")},
         {kbDown, kbAltE, "C", kbEnter, kbEsc}, {tool("A"), tool("C")}},
        {"Cancel in the Modify dialog keeps an edited tool as it was", {tool("A", 2)},
         {kbAltE, "Z", kbDown, kbEsc, kbEsc}, {tool("A", 2)}},
        {"Edit on the blank line opens nothing", {tool("A")}, {kbDown, kbAltE, "X", kbEnter},
         {tool("A")}},
        {"Delete removes the selected tool and closes the gap", {tool("A"), tool("B"), tool("C")},
         {kbDown, kbAltD, kbEsc}, {tool("A"), tool("C")}},
        {"Delete of the only tool leaves the placeholder", {tool("A")}, {kbAltD, kbEsc},
         {placeholderTool()}},
        {"each round starts on the first line again", {tool("A"), tool("B")},
         {kbDown, kbAltD, kbAltD, kbEsc}, {placeholderTool()}},
        {"New with five tools does nothing",
         {tool("A"), tool("B"), tool("C"), tool("D"), tool("E")}, {kbAltN, "X", kbEnter},
         {tool("A"), tool("B"), tool("C"), tool("D"), tool("E")}},
        {"a hot key beyond Shift+F10 shows as unassigned and is stored so", {tool("A", 12)},
         {kbAltE, kbEnter, kbEsc}, {tool("A", 0)}},
        {"the title keeps at most 20 characters", {placeholderTool()},
         {kbAltN, "abcdefghijklmnopqrstuvwxyz", kbEnter, kbEsc},
         {UserTool{"abcdefghijklmnopqrst", "", "", 0}, placeholderTool()}},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, so that the unread "q" of one case can't become input of
        // the next.
        tvtest::Harness<> h(80, 25);
        // A copy, because the loop edits the vector in place and the cases are const.
        std::vector<UserTool> tools = c.before;
        type(h, c.keys);
        // Must be queued last. If a dialog stayed open after the case's keys, it would read this
        // letter and the check below would find the input empty. That is also how "opens nothing"
        // is proved: an unexpected Modify dialog would take the Enter meant for the Tools dialog.
        h.term.pushText("q");  // left over when the loop ended on its own
        runToolsDialog(h.program, tools);
        // Compares whole tools, so a path, command line or hot key changed by mistake fails as
        // well as a wrong title or order.
        EXPECT_EQ(tools, c.after) << c.what;
        EXPECT_FALSE(h.term.inputEmpty()) << c.what << ": the loop ran until the input ran out";
    }
}
