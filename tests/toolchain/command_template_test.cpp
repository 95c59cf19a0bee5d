/*
 * Checks how a tool's command line is built from a template. Macros such as $SOURCE_ are replaced
 * by file names, switches and object lists, with file names quoted for the shell; the result is
 * joined to the program and prepared with a redirect to a capture file, with the parameters inline
 * or in a response file. The expected strings include their spaces exactly, since an empty macro
 * leaves the blanks around it. One test runs nasm for real, and the last ones cover include paths,
 * as switches and as an environment variable.
 */
#include <gtest/gtest.h>

#include "toolchain/command_runner.h"
#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

using testing::ScratchDir;

ToolDefinition withTemplate(std::string templ) {
    ToolDefinition def;
    def.Parameters = std::move(templ);
    return def;
}

TEST(CommandTemplate, AssemblerMacros) {
    struct Case {
        const char* templ;
        const char* objectDir;
        const char* expected;
    };
    // A macro runs from "$" to "_", "$$" gives one dollar sign, and text in brackets is dropped.
    // An unknown name expands to nothing. $OBJECT_ has no extension, so templates add their own.
    const Case cases[] = {
        {"/zi $SOURCE_,$OBJECT_ [a comment]", "", "/zi /src/a.asm,/src/a "},
        {"  $$FF", "", "$FF"},
        {"$EDNAMEEXT_ $EDNAME_ $OBJEDNAME_ $EXEEDNAME_", "/obj/", "/src/a.asm /src/a /obj/a /exe/a"},
        {"$UNKNOWN_x", "", "x"},
        {"-a [unclosed", "", "-a "},
        {"-a $SOURCE", "", "-a "},        // no "_": the rest is the name
        {"$source_", "", "/src/a.asm"},   // macro names ignore case
        {"$$$SOURCE_$$", "", "$/src/a.asm$"},
    };
    for (const Case& c : cases) {
        // Compares pointers, not text: only the third row gets an executable directory. Moving the
        // rows breaks this.
        AsmTemplateInput in{"/src/a.asm", c.objectDir, c.templ == cases[2].templ ? "/exe/" : ""};
        EXPECT_EQ(expandAssemblerTemplate(withTemplate(c.templ), in), c.expected) << c.templ;
    }
}

TEST(CommandTemplate, OptionsText) {
    ToolDefinition def = withTemplate("$OPTIONS_");
    def.settings.Defines = "  -DX=1  ";
    // A switch written "_" stands for no text: the second option is ticked below and adds nothing.
    def.Options = {{"-g", "Debug"}, {"_", "Nothing"}, {"-w", "Warn"}, {"-l $OBJECT_.lst", "List"}};
    def.RadioGroups = {{"Format", {{"-felf64", ""}, {"-felf32", ""}}},
                       {"Warn", {{"_", ""}, {"-w+all", ""}}},
                       {"Empty", {}}};
    def.settings.OptionBits = 0b1011;  // options 1, 2 and 4
    // One zero-based choice per group: -felf32 from the first, the empty "_" from the second, and
    // nothing from the third, which has no buttons to match its 3.
    def.settings.RadioChoice = {1, 0, 3};
    // The macro inside the switch is still unexpanded here; the template expansion below replaces
    // it.
    EXPECT_EQ(optionsText(def), "-DX=1 -g -l $OBJECT_.lst -felf32");
    EXPECT_EQ(expandAssemblerTemplate(def, {"/s/a b.asm", "", ""}), "-DX=1 -g -l '/s/a b'.lst -felf32")
        << "file macros in a switch are expanded and quoted";
    // Also clears the defines and ticked options. The Warn group's first button is "_", so only
    // -felf64 is left.
    def.settings = {};
    EXPECT_EQ(optionsText(def), "-felf64") << "nothing ticked: the first button of each group";
}

