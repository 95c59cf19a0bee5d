// A keystroke macro's keys, pushed onto the program's queue, are one undo
// step: one undo brings back the text, cursor, block, bookmarks and the
// modified flag of the time before the macro, one redo the state after it;
// the step ends with the macro's last key, whether the macro edits to its
// end, opens a dialog or pushes itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/text_editor.h"
#include "scenario.h"
#include "support/editor_hosts.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/window.h"

using namespace editor;
using namespace editor::testing;
using namespace editor::literals;

namespace {

class MacroUndo : public ::testing::Test {
protected:
    MacroUndo() {
        program.init();
        program.setStopWhenIdle(true);
        program.tickMs = 0;
        auto w = std::make_unique<tv::Window>(tv::Rect(0, 0, 40, 10), "t", 1);
        auto e = std::make_unique<TextEditor>(tv::Rect(1, 1, 39, 9), nullptr, nullptr, nullptr, nullptr, ctx, host);
        ed = e.get();
        w->insert(std::move(e));
        program.insertWindow(std::move(w));
        ed->select();
    }
    void macro(std::vector<term::KeyCode> keys) { ctx.keystrokeMacros.push_back({term::kbCtrlZ, std::move(keys)}); }
    // Keys from the terminal, as the user types them, handled by the program.
    void type(const std::vector<term::KeyCode>& keys) {
        for (term::KeyCode k : keys) term.pushKey(k);
        program.resetInputExhausted();
        program.run();
    }
    std::string state() const { return describe(ed->core()); }

    term::HeadlessTerminal term{{60, 14}};
    tv::Program program{term};
    EditorContext ctx;
    testsupport::EditorHostRecorder host;
    TextEditor* ed = nullptr;
};

term::KeyCode ch(char c) { return term::charKey(c); }

// The bookmarks set, as "n:line,col" words.
std::string marksOf(const EditorCore& core) {
    std::string out;
    for (std::size_t i = 0; i < core.marks().size(); ++i) {
        const Mark& m = core.marks()[i];
        if (m.isSet())
            out += std::to_string(i) + ":" + std::to_string(m.cursor.line.value()) + "," +
                   std::to_string(m.cursor.col.value()) + " ";
    }
    return out;
}

struct MacroCase {
    const char* name;
    const char* before;
    std::vector<term::KeyCode> keys;
};

TEST_F(MacroUndo, OneUndoTakesBackTheWholeMacroAndOneRedoReplaysIt) {
    const MacroCase cases[] = {
        {"typing and a new line", "ab|cd", {ch('x'), term::kbEnter, ch('y')}},
        {"moves before the first change", "ab|cd", {term::kbLeft, term::kbLeft, ch('q'), term::kbEnd, ch('r')}},
        {"a block deleted and typing", "«ab»|cd", {term::kbCtrlK, ch('y'), ch('z'), term::kbEnter}},
        {"a bookmark placed, lines deleted", "a\nb|\nc", {term::kbCtrlK, ch('1'), term::kbCtrlY, term::kbCtrlY}},
    };
    for (const MacroCase& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.keystrokeMacros.clear();
        macro(c.keys);
        setUp(ed->core(), c.before);
        ed->core().setModified(false);
        const std::string before = state();
        const std::string marks = marksOf(ed->core());
        type({term::kbCtrlZ});
        const std::string after = state();
        ASSERT_NE(after, before);
        ASSERT_TRUE(ed->modified());
        const std::string marksAfter = marksOf(ed->core());

        EXPECT_TRUE(ed->core().undo());
        EXPECT_EQ(state(), before);
        EXPECT_EQ(marksOf(ed->core()), marks);
        EXPECT_FALSE(ed->modified()) << "back at the saved text";
        EXPECT_FALSE(ed->core().history().canUndo()) << "the macro was one step";

        EXPECT_TRUE(ed->core().redo());
        EXPECT_EQ(state(), after);
        EXPECT_EQ(marksOf(ed->core()), marksAfter);
        EXPECT_TRUE(ed->modified());
        EXPECT_FALSE(ed->core().history().canRedo());
        EXPECT_TRUE(ed->core().invariantsHold());
    }
}

TEST_F(MacroUndo, TypingBeforeAndAfterTheMacroStaysOutOfIt) {
    macro({ch('m'), ch('m')});
    setUp(ed->core(), "|");
    type({ch('u'), term::kbCtrlZ, ch('v')});
    EXPECT_EQ(state(), canonical("ummv|"));
    ed->core().undo();
    EXPECT_EQ(state(), canonical("umm|"));
    ed->core().undo();
    EXPECT_EQ(state(), canonical("u|"));
    ed->core().undo();
    EXPECT_EQ(state(), canonical("|"));
}

TEST_F(MacroUndo, AMacroThatOpensADialogEndsItsStepThere) {
    // Ctrl+Q F opens a dialog; the macro's last keys go to the dialog. What
    // the user then does (here: the text the dialog's answer inserts) is a
    // step of its own.
    ctx.dialog = [this](DialogCode code, const DialogArgument&) {
        if (code != DialogCode::Find) return tv::cmCancel;
        tv::Dialog dialog(tv::Rect(0, 0, 30, 6), "Find");
        program.execView(dialog);
        ed->core().typeChar("R");
        return tv::cmCancel;
    };
    macro({ch('a'), term::kbCtrlQ, ch('f'), ch('n'), ch('n')});
    setUp(ed->core(), "|x");
    type({term::kbCtrlZ, term::kbEsc});  // the user closes the dialog
    EXPECT_EQ(state(), canonical("aR|x"));
    ed->core().undo();
    EXPECT_EQ(state(), canonical("a|x")) << "the edit after the dialog is no part of the macro";
    ed->core().undo();
    EXPECT_EQ(state(), canonical("|x"));
}

TEST_F(MacroUndo, AMacroThatPushesItselfStopsAndIsStillOneStep) {
    macro({ch('x'), term::kbCtrlZ});
    setUp(ed->core(), "|");
    type({term::kbCtrlZ});
    const std::size_t typed = ed->storage().lineText(0_ln).size();
    EXPECT_EQ(typed, kMaxKeysPerMacroRun / 2);
    ed->core().undo();
    EXPECT_EQ(state(), canonical("|"));
    type({ch('k')});
    EXPECT_EQ(state(), canonical("k|")) << "the next macro-free key is the user's own";
}

}  // namespace
