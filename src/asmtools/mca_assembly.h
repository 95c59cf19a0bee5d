// The modern scheduler through the real assembler: the block is not
// translated by hand but assembled (the whole text, so the file's own
// includes, defines and macros count) with the selected assembler into a
// temporary object, disassembled with objdump, and each instruction is
// mapped back to the source line it came from (nasm's listing, else the
// DWARF line information); llvm-mca then reads the disassembly. The pure
// side: the commands, the readers of the listing and of objdump's output,
// and llvm-mca's input for a block.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/mca_report.h"

namespace asmtools {

// How the selected assembler is run for the scheduler; the program fills
// it from the assembler's tool definition and the user's settings.
struct McaAssembler {
    enum class Style : std::uint8_t { None, Nasm, Yasm, Gas };
    Style style = Style::None;             // None: no assembler, the block is translated by hand
    std::string program;                   // as the tool names it ("nasm", "/usr/bin/gcc")
    std::vector<std::string> options;      // the ticked options, word by word ("-f", "elf64", "-DX=1")
    std::vector<std::string> includeDirs;  // the build's include directories, the source's own first
    std::string tempDir;                   // Zarn's private temporary directory, ending in "/"
    bool operator==(const McaAssembler&) const = default;
};

// The style of an assembler by its program's name: nasm, yasm, and gcc,
// cc, clang or as for GNU as; None for any other.
McaAssembler::Style assemblerStyle(std::string_view program);

// The arguments (after the program) that assemble `source` into `object`
// with line information, and for nasm a listing into `listing`.
std::vector<std::string> assemblerArguments(const McaAssembler& a, const std::string& source,
                                            const std::string& object, const std::string& listing);

// Where code of the assembled text lies: section and offset of an
// instruction's first byte, and the 0-based line of the text it came from.
struct PlacedCode {
    std::string section;        // as the listing names it (a macro's name where one stands for it)
    std::uint64_t offset = 0;
    std::string bytes;          // its first bytes in hexadecimal capitals
    std::int32_t line = 0;
    bool operator==(const PlacedCode&) const = default;
};

// nasm's listing (-l): each line of the main text that made bytes, macro
// expansions and included lines ("<1>") counted to the line that used them.
std::vector<PlacedCode> readNasmListing(std::string_view listing);

// One instruction of `objdump -d -w [-l]`, its bytes, its operands
// in the form llvm-mca reads (a branch target "33 <f+0x1>" becomes 0x33,
// comments go), and the line the DWARF information gives (-l), if any.
struct DisassembledInstruction {
    std::string section;
    std::uint64_t offset = 0;
    std::string bytes;         // hexadecimal capitals
    std::string text;
    std::string file;          // of the line information, empty without
    std::int32_t line = -1;    // 0-based
    bool operator==(const DisassembledInstruction&) const = default;
};
std::vector<DisassembledInstruction> readObjdump(std::string_view out);

// llvm-mca's input for the block `range` (0-based lines of the text): the
// disassembled instructions whose line (from the listing when there is
// one, else from the line information of `sourceName`) lies in the range,
// in the order of the object; AT&T syntax. An instruction is found in the
// listing by its offset and its bytes (the listing may name a section by a
// macro), preferring an entry of the same section name.
McaInput assembledBlock(const std::vector<DisassembledInstruction>& code, const std::vector<PlacedCode>& listing,
                        const std::string& sourceName, LineRange range);

}  // namespace asmtools