TEST(CommandTemplate, ObjectListJoins) {
    struct Case {
        const char* templ;
        const char* externals;
        const char* expected;
    };
    // The macro's name picks the separator: a space, "+" or ",". Blanks around the external list
    // are trimmed, and the space form keeps the double blank inside it. With two forms in one
    // template, the comma is used for both.
    const Case cases[] = {
        {"$OBJFILES_", " lib.o  x.o ", "/o/a.o lib.o  x.o"},
        {"$OBJFILES_", "", "/o/a.o "},          // the space join still appends a space
        {"$OBJFILES2_", "lib.o x.o", "/o/a.o+lib.o+x.o"},
        {"$OBJFILES2_", "", "/o/a.o"},
        {"$OBJFILES3_", "lib.o x.o", "/o/a.o,lib.o,x.o"},
        {"$OBJFILES_ $OBJFILES3_", "b", "/o/a.o,b"},  // the whole template chooses
    };
    for (const Case& c : cases)
        EXPECT_EQ(objectListText(c.templ, {"/o/a.o"}, c.externals), c.expected) << c.templ << " / " << c.externals;
    // Each name is quoted before joining, so the "+" stays outside the quotes.
    EXPECT_EQ(objectListText("$OBJFILES2_", {"a.o", "b c.o"}, ""), "a.o+'b c.o'");
}

TEST(CommandTemplate, LinkerMacros) {
    ToolDefinition def = withTemplate("$OPTIONS_ -o $EXEFILE_ $OBJFILES_ $LIBFILES_ [libs]");
    def.settings.ExternalObjects = "lib.o";
    def.settings.LibraryFiles = "-lc";
    def.Options = {{"-Map $EXEFILE_.map", "Map"}};
    def.settings.OptionBits = 1;
    // Only the macro's value is quoted, and the shell joins '/w/my prog' and .map into one word.
    // The dropped "[libs]" leaves the blank before it at the end.
    EXPECT_EQ(expandLinkerTemplate(def, {{"/w/my prog.o"}, "/w/my prog", std::nullopt}),
              "-Map '/w/my prog'.map -o '/w/my prog' '/w/my prog.o' lib.o -lc ");
    // The optional third value, when given, replaces the executable's path.
    EXPECT_EQ(expandLinkerTemplate(withTemplate("$EXEFILE_"), {{}, "/w/x", "PROJ"}), "PROJ");
}

TEST(CommandTemplate, ToolsMacros) {
    ToolsTemplateInput in{"/src/my file.asm", "-v $HOME", "/bin/prog"};
    // Unlike the assembler template, this one keeps bracketed text. The parameters go in unquoted,
    // so the shell can still expand $HOME. The column and line macros give nothing here, which
    // leaves two blanks.
    EXPECT_EQ(expandToolsTemplate("  $EDNAME_ $PARAMS_ [x] $COLUMN_$LINE_ $EXENAME_", in),
              "'/src/my file.asm' -v $HOME [x]  /bin/prog");
}

TEST(ShellQuote, QuotesOnlyWhatTheShellWouldInterpret) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again. "~" is quoted because the shell would expand it, and an empty name
    // stays empty instead of becoming ''.
    const Case cases[] = {
        {"/usr/src/a_b-c.1+2,x:y@z%.asm", "/usr/src/a_b-c.1+2,x:y@z%.asm"},
        {"a b", "'a b'"},
        {"it's", "'it'\\''s'"},
        {"$(touch x)", "'$(touch x)'"},
        {"~/a", "'~/a'"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shellQuote(c.name), c.expected) << c.name;
}

TEST(CommandTemplate, CallTypesAndCapture) {
    // Two directories, so that the test can tell which one a response file was written to.
    ScratchDir tmp, cwd;
    auto capture = tmp.path() / "error.lst";
    CommandLine cmd = makeCommandLine("/usr/bin/my tool", "-a b");
    EXPECT_EQ(cmd.text(), "'/usr/bin/my tool' -a b");

    std::string redirect = " > " + capture.string() + " 2>&1";
    // Type 0 keeps the parameters on the command line. Type 1 writes them to "options." in the
    // working directory and names the file without a path; type 2 writes it to the temporary
    // directory and gives the full path.
    EXPECT_EQ(prepareCommand(cmd, 0, tmp.path(), cwd.path(), capture), cmd.text() + redirect);
    EXPECT_EQ(prepareCommand(cmd, 1, tmp.path(), cwd.path(), capture), "'/usr/bin/my tool' @options." + redirect);
    EXPECT_EQ(testing::readFile(cwd.path() / "options."), "-a b\n");
    EXPECT_EQ(prepareCommand(cmd, 2, tmp.path(), cwd.path(), capture),
              "'/usr/bin/my tool' @" + (tmp.path() / "options.").string() + redirect);
    EXPECT_EQ(testing::readFile(tmp.path() / "options."), "-a b\n");
    // A response file that cannot be created leaves the parameters in place.
    EXPECT_EQ(prepareCommand(cmd, 2, tmp.path() / "missing", cwd.path(), capture), cmd.text() + redirect);
}

