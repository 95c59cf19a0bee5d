// Procedures of today's sources, written without PROC: a nasm, yasm or GNU
// as function is a label in a code section that is declared global
// (`global f`, `.globl f`), typed as a function (`.type f, @function`), or
// that nothing falls into (the code before it ends in a return or a jump,
// or there is none) and whose code reaches a return before the next label.
// Local labels (".loop", "..@1", "1:") are parts of the function around
// them. Also the macros and structures of these assemblers. Pure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "asmtools/worksheet_scan.h"

namespace asmtools {

struct LabelProcedure {
    std::string name;
    std::size_t line = 0;       // 0-based line of the label
    std::size_t column = 0;     // byte of the label's first character
    std::size_t endLine = 0;    // 0-based line where its code ends (next label, section or end)
    bool returns = false;       // a return lies between the label and the end
};

// `commentDelimiter` is the comment character of the source (";" for nasm,
// "#" for GNU as in AT&T syntax; "#" is taken as a comment at a line start
// either way).
std::vector<LabelProcedure> findLabelProcedures(SourceLines lines, char commentDelimiter);

// A definition of a macro in today's assemblers: `%macro name`,
// `%imacro name`, `.macro name`, fasm's `macro name`. The name, or empty.
std::string modernMacroName(std::string_view line);

// A structure definition: nasm's `struc name`. The name, or empty.
std::string modernStrucName(std::string_view line);

// Whether `word` (upper-cased) is a return instruction of any form: RET,
// RETN, RETF, RETQ, RETL, RETW, IRET, IRETD, IRETQ, SYSRET, SYSEXIT, ...
bool isReturnMnemonic(std::string_view word);

}  // namespace asmtools
