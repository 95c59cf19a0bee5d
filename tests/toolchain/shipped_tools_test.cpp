// The tool definitions we ship, driven against the real programs.
#include <gtest/gtest.h>

#include <algorithm>

#include "toolchain/tool_files.h"
#include "toolchain/tool_step.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Absolute paths built from the source directory, so the tests do not depend on where they are
// started.
const fs::path kData = fs::path(ZARN_SOURCE_DIR) / "data";
const fs::path kExamples = fs::path(ZARN_SOURCE_DIR) / "examples";

// Fixture that drives the shipped definitions through the real step functions. Each test gets its
// own tables and scratch directories, so a changed setting or a leftover object cannot reach the
// next test. A test picks a definition with tool(), runs it with assemble() or link(), and looks
// at the status, the parsed messages and the files in work_.
class ShippedTool : public ::testing::Test {
protected:
    void SetUp() override {
        readAllTools(kData, tables_);
        // The steps get a subdirectory of their own, apart from the run.out and members files the
        // tests write into tmp_ directly.
        fs::create_directories(tmp_.path() / "tmp");
        // The tools write their objects and programs beside the source, so they work on copies and
        // leave the examples directory as it is.
        for (const char* f : {"hello.asm", "errors.asm", "main.asm", "lib.asm", "hello.c", "hello_fasm.asm"})
            fs::copy_file(kExamples / f, work_.path() / f);
    }

    // The slot with that default program, with its path found on PATH.
    ToolDefinition* tool(ToolKind kind, const std::string& program) {
        // The first match wins, which matters where two definitions share a program. The pointer
        // leads into tables_, so settings changed through it last until the end of the test.
        ToolTable& t = tables_.of(kind);
        for (int i = 0; i < t.count; ++i)
            if (t.slots[static_cast<std::size_t>(i)].DefaultProgram == program) return &t.slots[static_cast<std::size_t>(i)];
        return nullptr;
    }

    // Builds the environment for one step. The toolPath comes out empty when the program is not
    // found on PATH, and the tests take that to mean it is not installed. The edit file is left
    // empty for link steps.
    StepEnvironment env(const ToolDefinition& def, const std::string& editFile = {}) {
        StepEnvironment e;
        e.tempDir = tmp_.path() / "tmp";
        e.currentDir = work_.path();
        e.editFile = editFile;
        const char* path = std::getenv("PATH");
        e.toolPath = effectiveToolPath(def, path ? path : "/usr/bin:/bin");
        return e;
    }

    std::string src(const char* name) { return (work_.path() / name).string(); }

    // Compilers go through this as well: to the step runner a C file is assembled like any other
    // source. The file name is relative to work_.
    StepResult assemble(ToolDefinition& def, const char* file) {
        return runAssembleStep(def, {src(file), "", ""}, env(def, src(file)));
    }
    StepResult link(ToolDefinition& def, std::vector<std::string> objects, const char* exe) {
        return runLinkStep(def, {std::move(objects), src(exe), std::nullopt}, env(def));
    }

    // Returns what the program wrote to standard output, caught by a shell redirection into
    // run.out, which is overwritten on each call. The quotes keep paths with blanks in one piece;
    // the exit code is not looked at.
    std::string runProgram(const char* exe) {
        fs::path out = tmp_.path() / "run.out";
        runCaptured("'" + src(exe) + "' > '" + out.string() + "'");
        return testing::readFile(out);
    }

    void requireTool(const ToolDefinition* def) {
        if (!def || env(*def).toolPath.empty()) GTEST_SKIP() << "tool not installed";
    }

    ToolTables tables_;
    ScratchDir tmp_, work_;
};

TEST_F(ShippedTool, NasmAndYasmBuildHelloWithLd) {
    ToolDefinition* ld = tool(ToolKind::Linker, "ld");
    requireTool(ld);
    // Both assemblers write hello.o and ld writes hello, so the second round replaces the files of
    // the first. Each round therefore links and runs before the next one assembles.
    for (const char* assembler : {"nasm", "yasm"}) {
        ToolDefinition* def = tool(ToolKind::Assembler, assembler);
        requireTool(def);
        StepResult a = assemble(*def, "hello.asm");
        EXPECT_EQ(a.outcome.status, StepStatus::Success) << assembler << ": " << a.commandLine;
        StepResult l = link(*ld, {src("hello.o")}, "hello");
        EXPECT_EQ(l.outcome.status, StepStatus::Success) << l.commandLine;
        EXPECT_EQ(runProgram("hello"), "Hello, world\n") << assembler;
    }
}

