// The screen size option against a terminal that takes or refuses sizes.
#include <gtest/gtest.h>

#include "app/screen/screen_size.h"
#include "term/headless_terminal.h"

using namespace app;

TEST(ScreenSize, OptionsAskForTheirSizeAndFallBackWhenRefused) {
    struct Case {
        std::uint16_t option;
        bool accepts;
        bool ok;
        term::ScreenSize after;
    };
    const Case cases[] = {
        {0, false, true, {80, 25}},   // the terminal as it is, never refused
        {1, false, true, {80, 25}},
        {2, true, true, {132, 25}},
        {5, true, true, {132, 60}},
        {6, true, true, {80, 60}},
        {5, false, false, {80, 25}},  // refused: the screen stays
        {9, true, true, {80, 25}},    // unknown options change nothing
    };
    for (const auto& c : cases) {
        term::HeadlessTerminal t({80, 25});
        t.setAcceptsResize(c.accepts);
        EXPECT_EQ(applyScreenSize(t, c.option, 0), c.ok) << "option " << c.option;
        EXPECT_EQ(t.size(), c.after) << "option " << c.option;
    }
}
