// Undo and redo: steps, the state they bring back, the modified flag and
// the memory bound.
#include <gtest/gtest.h>

#include "editor/clipboard.h"
#include "editor/editor_core.h"
#include "editor/search.h"
#include "scenario.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::testing;
using namespace editor::literals;

namespace {

// Undo and redo are sent as the editor's own commands through executeCommand, so these tests go
// the way a command from the program goes and not straight to the history.
class Undo : public ::testing::Test {
protected:
    void set(std::string_view marked) { setUp(ed, marked); }
    std::string state() const { return describe(ed); }
    void undo() { ed.executeCommand(tv::value(cmd::EditUndo), bmNone); }
    void redo() { ed.executeCommand(tv::value(cmd::EditRedo), bmNone); }
    EditorContext ctx;
    testsupport::CoreEvents events;
    // Members are built in the order they are declared: ctx and events have to stay above ed,
    // which is constructed from both.
    EditorCore ed{ctx, events};
};

// Each row: a text, keys, and what one undo and then one redo must show.
struct Step {
    const char* name;
    const char* before;
    // A key script: quoted text is typed, a name is a single key, ^ stands for Ctrl and A- for
    // Alt.
    const char* keys;
    // Only one step is taken back, so this may be a state halfway: from "ab|", x, Left and y give
    // "aby|x", and one undo leaves "ab|x", not the text in before.
    const char* afterUndo;  // the text, cursor and block one undo brings back
};

// In the marked texts | is the cursor and «» encloses the block. The last row comes back with a
// block that its before text lacks: ^A marks everything without being a step, and undo restores
// what stood just before the deletion.
const Step kSteps[] = {
    {"a typed run is one step", "ab|", "\"xyz\"", "ab|"},
    {"a run of backspaces is one step", "abcd|", "Bksp Bksp Bksp", "abcd|"},
    {"a run of deletes is one step", "|abcd", "Del Del", "|abcd"},
    {"typing after a cursor move is its own step", "ab|", "\"x\" Left \"y\"", "ab|x"},
    {"enter with auto-indent", "    mov|", "Enter", "    mov|"},
    {"typing after enter is its own step", "a|", "Enter \"b\"", "a\n|"},
    {"backspace joining lines", "ab\n|cd", "Bksp", "ab\n|cd"},
    {"block delete brings the block back", "l0\n0123«456\nmid\nab»cd|", "^K Y", "l0\n0123«456\nmid\nab»cd|"},
    {"block move", "«ab\ncd»ef\n|gh", "^K V", "«ab\ncd»ef\n|gh"},
    {"block copy", "«ab\nc»d\n|x", "^K C", "«ab\nc»d\n|x"},
    {"block case", "«ab\ncd»e|", "^K [", "«ab\ncd»e|"},
    {"block comment", "«a\nb»\n|x", "^K G", "«a\nb»\n|x"},
    {"delete line", "a\n|bc\nd", "^Y", "a\n|bc\nd"},
    {"word case", "foo b|ar", "^[", "foo b|ar"},
    {"delete all", "ab\ncd|", "^A ^K Y", "«ab\ncd|»"},
};

class UndoSteps : public ::testing::TestWithParam<Step> {};

TEST_P(UndoSteps, OneUndoAndOneRedo) {
    const Step& s = GetParam();
    EditorContext ctx;
    testsupport::CoreEvents events;
    EditorCore ed(ctx, events);
    setUp(ed, s.before);
    pressKeys(ed, s.keys);
    // Taken before the undo, so redo is held against what the keys really produced and a row needs
    // no text for it.
    const std::string after = describe(ed);
    ed.executeCommand(tv::value(cmd::EditUndo), bmNone);
    EXPECT_EQ(describe(ed), canonical(s.afterUndo)) << s.keys;
    ed.executeCommand(tv::value(cmd::EditRedo), bmNone);
    EXPECT_EQ(describe(ed), after);
    EXPECT_TRUE(ed.modified());
    EXPECT_TRUE(ed.invariantsHold());
}

// Test names may not hold blanks or hyphens, which the row names do, so a row is called by its
// index: the first one is s0.
INSTANTIATE_TEST_SUITE_P(Kinds, UndoSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return "s" + std::to_string(info.index); });

