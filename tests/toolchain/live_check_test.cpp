// The live check, run with the shipped definitions and the real tools on an
// unsaved text: its messages come back under the window's file and lines,
// relative includes resolve from the source's directory, the code of each
// line is read from the listing, and the user's file is never written.
#include <gtest/gtest.h>

#include <fstream>

#include "toolchain/live_check.h"
#include "toolchain/tool_files.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

const fs::path kData = fs::path(ZARN_SOURCE_DIR) / "data";

// Loads the tool tables anew for each test and gives it a scratch tree of its own. Sources go into
// dir_, while the check works in a separate directory beside it.
class LiveCheck : public ::testing::Test {
protected:
    void SetUp() override {
        readAllTools(kData, tables_);
        // The space and the parentheses have to survive both the passing of paths to the tools and
        // the reading of names from their messages.
        dir_ = tmp_.path() / "My src (2)";
        fs::create_directories(dir_);
    }

    // The pointer leads into tables_, so it is good only while the fixture lives. Slots from count
    // on are not looked at, and null means that no slot before it has this default program.
    const ToolDefinition* tool(ToolKind kind, const std::string& program) {
        const ToolTable& t = tables_.of(kind);
        for (int i = 0; i < t.count; ++i)
            if (t.slots[static_cast<std::size_t>(i)].DefaultProgram == program) return &t.slots[static_cast<std::size_t>(i)];
        return nullptr;
    }

