// Find and replace: the matchers, the word at the cursor, search steps with
// case, whole words and UTF-8, and the find, replace and search-again loops
// with their questions and messages.
#include <optional>

#include "editor/editor_dialog_table.h"
#include "editor/replace.h"
#include "editor/search.h"
#include "file_test_support.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing_support;

namespace {

// Exercises searching in layers: the two matchers alone on plain strings, then doSearch on an
// editor core, then the commands that first ask a dialog. The fixtures load a text, fill one
// SearchSettings, let prepareRange set up the range and only then call doSearch; the tests read
// the outcome from the settings, the text and the recorded dialog codes. Those settings live for a
// whole test, so a later search continues with what an earlier one left. Tests that script answers
// replace ctx.dialog and pass the codes they do not handle on to the recorder.
TEST(Match, ExactAndNoCase) {
    struct Case { std::string text, pattern; int exact, noCase; };
    // The numbers are zero-based byte offsets of the first match, -1 for none: in "mov ax, 1" the
    // bytes m, o, v and the blank are 0 to 3, so "ax" gives 4.
    const std::vector<Case> cases = {
        {"mov ax, 1", "ax", 4, 4},
        {"Mov ax", "MOV", -1, 0},
        {"MOV ax", "mov", -1, 0},
        {"abc", "abcd", -1, -1},       // longer than the text
        {"abc", "", -1, -1},
        {"xxa", "a", 2, 2},            // one byte: a scan
        {"xxA", "a", -1, 2},
        {"\xC4\xE4", "\xE4", 1, 1},    // letters outside A to Z compare exactly
        {"\xE4", "\xC4", -1, -1},
        {"[@`{", "@", 1, 1},           // neighbours of the letters do not fold
        {"aAbB", "ab", -1, 1},
        {"xaXb", "XB", -1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchExact(c.text, c.pattern), c.exact) << c.text << " / " << c.pattern;
        EXPECT_EQ(matchNoCase(c.text, c.pattern), c.noCase) << c.text << " / " << c.pattern;
    }
}

class SearchTest : public EditorFixture {
protected:
    void load(const std::string& text, TextPos cursor = {}) {
        core.loadText(text);
        core.setCursorPos(cursor.col, cursor.line, bmNone);
    }
    // A find of `what` from the cursor over the whole text.
    void find(const std::string& what, std::uint32_t options = 0) {
        search.findText = what;
        search.options = options;
        prepareRange(core, search, 0, 0);
        doSearch(core, search, ui);
    }
    // searchPos lies just past the match, not at its start: "MOV" found in "  Mov ax" covers
    // columns 2 to 4 and gives column 5.
    TextPos found() const { return search.searchPos; }

    SearchSettings search;
    SearchUi ui;
};

TEST_F(SearchTest, WordAtCursor) {
    struct Case { std::string line; int col; std::string word; };
    // Off a word, the lookup goes left to the nearest one: column 6 of "mov ax, bx" is the comma
    // and gives "ax", column 40 goes back to "bx". On a word it takes the whole of it, so column 2
    // gives "mov", not "mo" or "v".
    const std::vector<Case> cases = {
        {"mov ax, bx", 0, "mov"},
        {"mov ax, bx", 2, "mov"},
        {"mov ax, bx", 3, "mov"},     // on the blank after a word
        {"mov ax, bx", 6, "ax"},      // on the comma
        {"mov ax, bx", 40, "bx"},     // past the end
        {"\tlabel_1:", 8, "label_1"}, // after a tab
        {"   mov", 1, ""},            // among the blanks before the first word
        {"x \xC3\xA4y", 3, "y"},     // a UTF-8 letter is not a word character
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        load(c.line, {Column{c.col}, 0_ln});
        core.setCursorPos(Column{c.col}, 0_ln, bmNone);
        EXPECT_EQ(wordAtCursor(core), c.word) << c.line << " at " << c.col;
    }
}

TEST_F(SearchTest, CaseWholeWordsAndCharacters) {
    struct Case { std::string text; std::string find; std::uint32_t options; std::optional<TextPos> at; };
    const std::vector<Case> cases = {
        {"x\n  Mov ax", "MOV", 0, TextPos{5_col, 1_ln}},
        {"x\n  Mov ax", "MOV", soCaseSensitive, std::nullopt},
        {"eax, ax", "ax", soWholeWords, TextPos{7_col, 0_ln}},
        {"eax, ax", "ax", 0, TextPos{3_col, 0_ln}},
        {"axe\nax_\n(ax)", "ax", soWholeWords, TextPos{3_col, 2_ln}},
        {"\tdb 1", "db", 0, TextPos{10_col, 0_ln}},   // columns count the tab
        // The second byte of an encoded character is never a match start.
        {"\xC3\xA4 \xA4", "\xA4", 0, TextPos{3_col, 0_ln}},
        {"a\n\n\nlast line abc", "abc", 0, TextPos{13_col, 3_ln}},
    };
    for (const Case& c : cases) {
        load(c.text);
        dialog.asked.clear();
        find(c.find, c.options);
        if (c.at) {
            EXPECT_EQ(found(), *c.at) << c.text << " / " << c.find;
            EXPECT_FALSE(dialog.wasAsked(DialogCode::SearchFailed)) << c.text;
        } else {
            EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::SearchFailed}) << c.text;
        }
    }
}