// A source whose name holds shell syntax, in a directory with a space, is
// assembled as it is, and the shell runs nothing hidden in the name.
TEST(CommandTemplate, HostileFileNameAssemblesForReal) {
    if (testing::searchPathForTest("nasm").empty()) GTEST_SKIP() << "nasm not installed";
    ScratchDir dir;
    auto src = dir.write("my dir/a b$(touch x).asm", "section .text\nglobal _start\n_start: ret\n");
    // With no object directory given, the object lands beside the source, under the same odd name.
    ToolDefinition def = withTemplate("-f elf64 -o $OBJECT_.o $SOURCE_");
    CommandLine cmd = makeCommandLine("nasm", expandAssemblerTemplate(def, {src.string(), "", ""}));
    auto capture = dir.path() / "error.lst";
    std::string line = prepareCommand(cmd, 0, dir.path(), dir.path(), capture);
    // Runs inside the scratch directory, so a "touch x" taken from the name would leave its file
    // where the checks below look.
    std::string run = "cd " + shellQuote(dir.path().string()) + " && " + line;
    RunResult r = runCaptured(run);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << testing::readFile(capture);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "my dir/a b$(touch x).o"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "my dir/x"));
}

}  // namespace
}  // namespace toolchain

namespace toolchain {
namespace {

TEST(CommandTemplate, IncludePathsReachTheSwitches) {
    // Entries are trimmed and empty ones skipped. A relative path is put after the source's
    // directory, with its ".." left as it is, and each result ends in one slash.
    EXPECT_EQ(includeSwitches("inc; /abs dir/ ;;../x", "/src/My Dir/"),
              "-I'/src/My Dir/inc/' -I'/abs dir/' -I'/src/My Dir/../x/'");
    ToolDefinition def;
    def.Parameters = "$OPTIONS_ $INCLUDES_ -o $OBJECT_.o $SOURCE_";
    def.settings.IncludePath = "inc;/usr/include/x";
    EXPECT_EQ(expandAssemblerTemplate(def, {"/s/a.asm", "", ""}), " -I/s/inc/ -I/usr/include/x/ -o /s/a.o /s/a.asm");
    def.settings.IncludePath = "";
    // With neither options nor include paths, both macros vanish and their two blanks stay.
    EXPECT_EQ(expandAssemblerTemplate(def, {"/s/a.asm", "", ""}), "  -o /s/a.o /s/a.asm");
}

// fasm has no include switch: the paths go into INCLUDE, joined by ";",
// before what the variable held already.
TEST(CommandTemplate, IncludePathsReachAnIncludeVariable) {
    ToolDefinition def;
    def.settings.IncludePath = "inc; /abs dir ;;";
    EXPECT_EQ(includeVariableEntry(def, "/src/My Dir/", ""), "") << "a tool without the variable";
    def.IncludeVariable = "INCLUDE";
    // Not quoted, unlike the switches: the blank in "/abs dir/" is part of the variable's value,
    // not shell text.
    EXPECT_EQ(includeVariableEntry(def, "/src/My Dir/", ""), "INCLUDE=/src/My Dir/inc/;/abs dir/");
    EXPECT_EQ(includeVariableEntry(def, "/src/", "/usr/share/fasm"), "INCLUDE=/src/inc/;/abs dir/;/usr/share/fasm");
    // Holds only a separator and blanks, so it counts as no paths, just like an empty setting.
    def.settings.IncludePath = " ; ";
    EXPECT_EQ(includeVariableEntry(def, "/src/", "/usr/share/fasm"), "") << "no paths: the variable stays as it was";
}

}  // namespace
}  // namespace toolchain
