// Printing a text through the system's print spooler: the lines are written
// to the standard input of `lpr`, found on a search path.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace asmtools {

inline constexpr std::string_view kPrinterWriteError = "Printer write error!";

enum class PrintStatus {
    Printed,
    NotStarted,  // no spooler could be started: nothing happens, no message
    WriteError,  // the spooler did not take the text: kPrinterWriteError
};

struct Spooler {
    std::string program = "lpr";
    std::string searchPath;  // directories separated by ":", as in PATH

    // The spooler on the process's PATH.
    static Spooler fromEnvironment();
};

// Which lines to print: every line unless a block spans several lines, then
// the block's lines whole. Lines are 0-based and inclusive.
struct PrintRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
};
PrintRange printRange(bool hasBlock, std::int32_t blockStartLine, std::int32_t blockEndLine,
                      std::int32_t lineCount);

// Sends lines `range.first` to `range.last`, each followed by a line end,
// to the spooler. `lineAt` gives the bytes of a line. A spooler that stops
// reading or ends with a failure status counts as a write error.
PrintStatus printLines(const Spooler& printer, PrintRange range,
                       const std::function<std::string_view(std::int32_t)>& lineAt);

}  // namespace asmtools
