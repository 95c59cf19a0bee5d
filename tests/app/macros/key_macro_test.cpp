// Key macros in the application: the settings' table reaches the editors,
// and a macro that switches windows is one undo step in each text it
// changed, with the user's typing after it a step of its own.
#include <gtest/gtest.h>

#include "app/macros/key_macros.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "tv/desktop.h"

namespace {

app::KeyMacro keyMacro(term::KeyCode trigger, std::vector<term::KeyCode> keys, std::uint8_t count) {
    app::KeyMacro m;
    m.trigger = trigger;
    for (std::size_t i = 0; i < keys.size() && i < m.keys.size(); ++i) m.keys[i] = keys[i];
    m.count = count;
    return m;
}

}  // namespace

TEST(KeyMacros, TheSettingsTableBecomesTheEditorsTable) {
    const term::KeyCode a = term::charKey('a');
    const std::vector<app::KeyMacro> settings = {
        keyMacro(term::kbCtrlZ, {a, a, a}, 2),          // only the keys counted
        keyMacro(term::KeyCode{0}, {a}, 1),             // no trigger: left out
        keyMacro(term::kbCtrlY, {}, 0),                 // no keys: left out
        keyMacro(term::kbCtrlW, std::vector<term::KeyCode>(10, a), 200),  // the count cut to the ten keys
    };
    const std::vector<editor::KeystrokeMacro> table = app::keystrokeMacrosOf(settings);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].key, term::kbCtrlZ);
    EXPECT_EQ(table[0].keystrokes, (std::vector<term::KeyCode>{a, a}));
    EXPECT_EQ(table[1].keystrokes.size(), 10u);
}

TEST(KeyMacros, AMacroThatSwitchesWindowsIsOneStepInEachText) {
    const auto c = [](char ch) { return term::charKey(ch); };
    apptest::AppFixture f({"/nowhere/one.asm", "/nowhere/two.asm"}, 0, {100, 30}, [&](app::ProgramRecords& r) {
        r.settings.keyMacros = {
            keyMacro(term::kbCtrlZ, {c('a'), c('b'), term::kbAlt1, c('c'), term::kbEnter, c('d')}, 6)};
    });
    app::IdeApplication& app = *f.app;
    term::HeadlessTerminal& term = f.term;
    app::ProgramRecords& records = f.records;
    const auto wins = app.fileWindows();
    ASSERT_EQ(wins.size(), 2u);
    editor::TextEditor& one = *wins[0]->editor();
    editor::TextEditor& two = *wins[1]->editor();
    ASSERT_EQ(app.desktop()->current(), wins[1]);

    term.pushKey(term::kbCtrlZ);
    term.pushKey(c('e'));  // typed by the user after the macro
    app.run();
    EXPECT_EQ(two.storage().text(), "ab");
    EXPECT_EQ(one.storage().text(), "c\nde");

    one.core().undo();
    EXPECT_EQ(one.storage().text(), "c\nd") << "the user's key is no part of the macro";
    one.core().undo();
    EXPECT_EQ(one.storage().text(), "");
    EXPECT_FALSE(one.modified());
    EXPECT_FALSE(one.core().history().canUndo());
    two.core().undo();
    EXPECT_EQ(two.storage().text(), "");
    EXPECT_FALSE(two.core().history().canUndo());
    EXPECT_EQ(records.editorContext.macroRun.current(), 0u) << "the run ended with its last key";
}