TEST_F(ShippedTool, NasmMessages) {
    ToolDefinition* def = tool(ToolKind::Assembler, "nasm");
    requireTool(def);
    StepResult r = assemble(*def, "errors.asm");
    ASSERT_TRUE(r.messages);
    EXPECT_EQ(r.outcome.status, StepStatus::Errors);
    // The counts and the list must agree: 2 warnings and 3 errors make the 5 entries, with no note
    // among them. An entry starts with the line number padded to four digits, then the kind and
    // the file name.
    EXPECT_EQ(r.messages->warnings, 2);
    EXPECT_EQ(r.messages->errors, 3);
    ASSERT_EQ(r.messages->entries.size(), 5u);
    EXPECT_EQ(r.messages->entries[0], "0005,Warning (errors.asm) : byte data exceeds bounds [-w+number-overflow]");
    EXPECT_EQ(r.messages->entries[2], "0011,Error (errors.asm) : invalid combination of opcode and operands");
    EXPECT_EQ(r.messages->entries[3], "0012,Error (errors.asm) : symbol `nowhere' not defined");
}

TEST_F(ShippedTool, NasmMacroDefinitionLinesAreEntriesThatGoToTheMacro) {
    ToolDefinition* def = tool(ToolKind::Assembler, "nasm");
    requireTool(def);
    work_.write("util.inc", "%macro SWAPPER 1\n  mov eax, %1\n  bogus %1\n%endmacro\n");
    work_.write("use.asm", "%include \"util.inc\"\nsection .text\nSWAPPER 3\n");
    StepResult r = assemble(*def, "use.asm");
    ASSERT_TRUE(r.messages);
    EXPECT_EQ(r.messages->errors, 1) << "the macro line is no error of its own";
    ASSERT_EQ(r.messages->entries.size(), 2u);
    // The first 16 characters end after "use.", so the kind and the place are checked but not
    // nasm's wording.
    EXPECT_EQ(r.messages->entries[0].substr(0, 16), "0003,Error (use.");
    // Three leading blanks mark a note, which is listed but not counted as an error.
    EXPECT_EQ(r.messages->entries[1], "   0003,Note (util.inc) : from macro `SWAPPER' defined here");
    // The places run parallel to the entries. The entry shows the short file name, the place holds
    // the full path, so the editor can open a file that is not the one assembled.
    EXPECT_EQ(r.messages->places.at(1), (MessagePlace{src("util.inc"), 3}));
}

TEST_F(ShippedTool, ArCollectsObjectsIntoALibrary) {
    ToolDefinition* ar = tool(ToolKind::Linker, "ar");
    ToolDefinition* nasm = tool(ToolKind::Assembler, "nasm");
    requireTool(ar);
    requireTool(nasm);
    ASSERT_EQ(assemble(*nasm, "lib.asm").outcome.status, StepStatus::Success);
    ASSERT_EQ(assemble(*nasm, "hello.asm").outcome.status, StepStatus::Success);
    // An archiver is run as a linker: the library takes the place of the program, and the objects
    // are passed in the order given.
    StepResult l = link(*ar, {src("lib.o"), src("hello.o")}, "libtwo.a");
    EXPECT_EQ(l.outcome.status, StepStatus::Success) << l.commandLine;
    fs::path out = tmp_.path() / "members";
    // Lists the members with ar itself, so both the names and their order in the library are
    // checked.
    runCaptured("ar t '" + src("libtwo.a") + "' > '" + out.string() + "'");
    EXPECT_EQ(testing::readFile(out), "lib.o\nhello.o\n");
}

TEST_F(ShippedTool, YasmMessages) {
    ToolDefinition* def = tool(ToolKind::Assembler, "yasm");
    requireTool(def);
    StepResult r = assemble(*def, "errors.asm");
    ASSERT_TRUE(r.messages);
    EXPECT_EQ(r.outcome.status, StepStatus::Errors);
    EXPECT_EQ(r.messages->warnings, 2);
    ASSERT_GE(r.messages->entries.size(), 3u);
    EXPECT_EQ(r.messages->entries[0], "0005,Warning (errors.asm) : value does not fit in 8 bit field");
    EXPECT_EQ(r.messages->entries[2], "0012,Error (errors.asm) : undefined symbol `nowhere' (first use)");
}

