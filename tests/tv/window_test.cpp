// Windows: frame drawing, move/resize by mouse and keyboard, zoom, close,
// scroll bars, and how the desktop arranges and cycles them.
#include <gtest/gtest.h>

#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/tv_test_support.h"
#include "tv/window.h"

namespace {

using namespace tv;
using namespace term;
using tvtest::Harness;

// A window that may refuse to close.
class TestWindow : public Window {
public:
    using Window::Window;
    // Only cmClose can be refused. Every other command is accepted without asking the base class.
    bool valid(CommandCode c) override { return c != cmClose || closable; }
    bool closable = true;
};

// Bounds are in desktop coordinates, and the desktop starts one row below the top of the screen,
// so window row 0 at y = 0 appears on screen row 1. The desktop owns the window, so the returned
// pointer must not be used once the window has closed.
TestWindow* addWindow(Harness<>& h, Rect r, std::string title, int number) {
    auto w = std::make_unique<TestWindow>(r, std::move(title), number);
    w->options |= ofTileable;
    return h.desktop().add(std::move(w));
}

// The active frame uses double lines and shows the close and zoom icons. The passive one uses
// single lines and drops the icons, but keeps title and number in the same columns.
TEST(WindowFrame, ActiveAndPassiveFramesShowTitleNumberAndIcons) {
    Harness<> h(40, 12);
    Window* a = addWindow(h, Rect(0, 0, 20, 6), "Win", 1);
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(1), 0, 20), "╔═[■]══ Win ═1═[↑]═╗");
    EXPECT_EQ(tvtest::cols(h.line(2), 0, 20), "║                  ║");
    EXPECT_EQ(tvtest::cols(h.line(6), 0, 20), "╚══════════════════╝");
    EXPECT_EQ(h.attr(0, 1), h.paletteAttr(9)) << "active frame colour";
    EXPECT_EQ(h.attr(3, 1), h.paletteAttr(10)) << "icon colour";
    EXPECT_EQ(h.attr(19, 6), h.paletteAttr(10)) << "resize corner in icon colour";

    // Adding a window makes it the active one, which is what turns the first frame passive.
    addWindow(h, Rect(22, 0, 40, 6), "Other", 2);
    h.render();
    EXPECT_FALSE(a->getState(sfActive));
    EXPECT_EQ(tvtest::cols(h.line(1), 0, 20), "┌────── Win ─────1─┐");
    EXPECT_EQ(h.attr(0, 1), h.paletteAttr(8)) << "passive frame colour";
}

// At 24 columns the icons, the number and the corners leave room for eight title characters and a
// blank on each side, so the title ends at "A very l".
TEST(WindowFrame, LongTitleIsCutAndPaletteKindsMapToTheirRegions) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(0, 0, 24, 6), "A very long title indeed", 3);
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(1), 0, 24), "╔═[■]═ A very l ═3═[↑]═╗");
    struct Case { WindowPalette kind; int activeEntry; };
    // The palette kinds lie eight entries apart, and the icon colour directly follows the active
    // frame colour in each.
    for (const Case c : {Case{WindowPalette::Blue, 9}, Case{WindowPalette::Cyan, 17}, Case{WindowPalette::Gray, 25}}) {
        // This is a plain field assignment that draws nothing by itself, hence the explicit redraw
        // before the colours are read.
        w->paletteKind = c.kind;
        h.program.redrawScreen();
        EXPECT_EQ(h.attr(0, 1), h.paletteAttr(c.activeEntry)) << "palette kind " << static_cast<int>(c.kind);
        EXPECT_EQ(h.attr(3, 1), h.paletteAttr(c.activeEntry + 1));
    }
}

// The window moves by the distance between press and release. The first drag is (4,3), taking the
// origin from (2,1) to (6,4). The second would give y = 4 - 5 = -1 and stops at 0. The third would
// give x = 6 + 48 = 54 and stops at 39, the last desktop column. Each drag starts on the title row
// where the previous one left it.
TEST(WindowMouse, DragTitleMovesAndTopEdgeStaysOnDesktop) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(2, 1, 20, 7), "W", 1);
    h.drag({8, 2}, {12, 5}).run();
    EXPECT_EQ(w->getBounds(), Rect(6, 4, 24, 10));
    h.drag({12, 5}, {12, 0}).run();
    EXPECT_EQ(w->origin().y, 0) << "the title row cannot leave the desktop upwards";
    h.drag({12, 1}, {60, 1}).run();
    EXPECT_EQ(w->origin().x, 39) << "one column stays on the desktop";
}

