// The settings record and the editor services inside the running program:
// the configuration file read at start-up and from the menu, saved from
// the menu, the file-time check on focus, the save before a build and Find
// through the menu, on a headless terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/settings/config_file.h"
#include "app/app_fixture.h"
#include "app/ide_application.h"
#include "app/program_records.h"
#include "app/startup/startup.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

void writeConfig(const std::string& path, const app::IdeSettings& s) {
    const auto bytes = app::encodeConfig(s).bytes;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Settings that differ from the defaults in the places the program acts on.
app::IdeSettings customSettings() {
    app::IdeSettings s = app::defaultSettings();
    s.palette[2 - 1] = 0x1E;   // menu bar normal
    s.palette[72 - 1] = 0x1B;  // assembly operation codes
    s.editor.asmTabSize = "4";
    s.editor.flags = app::edSyntaxHighlighting | app::edUseTabChars | app::edCreateBackups;
    s.runParameters = "-x 1";
    s.selectedAssembler = 0;
    s.toolSettings[2].linker.OptionBits = 5;
    s.preferences.flags = app::prefAutosaveRecentFiles;
    s.recentFiles.names = {"/src/a.asm"};
    return s;
}

// An application whose screens, as each idle pass leaves them, are kept.
// The shared application fixture, with the configuration file dialog recorded.
struct App : apptest::AppFixture {
    explicit App(app::ProgramRecords r = app::defaultRecords()) : AppFixture(std::move(r), {}) { recordConfigDialogs(); }
};

// The attribute the menu bar's normal text has on the screen.
std::uint8_t menuBarAttr(const term::HeadlessTerminal& t) { return t.attr(t.size().cols - 2, 0); }

}  // namespace

TEST(SettingsWiring, ConfigFileReadAtStartupTakesEffect) {
    TempDir programDir;
    writeConfig(programDir.file("ZARN.CFG"), customSettings());
    programDir.write("ZARN.MAC", "");  // its absence is a console line of its own
    app::ProgramRecords records = app::defaultRecords();
    records.programDir = programDir.path() + "/";
    app::TempDirGuard temp;
    std::ostringstream out;
    app::CommandLine verbose;
    verbose.verbose = true;
    ASSERT_FALSE(app::prepareRecords(records, verbose, {programDir.path(), ""}, out, temp).has_value());
    // The "Found" line ends the progress line itself: no empty line after it.
    EXPECT_NE(out.str().find("Reading config file...  Found "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("...\n\n"), std::string::npos) << out.str();
    EXPECT_EQ(records.configFile.fileName, programDir.file("ZARN.CFG"));

    App a(std::move(records));
    a.run();
    EXPECT_EQ(menuBarAttr(a.term), 0x1E) << "palette entry 2 draws the menu bar";
    const editor::EditorSettings& es = a.records.editorContext.settings;
    EXPECT_EQ(es.tabSize, 4);
    EXPECT_TRUE(es.has(editor::efTabCharacters));
    EXPECT_TRUE(es.has(editor::efBackupFiles));
    EXPECT_EQ(a.records.sourceTools.colours.asmColours.opcode, 0x1B);
    EXPECT_EQ(a.records.settings.runParameters, "-x 1");
}

TEST(SettingsWiring, SavedConfigReadsBackEqualAndTakesEffect) {
    TempDir dir;
    App saver;
    saver.records.settings = customSettings();
    saver.dialogAnswer = dir.file("saved.cfg");
    saver.post(145);
    saver.run();
    ASSERT_EQ(saver.dialogs.size(), 1u);
    EXPECT_EQ(saver.dialogs[0], "Save Config|" + (fs::current_path() / "ZARN.CFG").string())
        << "without a file read, the default is ZARN.CFG in the current directory";
    EXPECT_FALSE(saver.shown("Could not create"));
    const std::string bytes = dir.read("saved.cfg");
    const auto decoded = app::decodeConfig(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), app::defaultSettings());
    ASSERT_EQ(decoded.error, app::ConfigError::None);
    EXPECT_TRUE(decoded.settings == saver.records.settings);

    App reader;
    reader.records.programDir = dir.path() + "/";
    ASSERT_NE(menuBarAttr(reader.term), 0x1E);
    reader.dialogAnswer = dir.file("saved.cfg");
    reader.post(146);
    reader.run();
    ASSERT_EQ(reader.dialogs.size(), 1u);
    EXPECT_EQ(reader.dialogs[0], "Read Config|" + dir.file("ZARN.CFG")) << "starts in the program directory";
    EXPECT_TRUE(reader.records.settings == saver.records.settings);
    EXPECT_EQ(reader.records.configFile.fileName, dir.file("saved.cfg"));
    EXPECT_EQ(menuBarAttr(reader.term), 0x1E);
    EXPECT_EQ(reader.records.editorContext.settings.tabSize, 4);

    // The next save starts from the file last read.
    reader.dialogAnswer = std::nullopt;
    reader.post(145);
    reader.run();
    ASSERT_EQ(reader.dialogs.size(), 2u);
    EXPECT_EQ(reader.dialogs[1], "Save Config|" + dir.file("saved.cfg"));
}

