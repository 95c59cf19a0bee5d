// The modern scheduler's pure side: which lines of a source llvm-mca is
// given (the marked block or the procedure around the cursor), how a line
// of nasm or GNU as text is handed to it, what its report says (per
// instruction: micro-operations, latency, reciprocal throughput; for the
// block: cycles per iteration and the busiest resource), the column texts,
// and the processor list of `llvm-mca -mcpu=help`.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/function_words.h"
#include "asmtools/worksheet_scan.h"

namespace asmtools {

// A range of 0-based lines, `last` included.
struct LineRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool contains(std::int32_t line) const { return line >= first && line <= last; }
    bool operator==(const LineRange&) const = default;
};

// The procedure around `cursorLine`: the function of function_bounds.h
// that holds it; else from the nearest line above (or at) it that starts
// one (a PROC line or a label in column 0 that is not local) to the line
// before the next start, or its ENDP line.
LineRange procedureAround(SourceLines lines, std::int32_t cursorLine,
                          const FunctionWords& words = defaultFunctionWords(), char commentDelimiter = ';');

// What llvm-mca reads: its text and, per instruction in it, the 0-based
// source line it came from.
struct McaInput {
    std::string text;
    std::vector<std::int32_t> sourceLines;
    bool operator==(const McaInput&) const = default;
};

// The instruction lines of `range` in the form llvm-mca's assembler reads:
// Intel syntax without prefixes for nasm-style sources ("qword [x]" becomes
// "qword ptr [x]", "rel" goes), AT&T as it stands. Labels, directives,
// macros and comments are left out. `skip` lists source lines to leave out
// too (lines llvm-mca refused before).
McaInput buildMcaInput(SourceLines lines, LineRange range, bool att, char commentDelimiter,
                       const std::vector<std::int32_t>& skip = {});

struct McaFigures {
    int uops = 0;
    int latency = 0;
    std::string rthroughput;  // as llvm-mca prints it, "0.50"
    bool operator==(const McaFigures&) const = default;
};

struct McaReport {
    std::vector<McaFigures> instructions;  // in the order of the input
    double cyclesPerIteration = 0;
    std::string bottleneck;                // the resource with the highest pressure, empty if none
    bool operator==(const McaReport&) const = default;
};

// Reads llvm-mca's default report; nullopt when it holds no instruction table.
std::optional<McaReport> parseMcaReport(std::string_view out);

// The 1-based input line of llvm-mca's first "<stdin>:LINE:COL: error:", or 0.
int mcaErrorLine(std::string_view errors);

// The processors of `llvm-mca -mcpu=help` ("Available CPUs for this target:").
std::vector<std::string> parseCpuList(std::string_view help);

// Column texts, at most 25 characters: " Lat  7 RThr 0.50 uops  1"
// for an instruction, "1.10 c/it SKLPort5" for the heading.
std::string mcaRowText(const McaFigures& f);
std::string mcaSummaryText(const McaReport& r);

}  // namespace asmtools
