// Command line, file list, temporary directory and upper-casing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/startup/cmdline.h"
#include "app/startup/upcase.h"
#include "text/wildcard.h"

using namespace app;

// Options and file names may be mixed, and parsing ends at the first usage request: "a /? b"
// yields the file a and never b. What was set before it stays, as "/v /H" shows.
TEST(CommandLineParse, SwitchesAndUsage) {
    struct Case {
        std::vector<std::string> args;
        bool verbose, usage;
        std::vector<std::string> files;
        // Rows that leave this out expect kUsageExitCode; the --help row overrides it with 0.
        int usageExit = kUsageExitCode;
    };
    // A bare help word counts just in first place and when short: "xh" asks for usage, while
    // "hello.asm" also holds an h but is taken as a file.
    const Case cases[] = {
        {{}, false, false, {}},
        {{"?"}, false, true, {}},
        {{"h"}, false, true, {}},
        {{"xh"}, false, true, {}},          // two characters holding an H
        {{"hello.asm"}, false, false, {"hello.asm"}},
        {{"/v", "/H"}, true, true, {}},     // verbose is set before the usage
        {{"a.asm", "/V", "/c", "b"}, true, false, {"a.asm", "b"}},
        {{"-v", "src/x.asm"}, true, false, {"src/x.asm"}},
        {{"-c"}, false, false, {}},
        {{"a", "--help"}, false, true, {"a"}, 0},  // asked for the Linux way: no failure
        {{"/c", "-C"}, false, false, {}},         // the old clean-up switch: taken, no effect
        {{"a", "-?"}, false, true, {"a"}},
        {{"a", "/?", "b"}, false, true, {"a"}},
        {{"/tmp/abs.asm", "/V"}, true, false, {"/tmp/abs.asm"}},  // a path with "/" is a file
        {{"abc", "hh"}, false, false, {"abc", "hh"}},  // only the first word counts as help
    };
    for (const auto& c : cases) {
        const auto cl = parseCommandLine(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(cl.verbose, c.verbose) << shown;
        EXPECT_EQ(cl.showUsage, c.usage) << shown;
        EXPECT_EQ(cl.files, c.files) << shown;
        // The exit code has a meaning just when usage is shown, so other rows leave it unchecked.
        if (c.usage) {
            EXPECT_EQ(cl.usageExitCode, c.usageExit) << shown;
        }
    }
    // The table compares with the constant itself and would pass for another value, so the number
    // is pinned here.
    EXPECT_EQ(kUsageExitCode, 1);
    EXPECT_EQ(usageLines(), (std::vector<std::string_view>{
                                "",
                                "Usage    : zarn [file(s)] [/V] [/?]",
                                "",
                                "file(s)  : file(s) to load immediately.",
                                "/V       : Verbose, display status info during loading.",
                                "/H,/?    : Help, command line parameters to Zarn",
                                "--version: The version of Zarn",
                            }));
    EXPECT_EQ(kBanner, "Zarn Version 1.3 beta 1.1");
}

TEST(Wildcards, CaseInsensitiveMatch) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    };
    // The mask must cover the whole name, so "*.asm" refuses "hello.asm.bak". "*" accepts an empty
    // name but "?" needs one character, and "*.*" also takes a name without a dot.
    const Case cases[] = {
        {"*.ASM", "hello.asm", true}, {"*.asm", "HELLO.ASM", true}, {"*.*", "Makefile", true},
        {"*.asm", "hello.asm.bak", false}, {"h?llo.*", "hallo.c", true}, {"*", "", true},
        {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false}, {"?", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(text::wildcardMatch(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST(CommandLineFiles, Expansion) {
    // Keys are directory prefixes with their closing slash; the empty key serves words that name
    // no directory.
    std::map<std::string, std::vector<std::string>> dirs = {
        {"", {"prog.asm", "b.ASM", "notes.txt"}},
        {"src/", {"z.asm", "a.inc", "Readme"}},
    };
    // Three-digit numbers keep sorted order equal to numeric order, f100 to f139.
    for (int i = 0; i < 40; ++i) dirs["many/"].push_back("f" + std::to_string(100 + i) + ".asm");
    FileLister fs;
    // Indexing adds an empty entry for an unknown directory, so such a directory simply lists no
    // files.
    fs.regularFiles = [&](const std::string& d) { return dirs[d]; };
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> files;
    };
    // A plain word gets ".asm" without a look at the disk, so PROG does not become prog.asm.
    // Sorting goes by byte value, which puts "Readme" before "a.inc".
    const Case cases[] = {
        {{"PROG"}, {"PROG.asm"}},
        {{"new.c"}, {"new.c"}},                       // does not exist: opened as a new file
        {{"../up/prog"}, {"../up/prog.asm"}},         // the extension test looks at the name only
        {{"*.asm"}, {"b.ASM", "prog.asm"}},           // case-insensitive, sorted
        {{"src/"}, {"src/Readme", "src/a.inc", "src/z.asm"}},
        {{"nothing*.xyz"}, {}},                       // no match, no window
        {{"x/*/y.asm"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(expandCommandLineFiles(c.words, fs), c.files) << c.words[0];
    // The first word takes index 0, so file f(100+i) sits at index 1+i and index 14 holds f113.
    // The size is asserted first because the indexing below depends on it.
    const auto many = expandCommandLineFiles({"a", "many/*.asm", "b"}, fs);
    ASSERT_EQ(many.size(), kMaxCommandLineFiles);
    EXPECT_EQ(many[0], "a.asm");
    EXPECT_EQ(many[1], "many/f100.asm");
    EXPECT_EQ(many[14], "many/f113.asm");
}

TEST(CommandLineFiles, RealDirectoryListsRegularFilesOnly) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("cmdline_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "one.ASM") << "x";
    // The closing slash makes the word mean the directory's contents; "sub" must not appear among
    // them.
    const auto files = expandCommandLineFiles({dir.string() + "/"}, realFileLister());
    EXPECT_EQ(files, (std::vector<std::string>{dir.string() + "/one.ASM"}));
    std::filesystem::remove_all(dir);
}

TEST(Upcase, TableAndText) {
    EXPECT_EQ(upcase('a'), 'A');
    EXPECT_EQ(upcase('z'), 'Z');
    // '{' directly follows 'z' in ASCII, so this catches a range that is one too long.
    EXPECT_EQ(upcase('{'), '{');
    EXPECT_EQ(upcase(134), 143);  // å
    EXPECT_EQ(upcase(145), 146);  // æ
    EXPECT_EQ(upcase(155), 157);  // ø
    EXPECT_EQ(upcase(143), 143);
    // Byte 0x86 is 134 and becomes 0x8F, 143, as in the single-character check above.
    EXPECT_EQ(upcaseText("mov ax,\x86"), "MOV AX,\x8F");
    // UTF-8 "ä" (C3 A4) stays: A4 alone would become A5.
    EXPECT_EQ(upcaseText("\xC3\xA4x"), "\xC3\xA4X");
    // Without a lead byte before it, A4 is no UTF-8 sequence, so the table applies.
    EXPECT_EQ(upcaseText("\xA4"), "\xA5");
}
