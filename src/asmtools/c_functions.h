// The function definitions of a C source, found the way a C programmer
// reads them: at file level, a name and its parameter list followed by a
// body, whatever the return type, qualifiers and line breaks before it.
// Pure functions over the lines; no screen.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/worksheet_scan.h"

namespace asmtools {

struct CFunction {
    std::string name;
    std::size_t line = 0;       // 0-based line of the name
    std::size_t byte = 0;       // of the name within its line
    std::string declaration;    // from its first word to the ")" before the body, blanks collapsed
};

// Every definition, in the order of the source. Comments, literals and
// preprocessor lines are passed over; prototypes and calls are no
// definitions. Old-style (K&R) parameter declarations are not recognised.
std::vector<CFunction> findCFunctions(SourceLines lines);

// The worksheet row `number` of definition `f`: number, the name padded to
// 31 characters, the declaration; the target is the name.
WorksheetRow cFunctionRow(const CFunction& f, std::size_t number, SourceLines lines, int tabSize);

// The worksheet rows of the definitions: number, the name padded to 31
// characters, the declaration; the target is the name.
std::vector<WorksheetRow> scanCFunctions(SourceLines lines, int tabSize);

}  // namespace asmtools
