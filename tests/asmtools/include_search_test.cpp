// Open file at cursor: the include directories of the assembler options and
// the order of the places a name is looked for.
#include "asmtools/include_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The directory may be joined to the switch or follow as the next word, and -i counts as -I.
// Quotes hold a name with a blank together and are removed, while a trailing slash stays as
// written.
TEST(IncludeSearch, IncludeDirectoriesOfTheOptions) {
    const struct {
        const char* options;
        std::vector<std::string> dirs;
    } cases[] = {
        {"-felf64 -Iinc/ -g", {"inc/"}},
        {"-I inc -i \"my dir/\" -DX=1", {"inc", "my dir/"}},
        {"-felf32 -w+all", {}},
        {"-I", {}},  // a switch without its directory
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(asmtools::includeDirsOfOptions(c.options), c.dirs) << c.options;
}

TEST(IncludeSearch, SourceDirectoryThenIncludePathsThenCurrentDirectory) {
    const testsupport::TempDir tmp;
    const fs::path root = tmp.path();
    fs::create_directories(root / "src");
    fs::create_directories(root / "inc");
    fs::create_directories(root / "cwd");
    fs::create_directories(root / "src" / "dir.inc");  // a directory is no file
    // both.inc exists in two places, so the order of the search decides which one is found.
    std::ofstream(root / "inc" / "both.inc") << "; inc\n";
    std::ofstream(root / "src" / "both.inc") << "; src\n";
    std::ofstream(root / "inc" / "only.inc") << "; inc\n";
    std::ofstream(root / "cwd" / "here.inc") << "; cwd\n";
    // main.asm is never created: its directory is taken from the path alone.
    const std::vector<std::string> dirs = asmtools::includeSearchDirs(
        (root / "src" / "main.asm").string(), {(root / "inc").string()}, (root / "cwd").string());
    const struct {
        const char* name;
        std::optional<fs::path> found;
    } cases[] = {
        {"both.inc", root / "src" / "both.inc"},
        {"only.inc", root / "inc" / "only.inc"},
        {"here.inc", root / "cwd" / "here.inc"},
        {"dir.inc", std::nullopt},
        {"nowhere.inc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> got = asmtools::findIncludeFile(c.name, dirs);
        if (c.found) {
            // Stops the test here when nothing was found, because the next line dereferences the
            // result.
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(fs::path(*got), *c.found) << c.name;
        } else {
            EXPECT_FALSE(got) << c.name;
        }
    }
    // A full path is found even with an empty list of directories.
    EXPECT_EQ(asmtools::findIncludeFile((root / "inc" / "only.inc").string(), {}), (root / "inc" / "only.inc").string());
    // An untitled text has no directory of its own.
    EXPECT_EQ(asmtools::includeSearchDirs("", {"a"}, "c"), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