TEST_F(ShippedTool, FasmWritesTheProgramAndReportsPlaceAndText) {
    ToolDefinition* def = tool(ToolKind::Assembler, "fasm");
    requireTool(def);
    StepResult ok = assemble(*def, "hello_fasm.asm");
    EXPECT_EQ(ok.outcome.status, StepStatus::Success) << ok.commandLine;
    // fasm writes the finished program itself, named after the source without its extension, so no
    // link step follows.
    EXPECT_TRUE(fs::exists(work_.path() / "hello_fasm"));

    work_.write("bad.asm", "format ELF64 executable 3\nentry start\nstart:\n  mov al, 300\n");
    StepResult bad = assemble(*def, "bad.asm");
    ASSERT_TRUE(bad.messages);
    EXPECT_EQ(bad.outcome.status, StepStatus::Errors);
    // The whole list is compared, so the place and the text that fasm prints on separate lines
    // must end up as one entry with nothing left over.
    EXPECT_EQ(bad.messages->entries, (std::vector<std::string>{"0004,Error (bad.asm) : value out of range."}));
}

// fasm takes no -I: the include paths reach it through INCLUDE, for its run
// only, from directories whose names hold spaces, relative ones too.
TEST_F(ShippedTool, FasmFindsIncludesThroughTheIncludePaths) {
    ToolDefinition* def = tool(ToolKind::Assembler, "fasm");
    if (!def || env(*def).toolPath.empty()) {
        // On a build server that sets CI to true a missing fasm is a failure; elsewhere the test
        // is skipped. Otherwise the include path handling could go untested without anyone
        // noticing.
        if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "fasm is not installed";
        GTEST_SKIP() << "fasm not installed";
    }
    // The program exits with the value of answer, which is defined in answer.inc alone, so an exit
    // code of 42 shows that this file was really read.
    work_.write("My Sources/inc.asm",
                "format ELF64 executable 3\nentry start\nsegment readable executable\nstart:\n"
                "        mov eax, 60\n        mov edi, answer\n        syscall\n"
                "include 'answer.inc'\ninclude 'second.inc'\n");
    work_.write("Shared Incs (x86)/answer.inc", "answer = 42\n");
    // This directory lies beside the source and not in work_, the current directory, so the
    // relative path below must be resolved against the source's directory.
    work_.write("My Sources/local incs/second.inc", "second = 1\n");
    const std::string source = (work_.path() / "My Sources/inc.asm").string();
    // The value is copied into a string before the step runs, for the comparison afterwards. An
    // unset variable and an empty one count as the same.
    const char* inherited = std::getenv("INCLUDE");
    const std::string before = inherited ? inherited : "";
    // Two paths divided by a semicolon: an absolute one with blanks and parentheses, and a
    // relative one with a blank before it that must not become part of the name.
    def->settings.IncludePath = (work_.path() / "Shared Incs (x86)").string() + "; local incs";
    StepResult r = runAssembleStep(*def, {source, "", ""}, env(*def, source));
    EXPECT_EQ(r.outcome.status, StepStatus::Success) << r.commandLine << "\n"
                                                     << testing::readFile(tmp_.path() / "tmp" / kCaptureFileName);
    const fs::path program = work_.path() / "My Sources/inc";
    std::error_code ec;
    // Makes sure the owner may run the program. An error is ignored here, since a program that
    // cannot be run fails the exit code check that follows.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add, ec);
    EXPECT_EQ(runCaptured("'" + program.string() + "'").exitCode, 42);
    inherited = std::getenv("INCLUDE");
    EXPECT_EQ(inherited ? inherited : "", before) << "Zarn's own environment is unchanged";
    // Without the paths fasm finds nothing.
    def->settings.IncludePath.clear();
    // The same source run again, now without the paths, must fail. That proves the success above
    // came from the include paths and not from some other place fasm searches.
    StepResult without = runAssembleStep(*def, {source, "", ""}, env(*def, source));
    EXPECT_EQ(without.outcome.status, StepStatus::Errors);
}

