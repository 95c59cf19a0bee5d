// Go to line, repeat key and printing as the user reaches them: through
// their dialogs on a headless desktop, and through a stand-in spooler.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/print_command.h"
#include "term/keys.h"

namespace {

using asmtools::AsmEditor;
using editor::Column;
using editor::LineIndex;
using editor::TextPos;
using srcedtest::SourceDesk;

// The digit in each line equals its zero-based index, so "line4" is reached by typing 5.
std::string tenLines() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "line" + std::to_string(i) + "\n";
    return s;
}

// The first row of an idle screen that shows `text`; empty when none does.
std::string snapshotRow(const SourceDesk& d, const std::string& text) {
    for (const auto& screen : d.h.snapshots)
        for (const auto& row : screen)
            if (row.find(text) != std::string::npos) return row;
    return {};
}

// A row that contains a non-empty text cannot be empty itself, so an empty result means that no
// snapshot shows it.
bool anySnapshotShows(const SourceDesk& d, const std::string& text) { return !snapshotRow(d, text).empty(); }

TEST(GotoLineCommand, TypedNumberMovesToColumnZeroOfThatLine) {
    struct Case {
        const char* typed;
        int line;  // -1: the last line
    };
    // The newline presses Enter in the dialog and \x1b is Escape. After "x" is refused, the 4
    // typed next still counts and leads to index 3. An empty entry and an escaped one leave the
    // cursor where it was.
    const Case cases[] = {{"5\n", 4}, {"0\n", 0}, {"1\n", 0}, {"9999\n", -1}, {"x\n4\n", 3}, {"\n", 7}, {"x\x1b", 7}};
    for (const Case& c : cases) {
        SourceDesk d;
        AsmEditor& e = *d.openText("g.asm", tenLines())->asmEditor();
        // Taken from the editor rather than written as a number, because the text ends in a
        // newline and the last line depends on how the editor counts that.
        const int last = e.core().lineCount().value() - 1;
        e.setCursorPos(Column{2}, LineIndex{7});
        d.h.put(tv::Event::command(cmd::SearchGotoLine));
        d.h.text(c.typed).run();
        const TextPos want = c.line == 7 ? TextPos{Column{2}, LineIndex{7}}
                                         : TextPos{Column{0}, LineIndex{c.line < 0 ? last : c.line}};
        EXPECT_EQ(e.cursorPos(), want) << "typed " << c.typed;
    }
}

TEST(GotoLineCommand, RemembersTheTextAndCancelLeavesTheCursor) {
    SourceDesk d;
    AsmEditor& e = *d.openText("g.asm", tenLines())->asmEditor();
    d.h.put(tv::Event::command(cmd::SearchGotoLine));
    d.h.text("3\n").run();
    EXPECT_EQ(d.tools.gotoLine.lastText, "3");
    EXPECT_EQ(e.cursorPos().line, LineIndex{2});

    e.setCursorPos(Column{1}, LineIndex{8});
    d.h.put(tv::Event::command(cmd::SearchGotoLine));
    d.h.run();  // the dialog waits: look at it, then the input runs dry (Cancel)
    const std::string row = snapshotRow(d, "Enter new line number");
    EXPECT_NE(row.find("number  3 "), std::string::npos) << "the previous entry is shown: " << row;
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{1}, LineIndex{8}}));
    // Only an accepted entry replaces the remembered text; cancelling keeps the old one.
    EXPECT_EQ(d.tools.gotoLine.lastText, "3");

    // Enter alone works here because the field already holds "3", whereas with nothing remembered
    // it moves nothing.
    d.h.put(tv::Event::command(cmd::SearchGotoLine));
    d.h.key(term::kbEnter).run();  // OK with the remembered text
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{0}, LineIndex{2}}));
}

TEST(GotoLineCommand, PendingErrorLineMarkMovesWithTheCursor) {
    SourceDesk d;
    AsmEditor& e = *d.openText("g.asm", tenLines(), 1, tv::Rect(0, 0, 40, 7))->asmEditor();
    // The mark starts on another line than the target, so that its move to 5 can be seen.
    d.tools.errorMark.pending = true;
    d.tools.errorMark.line = 1;
    e.gotoLine(6);
    EXPECT_EQ(d.tools.errorMark.line, 5);
    EXPECT_EQ(e.cursorPos().line, LineIndex{5});
    EXPECT_EQ(e.core().scroll().line, LineIndex{3}) << "the line is centred in the five rows";
}

