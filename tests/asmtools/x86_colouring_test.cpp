// Colouring of today's x86-64 sources: nasm in Intel order and GNU as in
// AT&T syntax, with the design's rows left as they were.
#include "asmtools/syntax_colouring.h"

#include <gtest/gtest.h>

#include <string>

#include "asmtools/x86_keywords.h"

namespace asmtools {
namespace {

SyntaxColours testColours() {
    SyntaxColours s;
    s.asmColours = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
    return s;
}

// One letter per cell: operation code, operand, label, comment, directive,
// string, memory reference, number, register; '.' untouched.
char letterOf(std::uint8_t attr) {
    static constexpr char kAsm[] = "?oplcdsmnr";
    const int fg = attr & 0x0F;
    if (attr & 0x10) return fg < 10 ? kAsm[fg] : '?';
    return attr == 0 ? '.' : '?';
}

std::string coloured(const std::string& line, AsmSyntax syntax) {
    RowCells row;
    for (char c : line) row.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), 0x00, 1});
    for (int i = 0; i < 4; ++i) row.push_back({U' ', 0x00, 1});
    ColourScratch scratch;
    colourAsmRow(row, testColours().asmColours, syntax == AsmSyntax::Att ? '#' : ';', scratch, syntax);
    std::string s;
    for (std::size_t i = 0; i < line.size(); ++i) s += letterOf(row[i].attr);
    return s;
}

struct Case {
    const char* line;
    const char* expected;
};

TEST(X86Colouring, NasmRows) {
    const Case cases[] = {
        // 64-bit, REX-only and SIMD registers; a mnemonic the design never had
        {"  mov rax, r8d", "..ooo.rrrp.rrr"},
        {"  movzx r10w, spl", "..ooooo.rrrrp.rrr"},
        {"  vpaddd ymm1, ymm2, zmm31", "..oooooo.rrrrp.rrrrp.rrrrr"},
        {"  kmovw k1, eax", "..ooooo.rrp.rrr"},
        {"  syscall", "..ooooooo"},
        {"  lea rsi, [rip+msg]", "..ooo.rrrp.pmmmmmmmp"},
        // AVX-512 decorators keep the register colour; a segment override
        {"  vpaddd zmm1{k1}{z}, zmm2, zmm3", "..oooooo.rrrrprrppppp.rrrrp.rrrr"},
        {"  vpdpwssd zmm0, zmm1, zmm2", "..oooooooo.rrrrp.rrrrp.rrrr"},
        {"  mov rax, fs:[0x28]", "..ooo.rrrp.rrppmmmmp"},
        // number forms: 0x1F, 1Fh, $1F, 0b101; "1010b" stays as the design reads it
        {"  mov al, 0x1F", "..ooo.rrp.nnnn"},
        {"  mov al, 1Fh", "..ooo.rrp.nnn"},
        {"  mov al, $1F", "..ooo.rrp.nnn"},
        {"  mov al, 0b101", "..ooo.rrp.nnnnn"},
        {"  mov al, 1010b", "..ooo.rrp.ppppp"},
        // directives of nasm; strings and comments as before
        {"default rel", "ddddddd.ddd"},
        {"global main", "dddddd....."},
        {"section .text", "ddddddd.ddddd"},
        {"%macro PROLOGUE 1", "dddddd..........n"},
        {"%endmacro", "ddddddddd"},
        {"struc point", "ddddd......"},
        {"msg: db \"hi\", 10 ; text", "llll.dd.ssss..nn.cccccc"},
        {"main:", "lllll"},
        {"  ret ; done", "..ooo.cccccc"},
    };
    for (const auto& c : cases) EXPECT_EQ(coloured(c.line, AsmSyntax::Intel), c.expected) << '"' << c.line << '"';
}

