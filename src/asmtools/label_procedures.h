// Procedures of today's sources written as labels (see function_bounds.h
// for the rules), and the macros and structures of these assemblers. Pure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "asmtools/function_bounds.h"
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

}  // namespace asmtools