// The same press both brings the back window forward and starts the move. The drag of (2,2) would
// have no effect on the origin if the first click were used up by the selection.
TEST(WindowMouse, FirstClickOnBackWindowSelectsAndDrags) {
    Harness<> h(40, 12);
    Window* back = addWindow(h, Rect(0, 0, 20, 6), "Back", 1);
    Window* front = addWindow(h, Rect(20, 0, 40, 6), "Front", 2);
    EXPECT_EQ(h.desktop().current(), front);
    h.drag({8, 1}, {10, 3}).run();
    EXPECT_EQ(h.desktop().current(), back);
    EXPECT_EQ(back->origin(), (Point{2, 2}));
}

// The first drag adds (5,2) to 20 x 6. The second asks for 3 x 2 and stops at the minimum of 16 x
// 6, which puts the corner at screen (15,6), where the third drag picks it up. That one asks for
// 40 x 20 and is cut to the 10 rows of the desktop.
TEST(WindowMouse, CornerDragResizesWithinLimits) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(0, 0, 20, 6), "W", 1);
    // Bottom-right corner: desktop (19,5) = screen (19,6).
    h.drag({19, 6}, {24, 8}).run();
    EXPECT_EQ(w->size(), (Point{25, 8}));
    h.drag({24, 8}, {2, 2}).run();
    EXPECT_EQ(w->size(), w->minSize) << "never below the minimum size";
    h.drag({15, 6}, {39, 20}).run();
    EXPECT_EQ(w->size(), (Point{40, 10})) << "never beyond the desktop";
}

// The window starts 18 x 6 at (5,2). Three Shift+Left presses would make it 15 wide, but it stops
// at 16, so its right edge ends at 21. Esc has to undo a move and a resize together. In the last
// case Enter has already left the mode, so Right must not move the window.
TEST(WindowKeyboard, SizeMoveModeMovesResizesAndRestores) {
    struct Case { const char* name; std::vector<std::pair<KeyCode, std::uint8_t>> keys; Rect expected; };
    const std::vector<Case> cases = {
        {"arrows move, Enter keeps", {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}}, Rect(7, 3, 25, 9)},
        {"Shift+arrows resize", {{kbRight, modShift}, {kbDown, modShift}, {kbEnter, 0}}, Rect(5, 2, 24, 9)},
        {"Shift+Left stops at the minimum", {{kbLeft, modShift}, {kbLeft, modShift}, {kbLeft, modShift}, {kbEnter, 0}}, Rect(5, 2, 21, 8)},
        {"Esc restores", {{kbRight, 0}, {kbDown, modShift}, {kbEsc, 0}}, Rect(5, 2, 23, 8)},
        {"Home and PgUp go to the edges", {{kbHome, 0}, {kbPgUp, 0}, {kbEnter, 0}}, Rect(0, 0, 18, 6)},
        {"keys after Enter go on to the window", {{kbEnter, 0}, {kbRight, 0}}, Rect(5, 2, 23, 8)},
    };
    for (const auto& c : cases) {
        Harness<> h(40, 12);
        Window* w = addWindow(h, Rect(5, 2, 23, 8), "W", 1);
        // put() places the command ahead of terminal input, so the mode is on before the first key
        // is read.
        h.put(Event::command(cmResize));
        for (auto [k, m] : c.keys) h.key(k, m);
        h.run();
        EXPECT_EQ(w->getBounds(), c.expected) << c.name;
        EXPECT_FALSE(w->getState(sfDragging)) << c.name;
    }
}