// An error in an included file, with the source in another directory than
// the current one: the include is found as on the command line in the
// source's directory, and the one entry names the included file and line.
TEST_F(ShippedTool, ErrorsInIncludedFiles) {
    struct Case {
        ToolKind kind;
        const char* program;
        const char* name;  // of the definition, where programs repeat
        const char* main;
        const char* mainText;
        const char* part;
        const char* partText;
        const char* text;  // the start of the message
    };
    // The two gcc assembler cases differ in who opens the include: for m.s it is the assembler
    // with .include, for m.S the C preprocessor with #include. An empty text, as for the gcc
    // compiler, leaves the wording unchecked and compares kind and place alone.
    const Case cases[] = {
        {ToolKind::Assembler, "nasm", "", "m.asm", "%include \"inc/part.inc\"\n", "inc/part.inc", "nop\nmov eax, bl\n",
         "invalid combination"},
        {ToolKind::Assembler, "yasm", "", "m.asm", "%include \"inc/part.inc\"\n", "inc/part.inc", "nop\nmov eax, bl\n",
         "invalid size"},
        {ToolKind::Assembler, "fasm", "", "m.asm", "format ELF64 executable 3\ninclude 'inc/part.inc'\n",
         "inc/part.inc", "nop\nmov eax, bl\n", "operand sizes do not match."},
        {ToolKind::Assembler, "gcc", "as (AT&T)", "m.s", ".include \"inc/part.s\"\n", "inc/part.s", "nop\nmov %al, %rax\n",
         "operand type mismatch"},
        {ToolKind::Assembler, "gcc", "as (AT&T)", "m.S", "#include \"inc/part.s\"\n", "inc/part.s", "nop\nmov %al, %rax\n",
         "operand type mismatch"},
        {ToolKind::Compiler, "gcc", "", "m.c", "#include \"inc/part.h\"\n", "inc/part.h", "int f(void) {\n  return y; }\n",
         ""},
        {ToolKind::Compiler, "clang", "", "m.c", "#include \"inc/part.h\"\n", "inc/part.h", "int f(void) {\n  return y; }\n",
         "use of undeclared"},
    };
    for (const Case& c : cases) {
        ToolDefinition* def = tool(c.kind, c.program);
        // Where the program does not settle the definition, part of its name does. The name
        // already holds hot key marks, so the text searched for must not span a marked letter:
        // "~G~NU as (AT&T)" still contains "as (AT&T)".
        if (*c.name) {
            ToolTable& t = tables_.of(c.kind);
            def = nullptr;
            for (int i = 0; i < t.count; ++i)
                if (t.slots[static_cast<std::size_t>(i)].Name.find(c.name) != std::string::npos)
                    def = &t.slots[static_cast<std::size_t>(i)];
            ASSERT_TRUE(def) << "no definition " << c.name;
        }
        // A missing tool passes over its own case and lets the others run.
        if (!def || env(*def).toolPath.empty()) continue;
        SCOPED_TRACE(std::string(c.program) + " " + c.main);
        // The blank and the parentheses try both the quoting of the command line and the reading
        // of messages, where the file name itself stands in parentheses.
        const fs::path dir = work_.path() / "My Dir (2)";
        work_.write(std::string("My Dir (2)/") + c.main, c.mainText);
        work_.write(std::string("My Dir (2)/") + c.part, c.partText);
        const std::string main = (dir / c.main).string();
        // The current directory stays work_ while the source lies one level below, so an include
        // looked up from the current directory would not be found.
        StepResult r = runAssembleStep(*def, {main, "", ""}, env(*def, main));
        ASSERT_TRUE(r.messages) << r.commandLine;
        EXPECT_TRUE(r.outcome.failed);
        ASSERT_FALSE(r.messages->entries.empty()) << r.commandLine;
        // For nasm this gives "0002,Error (My Dir (2)/inc/part.inc) : invalid combination". The
        // path is shown relative to the current directory, and what the tool adds after the text
        // is ignored.
        const std::string want = std::string("0002,Error (My Dir (2)/") + c.part + ") : " + c.text;
        EXPECT_EQ(r.messages->entries[0].substr(0, want.size()), want);
        // The compilers name the column too: "  return y" has y at byte 10.
        const long column = c.kind == ToolKind::Compiler ? 10 : 0;
        EXPECT_EQ(r.messages->places.at(0), (MessagePlace{(dir / c.part).string(), 2, column}));
        // Notes are told by their three leading blanks. What remains after taking off warnings and
        // notes must be the error count: 4 entries with 1 warning and 1 note leave 2 errors.
        const auto notes = std::count_if(r.messages->entries.begin(), r.messages->entries.end(),
                                         [](const std::string& e) { return e.rfind("   ", 0) == 0; });
        EXPECT_EQ(r.messages->errors,
                  static_cast<int>(r.messages->entries.size()) - r.messages->warnings - static_cast<int>(notes));
    }
}

