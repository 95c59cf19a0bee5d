// The source editor: bookmark and error-line decorations on the screen, the
// commands it carries out itself and those it hands to the source tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/jump_destination.h"
#include "asmtools/worksheet.h"
#include "term/keys.h"

namespace {

using asmtools::AsmEditor;
using asmtools::EditWindow;
using editor::Column;
using editor::LineIndex;
using srcedtest::SourceDesk;

constexpr std::uint8_t kOpcode = 0x1A;  // the standard "Operation codes" colour

const char* const kFourLines = "a: mov ax,1\nmov bx,2\nmov cx,3\nmov dx,4\n";

// The mark goes where the cursor stands, so the cursor is moved first. It stays on the marked line
// afterwards, and a test that wants it elsewhere has to move it again.
void placeMark(AsmEditor& e, int line, int n) {
    e.core().setCursorPos(Column{0}, LineIndex{line}, editor::bmNone);
    e.core().placeMark(n);
}

// Delivers the command straight to the editor, without the event queue, and reads a non-null
// answer as "the editor took it". The autosave test relies on this: a taken build command is a
// cancelled one.
bool handled(AsmEditor& e, tv::CommandCode command) {
    return tv::View::message(&e, tv::evCommand, command, nullptr) != nullptr;
}
// Lets the tables below name commands by their plain numbers.
bool handled(AsmEditor& e, std::uint16_t command) { return handled(e, tv::command(command)); }

TEST(AsmEditorDrawing, BookmarkedLinesShowTheirDigitAndTheIndicatorHighlightsThem) {
    SourceDesk d;
    EditWindow* w = d.openText("m.asm", kFourLines, 1, tv::Rect(0, 0, 40, 10));
    AsmEditor& e = *w->asmEditor();
    placeMark(e, 0, 1);
    placeMark(e, 2, 3);
    placeMark(e, 2, 5);  // a second mark on a line: the lowest number shows
    e.core().setCursorPos(Column{0}, LineIndex{3}, editor::bmNone);
    d.h.render();

    const int right = e.size().x;  // 38 text columns
    struct Row {
        int y;
        char digit;
    };
    for (const Row r : {Row{0, '1'}, Row{2, '3'}}) {
        EXPECT_EQ(d.rowText(e, r.y, right).substr(static_cast<std::size_t>(right - 2)), (std::string{r.digit, ':'}));
        for (int x = 0; x < right - 2; ++x)
            ASSERT_EQ(d.attrAt(e, x, r.y), asmtools::kBookmarkLineAttr) << "row " << r.y << " cell " << x
                                                                          << ": not coloured while the scheduler is off";
        EXPECT_EQ(d.attrAt(e, right - 2, r.y), asmtools::kBookmarkNumberAttr);
        EXPECT_EQ(d.attrAt(e, right - 1, r.y), asmtools::kBookmarkNumberAttr);
    }
    // Row 1 is "mov bx,2", so its first cell belongs to an instruction name and keeps the opcode
    // colour.
    EXPECT_EQ(d.attrAt(e, 0, 1), kOpcode) << "an unmarked line is coloured";

    // The indicator's digits: 0 at column 9 of the indicator.
    const tv::Point ind = w->indicatorView()->makeGlobal({9, 0});
    // Digit n stands n cells right of digit 0. The colour of digit 1 serves as the reference: 3
    // and 5 must share it, 2 and 0 must not. Mark 5 is lit here although its line shows the 3.
    EXPECT_EQ(d.h.ch(ind.x + 1, ind.y), U'1');
    const std::uint8_t lit = d.h.attr(ind.x + 1, ind.y);
    EXPECT_EQ(d.h.attr(ind.x + 3, ind.y), lit);
    EXPECT_EQ(d.h.attr(ind.x + 5, ind.y), lit);
    EXPECT_NE(d.h.attr(ind.x + 2, ind.y), lit);
    EXPECT_NE(d.h.attr(ind.x + 0, ind.y), lit);

    // Scrolled sideways, the digit stays in the last visible columns.
    e.scrollView(Column{5}, LineIndex{0});
    d.h.render();
    // Five columns of "a: mov ax,1" are scrolled away, which leaves the 6 characters "v ax,1".
    // With 30 blanks and the 2 columns of the mark that makes 38 again.
    EXPECT_EQ(d.rowText(e, 0, right), "v ax,1" + std::string(static_cast<std::size_t>(right - 8), ' ') + "1:");
}

TEST(AsmEditorDrawing, ErrorLineShowsUntilTheNextKeyWhichStillActs) {
    SourceDesk d;
    EditWindow* w = d.openText("e.asm", kFourLines, 1, tv::Rect(0, 0, 40, 10));
    AsmEditor& e = *w->asmEditor();
    // The test plays the part of a tool that has found an error: it fills in the mark by hand, and
    // the editor picks it up at its next event. The line counts from 0, so 2 is "mov cx,3".
    d.tools.errorMark.pending = true;
    d.tools.errorMark.line = 2;
    d.command(cmd::EditExpandTabs);  // any event serves the mark
    EXPECT_EQ(e.cursorPos(), (editor::TextPos{Column{0}, LineIndex{2}}));
    EXPECT_TRUE(e.showsErrorLine());
    for (int x = 0; x < e.size().x; ++x) ASSERT_EQ(d.attrAt(e, x, 2), asmtools::kErrorLineAttr) << x;
    EXPECT_EQ(d.attrAt(e, 0, 1), kOpcode);

    // One key has to do two things: end the error display and still move the cursor from column 0
    // to 1. If the display swallowed the key, the column would stay 0.
    d.h.key(term::kbRight).run();
    EXPECT_FALSE(d.tools.errorMark.pending);
    EXPECT_EQ(e.cursorPos(), (editor::TextPos{Column{1}, LineIndex{2}})) << "the key is carried out";
    EXPECT_EQ(d.attrAt(e, 0, 2), kOpcode);
}

// A tool that names a column (its bytes count from 1) puts the cursor on
// it; tabs before it widen the display column; a column past the line's
// end stops at the end.
TEST(AsmEditorDrawing, ErrorMarkGoesToTheToolsColumn) {
    const struct {
        int byte;  // 0-based, as the jump stores it
        // The line is a tab and 13 characters. Byte 8 is the "y": the tab fills columns 0 to 7 and
        // seven characters follow it, so it stands in column 15. Byte 200 lies past the end and
        // gives 8 + 13 = 21; -1 gives column 0.
        int column;
    } cases[] = {{8, 15}, {0, 0}, {200, 21}, {-1, 0}};
    for (const auto& c : cases) {
        SourceDesk d;
        EditWindow* w = d.openText("e.c", "int f(void)\n{\n\treturn y + 1;\n}\n", 1, tv::Rect(0, 0, 40, 10));
        AsmEditor& e = *w->asmEditor();
        d.tools.errorMark.pending = true;
        d.tools.errorMark.line = 2;
        d.tools.errorMark.byte = c.byte;
        d.command(cmd::EditExpandTabs);
        EXPECT_EQ(e.cursorPos(), (editor::TextPos{Column{c.column}, LineIndex{2}})) << "byte " << c.byte;
        EXPECT_TRUE(e.showsErrorLine());
    }
}

// The command needs a second key to know which mark to clear. A digit clears that mark, "A" in
// either case clears both, and another letter leaves the marks alone. Whichever key it was, it
// must not end up in the text.
TEST(AsmEditorCommands, ClearBookmarkWaitsForADigitOrA) {
    struct Case {
        const char* key;
        std::vector<bool> setAfter;  // marks 1 and 3
    };
    const Case cases[] = {{"3", {true, false}}, {"1", {false, true}}, {"A", {false, false}},
                          {"a", {false, false}}, {"x", {true, true}}};
    for (const Case& c : cases) {
        SourceDesk d;
        AsmEditor& e = *d.openText("b.asm", kFourLines)->asmEditor();
        placeMark(e, 0, 1);
        placeMark(e, 2, 3);
        // Queued without running the loop, so that the key already stands behind the command when
        // the loop starts.
        d.h.put(tv::Event::command(cmd::SearchClearBookmark));
        d.h.text(c.key).run();
        EXPECT_EQ(e.core().marks()[1].isSet(), c.setAfter[0]) << "key " << c.key;
        EXPECT_EQ(e.core().marks()[3].isSet(), c.setAfter[1]) << "key " << c.key;
        EXPECT_EQ(e.storage().text(), "a: mov ax,1\nmov bx,2\nmov cx,3\nmov dx,4\n") << "the key is taken";
    }
    // Clearing the whole set asks for no key, so the command can go straight to the editor. Mark 9
    // checks the upper end of the digits.
    SourceDesk d;
    AsmEditor& e = *d.openText("b.asm", kFourLines)->asmEditor();
    placeMark(e, 0, 1);
    placeMark(e, 2, 9);
    EXPECT_TRUE(handled(e, cmd::SearchClearAllBookmarks));
    for (const auto& m : e.core().marks()) EXPECT_FALSE(m.isSet());
}

// A build command goes on when nothing needed saving or the save worked. It is held back in one
// case: autosave is on, the text is modified and the save fails.
TEST(AsmEditorCommands, AutosaveSavesBeforeBuildsAndCancelsThemWhenSavingFails) {
    struct Case {
        bool autosave;
        bool modified;
        bool saveWorks;
        int saves;
        bool cancelled;
    };
    const Case cases[] = {
        {true, true, false, 1, true},
        {true, true, true, 1, false},
        {true, false, false, 0, false},  // nothing to save
        {false, true, false, 0, false},
    };
    for (const tv::CommandCode command : {cmd::RunFile, cmd::AssembleOrCompileFile, cmd::Make}) {
        for (const Case& c : cases) {
            SourceDesk d;
            // A save that fails: the file's directory is gone.
            const std::string dir = d.dir.file("src");
            std::filesystem::create_directory(dir);
            const std::string file = dir + "/s.asm";
            std::ofstream(file) << "nop\n";
            AsmEditor& e = *d.open(file, 1)->asmEditor();
            // The directory goes after the window has read the file; removing it earlier would
            // leave nothing to open.
            if (!c.saveWorks) std::filesystem::remove_all(dir);
            int failures = 0;
            // Stands in for the error box: it counts the failed save and answers OK at once, so
            // the test does not wait for a user.
            d.context.dialog = [&](editor::DialogCode code, const editor::DialogArgument&) {
                if (code == editor::DialogCode::CreateError || code == editor::DialogCode::WriteError) ++failures;
                return tv::cmOK;
            };
            d.tools.autosave = c.autosave;
            e.setModified(c.modified);
            EXPECT_EQ(handled(e, command), c.cancelled) << "command " << tv::value(command) << " autosave " << c.autosave
                                                        << " modified " << c.modified << " works " << c.saveWorks;
            // A save attempt leaves one of two traces: an error dialog if it failed, or a modified
            // flag that went from set to clear. The unmodified case counts 0 because its flag was
            // clear from the start.
            const int saves = failures + (c.modified && !e.modified() ? 1 : 0);
            EXPECT_EQ(saves, c.saves) << "command " << tv::value(command);
        }
    }
}

TEST(AsmEditorCommands, ToolCommandsReachTheirServices) {
    SourceDesk d;
    EditWindow* c = d.openText("f.c", "int cfunc(void)\n{\n}\n", 1);
    // The text holds one procedure, one macro, one data item and a jump to a label that does not
    // exist, so the effect of a command can be told from a single name or message.
    AsmEditor& asmE = *d.openText("f.asm",
                                  "PROCONE PROC\n  ret\nPROCONE ENDP\nMACONE MACRO\nENDM\nDATONE DB 1\n  jmp NOWHERE\n", 2)
                           ->asmEditor();
    asmtools::SourceToolsContext& t = d.tools;
    // What each command did, as one word: the worksheet it opened (closed
    // again at once), the message it showed, the name or topic it stored,
    // the scheduler switch it moved.
    const auto effect = [&](auto run) {
        t.sheets.rows.clear();
        // A placeholder that differs from a name taken from the source, so a stored name shows as
        // a change.
        t.sheets.fileNameAtCursor = "-";
        d.host.messages.clear();
        d.host.topics.clear();
        const bool schedulerOn = t.schedulerOn;
        const auto mode = t.scheduler.mode;
        const bool cleared = run();
        std::string rows;
        // The rows are copied before the sheet is closed, since the word is chosen from them
        // afterwards.
        for (const auto& r : t.sheets.rows) rows += r.text + "\n";
        if (t.sheets.open) t.sheets.open->close();
        d.h.run();
        std::string what;
        if (rows.find("PROCONE") != std::string::npos) what = "sheet0";
        else if (rows.find("cfunc") != std::string::npos) what = "sheet1";
        else if (rows.find("MACONE") != std::string::npos) what = "sheet2";
        else if (rows.find("DATONE") != std::string::npos) what = "sheet3";
        else if (d.host.messages == std::vector<std::string>{"No possible bugs found!"}) what = "scan";
        else if (d.host.messages == std::vector<std::string>{std::string(asmtools::kDestinationNotFound)}) what = "jump";
        else if (t.sheets.fileNameAtCursor != "-") what = "name";
        else if (!d.host.topics.empty()) what = "topic";
        else if (t.schedulerOn != schedulerOn) what = "sched";
        else if (t.scheduler.mode != mode) what = "reset";
        return std::pair{what, cleared};
    };
    t.scheduler.announced = true;  // no notice box on the first switch-on
    struct Case {
        std::uint16_t command;
        const char* logged;  // "" for nothing
        bool cleared;
    };
    // The cases share one desk and run in this order, so 244 starts from the scheduler state that
    // 243 left. Command 188 stores its name yet leaves the event uncleared; 168 and 169 are taken
    // without an effect seen here.
    const Case cases[] = {
        {160, "sheet0", true}, {173, "sheet2", true}, {176, "sheet3", true}, {162, "scan", true},
        {172, "jump", true},   {188, "name", false},  {189, "topic", true},  {243, "sched", true},
        {244, "reset", true},  {168, "", true},       {169, "", true},
    };
    for (const Case& k : cases) {
        asmE.select();
        // The jump looks at the jump on the last line.
        asmE.core().setCursorPos(Column{k.command == 172 ? 2 : 0}, LineIndex{k.command == 172 ? 6 : 0}, editor::bmNone);
        const auto [logged, cleared] = effect([&] { return handled(asmE, k.command); });
        EXPECT_EQ(cleared, k.cleared) << k.command;
        EXPECT_EQ(logged, k.logged) << k.command;
    }
    // The same command 160 that listed PROCONE for the assembler source must list cfunc here.
    c->select();  // a C source gets the function worksheet
    const auto [logged, cleared] = effect([&] { return handled(*c->asmEditor(), 160); });
    EXPECT_TRUE(cleared);
    EXPECT_EQ(logged, "sheet1");
}

TEST(AsmEditorCommands, BlockCommentUsesTheMarkOfTheSourceKind) {
    struct Case {
        const char* name;
        const char* commented;
    };
    // Both files hold the same text, so the different comment marks can come from the file name
    // alone.
    for (const Case c : {Case{"k.asm", ";nop\n;ret\n;int 3\n"}, Case{"k.c", "//nop\n//ret\n//int 3\n"}}) {
        SourceDesk d;
        AsmEditor& e = *d.openText(c.name, "nop\nret\nint 3\n")->asmEditor();
        // Whole lines, also the end line that the block reaches at column 0.
        e.core().setBlock(Column{0}, LineIndex{0}, Column{0}, LineIndex{2}, false, true);
        d.command(cmd::EditBlockComment);
        EXPECT_EQ(e.storage().text(), c.commented) << c.name;
        // No new block is set: uncommenting works on the one that commenting left behind, and must
        // give back the exact text.
        d.command(cmd::EditBlockUncomment);
        EXPECT_EQ(e.storage().text(), "nop\nret\nint 3\n") << c.name;
    }
}

}  // namespace