    // A request for `file` in the source folder holding `text` (not on disk).
    LiveCheckRequest request(ToolKind kind, const std::string& program, const std::string& file, std::string text) {
        const ToolDefinition* def = tool(kind, program);
        // ASSERT needs a function that returns void, so this is an EXPECT. Without a definition
        // the request goes on with a default tool.
        EXPECT_NE(def, nullptr) << program;
        LiveCheckRequest r;
        if (def) r.tool = *def;
        r.kind = kind;
        // getenv gives null when PATH is unset, so a usual search path stands in.
        const char* path = std::getenv("PATH");
        r.program = effectiveToolPath(r.tool, path ? path : "/usr/bin:/bin");
        r.source = (dir_ / file).string();
        r.text = std::move(text);
        r.workDir = tmp_.path() / "private" / "live";
        // An arbitrary number that must come back in the result, which lets a caller tell which
        // state of the text was checked.
        r.version = 7;
        return r;
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    ToolTables tables_;
    ScratchDir tmp_;
    fs::path dir_;
};

TEST_F(LiveCheck, NasmMessagesComeBackUnderTheWindowsFileAndLine) {
    write("inc.inc", "%define VALUE 7\n");
    write("prog.asm", "; the file on disk\n");
    const LiveCheckResult r = runLiveCheck(request(ToolKind::Assembler, "nasm", "prog.asm",
                                                   "%include \"inc.inc\"\nsection .text\n  mov eax, VALUE\n  movx eax, 2\n"));
    ASSERT_TRUE(r.started) << r.failure;
    EXPECT_EQ(r.version, 7u);
    // A single message also shows that inc.inc was found beside the source; otherwise the include
    // and VALUE would bring errors of their own.
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_EQ(r.diagnostics[0].file, (dir_ / "prog.asm").string());
    EXPECT_EQ(r.diagnostics[0].line, 4);
    EXPECT_EQ(r.diagnostics[0].kind, MessageKind::Error);
    EXPECT_NE(r.diagnostics[0].text.find("instruction expected"), std::string::npos) << r.diagnostics[0].text;
    EXPECT_EQ(r.elsewhere, 0);
    // The user's file and the folder beside it are as they were.
    EXPECT_EQ(testing::readFile(dir_ / "prog.asm"), "; the file on disk\n");
    EXPECT_FALSE(fs::exists(dir_ / "prog.o"));
}

TEST_F(LiveCheck, NasmCodeOfEachLineIncludingAMacrosExpansionAndData) {
    const LiveCheckResult r = runLiveCheck(request(ToolKind::Assembler, "nasm", "code.asm",
                                                   "%macro twice 0\n nop\n nop\n%endmacro\nsection .text\n"
                                                   "  mov eax, 1\n  twice\n  db 'abc'\n"));
    ASSERT_TRUE(r.started) << r.failure;
    ASSERT_TRUE(r.haveCode);
    const std::vector<CodeLine> want = {{6, 0, {0xB8, 1, 0, 0, 0}}, {7, 5, {0x90, 0x90}}, {8, 7, {'a', 'b', 'c'}}};
    EXPECT_EQ(r.code, want);
}

TEST_F(LiveCheck, YasmCodeFollowsItsLineMarkers) {
    // The macro body stands in another file, so its own line numbers, 2 and 3, must not be taken
    // for lines of the source.
    write("inc.inc", "%macro twice 0\n nop\n nop\n%endmacro\n");
    const LiveCheckResult r = runLiveCheck(request(ToolKind::Assembler, "yasm", "y.asm",
                                                   "%include \"inc.inc\"\nsection .text\n  mov eax, 1\n  twice\n"
                                                   "  db 'hello world, this is long'\n  nop\n"));
    ASSERT_TRUE(r.started) << r.failure;
    ASSERT_TRUE(r.haveCode);
    ASSERT_EQ(r.code.size(), 4u);
    EXPECT_EQ(r.code[0], (CodeLine{3, 0, {0xB8, 1, 0, 0, 0}}));
    EXPECT_EQ(r.code[1], (CodeLine{4, 5, {0x90, 0x90}})) << "the expansion's bytes on the calling line";
    EXPECT_EQ(r.code[2].line, 5);
    EXPECT_EQ(r.code[2].bytes.size(), 25u);
    // The string of 25 bytes starts at 5 + 2 = 7, so the nop follows at 32. A string this long
    // must still come back as one entry with all its bytes.
    EXPECT_EQ(r.code[3], (CodeLine{6, 32, {0x90}}));
}

TEST_F(LiveCheck, GnuAsAndGccMarkTheirLines) {
    const LiveCheckResult as = runLiveCheck(request(ToolKind::Assembler, "gcc", "prog.s",
                                                    ".text\n  movl $1, %eax\n  movq %rax\n"));
    ASSERT_TRUE(as.started) << as.failure;
    ASSERT_EQ(as.diagnostics.size(), 1u);
    EXPECT_EQ(as.diagnostics[0].line, 3);
    ASSERT_TRUE(as.haveCode);
    const CodeLine mov{2, 0, {0xB8, 1, 0, 0, 0}};
    ASSERT_FALSE(as.code.empty());
    EXPECT_EQ(as.code.front(), mov);

    write("local.h", "int helper(int);\n");
    const LiveCheckResult c = runLiveCheck(request(ToolKind::Compiler, "gcc", "prog.c",
                                                   "#include \"local.h\"\nint main(void) {\n  return helper(1)\n}\n"));
    ASSERT_TRUE(c.started) << c.failure;
    ASSERT_FALSE(c.diagnostics.empty());
    EXPECT_EQ(c.diagnostics[0].file, (dir_ / "prog.c").string());
    EXPECT_EQ(c.diagnostics[0].line, 3);
    EXPECT_FALSE(fs::exists(dir_ / "prog.o"));
}

TEST_F(LiveCheck, AMessageInAnIncludedFileIsCountedThere) {
    write("bad.inc", "  movx eax, 1\n");
    const LiveCheckResult r =
        runLiveCheck(request(ToolKind::Assembler, "nasm", "main.asm", "section .text\n%include \"bad.inc\"\n"));
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_EQ(r.diagnostics[0].file, (dir_ / "bad.inc").string());
    // The message stays in the list under the included file's name, and elsewhere counts it as one
    // outside the checked source.
    EXPECT_EQ(r.elsewhere, 1);
}

TEST_F(LiveCheck, AMissingToolIsSaidAndACancelledCheckGivesNothing) {
    LiveCheckRequest missing = request(ToolKind::Assembler, "nasm", "a.asm", "nop\n");
    missing.program = "/nonexistent/nasm";
    EXPECT_FALSE(runLiveCheck(missing).started);

    // The callback is asked whether to stop, and here it says yes from the first call.
    const LiveCheckResult cancelled =
        runLiveCheck(request(ToolKind::Assembler, "nasm", "a.asm", "nop\n"), [] { return true; });
    EXPECT_TRUE(cancelled.diagnostics.empty());
}

TEST(NasmListing, ContinuationLinesRepeatsAndNestingJoinTheirLine) {
    const std::string listing =
        "     1                                  %include \"inc.inc\"\n"
        "     1                              <1> %macro twice 0\n"
        "     5 00000000 B801000000                  mov eax, 1\n"
        "     6                                      twice\n"
        "     2 00000005 90                  <1>  nop\n"
        "     8 0000000C 68656C6C6F20776F72-         db \"hello world\"\n"
        "     8 00000015 6C64               \n"
        "     9 00000017 90<rep 3h>                  times 3 nop\n";
    const std::vector<CodeLine> want = {{5, 0, {0xB8, 1, 0, 0, 0}},
                                        {6, 5, {0x90}},
                                        {8, 12, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
                                        {9, 0x17, {0x90, 0x90, 0x90}}};
    EXPECT_EQ(readNasmListing(listing), want);
}

}  // namespace
}  // namespace toolchain
