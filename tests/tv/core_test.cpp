// The framework core: composition, clipping, shadows, focus and routing.
#include <gtest/gtest.h>

#include "term/headless_terminal.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace {

using namespace tv;

class Box : public View {
public:
    // Without ofSelectable the box could not become the current view, and keys would not reach it.
    Box(const Rect& r, char32_t ch) : View(r), ch_(ch) { options |= ofSelectable; }
    void draw() override { fillView(*this, ch_, 1); }
    // Maps the view's colour 1 to entry 0x0D of its owner's palette; the attribute expected on the
    // screen is the end of that chain.
    Palette getPalette() const override { return Palette("\x0D", 1); }
    void handleEvent(Event& e) override {
        View::handleEvent(e);
        // Each key is recorded and then cleared, so no other view handles it as well.
        if (e.what == evKeyDown) { keys.push_back(e.key.unicode); clearEvent(e); }
    }
    std::u32string keys;
    char32_t ch_;
};

TEST(ProgramCore, ComposesBackToFrontWithClipAndShadow) {
    term::HeadlessTerminal t({20, 6});
    Program p(t);
    p.init();
    auto* a = p.desktop()->add(std::make_unique<Box>(Rect(1, 1, 5, 3), U'a'));
    // Runs to column 25 on a 20-column screen, so its right part has to be clipped: 17 columns, 3
    // to 19, are left.
    auto* b = p.desktop()->add(std::make_unique<Box>(Rect(3, 2, 25, 4), U'b'));
    b->setState(sfShadow, true);
    p.render();
    // Row 0 is the menu bar, the desktop starts at row 1.
    auto fill = [](int n) { std::string s; while (n-- > 0) s += "\u2591"; return s; };
    EXPECT_EQ(t.line(2), fill(1) + "aaaa" + fill(15));
    EXPECT_EQ(t.line(3), fill(1) + "aa" + std::string(17, 'b')) << "b covers a and is clipped at the edge";
    // b ends at screen row 4, so its shadow would fall on row 5, which belongs to the status line
    // and must keep its own colour.
    EXPECT_EQ(t.attr(6, 5), 0x70) << "shadows stay inside the desktop";
    EXPECT_EQ(t.attr(4, 3), 0x1E) << "views map their colour through the palette";
    EXPECT_EQ(p.viewAt({4, 3}), b);
    // b now covers screen rows 1 and 2, and its shadow falls on row 3 from column 3 + 2 = 5.
    // Column 4 there still shows a.
    b->moveTo(3, 0);
    p.render();
    EXPECT_EQ(t.attr(6, 3), 0x08) << "shadow row below b";
    EXPECT_EQ(t.attr(5, 3), 0x08);
    EXPECT_NE(t.attr(4, 3), 0x08) << "shadow starts two columns in";
    EXPECT_EQ(p.desktop()->current(), a) << "first selectable stays current";
}

TEST(ProgramCore, KeysGoToFocusedViewAndModalLoopEnds) {
    term::HeadlessTerminal t({20, 6});
    Program p(t);
    p.init();
    p.setStopWhenIdle(true);
    auto* a = p.desktop()->add(std::make_unique<Box>(Rect(1, 1, 5, 3), U'a'));
    auto* b = p.desktop()->add(std::make_unique<Box>(Rect(6, 1, 9, 3), U'b'));
    // a was added first and is current by default, so b has to be selected before the keys arrive.
    b->select();
    EXPECT_TRUE(b->getState(sfFocused));
    EXPECT_FALSE(a->getState(sfFocused));
    t.pushText("xy");
    p.run();
    EXPECT_EQ(b->keys, U"xy");
    EXPECT_TRUE(a->keys.empty());
}

TEST(ProgramCore, MouseDownSelectsTopmostView) {
    term::HeadlessTerminal t({20, 6});
    Program p(t);
    p.init();
    p.setStopWhenIdle(true);
    auto* a = p.desktop()->add(std::make_unique<Box>(Rect(1, 1, 5, 3), U'a'));
    auto* b = p.desktop()->add(std::make_unique<Box>(Rect(3, 1, 9, 3), U'b'));
    EXPECT_EQ(p.desktop()->current(), a);
    // Column 4 lies in both boxes, a covering 1 to 4 and b 3 to 8; b was added later and is on
    // top, so it gets the click.
    t.pushMouse(term::MouseAction::Down, 4, 2);
    t.pushMouse(term::MouseAction::Up, 4, 2);
    p.run();
    EXPECT_EQ(p.desktop()->current(), b);
}

TEST(ProgramCore, ResizeGrowsDesktopAndMovesStatusLine) {
    term::HeadlessTerminal t({20, 6});
    Program p(t);
    p.init();
    p.setStopWhenIdle(true);
    t.resize({30, 10});
    p.run();
    // Ten rows less one for the menu bar and one for the status line.
    EXPECT_EQ(p.desktop()->size(), (Point{30, 8}));
    EXPECT_EQ(p.statusLine()->origin().y, 9);
}

}  // namespace