// Zooming stores the old bounds, and the second zoom returns to them whichever way it is asked
// for. The click hits the arrow in the middle of the icon: 16 columns into a window at x = 3, on
// its title row, which is desktop row 2 and screen row 3.
TEST(WindowZoom, CommandIconAndDoubleClickToggleBetweenDesktopAndOldBounds) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(3, 2, 23, 8), "W", 1);
    h.put(Event::command(cmZoom)).run();
    EXPECT_EQ(w->getBounds(), h.desktop().getExtent());
    EXPECT_EQ(tvtest::cols(h.line(1), 35, 3), "[↕]") << "zoomed icon";
    h.put(Event::command(cmZoom)).run();
    EXPECT_EQ(w->getBounds(), Rect(3, 2, 23, 8));
    // The zoom icon at columns w-5..w-3 of the title row.
    h.click(3 + 16, 3).run();
    EXPECT_TRUE(w->zoomed());
    h.click(10, 1, true).run();
    EXPECT_EQ(w->getBounds(), Rect(3, 2, 23, 8)) << "double click on the title restores";
}

// Column 3 is the square of the close icon. The refused click must leave the window current, and
// the same click must succeed once closable is true. From then on only the desktop is examined, as
// the window is gone.
TEST(WindowClose, IconAndCommandCloseUnlessInvalid) {
    Harness<> h(40, 12);
    TestWindow* w = addWindow(h, Rect(0, 0, 20, 6), "W", 1);
    w->closable = false;
    h.click(3, 1).run();
    ASSERT_EQ(h.desktop().current(), w) << "valid(cmClose) said no";
    w->closable = true;
    h.click(3, 1).run();
    EXPECT_EQ(h.desktop().current(), nullptr);
    EXPECT_EQ(h.desktop().children().size(), 1u) << "only the background is left";
    EXPECT_EQ(tvtest::cols(h.line(1), 0, 3), "░░░");
}

// cmClose acts on the current window, which is B because it was added last. A must become active
// as well as current, or its frame would stay passive.
TEST(WindowClose, ClosingTheFrontWindowSelectsTheNextOne) {
    Harness<> h(40, 12);
    Window* a = addWindow(h, Rect(0, 0, 20, 6), "A", 1);
    addWindow(h, Rect(10, 2, 30, 8), "B", 2);
    h.put(Event::command(cmClose)).run();
    EXPECT_EQ(h.desktop().current(), a);
    EXPECT_TRUE(a->getState(sfActive));
}

// Records the scroll bar broadcasts its window gets.
class Probe : public View {
public:
    // Broadcasts have to be added to the event mask for this view to receive them.
    explicit Probe(const Rect& r) : View(r) { eventMask |= evBroadcast; }
    // Events are recorded but not cleared, so the probe does not stop a broadcast from reaching
    // other views.
    void handleEvent(Event& e) override {
        if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) changed.push_back(e.message.infoPtr);
        if (e.what == evBroadcast && e.message.command == cmScrollBarClicked) ++clicked;
    }
    std::vector<void*> changed;
    int clicked = 0;
};

// The parameters are value 0, range 0 to 20, page step 5 and arrow step 1. An arrow click
// therefore moves from 0 to 1, and a click between thumb and arrow from 1 to 6.
TEST(ScrollBarTest, ArrowsPagesAutoRepeatAndThumbDrag) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(0, 0, 20, 10), "W", 1);
    ScrollBar* bar = w->standardScrollBar(true);
    Probe* probe = w->add(std::make_unique<Probe>(Rect(1, 1, 2, 2)));
    bar->setParams(0, 0, 20, 5, 1);
    // Setting the parameters may already have broadcast a change, so the log is emptied to make
    // the next count belong to the click alone.
    probe->changed.clear();
    h.render();
    // The bar sits on the right frame column, rows 1..8 of the window = screen rows 2..9.
    EXPECT_EQ(h.ch(19, 2), U'▲');
    EXPECT_EQ(h.ch(19, 3), U'■') << "thumb at the top";
    EXPECT_EQ(h.ch(19, 9), U'▼');

    h.click(19, 9).run();
    EXPECT_EQ(bar->value, 1);
    ASSERT_EQ(probe->changed.size(), 1u);
    EXPECT_EQ(probe->changed[0], bar) << "the bar is the broadcast's infoPtr";
    EXPECT_EQ(probe->clicked, 1);

    h.click(19, 7).run();  // below the thumb
    EXPECT_EQ(bar->value, 6);

    // The value goes from 6 to 3 in three steps. The third repeat is at column 30, off the arrow,
    // and must not scroll even though the button is still held.
    h.mouse(MouseAction::Down, 19, 2).mouse(MouseAction::Auto, 19, 2).mouse(MouseAction::Auto, 19, 2)
        .mouse(MouseAction::Auto, 30, 2).mouse(MouseAction::Up, 19, 2).run();
    EXPECT_EQ(bar->value, 3) << "three steps up: the press and two repeats over the arrow";

    // thumbPos() counts from the top of the bar, which is screen row 2. Row 8 is the last one
    // above the down arrow, so dropping the thumb there gives the maximum. Dragging to row 0,
    // above the bar, stops at the minimum.
    const int t = bar->thumbPos();
    h.drag({19, 2 + t}, {19, 8}).run();
    EXPECT_EQ(bar->value, 20);
    EXPECT_EQ(h.ch(19, 8), U'■');
    h.drag({19, 8}, {19, 0}).run();
    EXPECT_EQ(bar->value, 0);
}

