// The includes a source pulls in, for Make's up-to-date test.
#include <gtest/gtest.h>

#include <algorithm>

#include "build_test_util.h"
#include "toolchain/source_includes.h"

namespace toolchain {
namespace {

using testing::ScratchDir;

TEST(SourceIncludes, IncludeLines) {
    // The field c chooses between the rules for C and those for assembler sources. A row expects
    // one of three results: a name, nothing because the line includes no file, or an empty
    // IncludedName because it does include one whose name can't be told.
    struct Row {
        const char* line;
        bool c;
        std::optional<IncludedName> expected;
    };
    // Kept apart from nullopt: a macro or an environment variable in place of the name still means
    // that the source depends on some file.
    const IncludedName unknown{};
    const Row rows[] = {
        {"%include \"defs.inc\"", false, IncludedName{"defs.inc"}},
        {"  %INCLUDE 'my defs/a.inc' ; comment", false, IncludedName{"my defs/a.inc"}},
        {"include 'macro/proc64.inc'", false, IncludedName{"macro/proc64.inc"}},
        {"\t.include \"gas.inc\"", false, IncludedName{"gas.inc"}},
        {"#include \"x.h\"", true, IncludedName{"x.h"}},
        {"# include <stdio.h>", true, IncludedName{"stdio.h", true}},
        {"#include <asm.h>", false, IncludedName{"asm.h", true}},
        {"incbin \"font.bin\", 16", false, IncludedName{"font.bin", false, true}},
        {"table: incbin 'pic.raw'", false, IncludedName{"pic.raw", false, true}},
        {"logo file 'logo.bmp'", false, IncludedName{"logo.bmp", false, true}},
        {"file 'data.bin':10,20", false, IncludedName{"data.bin", false, true}},
        {"%include MACRO_FILE", false, unknown},
        {"include '%FASMINC%/win64a.inc'", false, unknown},
        {"#include HEADER", true, unknown},
        // Not include lines.
        {"; %include \"old.inc\"", false, std::nullopt},
        {"# include the helpers first", false, std::nullopt},
        {"file db 0", false, std::nullopt},
        {"file: dq 0", false, std::nullopt},
        {"mov eax, include", false, std::nullopt},
        {"%include \"x\"", true, std::nullopt},
        {"includes \"x\"", false, std::nullopt},
        {"", false, std::nullopt},
    };
    // The same text can differ by language: a %include line counts for assembler sources but not
    // for C, while #include counts for both.
    for (const Row& r : rows) EXPECT_EQ(includedName(r.line, r.c), r.expected) << r.line;
}

TEST(SourceIncludes, FollowsNamesWhereverTheToolsLook) {
    ScratchDir d;
    const auto p = [&](const char* rel) { return (d.path() / rel).string(); };
    // The names are spread so that each kind of lookup is needed: beside the source, in a
    // subdirectory, and in the include directory, where c.inc alone is found. d.inc exists in two
    // places, and both copies are expected.
    d.write("src/main.asm", "%include \"a.inc\"\n%include \"lib/b.inc\"\nincbin \"pic.bin\"\n");
    d.write("src/a.inc", "%include \"a.inc\"\n%include \"c.inc\"\n");  // includes itself
    d.write("src/lib/b.inc", "%include \"d.inc\"\n");                    // beside b.inc, or in inc dirs
    d.write("src/lib/d.inc", "");
    d.write("my incs/c.inc", "");
    d.write("my incs/d.inc", "");
    d.write("src/pic.bin", "%include \"never.inc\"\n");  // bytes, not read for includes
    SourceIncludes r = scanIncludes(p("src/main.asm"), {p("my incs")}, false);
    // Sorted because the order in which files are found is not part of the check.
    std::sort(r.files.begin(), r.files.end());
    EXPECT_TRUE(r.complete);
    // The source itself is not listed, and a.inc appears once although it includes itself, so the
    // scan has to remember what it has visited.
    EXPECT_EQ(r.files, (std::vector<std::string>{p("my incs/c.inc"), p("my incs/d.inc"), p("src/a.inc"),
                                                 p("src/lib/b.inc"), p("src/lib/d.inc"), p("src/pic.bin")}));

    // A name found nowhere, or an unreadable source: not complete.
    d.write("src/lost.asm", "%include \"nowhere.inc\"\n");
    EXPECT_FALSE(scanIncludes(p("src/lost.asm"), {}, false).complete);
    EXPECT_FALSE(scanIncludes(p("src/none.asm"), {}, false).complete);
    // A C system header not among the include directories is not followed.
    d.write("src/main.c", "#include <stdio.h>\n#include \"lib/b.inc\"\n");
    // Read as C, the %include line inside b.inc means nothing, so d.inc is not listed. Leaving out
    // stdio.h does not make the result incomplete.
    r = scanIncludes(p("src/main.c"), {p("my incs")}, true);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.files, (std::vector<std::string>{p("src/lib/b.inc")})) << "nasm lines are not C includes";
}

TEST(SourceIncludes, StopsAtItsBound) {
    ScratchDir d;
    std::string main;
    // All 300 files exist and are empty, so the only thing that can make the result incomplete is
    // the limit of 256 files.
    for (int i = 0; i < 300; ++i) {
        const std::string name = "i" + std::to_string(i) + ".inc";
        main += "%include \"" + name + "\"\n";
        d.write(name, "");
    }
    d.write("main.asm", main);
    const SourceIncludes r = scanIncludes((d.path() / "main.asm").string(), {}, false);
    EXPECT_FALSE(r.complete);
    EXPECT_LE(r.files.size(), 256u);
}

}  // namespace
}  // namespace toolchain
