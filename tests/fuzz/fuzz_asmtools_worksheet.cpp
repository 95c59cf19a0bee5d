// Runs the worksheet scanners, the heuristic scan and the jump-line parsers
// over arbitrary text: rows stay within their limits and lead to lines of
// the text, and nothing reads outside a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/heuristic_scan.h"
#include "asmtools/jump_destination.h"
#include "asmtools/c_colouring.h"
#include "asmtools/c_functions.h"
#include "asmtools/c_jump.h"
#include "asmtools/worksheet_scan.h"
#include "fuzz_lines.h"

namespace {

void check(const std::vector<asmtools::WorksheetRow>& rows, std::size_t lineCount, bool headings) {
    if (rows.size() > asmtools::kMaxWorksheetRows + 1) std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (r.text.size() > asmtools::kMaxRowText || r.column.value() < 0) std::abort();
        const bool nowhere = headings && i < 2;
        if (nowhere ? r.line != 0 : (r.line < 1 || static_cast<std::size_t>(r.line) > lineCount)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char delimiter = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string_view> lines = fuzzsupport::linesOf(text);
    // Gives 1 to 8: byte 59, the character ';', leaves 3 and so a tab of 4.
    const int tab = 1 + data[0] % 8;
    check(asmtools::scanProcedures(lines, tab), lines.size(), false);
    check(asmtools::scanMacros(lines, tab), lines.size(), false);
    check(asmtools::scanData(lines, delimiter, tab), lines.size(), false);
    check(asmtools::scanCFunctions(lines, tab), lines.size(), false);
    check(asmtools::heuristicScanRows(lines, {}, delimiter), lines.size(), true);
    for (const std::string_view line : lines) {
        if (const auto q = asmtools::destinationOf(line, delimiter); q && q->target.empty()) std::abort();
        (void)asmtools::definesProcedure(line, delimiter);
        // The bound reaches one past the line's end: a 6-byte line is probed at 0 and 7, an empty
        // one only at 0.
        for (std::size_t at = 0; at <= line.size() + 1; at += 7) {
            if (asmtools::fileNameAt(line, at, delimiter).size() > 255) std::abort();
            if (asmtools::cCallAt(line, at).size() > line.size()) std::abort();
        }
        (void)asmtools::cNextLineStart(line, asmtools::CLineStart::InComment);
    }
    return 0;
}
