// The heuristic scan: looks through an assembly source for likely mistakes
// (procedures that reach their ENDP without a return) and lists them as
// worksheet rows. Pure; the window side lives with the worksheets.
#pragma once
#include <vector>

#include "asmtools/function_words.h"
#include "asmtools/worksheet_scan.h"

namespace asmtools {

// What the scan looks for (the heuristic-scan block of the settings).
struct HeuristicScanOptions {
    bool missingReturns = true;  // bit 0 of the option word
};

// The option word as the settings keep it.
constexpr HeuristicScanOptions heuristicOptionsFromWord(std::uint16_t word) {
    return HeuristicScanOptions{(word & 1u) != 0};
}

// The scan's worksheet: " Missing RET's", a rule, then one row per
// procedure without a return ("003: NAME", leading to column 0 of its
// ENDP line), and per function of a macro or label whose end is reached
// without a return, jump or exit (leading to its first line). Empty when
// nothing was found or the check is off.
std::vector<WorksheetRow> heuristicScanRows(SourceLines lines, const HeuristicScanOptions& options,
                                            char commentDelimiter,
                                            const FunctionWords& words = defaultFunctionWords());

// A line as the scan compares it: tabs to blanks, upper case, up to a CR or
// LF and the comment delimiter, then one blank.
std::string heuristicLine(std::string_view line, char commentDelimiter);

// The name of a procedure from its prepared PROC line, blanks removed.
std::string heuristicProcName(std::string_view prepared);

}  // namespace asmtools