TEST_F(SearchTest, TheFoundTextIsTheBlockUntilTheNextEventThenTheOldBlockReturns) {
    load("alpha beta\ngamma");
    core.setBlock(0_col, 1_ln, 3_col, 1_ln, false, true);
    core.setCursorPos(0_col, 0_ln, bmNone);
    std::optional<Block> seen;
    // waitForEvent runs while the match is still marked, so the hook takes a copy of the block
    // there; by the time find() returns, the old block is back.
    ui.waitForEvent = [&] { seen = core.block(); };
    find("beta");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->start, (TextPos{6_col, 0_ln}));
    EXPECT_EQ(seen->end, (TextPos{10_col, 0_ln}));
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(core.block().start, (TextPos{0_col, 1_ln}));
    EXPECT_EQ(core.block().end, (TextPos{3_col, 1_ln}));
    EXPECT_EQ(core.cursor(), (TextPos{10_col, 0_ln}));
}

TEST_F(SearchTest, FindCommandPresetsTheWordAndStoresTheDialogValues) {
    load("mov ax, bx\nadd ax, 1", {5_col, 0_ln});
    FindDialogRecord shown;
    dialog.answers[DialogCode::Find] = tv::cmCancel;
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::Find) shown = *std::get<FindDialogRecord*>(info);
        return dialog(c, info);
    };
    findCommand(core, search);
    EXPECT_EQ(shown.findText, "ax");
    EXPECT_EQ(search.findText, "ax") << "taken already, even though cancelled";

    // Entire scope: the search starts at the text's start, not at the cursor.
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::Find) {
            // The argument carries a pointer to the command's own record, so writing through it is
            // how the scripted dialog returns its values.
            auto* r = std::get<FindDialogRecord*>(info);
            r->findText = "AX";
            r->options = soReplace;  // the find command clears the replace bit
            r->origin = 1;
            return tv::cmOK;
        }
        return dialog(c, info);
    };
    core.setCursorPos(0_col, 1_ln, bmNone);
    findCommand(core, search);
    EXPECT_EQ(found(), (TextPos{6_col, 0_ln}));
    EXPECT_EQ(search.findText, "AX");
    EXPECT_EQ(search.options & soReplace, 0u);
}

TEST_F(SearchTest, SelectedTextScope) {
    load("ab ab\nab ab\nab ab");
    auto answer = [&](std::uint16_t origin) {
        // Takes origin by value: the parameter of answer is gone when findCommand calls the
        // dialog.
        ctx.dialog = [&, origin](DialogCode c, const DialogArgument& info) {
            if (c == DialogCode::Find) {
                auto* r = std::get<FindDialogRecord*>(info);
                r->findText = "ab";
                r->scope = 1;
                r->origin = origin;
                return tv::cmOK;
            }
            return dialog(c, info);
        };
    };
    // With this flag on, the command would store the word under the cursor before the dialog, as
    // the test above shows, and an unchanged findText would no longer prove that nothing was
    // stored.
    ctx.settings.flags &= ~efFindWordAtCursor;
    answer(1);
    findCommand(core, search);  // no block: nothing happens, nothing is stored
    EXPECT_EQ(search.findText, "");

    core.setBlock(3_col, 1_ln, 5_col, 2_ln, false, true);
    core.setCursorPos(0_col, 0_ln, bmNone);
    answer(0);
    findCommand(core, search);  // from the cursor, which lies outside the block
    EXPECT_EQ(search.findText, "");

    answer(1);
    findCommand(core, search);  // entire scope starts at the block start
    EXPECT_EQ(found(), (TextPos{5_col, 1_ln}));
}

