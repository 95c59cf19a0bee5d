// The text rows of the debugger windows, built from the debugger state:
// pure functions, so that tests read them without a screen.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "debugger/debug_state.h"

namespace debugger {

// A row and the columns of it to show highlighted (changed values, the
// current instruction).
struct DebugRow {
    std::string text;
    int markStart = 0, markLength = 0;
    bool current = false;  // the whole row is the current place
    // Further highlighted columns (start, length) beside the first.
    std::vector<std::pair<int, int>> moreMarks = {};
};

// The registers window: in the general view the general registers, RIP,
// the flags and the segment registers (with fs_base and gs_base when gdb
// gives them), 64-bit names and values or the 32-bit view of the same
// registers; in a vector view the vector registers (vectorRows).
std::vector<DebugRow> registerRows(const DebugState& s);
// Each vector register as rows of two 32-bit lanes in hexadecimal, the
// highest lane first: "XMM0  44444444 33333333", then "      22222222
// 11111111". Changed lanes are marked.
std::vector<DebugRow> vectorRows(const DebugState& s);
inline constexpr std::size_t kMemoryRowBytes = 8;
// A heading with the address, then rows of kMemoryRowBytes: address, hex, ASCII.
std::vector<DebugRow> memoryRows(const MemoryDump& m);
std::vector<DebugRow> watchRows(const std::vector<Watch>& watches);
// "#0 function file:line" with the file's short name, the address where a
// frame has no line; the selected frame is the current row.
std::vector<DebugRow> stackRows(const std::vector<Frame>& frames, int selected = 0);
// The arguments, then the locals, "name = value"; changed values marked.
std::vector<DebugRow> localRows(const std::vector<Local>& locals);
// gdb's breakpoints and watchpoints: "1 hello.asm:12", "2 watch counter",
// with " (off)" when disabled and the hits.
std::vector<DebugRow> breakpointRows(const std::vector<Breakpoint>& list);
std::vector<DebugRow> disassemblyRows(const std::vector<Instruction>& code, std::uint64_t pc);
// The program's output, split into lines (the last `maxRows`).
std::vector<DebugRow> outputRows(const std::string& output, std::size_t maxRows);

// "eax" for "rax", "r8d" for "r8" and so on; the name itself when it has no
// 32-bit form.
std::string narrowName(const std::string& name);

}  // namespace debugger