TEST_F(Undo, TheModifiedFlagFollowsTheSavedText) {
    set("ab|");
    pressKeys(ed, "\"c\"");
    // The d typed after this is a step of its own, so the first undo stops at abc. The flag is
    // then clear at abc alone and set on both sides of it, at ab and at abcd.
    ed.setModified(false);  // saved
    pressKeys(ed, "\"d\"");
    EXPECT_TRUE(ed.modified());
    undo();
    EXPECT_EQ(state(), canonical("abc|"));
    EXPECT_FALSE(ed.modified()) << "back at the saved text";
    undo();
    EXPECT_EQ(state(), canonical("ab|"));
    EXPECT_TRUE(ed.modified()) << "older than the saved text";
    redo();
    EXPECT_FALSE(ed.modified());
    redo();
    EXPECT_TRUE(ed.modified());
    EXPECT_EQ(state(), canonical("abcd|"));
}

// The text as a save writes it: every line without its trailing blanks.
std::string asSaved(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        // Without a further line feed find returns npos, which min turns into the text's size;
        // that ends the loop. A text ending in a line feed yields one last empty line, and an
        // empty text yields an empty result.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        out += line;
        if (end == text.size()) return out;
        out += '\n';
        start = end + 1;
    }
}

// Undo gives back the bytes, tabs included, also when the cursor line was
// stored (and trimmed) in between; the modified flag then says the text is
// the loaded one.
TEST_F(Undo, UndoGivesBackTheBytesOfTabbedLines) {
    struct Case { const char* text; const char* keys; };
    const Case cases[] = {
        {"\tmov eax, 1", "Right Enter"},
        {"\tmov eax, 1\n\tret", "Right Enter Up Down"},
        {"\t\tmov eax, 1\n\t\n\tret", "Down Down End Enter \"x\" Up Up Up"},
        {"a\t\n\tb", "End \"x\" Down Home Enter Up"},
        {"\tx:\r", "End Enter Tab Bksp Enter"},
    };
    // One core serves all rows, so each relies on loadText starting a new history; steps left from
    // the row before would carry the undo loop past the loaded text.
    for (const Case& c : cases) {
        ed.loadText(c.text);
        // Compared as saved, because a cursor line loses its trailing blanks when it is stored:
        // "a\t" may come back as "a", and both save alike.
        const std::string original = asSaved(ed.text().text());
        pressKeys(ed, c.keys);
        const std::string edited = asSaved(ed.text().text());
        while (ed.history().canUndo()) undo();
        EXPECT_EQ(asSaved(ed.text().text()), original) << c.keys;
        EXPECT_FALSE(ed.modified()) << c.keys;
        while (ed.history().canRedo()) redo();
        EXPECT_EQ(asSaved(ed.text().text()), edited) << c.keys;
    }
}

TEST_F(Undo, AutoIndentKeepsTheIndentationsOwnCharacters) {
    set("\t  mov eax, 1|\n");
    pressKeys(ed, "Enter \"ret\"");
    EXPECT_EQ(ed.text().text(), "\t  mov eax, 1\n\t  ret\n");
    set("\tmov eax, 1|ret");
    pressKeys(ed, "Enter");
    EXPECT_EQ(ed.text().text(), "\tmov eax, 1\n\tret");
    // Columns count screen cells, not bytes: the single tab copied to the new line puts the cursor
    // at column 8, before ret.
    EXPECT_EQ(ed.cursor(), (TextPos{8_col, 1_ln}));
}

TEST_F(Undo, UndoAllClearsTheFlagOfALoadedText) {
    set("x|");
    pressKeys(ed, "\"ab\" Enter \"c\" ^K Y");
    while (ed.history().canUndo()) undo();
    EXPECT_EQ(state(), canonical("x|"));
    EXPECT_FALSE(ed.modified());
}

TEST_F(Undo, ANewChangeEndsRedo) {
    set("|");
    // Three steps: a, Enter and b. The undo takes back b alone, and typing z in its place drops
    // the b that redo still held.
    pressKeys(ed, "\"a\" Enter \"b\"");
    undo();
    EXPECT_TRUE(ed.history().canRedo());
    pressKeys(ed, "\"z\"");
    EXPECT_FALSE(ed.history().canRedo());
    redo();  // nothing to redo: nothing changes
    EXPECT_EQ(state(), canonical("a\nz|"));
}