namespace {

// A view that writes one of its rows outside draw(), as editors do.
class RowWriter : public tv::View {
public:
    explicit RowWriter(const tv::Rect& r) : View(r) {}
    void draw() override { tv::fillView(*this, U'.', 1); }
    tv::Palette getPalette() const override { return tv::Palette("\x0D", 1); }
    // The row exists only in what the view has written: a later draw() would fill it with dots
    // again.
    void writeRow(int y, char32_t ch) {
        tv::DrawBuffer b(size().x);
        b.moveChar(0, ch, getColor(1), size().x);
        writeLine(0, y, size().x, 1, b);
    }
};

TEST(ProgramCore, PartialCompositionMatchesAFullOne) {
    term::HeadlessTerminal t({30, 10});
    tv::Program p(t);
    p.init();
    auto* under = p.desktop()->add(std::make_unique<RowWriter>(tv::Rect(2, 1, 20, 7)));
    auto* over = p.desktop()->add(std::make_unique<RowWriter>(tv::Rect(10, 3, 26, 6)));
    over->setState(tv::sfShadow, true);
    p.render();
    const int framesBefore = t.frames();
    // This is row 3 of the desktop, where over starts at column 10, so only columns 2 to 9 stay
    // visible: the eight "u" looked for at the end.
    under->writeRow(2, U'u');  // partly hidden under `over` and its shadow
    over->writeRow(0, U'o');
    p.render();
    // Both writes must be composed into one frame, not one each.
    EXPECT_EQ(t.frames(), framesBefore + 1);
    const std::string partial = t.text();
    // Colours are saved too, since a shadow changes only the attribute and would not show up in
    // the text.
    std::vector<std::uint8_t> attrs;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) attrs.push_back(t.attr(x, y));
    // Forces everything to be composed again. The written rows must still be there, so this has to
    // work from what the views have written and not call their draw().
    p.invalidate();
    p.render();
    EXPECT_EQ(t.text(), partial);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(t.attr(x, y), attrs[static_cast<size_t>(y * 30 + x)]) << x << "," << y;
    EXPECT_NE(partial.find("uuuuuuuu"), std::string::npos);
    EXPECT_NE(partial.find("oooooooooooooooo"), std::string::npos);
}

}  // namespace

namespace {

// A child that, when asked, opens views in its group (as a "Save?" box does)
// or closes a sibling, and writes down what happens to it: every walk over
// the children must stand it and never reach a child that went.
class Meddler : public View {
public:
    Meddler(Group& g, std::vector<std::string>& log, std::string name, int opens, View** closes)
        : View(Rect(0, 0, 1, 1)), group_(g), log_(log), name_(std::move(name)), opens_(opens), closes_(closes) {
        options |= ofSelectable;
    }
    ~Meddler() override { log_.push_back(name_ + " gone"); }
    bool valid(CommandCode) override {
        meddle();
        return true;
    }
    void setState(std::uint16_t flags, bool enable) override {
        View::setState(flags, enable);
        // Other state changes, such as those made on insertion, pass without meddling.
        if (flags & (sfActive | sfFocused)) meddle();
    }
    void changeBounds(const Rect& r) override {
        View::changeBounds(r);
        meddle();
    }
    void drawView() { meddle(); }

private:
    void meddle() {
        log_.push_back(name_ + " asked");
        // With 64 of them a plain vector of children would have to move its storage in the middle
        // of the walk, so an iterator held across the call would dangle.
        for (int i = 0; i < opens_; ++i) group_.insert(std::make_unique<View>(Rect(0, 0, 1, 1)));
        // Destroys the sibling only while it is still in the group, then clears the shared pointer
        // so that a second call cannot destroy it again.
        if (closes_ && *closes_ && group_.hasChild(*closes_)) {
            group_.destroy(*closes_);
            *closes_ = nullptr;
        }
    }
    Group& group_;
    // The destructor still writes to this, so the log has to outlive the group that owns the view.
    std::vector<std::string>& log_;
    std::string name_;
    int opens_;
    // Points at the test's variable and not at the view, because the closer is built before its
    // victim exists.
    View** closes_;
};

}  // namespace

TEST(ProgramCore, WalksOverAGroupStandViewsOpenedAndClosedOnTheWay) {
    const std::vector<std::function<void(Group&)>> walks = {
        [](Group& g) { EXPECT_TRUE(g.valid(cmQuit)); },
        [](Group& g) { g.setState(sfActive, true); },
        [](Group& g) {
            g.setCurrent(g.children()[1]);  // the closer gets the focus
            g.setState(sfFocused, true);
        },
        [](Group& g) { g.changeBounds(Rect(0, 0, 30, 12)); },
    };
    for (std::size_t i = 0; i < walks.size(); ++i) {
        // Declared before the group, so it is still there when the group destroys its children.
        std::vector<std::string> log;
        Group g(Rect(0, 0, 20, 10));
        View* victim = nullptr;
        // Bottom to top: the closer is asked before the victim above it.
        g.add(std::make_unique<Meddler>(g, log, "opener", 64, nullptr));
        g.add(std::make_unique<Meddler>(g, log, "closer", 0, &victim));
        victim = g.add(std::make_unique<Meddler>(g, log, "victim", 0, nullptr));
        // Filling the group may already have caused entries; only what the walk does counts.
        log.clear();
        walks[i](g);
        const auto gone = std::find(log.begin(), log.end(), "victim gone");
        ASSERT_NE(gone, log.end()) << "walk " << i;
        // The search starts at the victim's end: being asked before that is fine, being asked
        // after it means the walk reached a destroyed view.
        EXPECT_EQ(std::find(gone, log.end(), "victim asked"), log.end()) << "walk " << i;
        if (i == 2) continue;  // only the focused child hears of the focus
        EXPECT_NE(std::find(log.begin(), log.end(), "opener asked"), log.end()) << "walk " << i;
        EXPECT_GE(g.children().size(), 64u) << "walk " << i;
    }
}
