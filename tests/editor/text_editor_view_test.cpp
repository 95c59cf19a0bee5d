// The editor view in a headless program: drawing with tabs, wide characters,
// invalid bytes and the block; keys, paste, mouse and broadcasts through the
// view; the close check; bad files loaded, shown and edited.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "editor/text_editor.h"
#include "editor/utf8.h"
#include "scenario.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "text/utf8.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::literals;

namespace {

// A window with one editor of 20 columns by 6 rows in a headless program. The window owns the
// editor and the program owns the window, so ed and win are plain pointers into that tree. Most
// tests hand events straight to the editor and then look at its text, its cursor or the terminal's
// cells, with coordinates counted from the editor's own corner.
class EditorView : public ::testing::Test {
protected:
    EditorView() {
        program.init();
        program.setStopWhenIdle(true);
        auto w = std::make_unique<tv::Window>(tv::Rect(0, 0, 30, 8), "t", 1);
        auto e = std::make_unique<TextEditor>(tv::Rect(1, 1, 21, 7), nullptr, nullptr, nullptr, nullptr, ctx, host);
        ed = e.get();
        w->insert(std::move(e));
        win = program.insertWindow(std::move(w));
        ed->select();
        // Turns the editor's corner into screen coordinates, which the terminal's cells and the
        // mouse events use.
        origin = ed->makeGlobal({0, 0});
    }
    // The editor's rows on the screen (20 columns wide), trailing blanks cut.
    std::string row(int y) {
        program.render();
        std::string s;
        for (int x = 0; x < 20; ++x) {
            const char32_t ch = term.cell(origin.x + x, origin.y + y).ch;
            // A wide character fills two cells and the second holds only the tail mark; skipping
            // it puts the character into the string once.
            if (ch == term::kWideTail) continue;
            char buf[4];
            const int n = text::encodeUtf8(ch, buf);
            s.append(buf, static_cast<std::size_t>(n));
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::uint8_t attrAt(int x, int y) {
        program.render();
        return term.attr(origin.x + x, origin.y + y);
    }
    // Goes past the program's queue, so keys that a macro pushes there stay waiting until a test
    // fetches them.
    void key(term::KeyCode code, std::uint8_t mods = 0, char32_t unicode = 0) {
        tv::Event e = tv::Event::keyDown(code, mods, unicode);
        ed->handleEvent(e);
    }
    // The text is taken literally: a "|" in it is an ordinary character, not the cursor mark of
    // scenario.h.
    void load(const std::string& text) {
        ed->core().loadText(text);
        ed->drawView();
    }

    term::HeadlessTerminal term{{40, 12}};
    tv::Program program{term};
    EditorContext ctx;
    testsupport::EditorHostRecorder host;
    TextEditor* ed = nullptr;
    tv::Window* win = nullptr;
    tv::Point origin;
};

TEST_F(EditorView, DrawsTabsWideCharactersAndInvalidBytes) {
    // The literal is broken before the final "c" because a hex escape takes in every hex digit
    // after it, and "c" is one.
    load("a\tb\n\xE6\xBC\xA2x\n\x01\xFF" "c");
    // The tab starts at column 1 and reaches the next stop at column 8, so seven blanks follow the
    // "a".
    EXPECT_EQ(row(0), "a       b");
    EXPECT_EQ(row(1), "\xE6\xBC\xA2x");
    EXPECT_EQ(term.cell(origin.x + 2, origin.y + 1).ch, U'x');  // the wide character takes two cells
    EXPECT_EQ(row(2), "\xE2\x98\xBA\xC2\xA0" "c");               // ☺ and the code page 437 glyph of 0xFF
    EXPECT_EQ(row(3), "");
}

TEST_F(EditorView, HighlightsStreamAndColumnBlocks) {
    load("0123456789\n0123456789\n0123456789\n0123456789\n0123456789");
    const std::uint8_t normal = ed->getColor(1), marked = ed->getColor(2);
    ASSERT_NE(normal, marked);
    ed->core().setBlock(5_col, 2_ln, 3_col, 4_ln, false, true);
    ed->drawView();
    EXPECT_EQ(attrAt(4, 2), normal);
    EXPECT_EQ(attrAt(5, 2), marked);
    EXPECT_EQ(attrAt(0, 3), marked);
    EXPECT_EQ(attrAt(19, 3), marked);  // the whole row, past the text
    EXPECT_EQ(attrAt(2, 4), marked);
    EXPECT_EQ(attrAt(3, 4), normal);
    // The same corners as a column block: their columns are put in order, 3 before 5, and the end
    // is left out, so columns 3 and 4 are marked on each of the three lines.
    ed->core().setBlock(5_col, 2_ln, 3_col, 4_ln, true, true);
    ed->drawView();
    for (int y = 2; y <= 4; ++y) {
        EXPECT_EQ(attrAt(2, y), normal);
        EXPECT_EQ(attrAt(3, y), marked);
        EXPECT_EQ(attrAt(4, y), marked);
        EXPECT_EQ(attrAt(5, y), normal);
    }
}

TEST_F(EditorView, KeysEditAndScroll) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
    load(text);
    key(term::kbCtrlPgDn);
    EXPECT_EQ(ed->cursorPos().line, 100_ln);
    EXPECT_TRUE(ed->core().cursorVisible());
    key(term::kbUp);
    key(term::kbEnd);
    key(term::KeyCode{'!'}, 0, U'!');
    EXPECT_EQ(ed->storage().lineText(99_ln), "line 99!");
    program.render();
    EXPECT_EQ(term.cursorY() - origin.y, (ed->cursorPos().line - ed->core().scroll().line).value());
    EXPECT_EQ(term.cursorX() - origin.x, 8);
    // A prefix key shows its help context until the next key.
    key(term::kbCtrlK);
    EXPECT_EQ(tv::value(ed->getHelpCtx()), kHelpCtrlK);
    // After the prefix the "b" is a command and not text: it completes the key pair, ends the help
    // context and makes the block shown.
    key(term::KeyCode{'b'}, 0, U'b');
    EXPECT_EQ(tv::value(ed->getHelpCtx()), 0);
    EXPECT_TRUE(ed->core().block().shown);
}

// The editor gets its scroll bars when it is constructed, so this test builds its own window
// instead of using the fixture. It checks both directions: a key moves the bar, then the bars move
// the view.
TEST(EditorViewBars, ScrollBarsFollowTheViewAndMoveIt) {
    term::HeadlessTerminal term{{40, 12}};
    tv::Program program{term};
    program.init();
    EditorContext ctx;
    testsupport::EditorHostRecorder host;
    auto w = std::make_unique<tv::Window>(tv::Rect(0, 0, 30, 8), "t", 1);
    tv::ScrollBar* v = w->standardScrollBar(true);
    tv::ScrollBar* h = w->standardScrollBar(false);
    auto e = std::make_unique<TextEditor>(tv::Rect(1, 1, 29, 7), h, v, nullptr, nullptr, ctx, host);
    TextEditor* ed = e.get();
    w->insert(std::move(e));
    program.insertWindow(std::move(w));
    ed->select();
    std::string text;
    for (int i = 0; i < 50; ++i) text += "line\n";
    ed->core().loadText(text);
    tv::Event end = tv::Event::keyDown(term::kbCtrlPgDn);
    ed->handleEvent(end);
    EXPECT_EQ(v->value, ed->core().scroll().line.value());
    // Fifty line ends make 51 lines, and the highest index is 50.
    EXPECT_EQ(v->maxVal, 50);
    EXPECT_GT(v->value, 0);
    v->setValue(10);  // the bar's broadcast scrolls the editor
    EXPECT_EQ(ed->core().scroll().line, 10_ln);
    h->setValue(5);
    EXPECT_EQ(ed->core().scroll().col, 5_col);
}

TEST_F(EditorView, UnknownCommandsAndKeysStayForTheOwner) {
    load("abc");
    tv::Event jump = tv::Event::keyDown(term::kbCtrlJ);  // jump to destination: not the editor's own
    ed->handleEvent(jump);
    // The editor rewrites the event in place, from a key to a command, so whoever handles it next
    // sees the command. F1 below means nothing to the editor and comes back as the same key.
    EXPECT_EQ(jump.what, tv::evCommand);
    EXPECT_EQ(tv::value(jump.message.command), 172);
    tv::Event f1 = tv::Event::keyDown(term::kbF1);
    ed->handleEvent(f1);
    EXPECT_EQ(f1.what, tv::evKeyDown);
}

TEST_F(EditorView, PasteGoesInAsTypedWithoutIndent) {
    // The four leading blanks would show up again before "Y" if the pasted line ends were indented
    // like the line above.
    load("    ab|cd");
    ed->setCursorPos(6_col, 0_ln);
    tv::Event e;
    e.what = tv::evPaste;
    e.paste = "X\r\nY\tz\n";
    ed->handleEvent(e);
    EXPECT_EQ(ed->storage().text(), "    abX\nY\tz\n|cd");
    EXPECT_EQ(ed->cursorPos(), (TextPos{0_col, 2_ln}));
    EXPECT_TRUE(ed->modified());
}

TEST_F(EditorView, MouseClickAndDragSelect) {
    load("hello world\nsecond line");
    // The drag and the release are queued before the press because the editor follows the mouse to
    // its release within the one handleEvent call for the press.
    term.pushMouse(term::MouseAction::Move, origin.x + 3, origin.y + 1);
    term.pushMouse(term::MouseAction::Up, origin.x + 3, origin.y + 1, term::mbNone);
    tv::Event down;
    down.what = tv::evMouseDown;
    down.mouse.where = {origin.x + 6, origin.y};
    down.mouse.buttons = term::mbLeft;
    ed->handleEvent(down);
    EXPECT_EQ(ed->cursorPos(), (TextPos{3_col, 1_ln}));
    ASSERT_TRUE(ed->hasBlock());
    // The block runs from the place of the press to the place of the release.
    EXPECT_EQ(ed->core().block().start, (TextPos{6_col, 0_ln}));
    EXPECT_EQ(ed->core().block().end, (TextPos{3_col, 1_ln}));
}

TEST_F(EditorView, ClosingAModifiedUntitledTextAsks) {
    std::vector<DialogCode> asked;
    tv::CommandCode answer = tv::cmCancel;
    // The answer is captured by reference, so changing the variable later changes what the next
    // question returns.
    ctx.dialog = [&](DialogCode c, const DialogArgument&) { asked.push_back(c); return answer; };
    load("x");
    EXPECT_TRUE(ed->valid(tv::cmClose));  // unmodified: no question
    key(term::KeyCode{'y'}, 0, U'y');
    EXPECT_FALSE(ed->valid(tv::cmClose));
    answer = tv::cmNo;
    EXPECT_TRUE(ed->valid(tv::cmClose));
    // Answering No gives the changes up, and the modified flag is cleared with them.
    EXPECT_FALSE(ed->modified());
    EXPECT_EQ(asked, (std::vector<DialogCode>{DialogCode::SaveUntitled, DialogCode::SaveUntitled}));
}

TEST_F(EditorView, PendingJumpAndKeystrokeMacros) {
    load("a\nb\nc\nd");
    // The line of a pending jump counts from 1, so 3 is index 2.
    ctx.pendingJump = {true, 0, 3};
    tv::Event nothing;
    // An event with nothing in it is enough to carry out the jump. The flag is cleared with it, so
    // later events do not move the cursor again.
    ed->handleEvent(nothing);
    EXPECT_EQ(ed->cursorPos(), (TextPos{0_col, 2_ln}));
    EXPECT_FALSE(ctx.pendingJump.set);

    ctx.keystrokeMacros.push_back({term::kbCtrlZ, {term::charKey('h'), term::charKey('i')}});
    // The macro's key types nothing itself: it puts "h" and "i" on the program's queue, and the
    // loop fetches and handles them one by one. They land before the "c" the jump went to.
    key(term::kbCtrlZ);
    for (int i = 0; i < 2; ++i) {
        tv::Event e;
        program.getEvent(e);
        ASSERT_EQ(e.what, tv::evKeyDown);
        ed->handleEvent(e);
    }
    EXPECT_EQ(ed->storage().lineText(2_ln), "hic");
}

TEST_F(EditorView, ClipboardCopiesSeparatedByAnEmptyLine) {
    auto board = std::make_unique<TextEditor>(tv::Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, nullptr, ctx, host);
    // The clipboard is itself an editor, and the context only points to it.
    ctx.clipboard = board.get();
    load("first second");
    ed->core().setBlock(0_col, 0_ln, 5_col, 0_ln, false, true);
    ed->copyToClipboard();
    ed->core().setBlock(6_col, 0_ln, 12_col, 0_ln, false, true);
    ed->copyToClipboard();
    // A second copy is added after an empty line instead of replacing the first; the paste below
    // still inserts only the latest, "second".
    EXPECT_EQ(board->storage().text(), "first\n\nsecond");
    ed->setCursorPos(0_col, 0_ln);
    ed->pasteFromClipboard();
    EXPECT_EQ(ed->storage().text(), "secondfirst second");
    // The board dies at the end of the test while the fixture's context lives on, so the pointer
    // is cleared first.
    ctx.clipboard = nullptr;
}

TEST_F(EditorView, CopyAndCutReachTheTerminalsClipboardByOsc52) {
    auto board = std::make_unique<TextEditor>(tv::Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, nullptr, ctx, host);
    ctx.clipboard = board.get();
    // A reference and not a copy, so it also shows what is handed on later.
    const std::vector<std::string>& handedOn = host.copies;
    load("mov eax, 1\nret");
    ed->core().setBlock(4_col, 0_ln, 3_col, 1_ln, false, true);
    ed->copyToClipboard();
    // "eax, 1\nret" in base64.
    EXPECT_EQ(term.clipboardOutput(), "\x1B]52;c;ZWF4LCAxCnJldA==\x07");
    ed->core().setBlock(0_col, 0_ln, 3_col, 0_ln, false, true);
    ed->cutToClipboard();
    // The terminal's output accumulates: the cut adds a second sequence, with "mov" in base64,
    // behind the first.
    EXPECT_EQ(term.clipboardOutput(), "\x1B]52;c;ZWF4LCAxCnJldA==\x07\x1B]52;c;bW92\x07");
    EXPECT_EQ(handedOn, (std::vector<std::string>{"eax, 1\nret", "mov"}));

    ctx.settings.systemClipboard = false;
    ed->core().setBlock(0_col, 1_ln, 3_col, 1_ln, false, true);
    ed->copyToClipboard();
    EXPECT_EQ(handedOn.size(), 2u) << "switched off: nothing leaves Zarn";
    ctx.clipboard = nullptr;
}

// Paste asks the system clipboard first (here a script stands in for
// wl-paste or xclip) and takes its text when it is newer than what copy put
// there; otherwise, or with the option off, Zarn's own clipboard.
TEST_F(EditorView, PasteTakesTheSystemClipboardWhenItIsNewer) {
    auto board = std::make_unique<TextEditor>(tv::Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, nullptr, ctx, host);
    ctx.clipboard = board.get();
    std::string outside = "X\r\nY\tz\xFF";
    // Writes each byte as a three-digit octal escape, "X" as \130, so that quotes, percent signs
    // and line ends pass through the shell and printf unchanged. The loop uses unsigned char
    // because a negative char would print as a much longer number. The command is a snapshot:
    // after outside changes, the reader has to be set again.
    const auto reader = [&outside] {
        std::string quoted;
        for (const unsigned char c : outside) {
            char oct[8];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            quoted += oct;
        }
        return std::vector<std::string>{"/bin/sh", "-c", "printf '" + quoted + "'"};
    };
    const auto paste = [this] {
        tv::Event e = tv::Event::command(cmd::EditPaste);
        ed->handleEvent(e);
    };
    load("ab|cd");
    ed->setCursorPos(2_col, 0_ln);
    paste();
    EXPECT_EQ(ed->storage().text(), "ab|cd") << "empty clipboards, no reader: nothing";

    ctx.systemClipboard.setReader(reader());
    // Zarn's own clipboard is still empty, so only the reader can be the reason that the command
    // is enabled.
    ed->enableEditCommands();
    EXPECT_TRUE(ed->commandEnabled(cmd::EditPaste)) << "the system clipboard may hold text";
    paste();
    // Line ends as a terminal's paste gives them, the tab and the odd byte kept.
    EXPECT_EQ(ed->storage().text(), "abX\nY\tz\xFF|cd");
    EXPECT_EQ(ed->cursorPos(), (TextPos{2_col, 0_ln})) << "at the start of the inserted text";
    EXPECT_TRUE(ed->hasBlock());
    EXPECT_EQ(ed->core().block().start, (TextPos{2_col, 0_ln}));
    // On its second line the insertion has "Y" at column 0, a tab up to column 8, "z" there and
    // the odd byte at 9, so the block ends at column 10.
    EXPECT_EQ(ed->core().block().end, (TextPos{10_col, 1_ln}));
    ASSERT_TRUE(ed->core().undo());
    EXPECT_EQ(ed->storage().text(), "ab|cd") << "one undo step";

    // Copy puts "cd" on the system clipboard; while it holds that, paste
    // takes Zarn's own block.
    ed->core().setBlock(3_col, 0_ln, 5_col, 0_ln, false, true);
    // Copying also notes "cd" as the text Zarn shared, which is what the next paste compares the
    // reader's text with.
    ed->copyToClipboard();
    outside = "cd";
    ctx.systemClipboard.setReader(reader());
    ed->setCursorPos(0_col, 0_ln);
    paste();
    EXPECT_EQ(ed->storage().text(), "cdab|cd");
    // Text copied elsewhere afterwards is newer.
    outside = "new";
    ctx.systemClipboard.setReader(reader());
    ed->setCursorPos(0_col, 0_ln);
    paste();
    EXPECT_EQ(ed->storage().text(), "newcdab|cd");
    // Switched off, or with a reader that fails: Zarn's own.
    ctx.settings.systemClipboard = false;
    ed->setCursorPos(0_col, 0_ln);
    // The reader would still give "new", but with the option off the "cd" copied earlier is
    // pasted.
    paste();
    EXPECT_EQ(ed->storage().text(), "cdnewcdab|cd");
    ctx.settings.systemClipboard = true;
    std::vector<DialogCode> asked;
    ctx.dialog = [&](DialogCode c, const DialogArgument&) {
        asked.push_back(c);
        return tv::cmOK;
    };
    ctx.systemClipboard.setReader({"/bin/sh", "-c", "exit 1"});
    ed->setCursorPos(0_col, 0_ln);
    paste();
    EXPECT_EQ(ed->storage().text(), "cdcdnewcdab|cd");
    EXPECT_TRUE(asked.empty()) << "no text outside: nothing to say";
    // Text that is not taken: the user hears why, and gets Zarn's own.
    ctx.systemClipboard.setReader({"/bin/sh", "-c", "printf 'a\\000b'"});
    // The cursor was left at the start of the last insertion, so this "cd" goes in front again
    // without setting the position.
    paste();
    EXPECT_EQ(asked, std::vector<DialogCode>{DialogCode::SystemPasteNotText});
    EXPECT_EQ(ed->storage().text(), "cdcdcdnewcdab|cd");
    ctx.clipboard = nullptr;
}

TEST_F(EditorView, UndoBoundFollowsTheSetting) {
    load("x");
    // The limit is 3,145,728. Changing the setting does not reach the history by itself; the next
    // event does, even a key that edits nothing.
    ctx.settings.undoLimit = std::size_t{3} << 20;
    key(term::kbEnd);
    EXPECT_EQ(ed->core().history().limit(), std::size_t{3} << 20) << "taken at the next event";
}

// Files no editor should choke on: loaded, drawn, edited by keys.
TEST_F(EditorView, BadFilesLoadDrawAndEdit) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string random(200000, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    struct Case { const char* name; std::string bytes; std::size_t lines; };
    // Lines are cut into pieces of 1000 bytes: 5,242,880 bytes make 5242 full pieces and one of
    // 880. Of 3000 CR bytes the last is dropped as a line end, and 2999 make three pieces. A count
    // of 0 means that it is not checked, as for the random bytes.
    const Case cases[] = {
        {"random bytes", random, 0},
        {"a 5 MB line", std::string(5 * 1024 * 1024, 'x'), 5243},
        {"70,000 empty lines", std::string(70000, '\n'), 70001},
        {"only CR bytes", std::string(3000, '\r'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // mkstemp writes the real name over the X's, so each case needs a fresh array.
        char name[] = "/tmp/zarn_bad_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        close(fd);
        ASSERT_TRUE(ed->open(name));
        unlink(name);
        if (c.lines) {
            EXPECT_EQ(ed->storage().recordCount(), c.lines);
        }
        ed->drawView();
        program.render();
        // The keys work at both ends of the text, splitting, joining and deleting lines there,
        // where odd bytes and cut pieces are most likely to upset the columns.
        for (term::KeyCode k : {term::kbCtrlPgDn, term::kbEnd, term::kbEnter, term::kbBack, term::kbCtrlY,
                                term::kbCtrlA, term::kbCtrlIns, term::kbDel, term::kbCtrlPgUp, term::kbCtrlT})
            key(k);
        key(term::KeyCode{'q'}, 0, U'q');
        // Emptying the whole text and drawing once more covers the smallest state straight after
        // the largest; the invariants are checked last, after all the edits.
        ed->core().selectAll();
        ed->core().deleteBlock();
        program.render();
        EXPECT_TRUE(ed->core().invariantsHold());
    }
}

}  // namespace
