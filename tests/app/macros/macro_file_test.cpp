// The macro file: what the reader takes from a file's text, the start-up
// step with and without a file, and a macro key typed in an edit window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/macros/macro_file.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "term/keys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using app::MacroEntry;

namespace {

struct MacroDir {
    testsupport::TempDir tmp;
    // This is built from tmp, so tmp must stay declared before it: members are initialised in the
    // order of declaration.
    fs::path path{tmp.path()};
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends exactly as the test gives them on every platform.
        std::ofstream(path / name, std::ios::binary) << text;
    }
    // The trailing slash is needed because the file name is joined on directly, as the expected
    // console line in the missing file test shows.
    std::string dir() const { return path.string() + "/"; }
};

MacroEntry entry(std::string name, std::uint16_t code) { return {std::move(name), term::KeyCode{code}}; }

constexpr std::uint16_t kAltM = 0x3200, kAltN = 0x3100, kAltP = 0x1900;

}  // namespace

TEST(MacroFile, ParsesEntriesAsTheReaderTakesThem) {
    struct Case {
        const char* what;
        std::string text;
        // A code of 0 stands for a key line that names no known key. Such an entry is kept, not
        // dropped: an empty key line gives an empty name with code 0.
        std::vector<MacroEntry> expected;
    };
    // Two cuts shape the names. Text after a space is dropped but the space stays, so "ALTM exit
    // call" gives "ALTM " and no longer matches a key. Whatever is longer than eleven characters
    // is shortened, so the sixteen letters A to P end at K.
    const std::vector<Case> cases = {
        {"three macros",
         "; header\ntext before\n[MAC]\nALTM\nmov eax, 60\n[END]\n[MAC]\nALTN\nx\n[END]\n[MAC]\nALTP\n[END]\n",
         {entry("ALTM", kAltM), entry("ALTN", kAltN), entry("ALTP", kAltP)}},
        {"a description after the key name keeps the space and never triggers",
         "[MAC]\nALTM exit call\n[END]\n", {entry("ALTM ", 0)}},
        {"a [MAC] line inside a macro's text starts a new entry",
         "[MAC]\nALTM\nline\n[MAC]\nALTN\n[END]\n", {entry("ALTM", kAltM), entry("ALTN", kAltN)}},
        {"a [MAC] line at the end serves as its own key line", "[MAC]\nALTM\n[END]\n[MAC]",
         {entry("ALTM", kAltM), entry("[MAC]", 0)}},
        {"the line after [MAC] is the key line even when it is [MAC]", "[MAC]\n[MAC]\nALTM\n[END]\n",
         {entry("[MAC]", 0)}},
        {"comments and other lines are no starts", ";[MAC]\n [MAC]\nALTM\n", {}},
        {"a line beginning with [MAC] is a start", "[MAC] exit\nALTN\n", {entry("ALTN", kAltN)}},
        {"key names in any case", "[MAC]\naltm\n", {entry("altm", kAltM)}},
        {"CR LF line ends", "[MAC]\r\nALTN\r\ntext\r\n[END]\r\n", {entry("ALTN", kAltN)}},
        {"a key line is cut to eleven characters", "[MAC]\nABCDEFGHIJKLMNOP\n", {entry("ABCDEFGHIJK", 0)}},
        {"a long key line with a space is cut too", "[MAC]\nCTRLSHIFTF10 x\n", {entry("CTRLSHIFTF1", 0)}},
        {"an empty key line", "[MAC]\n\nALTM\n", {entry("", 0)}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::parseMacroFile(c.text), c.expected) << c.what;
}

TEST(MacroFile, TakesThirtyMacrosAndIgnoresTheRest) {
    std::string text;
    // Only the last of the 31 sections is named ALTN. The size check alone could not tell which
    // one was left out; the names show that the first thirty are kept.
    for (int i = 0; i < 31; ++i) text += "[MAC]\n" + std::string(i == 30 ? "ALTN" : "ALTM") + "\nx\n[END]\n";
    const auto entries = app::parseMacroFile(text);
    ASSERT_EQ(entries.size(), app::kMaxTextMacros);
    for (const auto& e : entries) EXPECT_EQ(e.sectionName, "ALTM");
}

TEST(MacroFile, MissingFileIsAConsoleLineAndNoMacros) {
    MacroDir dir;
    editor::EditorContext ctx;
    // A macro left over from before shows that a missing file also empties the table, so no old
    // key stays active.
    ctx.textMacros.push_back({term::kbAltM, "ALTM"});
    std::ostringstream out;
    app::loadMacroFile(dir.dir(), ctx, out);
    EXPECT_EQ(out.str(), "\nMacro file not found : " + dir.dir() + "ZARN.MAC\n");
    EXPECT_TRUE(ctx.textMacros.empty());
}

TEST(MacroFile, FoundInAnyLetterCaseAndItsNameKeptForTheEditor) {
    MacroDir dir;
    dir.write("zarn.mac", "[MAC]\nALTM\nx\n[END]\n");
    editor::EditorContext ctx;
    std::ostringstream out;
    app::loadMacroFile(dir.dir(), ctx, out);
    EXPECT_EQ(out.str(), "");
    // The name kept is the one found on disk, in lower case here, not the upper-case ZARN.MAC that
    // the loader reports when it finds nothing.
    EXPECT_EQ(ctx.macroFileName, dir.dir() + "zarn.mac");
    ASSERT_EQ(ctx.textMacros.size(), 1u);
    EXPECT_EQ(ctx.textMacros[0].key, term::kbAltM);
    EXPECT_EQ(ctx.textMacros[0].section, "ALTM");
}

TEST(MacroFile, ShippedMacrosAllHaveKeysThatNoMenuTakes) {
    std::ifstream in(fs::path(ZARN_SOURCE_DIR) / "data" / "ZARN.MAC", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto entries = app::parseMacroFile(text);
    ASSERT_GE(entries.size(), 4u);
    for (const auto& e : entries) {
        // An entry with code 0 could never be triggered by a key, so every shipped section must
        // name a real one.
        EXPECT_NE(term::value(e.keyCode), 0) << e.sectionName;
        // The ten letters are the initials of the menus, from File to Help. Alt+M passes because M
        // is not among them, while Alt+F would fail; keys that are no Alt letter pass by the first
        // half of the test.
        EXPECT_EQ(term::altKeyLetter(e.keyCode) != 0 &&
                      std::string("FESRATPOWH").find(term::altKeyLetter(e.keyCode)) != std::string::npos,
                  false)
            << e.sectionName << " is the key of a menu";
    }
}

TEST(MacroFile, MacroKeyInsertsItsSectionAtTheCursor) {
    MacroDir dir;
    // The wanted section stands between two others, so the result shows both that the right start
    // is found and that the insertion stops at its own [END].
    dir.write("ZARN.MAC",
              "[MAC]\nALTM\nfirst\n[END]\n[MAC]\nALTN\n    mov eax, 1\n    syscall\n[END]\n[MAC]\nALTP\nthird\n[END]\n");
    dir.write("a.asm", "end\n");
    apptest::AppFixture fx;
    std::ostringstream out;
    // The macros go into the context in the fixture's own records, the one the application works
    // with; a separate context, as in the tests above, would not reach this window.
    app::loadMacroFile(dir.dir(), fx.records.editorContext, out);
    asmtools::EditWindow* w = fx.app->openEditWindow((dir.path / "a.asm").string());
    ASSERT_NE(w, nullptr);
    fx.term.pushKey(term::kbAltN, term::modAlt);
    fx.run();
    // The cursor is at the top of the freshly opened file, so the section lands before "end", with
    // its indentation and last line end intact.
    EXPECT_EQ(w->editor()->storage().text(), "    mov eax, 1\n    syscall\nend\n");
    // The whole section is one undo step, which brings the cursor back too.
    ASSERT_TRUE(w->editor()->core().undo());
    EXPECT_EQ(w->editor()->storage().text(), "end\n");
    EXPECT_EQ(w->editor()->cursorPos(), (editor::TextPos{editor::Column{0}, editor::LineIndex{0}}));
    EXPECT_FALSE(w->editor()->modified());
    EXPECT_FALSE(w->editor()->core().history().canUndo());
}
