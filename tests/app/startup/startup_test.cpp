// The console phase of start-up: progress lines, the language file, the
// temporary directory and its removal at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup/startup.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

// A temporary program directory that exists as long as this object, so each test declares it
// before the records and guards that use it.
struct ProgramDir {
    ProgramDir() {
        // An installed program has its macro file; without one start-up
        // writes a line even when quiet.
        write("ZARN.MAC", "");
    }
    // Must stay declared before path, which is initialised from it; both are ready when the
    // constructor body calls write.
    testsupport::TempDir tmp;
    fs::path path{tmp.path()};
    // The stream is a temporary, so the file is closed and complete when write returns. An
    // existing file of that name is replaced.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

ProgramRecords recordsIn(const ProgramDir& dir) {
    ProgramRecords r = defaultRecords();
    // The closing slash belongs to the directory strings these records carry.
    r.programDir = dir.path.string() + "/";
    return r;
}

}  // namespace

TEST(Startup, VerboseProgressLinesInOrderAndQuietOtherwise) {
    ProgramDir dir;
    // Both passes use the same directory but fresh records, output and guard, so nothing from the
    // verbose pass can reach the quiet one.
    for (bool verbose : {true, false}) {
        ProgramRecords r = recordsIn(dir);
        CommandLine cl;
        cl.verbose = verbose;
        std::ostringstream out;
        TempDirGuard temp;
        // An empty result means start-up may go on; a value is the exit code to stop with.
        ASSERT_FALSE(prepareRecords(r, cl, {dir.path.string(), ""}, out, temp).has_value());
        const std::string text = out.str();
        if (!verbose) {
            EXPECT_EQ(text, "");
            continue;
        }
        const auto config = text.find("Reading config file...  ");
        const auto language = text.find("Reading language file...\n");
        const auto tools = text.find("Reading asm/link/compiler configuration files...\n");
        // These must be assertions: npos is the largest size_t, so a missing later line would
        // otherwise pass the "less than" checks below.
        ASSERT_NE(config, std::string::npos) << text;
        ASSERT_NE(language, std::string::npos) << text;
        ASSERT_NE(tools, std::string::npos) << text;
        EXPECT_LT(config, language);
        EXPECT_LT(language, tools);
    }
}

// The steps run in order on one directory: no language file, a complete one, then one without its
// end marker.
TEST(Startup, LanguageFileChoosesMenusOrStopsWithoutEndMarker) {
    ProgramDir dir;
    {
        ProgramRecords r = recordsIn(dir);  // no language file: the built-in menus
        TempDirGuard temp;
        std::ostringstream out;
        EXPECT_FALSE(prepareRecords(r, {}, {dir.path.string(), ""}, out, temp).has_value());
        EXPECT_FALSE(r.menus.languageFileRead);
        EXPECT_FALSE(r.menus.tree.menus.empty());
    }
    {
        // Two lines give one top-level menu: the first opens File, and Exit becomes an entry
        // inside it.
        dir.write("zarn.lng", "!MENUS\n~F~ile : FILEMENU\nE~x~it : EXIT\n!END\n");
        ProgramRecords r = recordsIn(dir);
        TempDirGuard temp;
        std::ostringstream out;
        EXPECT_FALSE(prepareRecords(r, {}, {dir.path.string(), ""}, out, temp).has_value());
        EXPECT_TRUE(r.menus.languageFileRead) << "found in any letter case";
        ASSERT_EQ(r.menus.tree.menus.size(), 1u);
    }
    {
        // Where letter case matters in file names, both files would exist side by side, and the
        // complete one might be read instead.
        fs::remove(dir.path / "zarn.lng");
        dir.write("ZARN.LNG", "!MENUS\n~F~ile : FILEMENU\nE~x~it : EXIT\n");
        ProgramRecords r = recordsIn(dir);
        TempDirGuard temp;
        std::ostringstream out;
        const auto code = prepareRecords(r, {}, {dir.path.string(), ""}, out, temp);
        // Stops here if there is no code, since the next line dereferences it.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 1);
        EXPECT_NE(out.str().find("Error reading menustrings from language file: No !END indicator."),
                  std::string::npos)
            << out.str();
    }
}

TEST(Startup, PrivateTemporaryDirectoryIsRemovedAtExit) {
    ProgramDir dir;
    ProgramRecords r = recordsIn(dir);
    TempDirGuard temp;
    std::ostringstream out;
    ASSERT_FALSE(prepareRecords(r, {}, {dir.path.string(), ""}, out, temp).has_value());
    ASSERT_FALSE(temp.path().empty());
    EXPECT_EQ(r.tempDir, temp.path());
    // The path ends in a slash, so the first parent_path just drops that and the second goes up:
    // "/d/zarnABC/" gives "/d/zarnABC", then "/d".
    EXPECT_EQ(fs::path(temp.path()).parent_path().parent_path(), dir.path) << "made inside $TEMP";
    // Puts a file inside, so the removal has to cope with a directory that is not empty.
    std::ofstream(temp.path() + "error.lst") << "x";
    // Copied beforehand, because the check after the clean-up must not depend on what the guard
    // still holds.
    const std::string made = temp.path();
    cleanUpAtExit(r, temp, out);
    EXPECT_FALSE(fs::exists(made));
}

// A damaged configuration file is said in a box on the desktop, not on the
// console where the desktop hides it.
TEST(Startup, ConfigurationMessagesWaitForTheDesktop) {
    ProgramDir dir;
    // The damaged file does not stop start-up: prepareRecords still returns no exit code and
    // leaves one notice in the records.
    dir.write("ZARN.CFG", "not a configuration file");
    ProgramRecords r = recordsIn(dir);
    TempDirGuard temp;
    std::ostringstream out;
    ASSERT_FALSE(prepareRecords(r, {}, {dir.path.string(), ""}, out, temp).has_value());
    EXPECT_EQ(out.str().find("Configfile"), std::string::npos) << out.str();
    // The count is asserted before the first notice is read.
    ASSERT_EQ(r.startupNotices.size(), 1u);
    EXPECT_NE(r.startupNotices[0].find("Configfile"), std::string::npos);
}
