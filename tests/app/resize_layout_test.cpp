// Layout after a resize is the layout of the new size, whatever sizes came
// before: a terminal shrunk to one or two rows and grown back shows the menu
// bar, the status line, the clock and a full-size edit window again.
#include <gtest/gtest.h>

#include "app/screen/clock_view.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "tv/desktop.h"
#include "tv/status_line.h"

namespace {

struct Layout {
    tv::Rect window, desktop, status, clock;
    std::string lastRow;
    bool operator==(const Layout& o) const {
        return window == o.window && desktop == o.desktop && status == o.status && clock == o.clock &&
               lastRow == o.lastRow;
    }
};

Layout layoutOf(apptest::AppFixture& f, app::EditWindow* w) {
    Layout l;
    l.window = w->getBounds();
    l.desktop = f.app->desktop()->getBounds();
    l.status = f.app->statusLine() ? f.app->statusLine()->getBounds() : tv::Rect();
    l.clock = f.app->clock() ? f.app->clock()->getBounds() : tv::Rect();
    l.lastRow = f.term.line(f.term.size().rows - 1);
    return l;
}

TEST(ResizeLayout, TinySizesAndBackGiveTheLayoutOfTheSize) {
    for (int tiny : {1, 2, 3}) {
        apptest::AppFixture f;
        app::EditWindow* w = f.app->openEditWindow("/tmp/zarn-resize-test.asm");
        ASSERT_TRUE(w);
        w->zoom();  // fills the desktop
        f.run();
        const Layout before = layoutOf(f, w);
        ASSERT_EQ(before.window.height(), before.desktop.height());
        f.term.resize({100, tiny});
        f.run();
        f.term.resize({100, 30});
        f.run();
        const Layout after = layoutOf(f, w);
        EXPECT_EQ(after.window, before.window) << tiny << " rows";
        EXPECT_EQ(after.desktop, before.desktop) << tiny << " rows";
        EXPECT_EQ(after.status, before.status) << tiny << " rows";
        EXPECT_EQ(after.clock, before.clock) << tiny << " rows";
        EXPECT_EQ(after.lastRow, before.lastRow) << tiny << " rows: the status line and the clock are back";
    }
}

}  // namespace