// Down and PgDn add 1 and 4, giving 5. Ctrl+PgDn jumps to the maximum of 10, and the following
// Down must not pass it.
TEST(ScrollBarTest, KeysOnlyWhenAskedAndValueStaysInRange) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(0, 0, 20, 10), "W", 1);
    ScrollBar* v = w->standardScrollBar(true, true);
    ScrollBar* hz = w->standardScrollBar(false);
    v->setParams(0, 0, 10, 4, 1);
    hz->setParams(0, 0, 10, 4, 1);
    h.key(kbDown).key(kbPgDn).key(kbRight).run();
    EXPECT_EQ(v->value, 5);
    EXPECT_EQ(hz->value, 0) << "the horizontal bar was not asked to take keys";
    h.key(kbCtrlPgDn).key(kbDown).run();
    EXPECT_EQ(v->value, 10);
    v->setRange(0, 3);
    EXPECT_EQ(v->value, 3) << "a smaller range pulls the value in";
}

TEST(DesktopArrange, TileAndCascadeTileableWindowsOnly) {
    Harness<> h(40, 12);
    Window* a = addWindow(h, Rect(0, 0, 20, 6), "A", 1);
    Window* b = addWindow(h, Rect(1, 1, 21, 7), "B", 2);
    Window* c = addWindow(h, Rect(2, 2, 22, 8), "C", 3);
    auto fixed = std::make_unique<Window>(Rect(5, 5, 25, 10), "Fixed", 0);
    Window* f = h.desktop().add(std::move(fixed));
    // Adding the fixed window made it current, so C is selected again to be the front window for
    // the tiling.
    c->select();
    h.put(Event::command(cmTile)).run();
    // Desktop 40x10: two columns; the front window (C) gets the left one whole.
    EXPECT_EQ(c->getBounds(), Rect(0, 0, 20, 10));
    // Two windows share the right column of 10 rows, which would give 5 rows each. The minimum
    // height of 6 wins, so B and A overlap on row 5 and A reaches one row past the desktop.
    EXPECT_EQ(b->getBounds(), Rect(20, 0, 40, 6)) << "below the minimum height it stays 6 rows";
    EXPECT_EQ(a->getBounds(), Rect(20, 5, 40, 11));
    EXPECT_EQ(f->getBounds(), Rect(5, 5, 25, 10)) << "not tileable";

    // The cascade starts with the rearmost window at the origin and steps one column and one row
    // for each window in front of it. All three end at the desktop's bottom right corner.
    h.put(Event::command(cmCascade)).run();
    EXPECT_EQ(c->getBounds(), Rect(2, 2, 40, 10));
    EXPECT_EQ(b->getBounds(), Rect(1, 1, 40, 10));
    EXPECT_EQ(a->getBounds(), Rect(0, 0, 40, 10));
}