// gcc's notes (the macro expansion, the fix-it) come under their message,
// each with its place, and count as neither errors nor warnings.
TEST_F(ShippedTool, CompilerNotesAndColumns) {
    // Both compilers report the same two places for the macro error but in opposite order, so the
    // expected values depend on which one runs.
    for (const char* program : {"gcc", "clang"}) {
        ToolDefinition* def = tool(ToolKind::Compiler, program);
        if (!def || env(*def).toolPath.empty()) continue;
        SCOPED_TRACE(program);
        const std::string main = work_.write("n.c",
                                             "#define SQ(x) ((x) * undefined_thing)\n"
                                             "int f(int a) {\n"
                                             "\treturn SQ(a);\n"
                                             "}\n"
                                             "void *g(void) { return malloc(4); }\n");
        StepResult r = runAssembleStep(*def, {main, "", ""}, env(*def, main));
        ASSERT_TRUE(r.messages) << r.commandLine;
        const MessageTable& m = *r.messages;
        ASSERT_GE(m.entries.size(), 3u);
        // Just the undeclared name counts: neither its note nor the message about malloc may raise
        // the number.
        EXPECT_EQ(m.errors, 1);
        // The error's column, then a note on the macro's use or definition.
        const bool gcc = std::string(program) == "gcc";
        EXPECT_EQ(m.places[0], (MessagePlace{main, gcc ? 1 : 3, gcc ? 22 : 9}));
        // The first 21 characters are three blanks, the four-digit line, and ",Note (n.c) : ". The
        // wording after them differs between the compilers.
        EXPECT_EQ(m.entries[1].substr(0, 21), "   000" + std::string(gcc ? "3" : "1") + ",Note (n.c) : ");
        EXPECT_EQ(m.places[1], (MessagePlace{main, gcc ? 3 : 1, gcc ? 9 : 22}));
        // The fix-it that names the header.
        const auto fix = std::find_if(m.entries.begin(), m.entries.end(), [](const std::string& e) {
            return e.rfind("   ", 0) == 0 && e.find("stdlib.h") != std::string::npos;
        });
        EXPECT_NE(fix, m.entries.end());
    }
}

TEST_F(ShippedTool, TwoFileProgramWithExternalObjects) {
    ToolDefinition* nasm = tool(ToolKind::Assembler, "nasm");
    ToolDefinition* ld = tool(ToolKind::Linker, "ld");
    requireTool(nasm);
    requireTool(ld);
    EXPECT_EQ(assemble(*nasm, "lib.asm").outcome.status, StepStatus::Success);
    EXPECT_EQ(assemble(*nasm, "main.asm").outcome.status, StepStatus::Success);

    // main.o calls print, which is defined in lib.o, so linking it alone has to fail.
    StepResult missing = link(*ld, {src("main.o")}, "main");
    ASSERT_TRUE(missing.messages);
    EXPECT_TRUE(missing.outcome.failed);
    const auto& entries = missing.messages->entries;
    // The linker knows no source line here, so the entry has the section and offset where the line
    // number and file would be. It is searched for in the whole list because ld may print other
    // lines around it.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Error   .text+0xd : undefined reference to `print'"),
              entries.end())
        << (entries.empty() ? "" : entries[0]);

    // The relative name works because lib.o lies in work_, the current directory of the step. The
    // object list below is the same as in the failed link, so the setting alone makes the
    // difference.
    ld->settings.ExternalObjects = "lib.o";
    StepResult l = link(*ld, {src("main.o")}, "main");
    EXPECT_EQ(l.outcome.status, StepStatus::Success) << l.commandLine;
    EXPECT_EQ(runProgram("main"), "Hello from main, printed by lib\n");
}

