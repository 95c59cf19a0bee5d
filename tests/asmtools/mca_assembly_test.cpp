// The modern scheduler through the real assembler: the readers of nasm's
// listing and objdump's output, the mapping of instructions to lines, and
// the whole way through nasm, GNU as, objdump and llvm-mca compared with
// llvm-mca run by hand on the disassembled instructions.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asmtools/mca_assembly.h"
#include "asmtools/mca_runner.h"
#include "support/temp_dir.h"

namespace asmtools {
namespace {

// nasm's listing of a text whose code section is named by a macro and
// whose line 10 uses a macro of two instructions.
constexpr const char* kListing =
    "     1                                  bits 64\n"
    "     2                                  %macro DEC2 1\n"
    "     3                                    sub %1, 2\n"
    "     4                                    nop\n"
    "     5                                  %endmacro\n"
    "     6                                  %define SEG_CODE .text\n"
    "     7                                  section SEG_CODE\n"
    "     8                                  f:\n"
    "     9 00000000 B801000000                mov eax, 1\n"
    "    10                                    DEC2 ecx\n"
    "     3 00000005 83E902              <1>  sub %1, 2\n"
    "     4 00000008 90                  <1>  nop\n"
    "    11 00000009 660F6F868967452301-       movdqa xmm0, [rsi+0x123456789]\n"
    "    11 00000012 000000             \n"
    "    11          ******************       warning: dword data exceeds bounds\n"
    "    12 00000015 C3                        ret\n";

// The same code as kListing, seen from the object file. The addresses agree: movdqa starts at 9
// and has 12 bytes, so ret follows at 0x15. Here the section is called .text, while the listing
// knows it only as SEG_CODE.
constexpr const char* kObjdump =
    "\n"
    "t.o:     file format elf64-x86-64\n"
    "\n"
    "\n"
    "Disassembly of section .text:\n"
    "\n"
    "0000000000000000 <f>:\n"
    "   0:\tb8 01 00 00 00       \tmov    $0x1,%eax\n"
    "   5:\t83 e9 02             \tsub    $0x2,%ecx\n"
    "   8:\t90                   \tnop\n"
    "   9:\t66 0f 6f 86 89 67 45 23 01 00 00 00 \tmovdqa 0x123456789(%rsi),%xmm0\n"
    "  15:\tc3                   \tret\n";

TEST(McaAssembly, ListingLinesAndMacroExpansionsGoToTheLineThatUsedThem) {
    const std::vector<PlacedCode> placed = readNasmListing(kListing);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0], (PlacedCode{"SEG_CODE", 0x0, "B801000000", 8}));
    EXPECT_EQ(placed[1], (PlacedCode{"SEG_CODE", 0x5, "83E902", 9})) << "the macro's line";
    EXPECT_EQ(placed[2], (PlacedCode{"SEG_CODE", 0x8, "90", 9}));
    // The trailing '-' announces a second row for the same instruction. That row must not become
    // an entry of its own, and the expected bytes are the nine of the first row.
    EXPECT_EQ(placed[3], (PlacedCode{"SEG_CODE", 0x9, "660F6F868967452301", 10})) << "bytes go on in the next line";
    EXPECT_EQ(placed[4], (PlacedCode{"SEG_CODE", 0x15, "C3", 11}));
}

TEST(McaAssembly, ObjdumpInstructionsInTheFormLlvmMcaReads) {
    // Three rows are added to the five of kObjdump, and seven instructions come back: the "(bad)"
    // row is dropped.
    const std::vector<DisassembledInstruction> code = readObjdump(
        std::string(kObjdump) +
        "  16:\t75 e8                \tjne    0 <f>\n"
        "  18:\t48 8d 05 00 00 00 00 \tlea    0x0(%rip),%rax        # 1f <f+0x1f>\n"
        "  1f:\t(bad)\n");
    ASSERT_EQ(code.size(), 7u);
    // Bytes are joined and put in upper case, the form the listing uses, so the two can be
    // compared. The tab and padding between mnemonic and operands shrink to one blank. Without
    // line information the file stays empty and the line is -1.
    EXPECT_EQ(code[0], (DisassembledInstruction{".text", 0x0, "B801000000", "mov $0x1,%eax", "", -1}));
    // objdump prints the target as bare hex followed by a symbol. The symbol goes and 0x is put in
    // front, so that "0 <f>" becomes 0x0 and still reads as a hex number.
    EXPECT_EQ(code[5].text, "jne 0x0") << "a branch to an address";
    EXPECT_EQ(code[6].text, "lea 0x0(%rip),%rax") << "the comment goes";

    const auto withLines = readObjdump("Disassembly of section .text:\n\n0000000000000000 <f>:\nf():\n"
                                       "/tmp/x/t.s:3\n   0:\tc3                   \tret\n");
    ASSERT_EQ(withLines.size(), 1u);
    EXPECT_EQ(withLines[0].file, "/tmp/x/t.s");
    EXPECT_EQ(withLines[0].line, 2);
}

