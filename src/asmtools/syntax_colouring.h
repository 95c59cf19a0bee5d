// Syntax colouring of one drawn row: the row arrives formatted in its line
// colour and the cells of each recognised token get their token colour.
// Positions count row entries, so a wide character is one position.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "asmtools/keyword_tables.h"
#include "asmtools/row_cells.h"
#include "asmtools/syntax_colours.h"

namespace asmtools {

// Longest part of a row that the colouring reads as text.
inline constexpr int kMaxWorkingText = 255;

// Working buffers reused for every row, so colouring allocates nothing. The
// texts returned in AsmRowInfo point into them until the next row.
class ColourScratch {
public:
    // Upper-case working text; room for the appended blanks.
    std::array<char, kMaxWorkingText + 8> upper{};
    // The same characters in their own case (C colouring).
    std::array<char, kMaxWorkingText + 8> plain{};
};

// What the assembly colouring learnt about the row, for the instruction
// scheduler: the last operation code found on it and the upper-case text
// that follows that operation code word.
struct AsmRowInfo {
    std::optional<OpcodeNumber> opcode;
    std::string_view afterOpcode;
};

// How the assembly row is written: Intel order (nasm, yasm, fasm, MASM) or
// GNU as in AT&T syntax ("movq $1, %rax", memory as "8(%rsp)").
enum class AsmSyntax : std::uint8_t { Intel, Att };

// Colours an assembly row in place. `delimiter` is the comment character.
// The design's tables are asked first; words they do not know are looked
// up in the x86-64 tables.
AsmRowInfo colourAsmRow(RowCells& row, const AsmColours& colours, char delimiter,
                        ColourScratch& scratch, AsmSyntax syntax = AsmSyntax::Intel);

// The assembly number and register tests on a word as the colouring cuts it
// (delimiter included; trailing blanks and commas are ignored).
bool isAsmNumber(std::string_view word);
bool isAsmRegister(std::string_view word);

}  // namespace asmtools