TEST(RepeatKeyCommand, InsertsTheNextKeysCharacterCountTimes) {
    struct Case {
        const char* typed;
        bool overwrite;
        const char* text;
        int column;
    };
    // Each case starts in column 1 of "abc", and the cursor advances by the width of every copy,
    // so five stars end in column 6. In overwrite mode only one character changes, yet three
    // copies still move the cursor to 1 + 3 = 4, past the end of the text. When the count comes to
    // nothing, no key is typed after it.
    const Case cases[] = {
        {"5\n*", false, "a*****bc\n", 6},
        {"3\nX", true, "aXc\n", 4},  // each copy replaces the same character
        {"2\n\xE6\xBC\xA2", false, "a\xE6\xBC\xA2\xE6\xBC\xA2" "bc\n", 5},  // wide: two columns each
        {"257\n-", false, "a-bc\n", 2},  // modulo 256
        {"0\n", false, "abc\n", 1},
        {"256\n", false, "abc\n", 1},
        {"ab\n", false, "abc\n", 1},
    };
    for (const Case& c : cases) {
        SourceDesk d;
        AsmEditor& e = *d.openText("r.asm", "abc\n")->asmEditor();
        e.core().setOverwrite(c.overwrite);
        e.setCursorPos(Column{1}, LineIndex{0});
        d.h.put(tv::Event::command(cmd::EditRepeatKey));
        d.h.text(c.typed).run();
        EXPECT_EQ(e.storage().text(), c.text) << "typed " << c.typed;
        EXPECT_EQ(e.cursorPos(), (TextPos{Column{c.column}, LineIndex{0}})) << "typed " << c.typed;
        // The cursor must be visible again on every way out, also when the count was refused and
        // nothing was inserted.
        EXPECT_TRUE(e.getState(tv::sfCursorVis)) << "the cursor is shown again";
    }
    SourceDesk d;
    AsmEditor& e = *d.openText("r.asm", "abc\n")->asmEditor();
    d.h.put(tv::Event::command(cmd::EditRepeatKey));
    d.h.text("4\n").key(term::kbF1).run();
    EXPECT_EQ(e.storage().text(), "abc\n") << "a key without a character inserts nothing";
}

// Each test gets its own desktop, whose search path at first names a directory without a spooler.
// Printing therefore starts nothing until spooler() is called.
class PrintCommand : public ::testing::Test {
protected:
    // A stand-in `lpr` in the printer's search path: runs `script`.
    void spooler(const std::string& script) {
        // The script needs its execute permission, set on the next line, before it can be started
        // as a program.
        const std::string path = d.dir.write("lpr", "#!/bin/sh\n" + script + "\n");
        ::chmod(path.c_str(), 0755);
        d.tools.printer.searchPath = d.dir.path();
    }
    // Returns an empty string when the spooler wrote no file.
    std::string printed() const {
        std::ifstream in(d.dir.path() + "/printed", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    SourceDesk d;
};

TEST_F(PrintCommand, WholeFileUnlessTheBlockSpansLines) {
    // The script writes its input next to itself, where printed() reads it. Each run overwrites
    // the file, so a case sees its own output alone.
    spooler("cat > \"$(dirname \"$0\")/printed\"");
    // The last line has no newline, yet the printout is expected to end with one: "four" comes out
    // as "four\n".
    AsmEditor& e = *d.openText("p.asm", "one\ntwo\nthree\nfour")->asmEditor();
    struct Case {
        int startLine, startCol, endLine, endCol;
        const char* out;
    };
    const Case cases[] = {
        {-1, 0, 0, 0, "one\ntwo\nthree\nfour\n"},   // no block
        {1, 0, 1, 2, "one\ntwo\nthree\nfour\n"},    // within one line: the whole file
        {1, 2, 2, 1, "two\nthree\n"},               // the block's lines, whole
    };
    // The cases share one editor, so the one without a block must come first: later ones leave
    // their block behind.
    for (const Case& c : cases) {
        if (c.startLine >= 0)
            e.core().setBlock(Column{c.startCol}, LineIndex{c.startLine}, Column{c.endCol}, LineIndex{c.endLine},
                              false, true);
        // The cursor stands outside both blocks, which shows that printing neither depends on it
        // nor moves it.
        e.setCursorPos(Column{1}, LineIndex{3});
        d.command(cmd::PrintFile);
        EXPECT_EQ(printed(), c.out) << "block from line " << c.startLine;
        EXPECT_EQ(e.cursorPos(), (TextPos{Column{1}, LineIndex{3}}));
        EXPECT_FALSE(anySnapshotShows(d, "Printer write error!"));
    }
}

TEST_F(PrintCommand, NoSpoolerDoesNothingAndAFailingOneIsReported) {
    AsmEditor& e = *d.openText("p.asm", "one\n")->asmEditor();
    // A spooler that cannot be found has a status of its own, and the command passes over it
    // without a message.
    EXPECT_EQ(asmtools::printFile(e, d.tools.printer), asmtools::PrintStatus::NotStarted);
    d.command(cmd::PrintFile);
    EXPECT_FALSE(anySnapshotShows(d, "Printer write error!"));

    // The script reads all its input before it fails, so the error comes from its exit status and
    // not from a broken pipe.
    spooler("cat > /dev/null; exit 1");
    d.command(cmd::PrintFile);
    EXPECT_TRUE(anySnapshotShows(d, "Printer write error!"));
}

}  // namespace