TEST(McaAssembly, TheBlockTakesTheInstructionsOfItsLines) {
    const auto code = readObjdump(kObjdump);
    const McaInput in = assembledBlock(code, readNasmListing(kListing), "t.asm", LineRange{9, 10});
    EXPECT_EQ(in.text, "sub $0x2,%ecx\nnop\nmovdqa 0x123456789(%rsi),%xmm0\n");
    EXPECT_EQ(in.sourceLines, (std::vector<std::int32_t>{9, 9, 10}));

    // Without a listing the line information of the source counts.
    auto gas = code;
    for (std::size_t k = 0; k < gas.size(); ++k) {
        gas[k].file = k == 2 ? "/elsewhere/other.s" : "/tmp/z/t.s";
        gas[k].line = static_cast<std::int32_t>(k);
    }
    const McaInput g = assembledBlock(gas, {}, "/tmp/z/t.s", LineRange{1, 3});
    EXPECT_EQ(g.sourceLines, (std::vector<std::int32_t>{1, 3}));
}

TEST(McaAssembly, CommandsOfEachAssembler) {
    McaAssembler a;
    a.style = McaAssembler::Style::Nasm;
    a.program = "nasm";
    a.options = {"-DELF"};
    a.includeDirs = {"/src/my dir", "/inc/"};
    // The user's options come first, then the default format. Each include directory ends in
    // exactly one slash: it is added to the first and not doubled on the second. The blank in "my
    // dir" needs no quoting, since each argument is a separate string.
    EXPECT_EQ(assemblerArguments(a, "s.asm", "s.o", "s.lst"),
              (std::vector<std::string>{"-DELF", "-f", "elf64", "-I/src/my dir/", "-I/inc/", "-l", "s.lst", "-o", "s.o",
                                        "s.asm"}));
    // With -f already given, the default pair "-f elf64" must not be added, so index 2 is the
    // first include directory.
    a.options = {"-f", "elf32"};
    EXPECT_EQ(assemblerArguments(a, "s.asm", "s.o", "s.lst")[2], "-I/src/my dir/") << "the user's format stays";
    a.style = McaAssembler::Style::Gas;
    a.program = "/usr/bin/gcc";
    a.options = {"-m32"};
    a.includeDirs = {"/src"};
    // No listing is requested for this style, and s.lst does not appear. Instead -g puts line
    // information in the object, which is what assembledBlock uses when it has no listing.
    EXPECT_EQ(assemblerArguments(a, "s.S", "s.o", "s.lst"),
              (std::vector<std::string>{"-m32", "-g", "-I/src/", "-c", "-o", "s.o", "s.S"}));
    // The style follows from the program's name without its directory, and a name it does not know
    // gives None.
    EXPECT_EQ(assemblerStyle("/usr/bin/nasm"), McaAssembler::Style::Nasm);
    EXPECT_EQ(assemblerStyle("yasm"), McaAssembler::Style::Yasm);
    EXPECT_EQ(assemblerStyle("gcc"), McaAssembler::Style::Gas);
    EXPECT_EQ(assemblerStyle("fasm"), McaAssembler::Style::None);
}

// A tool that hangs is ended: at its time limit, or when asked to stop.
TEST(McaAssembly, AToolThatHangsIsEnded) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(runForOutput("sleep", {"30"}, "", nullptr, 1).has_value());
    // The flag is set before the tool starts and no time limit is passed, so this call has to end
    // through the flag.
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(runForOutput("sleep", {"30"}, "", &stop).has_value());
    // Two full sleeps would take a minute, so staying under ten seconds shows that both were cut
    // short.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // A tool that finishes within its limit gives back its whole output, the line end included.
    EXPECT_EQ(runForOutput("echo", {"done"}, "", nullptr, 5), std::optional<std::string>("done\n"));
}