// A single window takes the whole area. The desktop is then made 12 rows high so that a two by two
// grid gives exactly 20 x 6 each, which the minimum height does not alter.
TEST(DesktopArrange, TileWithOneAndFourWindows) {
    Harness<> h(40, 12);
    Window* a = addWindow(h, Rect(0, 0, 20, 6), "A", 1);
    h.desktop().tile(h.desktop().getExtent());
    EXPECT_EQ(a->getBounds(), Rect(0, 0, 40, 10));
    h.desktop().setBounds(Rect(0, 1, 40, 13));
    for (int i = 2; i <= 4; ++i) addWindow(h, Rect(0, 0, 20, 6), "W", i);
    h.desktop().tile(Rect(0, 0, 40, 12));
    for (View* v : h.desktop().children()) {
        if (v != h.desktop().background()) {
            EXPECT_EQ(v->size(), (Point{20, 6}));
        }
    }
}

// children() runs from back to front with the background first. The order A, B, C becomes B, C, A
// after the first cmNext and C, A, B after the second. cmPrev then puts B at the back, giving B,
// C, A.
TEST(DesktopCycle, NextBringsBottomWindowForwardPrevSendsCurrentBack) {
    Harness<> h(40, 12);
    Window* a = addWindow(h, Rect(0, 0, 20, 6), "A", 1);
    Window* b = addWindow(h, Rect(1, 1, 21, 7), "B", 2);
    Window* c = addWindow(h, Rect(2, 2, 22, 8), "C", 3);
    ASSERT_EQ(h.desktop().current(), c);
    h.put(Event::command(cmNext)).run();
    EXPECT_EQ(h.desktop().current(), a);
    EXPECT_EQ(h.desktop().children().back(), a);
    h.put(Event::command(cmNext)).run();
    EXPECT_EQ(h.desktop().current(), b);
    h.put(Event::command(cmPrev)).run();
    EXPECT_EQ(h.desktop().current(), a) << "B went to the back, A is in front";
    EXPECT_EQ(h.desktop().children()[1], b) << "just above the background";
    EXPECT_TRUE(a->getState(sfActive));
    EXPECT_FALSE(b->getState(sfActive));
}

// Selection by number must fail both for a window that exists but is hidden (3) and for a number
// nobody has (7). Alt+0 maps to 0, not to 10.
TEST(DesktopSelect, AltDigitSelectsWindowByNumber) {
    Harness<> h(40, 12);
    Window* one = addWindow(h, Rect(0, 0, 20, 6), "A", 1);
    addWindow(h, Rect(1, 1, 21, 7), "B", 2);
    Window* hidden = addWindow(h, Rect(2, 2, 22, 8), "C", 3);
    hidden->hide();
    h.key(kbAlt1, modAlt).run();
    EXPECT_EQ(h.desktop().current(), one);
    EXPECT_TRUE(one->getState(sfFocused));
    EXPECT_FALSE(h.desktop().selectWindowNum(3)) << "a hidden window does not take it";
    EXPECT_FALSE(h.desktop().selectWindowNum(7));
    EXPECT_TRUE(h.desktop().selectWindowNum(2));
    EXPECT_EQ(Desktop::windowNumberOfKey(kbAlt9), 9);
    EXPECT_EQ(Desktop::windowNumberOfKey(kbAlt0), 0);
}

// A 20 x 5 terminal leaves a desktop of 20 x 3 between menu bar and status line, so the origin
// (20,4) would lie outside it and has to be pulled in.
TEST(WindowResize, TerminalResizeKeepsWindowReachable) {
    Harness<> h(40, 12);
    Window* w = addWindow(h, Rect(20, 4, 40, 10), "W", 1);
    h.resize(20, 5).run();
    EXPECT_EQ(h.desktop().size(), (Point{20, 3}));
    EXPECT_TRUE(h.desktop().getExtent().contains(w->origin())) << "origin stays on the desktop";
    EXPECT_EQ(h.line(4).size() > 0, true);
    // The resize comes through the terminal and the zoom through the program's own queue.
    // Whichever is handled first, the window must end up filling the new 60 x 18 desktop.
    h.resize(60, 20).put(Event::command(cmZoom)).run();
    EXPECT_EQ(w->getBounds(), Rect(0, 0, 60, 18));
    h.put(Event::command(cmClose)).run();
    EXPECT_EQ(h.desktop().current(), nullptr);
}

}  // namespace