TEST_F(Undo, TheKeysUndoAndRedo) {
    set("ab|");
    pressKeys(ed, "\"c\" A-Bksp");
    EXPECT_EQ(state(), canonical("ab|"));
    pressKeys(ed, "^K \"z\"");
    EXPECT_EQ(state(), canonical("abc|"));
}

TEST_F(Undo, BookmarksComeBack) {
    set("a\nb\nc|\nd");
    ed.placeMark(1);
    ed.setCursorPos(0_col, 0_ln, bmNone);
    pressKeys(ed, "^Y ^Y");
    EXPECT_EQ(ed.marks()[1].cursor.line, 0_ln) << "the mark followed its line up";
    undo();
    undo();
    EXPECT_EQ(ed.marks()[1].cursor, (TextPos{1_col, 2_ln}));
    EXPECT_EQ(state(), canonical("|a\nb\nc\nd"));
}

TEST_F(Undo, PasteCutAndATerminalPasteAreOneStepEach) {
    EditorCore board(ctx, events);
    board.setIsClipboard(true);
    set("«one\ntwo»|\nthree");
    cutToClipboard(ed, &board);
    EXPECT_EQ(ed.text().text(), "\nthree");
    ed.setCursorPos(0_col, 1_ln, bmNone);
    pasteFromClipboard(ed, &board);
    // The paste from the clipboard leaves the cursor before the pasted text, so x and y land in
    // front of "one" and the y joins its line.
    ed.pasteText("x\ny");
    EXPECT_EQ(ed.text().text(), "\nx\nyone\ntwothree");
    undo();
    EXPECT_EQ(ed.text().text(), "\none\ntwothree");
    undo();
    EXPECT_EQ(ed.text().text(), "\nthree");
    undo();
    EXPECT_EQ(state(), canonical("«one\ntwo»|\nthree"));
    EXPECT_FALSE(board.history().canUndo()) << "the clipboard keeps no history";
}

TEST_F(Undo, ReplaceAllIsOneStep) {
    ed.loadText("mov eax, 1\nadd eax, eax\nret");
    SearchSettings search;
    search.findText = "eax";
    search.replaceText = "rax";
    search.options = soReplace | soReplaceAll;
    prepareRange(ed, search, 0, 1);
    {
        // Gathers the three replacements into one step. The scope has to close before the undo
        // below, hence the braces.
        const EditorCore::StepScope command(ed);
        doSearch(ed, search);
    }
    EXPECT_EQ(ed.text().text(), "mov rax, 1\nadd rax, rax\nret");
    undo();
    EXPECT_EQ(ed.text().text(), "mov eax, 1\nadd eax, eax\nret");
    EXPECT_FALSE(ed.modified());
    redo();
    EXPECT_EQ(ed.text().text(), "mov rax, 1\nadd rax, rax\nret");
}

TEST_F(Undo, TheOldestStepsGoAtTheBound) {
    set("|");
    ed.history().setLimit(4096);
    // Each round makes two steps, the typed run and the Enter, so 400 in all; fewer than that kept
    // proves that old ones were dropped.
    for (int i = 0; i < 200; ++i) pressKeys(ed, "\"line of text\" Enter");
    // The use may pass the limit a little, so the test grants 2048 on top of it.
    EXPECT_LE(ed.history().memoryUsed(), 4096u + 2048u);
    const std::size_t kept = ed.history().undoSteps();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 400u);
    for (std::size_t i = 0; i < kept; ++i) undo();
    EXPECT_FALSE(ed.history().canUndo());
    EXPECT_TRUE(ed.modified()) << "the loaded text is out of reach";
    // 200 Enters make 201 lines; had every step been undone, a single line would be left.
    EXPECT_GT(ed.lineCount(), LineIndex{100}) << "only the newest steps were undone";

    // A limit smaller than one step: the newest is kept even so, and the last edit can still be
    // undone.
    ed.history().setLimit(16);
    pressKeys(ed, "\"a long line that alone passes the bound\"");
    EXPECT_TRUE(ed.history().canUndo()) << "the newest step stays";
}

}  // namespace