bool onPath(const std::string& program) {
    // "command -v" is built into the shell, which std::system starts. Its exit status is 0 when
    // the program is found.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Cycles per iteration of llvm-mca run by hand on `text`.
double byHand(const std::string& text) {
    // The last "-" makes llvm-mca read the block from its standard input, where runForOutput sends
    // the text.
    const auto out = runForOutput("llvm-mca", {"-mcpu=skylake", "-iterations=100", "-"}, text);
    // Both a failed run and an unreadable report give -1. No real cycle count is negative, so the
    // comparison in the calling test fails instead of passing by chance.
    if (!out) return -1;
    const auto r = parseMcaReport(*out);
    return r ? r->cyclesPerIteration : -1;
}

// The instructions of an object as llvm-mca reads them, by hand: objdump's
// lines, the branch targets made addresses.
std::string disassembledByHand(const std::string& object) {
    // -w keeps long instructions on one line, and without the raw bytes the text after ":\t" is
    // the instruction itself.
    const auto out = runForOutput("objdump", {"-d", "-w", "--no-show-raw-insn", object}, "");
    std::string text;
    std::istringstream in(out.value_or(""));
    for (std::string l; std::getline(in, l);) {
        const std::size_t tab = l.find(":\t");
        // Instruction rows are indented and have a colon and tab behind the address. Headings and
        // label rows such as "0000000000000000 <f>:" lack one or both.
        if (tab == std::string::npos || l.empty() || l[0] != ' ') continue;
        std::string insn = l.substr(tab + 2);
        // For "jne    0 <f>" lt is the blank before '<' and b the last blank before the target, so
        // the result is "jne    0x0". The padding in the middle can stay, as it makes no
        // difference to the assembler syntax.
        if (const std::size_t lt = insn.find(" <"); lt != std::string::npos) {
            const std::size_t b = insn.rfind(' ', lt - 1);
            insn = insn.substr(0, b + 1) + "0x" + insn.substr(b + 1, lt - b - 1);
        }
        while (!insn.empty() && insn.back() == ' ') insn.pop_back();
        text += insn + "\n";
    }
    return text;
}

// A loop in the style of a macro layer: an instruction behind a macro,
// nasm's two-operand AVX form, a scaled index of 0 and a shift count that
// a %define names, all of which a translation by hand got wrong.
constexpr const char* kNasmLoop =
    "bits 64\n"                              // 1
    "%define BYTE_BIT 8\n"                   // 2
    "%macro SUBD 2\n"                        // 3
    "    sub %1, %2\n"                       // 4
    "%endmacro\n"                            // 5
    "section .text\n"                        // 6
    "global f\n"                             // 7
    "f:\n"                                   // 8
    ".loop:\n"                               // 9
    "    vmovdqu ymm0, [rsi+rdx*0]\n"        // 10
    "    vpshufb ymm0, ymm4\n"               // 11
    "    psrlw   xmm2, BYTE_BIT\n"           // 12
    "    vmovdqu [rdi], ymm0\n"              // 13
    "    add     rsi, 32\n"                  // 14
    "    SUBD    ecx, 1\n"                   // 15
    "    jnz     .loop\n"                    // 16
    "    ret\n";                             // 17

TEST(McaThroughTheAssembler, NasmLoopAgreesWithLlvmMcaByHand) {
    if (!onPath("nasm") || !onPath("objdump") || !onPath("llvm-mca")) GTEST_SKIP() << "nasm, objdump or llvm-mca missing";
    testsupport::TempDir tmp;
    McaRequest r;
    r.cpu = "skylake";
    r.sourceText = kNasmLoop;
    r.extension = ".asm";
    r.range = {8, 15};  // .loop to jnz, 0-based
    r.assembler = {McaAssembler::Style::Nasm, "nasm", {}, {tmp.path()}, tmp.path() + "/"};
    McaRunner runner;
    // The first lookup only starts the analysis and returns at once. After waitIdle the same
    // request has to be looked up again to get its result.
    EXPECT_EQ(runner.lookup(r).state, McaOutcome::State::Pending) << "never waits for the analysis";
    runner.waitIdle();
    const McaOutcome o = runner.lookup(r);
    ASSERT_EQ(o.state, McaOutcome::State::Ready) << o.message;
    EXPECT_TRUE(o.assembled);
    EXPECT_EQ(o.leftOut, 0);
    EXPECT_EQ(o.lines, (std::vector<std::int32_t>{9, 10, 11, 12, 13, 14, 15})) << "one instruction per line, the macro's too";
    for (const auto& f : o.figures) EXPECT_TRUE(f.has_value());
    // This has to come before the comparison by hand, which writes its own files into the same
    // directory.
    EXPECT_TRUE(tmp.entries().empty()) << "the temporary files are gone";

    // The same instructions by hand: nasm, objdump, llvm-mca, without the ret after the loop.
    std::ofstream(tmp.file("loop.asm")) << kNasmLoop;
    // The unnamed stream above is destroyed at the end of its statement, which flushes and closes
    // the file, so nasm reads the complete text.
    ASSERT_TRUE(runForOutput("nasm", {"-f", "elf64", "-o", tmp.file("loop.o"), tmp.file("loop.asm")}, "").has_value());
    std::string text = disassembledByHand(tmp.file("loop.o"));
    ASSERT_TRUE(text.ends_with("ret\n")) << text;
    // The request stopped at jnz, so the final "ret\n", four characters, is cut off to compare the
    // same block. The check above makes sure that these are the characters removed.
    text.resize(text.size() - 4);
    EXPECT_NEAR(o.cyclesPerIteration, byHand(text), 1e-9) << text;
}

constexpr const char* kGasLoop =
    ".text\n"                       // 1
    ".global f\n"                   // 2
    ".type f,@function\n"           // 3
    "f:\n"                          // 4
    "2:\tmovq (%rsi),%rax\n"        // 5
    "\taddq %rax,(%rdi)\n"          // 6
    "\taddq $8,%rsi\n"              // 7
    "\tdecl %ecx\n"                 // 8
    "\tjnz 2b\n"                    // 9
    "\tret\n";                      // 10

TEST(McaThroughTheAssembler, GnuAsLoopWithANumericLabel) {
    if (!onPath("gcc") || !onPath("objdump") || !onPath("llvm-mca")) GTEST_SKIP() << "gcc, objdump or llvm-mca missing";
    testsupport::TempDir tmp;
    McaRequest r;
    r.cpu = "skylake";
    r.sourceText = kGasLoop;
    r.extension = ".s";
    r.range = {4, 8};
    r.assembler = {McaAssembler::Style::Gas, "gcc", {}, {}, tmp.path() + "/"};
    McaRunner runner;
    runner.lookup(r);
    runner.waitIdle();
    const McaOutcome o = runner.lookup(r);
    ASSERT_EQ(o.state, McaOutcome::State::Ready) << o.message;
    EXPECT_TRUE(o.assembled);
    EXPECT_EQ(o.lines, (std::vector<std::int32_t>{4, 5, 6, 7, 8})) << "jnz 2b keeps its place";
    // The expected block is in AT&T syntax as objdump prints it. There jnz appears under its other
    // name jne, and the numeric label has become address 0, the start of f.
    EXPECT_NEAR(o.cyclesPerIteration,
                byHand("movq (%rsi),%rax\naddq %rax,(%rdi)\naddq $8,%rsi\ndecl %ecx\njne 0x0\n"), 1e-9);
}

TEST(McaThroughTheAssembler, TextTheAssemblerRefusesFallsBackToTheTranslationByHand) {
    if (!onPath("nasm") || !onPath("llvm-mca")) GTEST_SKIP() << "nasm or llvm-mca missing";
    testsupport::TempDir tmp;
    McaRequest r;
    r.cpu = "skylake";
    r.sourceText = "f:\n  add eax, ebx\n  frobnicate eax\n";
    r.extension = ".asm";
    r.range = {0, 2};
    // The fallback input is prepared from the same three lines and the same range as the request,
    // so its line numbers fit the source. The runner turns to it when nasm rejects frobnicate.
    r.handInput = buildMcaInput(std::vector<std::string_view>{"f:", "  add eax, ebx", "  frobnicate eax"}, r.range,
                                false, ';');
    r.assembler = {McaAssembler::Style::Nasm, "nasm", {}, {}, tmp.path() + "/"};
    McaRunner runner;
    runner.lookup(r);
    runner.waitIdle();
    const McaOutcome o = runner.lookup(r);
    EXPECT_FALSE(o.assembled);
    EXPECT_EQ(o.lines, (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace asmtools