TEST(SettingsWiring, SaveThatCannotCreateTheFileWarns) {
    App a;
    a.dialogAnswer = "/nonexistent-dir/ZARN.CFG";
    a.post(145);
    a.run();
    EXPECT_TRUE(a.shown("Could not create")) << a.screens;
    EXPECT_TRUE(a.shown("/nonexistent-dir/ZARN.CFG.")) << a.screens;
}

TEST(SettingsWiring, ReadConfigOfABadFileShowsItsBoxAndChangesNothing) {
    TempDir dir;
    const auto good = app::encodeConfig(customSettings()).bytes;
    std::string wrongVersion(good.begin(), good.end());
    wrongVersion[app::kConfigVersionOffset] = 1;
    const std::string damaged(good.begin(), good.begin() + 5000);
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no such file
        const char* box;                   // empty: no box at all
    } cases[] = {
        {"damaged", damaged, "Damaged config file!"},
        {"wrong version", wrongVersion, "Wrong version!"},
        {"missing", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        if (c.bytes) dir.write("bad.cfg", *c.bytes);
        else fs::remove(dir.file("bad.cfg"));
        App a;
        const app::IdeSettings before = a.records.settings;
        a.app->render();
        const std::uint8_t menuBefore = menuBarAttr(a.term);
        a.dialogAnswer = dir.file("bad.cfg");
        a.post(146);
        a.run();
        if (*c.box) EXPECT_TRUE(a.shown(c.box)) << c.what << "\n" << a.screens;
        else EXPECT_EQ(a.screens.find("config"), std::string::npos) << c.what << "\n" << a.screens;
        EXPECT_TRUE(a.records.settings == before) << c.what;
        EXPECT_EQ(menuBarAttr(a.term), menuBefore) << c.what;
    }
}

TEST(SettingsWiring, ReadConfigDialogTakesATypedName) {
    TempDir dir;
    writeConfig(dir.file("mine.cfg"), customSettings());
    App a;
    a.env.configFileDialog = nullptr;  // the real file dialog
    a.records.programDir = dir.path() + "/";
    a.post(146);
    a.answers = {dir.file("mine.cfg") + "\n"};
    a.run();
    EXPECT_TRUE(a.shown("Read Config"));
    EXPECT_TRUE(a.shown("ZARN.CFG")) << "the name it starts from";
    EXPECT_EQ(a.records.settings.runParameters, "-x 1") << a.screens;
}

TEST(SettingsWiring, FindThroughTheMenuFindsTextInTheFocusedWindow) {
    TempDir dir;
    dir.write("f.asm", "mov ax, bx\n  int 21h\nfind the needle here\n");
    App a;
    asmtools::EditWindow* w = a.app->openEditWindow(dir.file("f.asm"));
    ASSERT_NE(w, nullptr);
    a.run();
    a.term.pushKey(term::kbAltS);
    a.term.pushText("f");
    a.term.pushKey(term::kbCtrlY);  // the find text starts as the word at the cursor
    a.term.pushText("needle\n");
    a.run();
    const editor::EditorCore& core = w->editor()->core();
    EXPECT_EQ(core.cursor().line.value(), 2);
    EXPECT_EQ(core.cursor().col.value(), 15) << "after the text found";
    EXPECT_EQ(a.records.editorContext.search.findText, "needle") << "kept for search again";
}

TEST(SettingsWiring, FocusOnAWindowWhoseFileChangedAsksOnce) {
    TempDir dir;
    dir.write("a.asm", "a\n");
    dir.write("b.asm", "b\n");
    App a;
    a.app->openEditWindow(dir.file("a.asm"));
    a.app->openEditWindow(dir.file("b.asm"));
    a.run();
    fs::last_write_time(dir.file("a.asm"), fs::last_write_time(dir.file("a.asm")) - std::chrono::hours(1));
    a.screens.clear();
    a.term.pushKey(term::kbAlt1);
    a.answers = {"n"};  // do not reload
    a.run();
    EXPECT_TRUE(a.shown("Time/date of file a.asm has changed.")) << a.screens;
    // The box closing gives the same window the focus again: no new question.
    a.screens.clear();
    a.run();
    EXPECT_FALSE(a.shown("has changed")) << a.screens;
}

TEST(SettingsWiring, BuildWithAutosaveSavesEveryModifiedWindowOrStops) {
    for (bool saveable : {true, false}) {
        TempDir dir;
        dir.write("a.asm", "a\n");
        App a;
        a.records.settings.editor.flags |= app::edAutosaveBeforeAsm;
        a.records.sourceTools.autosave = true;
        const std::string other = saveable ? dir.file("b.asm") : "/nonexistent-dir/b.asm";
        asmtools::EditWindow* back = a.app->openEditWindow(other);
        a.app->openEditWindow(dir.file("a.asm"));
        ASSERT_NE(back, nullptr);
        a.run();
        back->editor()->core().typeChar("x");
        a.post(124);
        a.run();
        if (saveable) {
            EXPECT_EQ(dir.read("b.asm"), "x") << "a window behind the focused one is saved too";
            EXPECT_FALSE(back->editor()->modified());
        } else {
            EXPECT_TRUE(back->editor()->modified());
        }
        // No assembler is defined: a build that runs says so in a box.
        EXPECT_EQ(a.shown("ile not found"), saveable) << "saveable " << saveable << "\n" << a.screens;
    }
}