class ReplaceTest : public SearchTest {
protected:
    void replace(const std::string& what, const std::string& with, std::uint32_t options,
                 ReplaceOperation op = ReplaceOperation::Replace) {
        search.findText = what;
        search.replaceText = with;
        search.operation = op;
        search.options = options | soReplace;
        // The 1 starts at the beginning of the text, where find() passes 0 for the cursor. Tests
        // that call replace() several times rely on it, since the cursor has moved on by then.
        prepareRange(core, search, 0, 1);
        doSearch(core, search, ui);
    }
};

TEST_F(ReplaceTest, ReplaceAllContinuesAfterTheInsertedText) {
    load("aaa\nbab");
    // Each "a" is doubled once: three become six on the first line, and "bab" becomes "baab". A
    // search resuming inside the inserted text would find its own output again and not end.
    replace("a", "aa", soReplaceAll);
    EXPECT_EQ(textOf(), "aaaaaa\nbaab");
    EXPECT_TRUE(core.modified());
    EXPECT_FALSE(dialog.wasAsked(DialogCode::SearchFailed)) << "replace all simply stops";
}

TEST_F(ReplaceTest, PromptAnswersReplaceSkipOrStop) {
    load("x x x x");
    std::vector<tv::CommandCode> answers = {tv::cmYes, tv::cmNo, tv::cmYes, tv::cmCancel};
    std::size_t next = 0;
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::ReplacePrompt) return answers[next++];
        return dialog(c, info);
    };
    replace("x", "Y", soReplaceAll | soPrompt);
    EXPECT_EQ(textOf(), "Y x Y x");
    EXPECT_EQ(next, 4u);
}

TEST_F(ReplaceTest, ReplaceAllEndsWhenTheLineCannotTakeMore) {
    // Each replacement widens the line; once it is full the rest are refused,
    // and the search must move on instead of finding the same place again.
    load(std::string(600, 'a'));
    replace("a", "aa", soReplaceAll | soQuick);
    const std::string after = textOf();
    // Each replacement adds one character, so 400 of them take the line from 600 to 1000; the
    // remaining 200 are refused.
    EXPECT_EQ(after.size(), 1000u) << "the line stops at its limit";
    EXPECT_EQ(after.find_first_not_of('a'), std::string::npos);
}

TEST_F(ReplaceTest, QuickReplaceReportsTheCountOrTheFailure) {
    struct Case { std::string text; std::uint32_t options; std::string after; std::vector<DialogCode> asked; int count; };
    const std::vector<Case> cases = {
        {"ax ax ax", soQuick | soReplaceAll, "bx bx bx", {DialogCode::ReplacementsDone}, 3},
        {"ax", soQuick, "bx", {DialogCode::ReplacementsDone}, 1},
        {"cx", soQuick, "cx", {DialogCode::SearchFailed}, -1},
        {"cx", soQuick | soReplaceAll, "cx", {}, -1},
    };
    for (const Case& c : cases) {
        load(c.text);
        dialog.asked.clear();
        // -1 marks that no count was reported, and is what the two "cx" cases expect; a value left
        // by the case before would hide that.
        dialog.count = -1;
        coreEvents.redraws.clear();
        const auto redraws = [this] { return static_cast<int>(coreEvents.redraws.size()); };
        replace("ax", "bx", c.options);
        EXPECT_EQ(textOf(), c.after) << c.text;
        EXPECT_EQ(dialog.asked, c.asked) << c.text;
        EXPECT_EQ(dialog.count, c.count) << c.text;
        EXPECT_GT(redraws(), 0) << "the view redraws after a quick replace";
    }
}

