/*
 * Checks how tool definitions are found and read from a directory, how hot keys are marked in
 * their texts, and how the path of a tool is settled. Most tests write small definition files into
 * a scratch directory, read them into a table and compare the names in slot order. Those names
 * already carry the hot key marks, so reading and marking are tested together, while the marking
 * rules also have tests of their own. The last test reads the shipped data directory and pins its
 * lists and order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolchain/hot_keys.h"
#include "toolchain/tool_files.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

using testing::ScratchDir;

// Goes by count and not by the size of the slots, so unused slots stay out of the comparison.
std::vector<std::string> names(const ToolTable& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.count; ++i) out.push_back(t.slots[static_cast<std::size_t>(i)].Name);
    return out;
}

// With asm.cfg present the ASM directory is not looked at, even though its list is valid. The file
// takes a slot although it defines nothing, hence the count of 1 and the empty name.
TEST(ToolFiles, SingleFileHidesTheSubdirectory) {
    ScratchDir dir;
    dir.write("asm.cfg", "# nothing useful\n");
    dir.write("ASM/FILELIST.TXT", "A.CFG\n");
    dir.write("ASM/A.CFG", "NAME=Alpha\n");
    ToolTable table(ToolKind::Assembler);
    readToolKind(dir.path(), table);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.slots[0].Name, "");
}

TEST(ToolFiles, FileListNamesFilesCaseInsensitively) {
    ScratchDir dir;
    // The list holds a missing file, an empty line and two names whose case differs from the files
    // on disk. The last entry cut to 12 characters is LONGNAME.CFG, which matches longname.cfg.
    dir.write("link/filelist.txt",
              "MISSING.CFG\n"
              "\n"
              "first.cfg\n"
              "LONGNAME.CFG.bak\n");  // only 12 characters count
    dir.write("link/First.cfg", "NAME=First\nOPTIONS:\n-M Make map\n-A All symbols\nENDOPTIONS.\n");
    dir.write("link/longname.cfg", "NAME=Second\n");
    ToolTable table(ToolKind::Linker);
    readToolKind(dir.path(), table);
    EXPECT_EQ(names(table), (std::vector<std::string>{"~F~irst", "~S~econd"}))
        << "a file that cannot be opened uses no slot";
    // M is passed over in the first label, which then takes a. That leaves the second label
    // without its A, so it moves on to l.
    EXPECT_EQ(table.slots[0].Options[0].Label, "M~a~ke map");
    EXPECT_EQ(table.slots[0].Options[1].Label, "A~l~l symbols");
}

TEST(ToolFiles, WithoutFileListEveryCfgUpToTen) {
    ScratchDir dir;
    for (int i = 0; i < 12; ++i) {
        char name[32];
        // Gives T00.CFG, T01.cfg and so on to T11.cfg, so both spellings of the extension must be
        // accepted and sorted into one order.
        std::snprintf(name, sizeof name, "COMPILE/T%02d.%s", i, i % 2 ? "cfg" : "CFG");
        dir.write(name, "NAME=T" + std::to_string(i) + "\n");
    }
    dir.write("COMPILE/readme.txt", "NAME=not a tool\n");
    // A directory with a fitting name must not be taken for a definition.
    std::filesystem::create_directories(dir.path() / "COMPILE/dir.cfg");
    ToolTable table(ToolKind::Compiler);
    readToolKind(dir.path(), table);
    ASSERT_EQ(table.count, 10);
    // The first name takes T, so the following ones fall back to their digit, which is free up to
    // T9.
    EXPECT_EQ(table.slots[0].Name, "~T~0");
    EXPECT_EQ(table.slots[1].Name, "T~1~");
    EXPECT_EQ(table.slots[9].Name, "T~9~");
}

TEST(ToolFiles, NoFilesGiveAnEmptyTable) {
    ScratchDir dir;
    ToolTables tables;
    readAllTools(dir.path(), tables);
    EXPECT_EQ(tables.assemblers.count, 0);
    EXPECT_EQ(tables.linkers.count, 0);
    EXPECT_EQ(tables.compilers.count, 0);
}

TEST(HotKeys, MarkerRules) {
    struct Case {
        std::string text;
        std::set<char> used;
        std::string expected;
    };
    // The mark goes to the first letter or digit not yet used, without regard to case. With K and
    // M taken, "Make map" passes over M and marks a; blanks, dashes and dots are never marked.
    const Case cases[] = {
        {"Make map", {'K', 'M'}, "M~a~ke map"},
        {"-- ./x", {}, "-- ./~x~"},
        {"ab", {'A'}, "a~b~"},                 // marker at the end
        {"mm", {'M'}, "mm"},                   // nothing free: unchanged
        {"", {}, ""},
        {"\xc3\xa9t\xc3\xa9", {}, "\xc3\xa9~t~\xc3\xa9"},  // UTF-8 is never split
    };
    for (const Case& c : cases) {
        // addHotKey changes the text in place, so it gets copies and the case keeps its original
        // for the failure message.
        std::string text = c.text;
        std::set<char> used = c.used;
        addHotKey(text, used);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// Alpha and Beta take A and B first. The option "Alpha two" then finds A used and gets l, although
// it would have had A if options came first.
TEST(HotKeys, RadioTextsComeBeforeOptions) {
    ToolDefinition def;
    def.RadioGroups = {{"Format", {{"-a", "Alpha"}, {"-b", "Beta"}}}};
    def.Options = {{"-x", "Alpha two"}};
    addToolHotKeys(def);
    EXPECT_EQ(def.RadioGroups[0].Buttons[0].Label, "~A~lpha");
    EXPECT_EQ(def.RadioGroups[0].Buttons[1].Label, "~B~eta");
    EXPECT_EQ(def.Options[0].Label, "A~l~pha two");
}

TEST(ToolFiles, SearchPathAndDefaultProgram) {
    ScratchDir dir;
    auto tool = dir.write("bin/mytool", "#!/bin/sh\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    dir.write("bin/plain", "not executable");
    // The first directory does not exist, so the search has to go on to the second.
    std::string path = "/nonexistent:" + (dir.path() / "bin").string();
    EXPECT_EQ(searchPath("mytool", path), tool.string());
    // The file is there but has no execute permission, so it does not count as a program.
    EXPECT_EQ(searchPath("plain", path), "");
    // A name with a slash is returned as it is, without a search and without the file having to
    // exist.
    EXPECT_EQ(searchPath("./rel/x", path), "./rel/x");

    ToolDefinition def;
    def.DefaultProgram = "mytool";
    EXPECT_EQ(effectiveToolPath(def, path), tool.string());
    def.settings.ToolPath = " ";  // a blank path counts as not set
    EXPECT_EQ(effectiveToolPath(def, path), tool.string());
    // A path that is set wins over the default program and is returned as given, even though
    // mytool could be found on the search path.
    def.settings.ToolPath = "/opt/x/tool";
    EXPECT_EQ(effectiveToolPath(def, path), "/opt/x/tool");
}

// The definitions we ship are read in the order their lists give.
TEST(ShippedTools, ListsAndOrder) {
    ToolTables tables;
    readAllTools(std::filesystem::path(ZARN_SOURCE_DIR) / "data", tables);
    // Hot keys are unique within one kind and start afresh for the next, so G is marked in all
    // three tables. Among the linkers G goes to the first, and the other two fall back to C and N.
    EXPECT_EQ(names(tables.assemblers), (std::vector<std::string>{"~N~ASM", "~Y~asm", "~f~lat assembler", "~G~NU as (AT&T)"}));
    EXPECT_EQ(names(tables.linkers), (std::vector<std::string>{"~G~NU ld", "G~C~C (C library)", "G~N~U ar (static library)"}));
    EXPECT_EQ(names(tables.compilers), (std::vector<std::string>{"~G~CC", "~C~lang"}));
    for (ToolKind kind : {ToolKind::Assembler, ToolKind::Linker, ToolKind::Compiler}) {
        const ToolTable& t = tables.of(kind);
        for (int i = 0; i < t.count; ++i) {
            const ToolDefinition& d = t.slots[static_cast<std::size_t>(i)];
            // A definition without parameters, error syntax or default program could not run a
            // tool or read its messages; the name tells which one is incomplete.
            EXPECT_FALSE(d.Parameters.empty()) << d.Name;
            EXPECT_FALSE(d.ErrorSyntax.empty()) << d.Name;
            EXPECT_FALSE(d.DefaultProgram.empty()) << d.Name;
        }
    }
}

}  // namespace
}  // namespace toolchain