TEST(X86Colouring, AttRows) {
    const Case cases[] = {
        // suffixed mnemonics, "%" registers and "$" immediates
        {"  movq $1, %rax", "..oooo.nnp.rrrr"},
        {"  addl $0x1F, %r8d", "..oooo.nnnnnp.rrrr"},
        {"  vpaddd %ymm1, %ymm2, %ymm3", "..oooooo.rrrrrp.rrrrrp.rrrrr"},
        // a memory operand in parentheses; "#" starts the comment
        {"  movq 8(%rsp), %rdi # arg", "..oooo.ppmmmmpp.rrrr.ccccc"},
        {"  callq puts", "..ooooo.pppp"},
        // a segment override, a suffixed AVX-512 name with its decorators
        {"  movq %fs:0x28, %rax", "..oooo.rrrpnnnnp.rrrr"},
        {"  vmovdqu64 %zmm0, (%rdi){%k1}", "..ooooooooo.rrrrrp.pmmmmpprrrp"},
        {"  movzbl (%rsi), %eax", "..oooooo.pmmmmpp.rrrr"},
        {"  ret", "..ooo"},
        // GNU as directives and a label
        {"  .globl main", "..dddddd....."},
        {"  .type main, @function", "..ddddd................"},
        {"main:", "lllll"},
        {".macro save reg", "dddddd........."},
        {".endm", "ddddd"},
        {"  .asciz \"a#b\"", "..dddddd.sssss"},
        {"# a whole-line comment", "cccccccccccccccccccccc"},
    };
    for (const auto& c : cases) EXPECT_EQ(coloured(c.line, AsmSyntax::Att), c.expected) << '"' << c.line << '"';
}

TEST(X86Colouring, DesignRowsKeepTheirColours) {
    // A design row reads the same with the x86-64 tables behind it.
    EXPECT_EQ(coloured("START: MOV AX,[BX+2] ; x", AsmSyntax::Intel), "llllll.ooo.rrppmmmmp.ccc");
    EXPECT_EQ(coloured("DB FFH,0FFH,1010B,10,12AB,1234H", AsmSyntax::Intel), "dd.....nnnn.......nn......nnnnn");
}

TEST(X86Keywords, Tables) {
    for (const char* m : {"SYSCALL", "VFMADD231PS", "VPERMT2D", "ANDN", "PEXT", "XGETBV", "CMOVNZ", "SETNZ", "PSHUFB"})
        EXPECT_TRUE(isX86Mnemonic(m)) << m;
    for (const char* r : {"RAX", "R15", "R8D", "R8W", "R8B", "SPL", "DIL", "RIP", "CR0", "DR7", "K7", "MM0", "ST7",
                          "XMM31", "YMM31", "ZMM31", "FS"})
        EXPECT_TRUE(isX86Register(r)) << r;
    for (const char* a : {"MOVQ", "ADDL", "MOVZBL", "CALLQ", "FLDT", "PUSHQ", "LEAL", "CLTQ", "VMOVDQU64"})
        EXPECT_TRUE(isAttMnemonic(a)) << a;
    // The mnemonics real AVX-512 and AVX2 code uses that the tables once lacked.
    for (const char* m : {"VPDPWSSD", "VBROADCASTI128", "VPERMB", "VPTERNLOGD", "VSHUFI32X4", "KADDB"})
        EXPECT_TRUE(isX86Mnemonic(m)) << m;
    for (const auto& [att, base] : {std::pair{"MOVL", "MOV"}, std::pair{"MOVZBL", "MOVZX"}, std::pair{"MOVSLQ", "MOVSXD"},
                                    std::pair{"CLTQ", "CDQE"}, std::pair{"FLDT", "FLD"}, std::pair{"MOVSL", "MOVSD"}})
        EXPECT_EQ(attBaseMnemonic(att).value_or(""), base) << att;
    EXPECT_FALSE(attBaseMnemonic("MOVX"));
    EXPECT_FALSE(isAttMnemonic("FS")) << "a segment override stays a register";
    EXPECT_FALSE(isX86Mnemonic("MAIN"));
    EXPECT_FALSE(isAttMnemonic("MAINL"));
    EXPECT_FALSE(isX86Register("XMM32"));
    EXPECT_FALSE(isModernNumber("$LABEL"));
    EXPECT_FALSE(isModernNumber("0XG"));
    EXPECT_TRUE(isModernNumber("1_000"));
}

}  // namespace
}  // namespace asmtools