TEST_F(ReplaceTest, DeclinedOccurrencesAreNotCountedAsReplacements) {
    load("a a a");
    std::vector<tv::CommandCode> answers = {tv::cmYes, tv::cmNo, tv::cmNo};
    std::size_t next = 0;
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::ReplacePrompt) return answers[next++];
        return dialog(c, info);
    };
    replace("a", "b", soReplaceAll | soPrompt | soQuick);
    EXPECT_EQ(textOf(), "b a a");
    EXPECT_EQ(dialog.count, 1);
}

TEST_F(ReplaceTest, EscStopsReplaceAllAfterTheCurrentOccurrence) {
    load("a a a a");
    int checks = 0;
    // The hook answers at the second check. Two occurrences are replaced by then, which shows the
    // check comes after a replacement, not before it: otherwise one would be changed.
    ui.escapePending = [&] { return ++checks == 2; };
    replace("a", "b", soReplaceAll);
    EXPECT_EQ(textOf(), "b b a a");
}

TEST_F(ReplaceTest, CaseOperationsAndOverwriteMode) {
    load("mov Ax, aX");
    replace("ax", "", soReplaceAll, ReplaceOperation::Upper);
    EXPECT_EQ(textOf(), "mov AX, AX");
    replace("AX", "", soReplaceAll, ReplaceOperation::Lower);
    EXPECT_EQ(textOf(), "mov ax, ax");
    // In overwrite mode the new text still replaces only the found text.
    core.setOverwrite(true);
    // Overwriting five characters would also eat the blank and the "a" and give "movzxx, ax";
    // instead three characters go and five come in.
    replace("mov", "movzx", 0);
    EXPECT_EQ(textOf(), "movzx ax, ax");
}

TEST_F(ReplaceTest, AReplacementThatWouldOverflowTheLineLeavesItAlone) {
    load(std::string(990, 'x') + "ab\nab");
    // The first line has 992 characters and would grow to 992 - 2 + 20 = 1010, past 1000, so it is
    // refused; the second becomes 20 characters, so the loop goes on after a refusal.
    replace("ab", std::string(20, 'y'), soReplaceAll | soQuick);
    EXPECT_EQ(textOf(), std::string(990, 'x') + "ab\n" + std::string(20, 'y'));
    // What was left is said once, after the count of what was done.
    EXPECT_EQ(dialog.asked, (std::vector<DialogCode>{DialogCode::ReplacementsDone, DialogCode::ReplacementsRefused}));
    EXPECT_EQ(editorMessageText(DialogCode::ReplacementsRefused, 1),
              "1 place(s) not replaced: the line would pass 1000 characters.");
}

TEST_F(ReplaceTest, SearchAgainAfterReplaceReplacesTheNextOccurrence) {
    load("one one one");
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::Replace) {
            auto* r = std::get<ReplaceDialogRecord*>(info);
            r->findText = "one";
            r->newText = "1";
            r->options = 0;
            r->origin = 1;
            return tv::cmOK;
        }
        return dialog(c, info);
    };
    replaceCommand(core, search, ui);
    EXPECT_EQ(textOf(), "1 one one");
    EXPECT_EQ(search.options & soReplaceAll, 0u);
    // No dialog this time: the kept settings carry on behind the first "1" and lead to the second
    // "one".
    doSearch(core, search, ui);
    EXPECT_EQ(textOf(), "1 1 one");

    // The All button replaces every one and is forgotten afterwards.
    load("one one one");
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) {
        if (c == DialogCode::Replace) {
            auto* r = std::get<ReplaceDialogRecord*>(info);
            r->findText = "one";
            r->newText = "2";
            r->options = 0;
            r->origin = 1;
            return tv::command(85);
        }
        return dialog(c, info);
    };
    replaceCommand(core, search, ui);
    EXPECT_EQ(textOf(), "2 2 2");
    // Clearing the all bit but keeping soReplace means that a following search again changes one
    // occurrence, not the rest.
    EXPECT_EQ(search.options & soReplaceAll, 0u);
    EXPECT_NE(search.options & soReplace, 0u);
}

}  // namespace
