// The menu bar and status line of the running application: the bar from the
// shipped language file and from the built-in menus, and the hints that
// follow the highlighted entry.
#include <algorithm>

#include <gtest/gtest.h>

#include <variant>

#include "app/app_fixture.h"
#include "ui/hints.h"
#include "ui/language_file.h"

namespace {

using apptest::AppFixture;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

constexpr const char* kBar = "  File  Edit  Search  Run  Assemble  Tools  Project  Options  Window  Help";

TEST(MenuScreen, BarFromTheBuiltinMenusAndFromTheShippedLanguageFile) {
    {
        AppFixture f;
        f.run();
        EXPECT_EQ(trimmed(f.term.line(0)), kBar);
        EXPECT_EQ(f.term.attr(2, 0) & 0xFF, 0x74) << "the highlighted letter of File";
    }
    {
        AppFixture f;
        auto read = ui::readLanguageFile(ZARN_SOURCE_DIR "/data", ui::LanguageInputs{});
        ASSERT_TRUE(std::holds_alternative<ui::LanguageMenus>(read));
        f.app.reset();  // the records serve one application at a time
        f.records.menus = std::get<ui::LanguageMenus>(read);
        f.app = std::make_unique<app::IdeApplication>(f.term, f.records, f.env, std::vector<std::string>{});
        f.app->setStopWhenIdle(true);
        f.app->tickMs = 0;
        f.run();
        EXPECT_EQ(trimmed(f.term.line(0)), kBar);
    }
}

TEST(MenuScreen, HighlightedEntryShowsItsHintAndClosingBringsTheKeysBack) {
    AppFixture f;
    std::vector<std::string> statusAtIdle;
    // What the screen shows at each idle pass, the status line's update of
    // that pass included.
    f.env.onIdle = [&] {
        f.app->render();
        statusAtIdle.push_back(trimmed(f.term.line(f.term.size().rows - 1)));
    };
    f.run();
    ASSERT_FALSE(statusAtIdle.empty());
    const std::string keys = statusAtIdle.back();
    EXPECT_NE(keys.find("F1 Help"), std::string::npos) << keys;

    // The menu stays open while its input lasts; when the input runs dry the
    // menu closes and the keys come back at once, so the hint is looked for
    // among the passes while it was open.
    const auto shownWhileOpen = [&](const std::string& hint) {
        return std::any_of(statusAtIdle.begin(), statusAtIdle.end(),
                           [&](const std::string& s) { return s.find(hint) != std::string::npos; });
    };
    statusAtIdle.clear();
    f.term.pushKey(term::kbAltF);  // File: Open... is highlighted
    f.run();
    const std::string openHint(ui::hintFor(tv::HelpCtx{15}));
    ASSERT_FALSE(openHint.empty());
    EXPECT_TRUE(shownWhileOpen(openHint));
    EXPECT_EQ(statusAtIdle.back(), keys) << "the closed menu leaves no stale hint";

    statusAtIdle.clear();
    f.term.pushKey(term::kbAltF);
    f.term.pushKey(term::kbDown);  // the next entry
    f.run();
    const std::string newHint(ui::hintFor(tv::HelpCtx{16}));
    ASSERT_FALSE(newHint.empty());
    EXPECT_TRUE(shownWhileOpen(newHint)) << "the hint follows the highlight";

    statusAtIdle.clear();
    f.term.pushKey(term::kbEsc);
    f.term.pushKey(term::kbEsc);
    f.run();
    ASSERT_FALSE(statusAtIdle.empty());
    EXPECT_EQ(statusAtIdle.back(), keys);
}

}  // namespace