TEST_F(ShippedTool, CompilersAndGccAsLinker) {
    ToolDefinition* gccLink = tool(ToolKind::Linker, "gcc");
    requireTool(gccLink);
    work_.write("bad.c", "int main(void) {\n  int x = y;\n  return \"a\";\n}\n#include <nofile.h>\n");
    for (const char* compiler : {"gcc", "clang"}) {
        ToolDefinition* def = tool(ToolKind::Compiler, compiler);
        if (!def || env(*def).toolPath.empty()) continue;
        StepResult c = assemble(*def, "hello.c");
        EXPECT_EQ(c.outcome.status, StepStatus::Success) << c.commandLine;
        // The object is linked by gcc whichever compiler made it, and before the next round
        // overwrites hello.o.
        StepResult l = link(*gccLink, {src("hello.o")}, "hello");
        EXPECT_EQ(l.outcome.status, StepStatus::Success) << l.commandLine;
        // Compares the 13 characters of the first line, so further output of the example does not
        // matter.
        EXPECT_EQ(runProgram("hello").substr(0, 13), "Hello, world\n");

        StepResult bad = assemble(*def, "bad.c");
        ASSERT_TRUE(bad.messages);
        EXPECT_GE(bad.messages->errors, 2) << compiler;  // the error and the missing header
        EXPECT_EQ(bad.messages->warnings, 1) << compiler;
        // These 18 characters cover line, kind and file, which both compilers share; the wording
        // is their own.
        EXPECT_EQ(bad.messages->entries.at(0).substr(0, 18), "0002,Error (bad.c)") << compiler;
    }
}

// Every check-box option the definitions offer is one the tool accepts.
TEST_F(ShippedTool, EveryOptionIsAccepted) {
    // Small sources without faults, so that a failed step points to the option and not to the
    // code.
    work_.write("plain.asm", "section .text\nglobal _start\n_start:\n  nop\n");
    work_.write("plain_fasm.asm", "format ELF64 executable 3\nentry start\nstart:\n  nop\n");
    work_.write("plain.c", "int f(void) { return 1; }\n");
    struct Tool {
        ToolKind kind;
        const char* program;
        const char* source;
    };
    for (const Tool& t : {Tool{ToolKind::Assembler, "nasm", "plain.asm"},
                          Tool{ToolKind::Assembler, "yasm", "plain.asm"},
                          Tool{ToolKind::Assembler, "fasm", "plain_fasm.asm"},
                          Tool{ToolKind::Compiler, "gcc", "plain.c"},
                          Tool{ToolKind::Compiler, "clang", "plain.c"}}) {
        ToolDefinition* def = tool(t.kind, t.program);
        if (!def || env(*def).toolPath.empty()) continue;
        // Sets one bit per round, so option 0 is tried as 1 and option 3 as 8. Options are tried
        // one at a time, not in combination.
        for (std::size_t i = 0; i < def->Options.size(); ++i) {
            def->settings.OptionBits = static_cast<std::uint16_t>(1u << i);
            StepResult r = assemble(*def, t.source);
            EXPECT_FALSE(r.outcome.failed) << r.commandLine;
        }
        // Clears the last option tried, so the buttons below are tested without it.
        def->settings.OptionBits = 0;
        // The first buttons are the defaults for x86-64; each button of the
        // first group is accepted on its own.
        if (!def->RadioGroups.empty())
            for (std::size_t b = 0; b < def->RadioGroups[0].Buttons.size(); ++b) {
                // The choice is the index of the button within group 0. The last button stays
                // chosen after the loop.
                def->settings.RadioChoice[0] = static_cast<std::uint16_t>(b);
                StepResult r = assemble(*def, t.source);
                EXPECT_FALSE(r.outcome.failed) << r.commandLine;
            }
    }
    ToolDefinition* nasm = tool(ToolKind::Assembler, "nasm");
    requireTool(nasm);
    // tool() returns the same slot the loop above has changed, so the settings are put back to
    // their defaults before hello.o is made for the linkers.
    nasm->settings = {};
    ASSERT_FALSE(assemble(*nasm, "hello.asm").outcome.failed);
    for (const char* linker : {"ld", "gcc"}) {
        ToolDefinition* def = tool(ToolKind::Linker, linker);
        if (!def || env(*def).toolPath.empty()) continue;
        // For ld the bits are 1, 2, 4 and so on. For gcc bit 0 is always added, giving 1, 3, 5, so
        // its first option is tried alone and the others together with it.
        for (std::size_t i = 0; i < def->Options.size(); ++i) {
            // gcc links hello.o (own _start) only without the C library.
            def->settings.OptionBits = static_cast<std::uint16_t>((1u << i) | (std::string(linker) == "gcc" ? 1u : 0u));
            StepResult r = link(*def, {src("hello.o")}, "hello");
            EXPECT_FALSE(r.outcome.failed) << r.commandLine;
        }
    }
}

}  // namespace
}  // namespace toolchain
