// The status line: keys by help context, hints, clicks, disabled commands.
#include <gtest/gtest.h>

#include "tv/status_line.h"
#include "tv/tv_test_support.h"
#include "tv/window.h"

namespace {

using namespace tv;
using namespace term;
using tvtest::Harness;

class Focusable : public View {
public:
    Focusable(const Rect& r, std::uint16_t ctx) : View(r) {
        options |= ofSelectable;
        helpCtx = HelpCtx{ctx};
    }
    // The base handler runs first, so a command it consumes is not logged. Clearing the event
    // afterwards marks it handled, which keeps it from being offered to further views.
    void handleEvent(Event& e) override {
        View::handleEvent(e);
        if (e.what == evCommand) { commands.push_back(value(e.message.command)); clearEvent(e); }
    }
    std::vector<int> commands;
};

// Contexts 5 and 17 fall in the first range (0 to 999) and 1000 in the second, and only 17 has a
// hint. Selecting a, b or c therefore gives plain keys, a hint, or the other key set. The desktop
// owns the views, so the pointers are good only while h lives.
struct StatusFixture {
    StatusFixture() : h(40, 12) {
        // Save has kbNoKey, so only a click can trigger it. The Ctrl+F5 item has empty text, so it
        // is never drawn but its key still works.
        line().setDefs({
            StatusDef{0, 999, {{"~F1~ Help", kbF1, command(111)}, {"~F2~ Save", kbNoKey, command(80)},
                               {"~F10~ Menu", kbF10, cmMenu}, {"", kbCtrlF5, cmResize}}},
            StatusDef{1000, 0xFFFF, {{"~Ins~ Add", kbIns, command(149)}}},
        });
        line().hintProvider = [](HelpCtx c) { return value(c) == 17 ? std::string("Save the file") : std::string(); };
        a = h.desktop().add(std::make_unique<Focusable>(Rect(0, 0, 5, 2), 5));
        b = h.desktop().add(std::make_unique<Focusable>(Rect(6, 0, 10, 2), 17));
        c = h.desktop().add(std::make_unique<Focusable>(Rect(11, 0, 15, 2), 1000));
        a->select();
        h.render();
    }
    StatusLine& line() { return *h.program.statusLine(); }
    Harness<> h;
    Focusable *a, *b, *c;
};

// Each item is drawn with a blank on both sides. Help fills columns 0 to 8, so column 1 is in its
// key part and column 4 in its plain part.
TEST(StatusLineDraw, KeysByContextHintReplacesKeys) {
    StatusFixture f;
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " F1 Help  F2 Save  F10 Menu");
    EXPECT_EQ(f.h.attr(1, 11), f.h.paletteAttr(4)) << "key part highlighted";
    EXPECT_EQ(f.h.attr(4, 11), f.h.paletteAttr(2));
    f.b->select();
    f.h.render();
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), "│ Save the file");
    f.c->select();
    f.h.render();
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " Ins Add") << "another help-context range";
}

// Save starts at column 9, so columns 10 and 11 are the F and the 2 of its key part, which would
// have the highlight colour if enabled. The render has to come before update(), so that a redraw
// still pending from the disabled command does not hide the result.
TEST(StatusLineDraw, DisabledCommandsGreyAndRedrawOnlyOnChange) {
    StatusFixture f;
    f.a->disableCommand(command(80));
    f.h.render();
    EXPECT_EQ(f.h.attr(10, 11), f.h.paletteAttr(3)) << "F2 Save greyed";
    EXPECT_EQ(f.h.attr(11, 11), f.h.paletteAttr(3));
    f.line().update();
    EXPECT_FALSE(f.line().needsDraw()) << "same context and hint: no redraw";
    f.b->select();
    f.line().update();
    EXPECT_TRUE(f.line().needsDraw());
}

// F2 leaves no entry in the log, since Save is bound to no key. Column 11 lies on Save and column
// 3 on the blank inside Help, which counts as part of the item.
TEST(StatusLineInput, KeysAndClicksSendEnabledCommands) {
    StatusFixture f;
    f.h.key(kbF1).key(kbCtrlF5).key(kbF2).click(11, 11).click(3, 11).run();
    EXPECT_EQ(f.a->commands, (std::vector<int>{111, 6, 80, 111}))
        << "F1, the hidden Ctrl+F5 item, a click on Save (no key of its own) and one on Help";
    f.a->commands.clear();
    f.a->disableCommand(command(111));
    f.h.key(kbF1).click(3, 11).run();
    EXPECT_TRUE(f.a->commands.empty()) << "disabled: neither key nor click";
}

// Both focusable views have context 5, so F1 is valid either way. The two logs show that the
// command goes to the view inside the modal window and does not leak to the desktop behind it.
TEST(StatusLineInput, KeysWorkDuringModalLoop) {
    StatusFixture f;
    auto w = std::make_unique<Window>(Rect(5, 2, 30, 9), "Modal", 0);
    auto* inner = w->add(std::make_unique<Focusable>(Rect(1, 1, 5, 2), 5));
    f.h.key(kbF1);
    const CommandCode end = f.h.exec(*w);
    EXPECT_EQ(end, cmCancel) << "the loop ends when the input runs dry";
    EXPECT_EQ(inner->commands, std::vector<int>{111});
    EXPECT_TRUE(f.a->commands.empty());
}

// The replacement items affect drawing and clicks, while key lookup stays with the context. Del
// and a click at column 2 are both sent, yet 150 is logged once, from the click. Passing nullopt
// brings the context's items back.
TEST(StatusLineDraw, ShownItemsReplaceDrawingButNotKeys) {
    StatusFixture f;
    f.line().setShownItems(std::vector<StatusItem>{{"~Del~ Delete", kbDel, command(150)}});
    f.h.key(kbF1).run();
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " Del Delete");
    EXPECT_EQ(f.a->commands, std::vector<int>{111}) << "keys still from the context's set";
    f.h.key(kbDel).click(2, 11).run();
    EXPECT_EQ(f.a->commands, (std::vector<int>{111, 150})) << "the drawn item answers clicks only";
    f.line().setShownItems(std::nullopt);
    f.h.render();
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " F1 Help  F2 Save  F10 Menu");
}

// With 5 rows the status line moves to row 4. Its 20 columns end after the F of F10, and the cut
// does not affect the keys.
TEST(StatusLineDraw, TinyTerminalCutsTheLine) {
    StatusFixture f;
    f.h.resize(20, 5).key(kbF1).run();
    EXPECT_EQ(f.h.line(4), " F1 Help  F2 Save  F");
    EXPECT_EQ(f.a->commands, std::vector<int>{111});
}

}  // namespace

namespace {

TEST(StatusLineDraw, HintFollowsTheFocusInTheFirstFrameAfterIt) {
    StatusFixture f;
    f.b->select();
    f.h.render();
    ASSERT_EQ(tvtest::trimmed(f.h.line(11)), "│ Save the file");
    // The focus moves on (a dialog opening) and the next input is already
    // there, so the loop renders without an idle pass in between.
    f.a->select();
    // The key goes straight to the terminal instead of through the harness stages, because run()
    // would add an idle pass and refresh the hint. getEvent() then has input waiting and must
    // update the line itself before it draws.
    f.h.term.pushKey(term::kbNoKey);
    tv::Event e;
    f.h.program.getEvent(e);
    EXPECT_EQ(tvtest::trimmed(f.h.line(11)), " F1 Help  F2 Save  F10 Menu") << "a stale hint in the first frame";
}

}  // namespace
