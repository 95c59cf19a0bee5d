// The compiler's own header directories, read from its verbose listing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolchain/compiler_search_dirs.h"

namespace {

// Only lines between the first search heading and the end marker count. The leading blank and the
// carriage return are stripped, the framework directory is dropped, and the quoted directory stays
// ahead of the system ones.
TEST(CompilerSearchDirs, ReadsTheListingInItsOrder) {
    const char* listing =
        "Using built-in specs.\n"
        "ignoring nonexistent directory \"/usr/local/include/x86_64-linux-gnu\"\n"
        "#include \"...\" search starts here:\n"
        " ./quoted\n"
        "#include <...> search starts here:\n"
        " /usr/lib/gcc/x86_64-linux-gnu/12/include\n"
        " /usr/local/include\n"
        " /usr/include/x86_64-linux-gnu\r\n"
        " /usr/include\n"
        " /Library/Frameworks (framework directory)\n"
        "End of search list.\n"
        " /not/a/dir\n";
    EXPECT_EQ(toolchain::parseCompilerSearchDirs(listing),
              (std::vector<std::string>{"./quoted", "/usr/lib/gcc/x86_64-linux-gnu/12/include", "/usr/local/include",
                                        "/usr/include/x86_64-linux-gnu", "/usr/include"}));
    // Output without the search headings gives an empty list.
    EXPECT_TRUE(toolchain::parseCompilerSearchDirs("gcc: fatal error: no input files\n").empty());
}

TEST(CompilerSearchDirs, AsksTheRealCompilerOnceAndKeepsTheAnswer) {
    if (std::system("command -v gcc >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gcc";
    toolchain::CompilerSearchDirs dirs;
    const auto& first = dirs.of("gcc", "/tmp");
    EXPECT_NE(std::find(first.begin(), first.end(), "/usr/include"), first.end());
    // Comparing addresses instead of contents shows that the second call hands back the stored
    // vector. The earlier reference has to stay valid for this.
    EXPECT_EQ(&dirs.of("gcc", "/tmp"), &first);
    // A compiler that cannot be run leaves an empty list.
    EXPECT_TRUE(dirs.of("/no/such/compiler", "/tmp").empty());
}

}  // namespace
