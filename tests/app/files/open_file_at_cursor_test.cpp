// Open file at cursor (Ctrl+Q O, command 188) on an include line: the file
// beside the source is found even when the current directory is elsewhere,
// and a name that is nowhere is reported instead of opening an empty file.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "app/app_fixture.h"
#include "app/settings/tool_user_settings.h"
#include "support/temp_dir.h"
#include "toolchain/tool_files.h"

namespace {

namespace fs = std::filesystem;

struct IncludeApp {
    testsupport::TempDir tmp;
    fs::path root = tmp.path();
    IncludeApp() {
        fs::create_directories(root / "src");
        std::ofstream(root / "src" / "main.asm") << "%include \"defs.inc\"\n%include \"nothere.inc\"\n";
        std::ofstream(root / "src" / "defs.inc") << "SIZE equ 4\n";
    }
};

TEST(OpenFileAtCursor, FindsTheIncludeBesideTheSourceOrSaysItIsNowhere) {
    IncludeApp files;
    apptest::AppFixture f({(files.root / "src" / "main.asm").string()});
    ASSERT_EQ(f.records.fileWindows.count(), 1);
    // The cursor on the name of the first line.
    for (int i = 0; i < 12; ++i) f.term.pushKey(term::kbRight);
    f.run();
    f.post(188);
    f.run();
    ASSERT_EQ(f.records.fileWindows.count(), 2) << f.term.text();
    EXPECT_EQ(fs::path(f.records.fileWindows.name(2)), files.root / "src" / "defs.inc");

    // Back in the source, on the second line: nowhere to be found.
    f.term.pushKey(term::kbAlt1, term::modAlt);
    f.term.pushKey(term::kbDown);
    f.run();
    bool told = false;
    f.env.onIdle = [&] {
        f.app->render();
        told = told || f.term.text().find("Could not find nothere.inc") != std::string::npos;
    };
    f.post(188);
    f.run();
    EXPECT_EQ(f.records.fileWindows.count(), 2) << "no empty window for a missing file";
    EXPECT_TRUE(told) << "the missing file is reported";
}

// The assembler's Include paths, as the build (Alt+F9) reads them, are
// looked in too: here a directory with a space in its name.
TEST(OpenFileAtCursor, LooksInTheAssemblersIncludePaths) {
    IncludeApp files;
    fs::create_directories(files.root / "shared inc");
    std::ofstream(files.root / "shared inc" / "nothere.inc") << "WIDTH equ 8\n";
    apptest::AppFixture f({(files.root / "src" / "main.asm").string()}, 0, {100, 30}, [&](app::ProgramRecords& r) {
        r.tools.assemblers.slots[0].Name = "nasm";
        r.tools.assemblers.count = 1;
        r.settings.selectedAssembler = 0;
        app::userSettingsOf(r.settings, toolchain::ToolKind::Assembler, 0).IncludePath =
            (files.root / "shared inc").string();
    });
    f.term.pushKey(term::kbDown);
    for (int i = 0; i < 12; ++i) f.term.pushKey(term::kbRight);
    f.run();
    f.post(188);
    f.run();
    ASSERT_EQ(f.records.fileWindows.count(), 2) << f.term.text();
    EXPECT_EQ(fs::path(f.records.fileWindows.name(2)), files.root / "shared inc" / "nothere.inc");
}

// A C source's <errno.h> is found where the compiler itself looks.
TEST(OpenFileAtCursor, ACHeaderInTheCompilersOwnDirectories) {
    if (!fs::is_regular_file("/usr/include/errno.h") || std::system("command -v gcc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no gcc with its headers";
    testsupport::TempDir tmp;
    const fs::path source = fs::path(tmp.path()) / "m.c";
    std::ofstream(source) << "#include <errno.h>\n";
    apptest::AppFixture f({source.string()}, 0, {100, 30}, [](app::ProgramRecords& r) {
        toolchain::readToolKind(fs::path(ZARN_SOURCE_DIR) / "data", r.tools.compilers);
    });
    ASSERT_GT(f.records.tools.compilers.count, 0);
    ASSERT_EQ(f.records.fileWindows.count(), 1);
    for (int i = 0; i < 11; ++i) f.term.pushKey(term::kbRight);
    f.run();
    f.post(188);
    f.run();
    ASSERT_EQ(f.records.fileWindows.count(), 2) << f.term.text();
    EXPECT_EQ(fs::weakly_canonical(f.records.fileWindows.name(2)), fs::weakly_canonical("/usr/include/errno.h"));
}

}  // namespace
