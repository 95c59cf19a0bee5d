// The text rows of the debugger windows, built from the debugger state:
// pure functions, so that tests read them without a screen.
#pragma once
#include <string>
#include <vector>

#include "debugger/debug_state.h"

namespace debugger {

// A row and the columns of it to show highlighted (changed values, the
// current instruction).
struct DebugRow {
    std::string text;
    int markStart = 0, markLength = 0;
    bool current = false;  // the whole row is the current place
};

// The general registers, RIP and the flags; 64-bit names and values, or the
// 32-bit view of the same registers.
std::vector<DebugRow> registerRows(const DebugState& s);
inline constexpr std::size_t kMemoryRowBytes = 8;
// A heading with the address, then rows of kMemoryRowBytes: address, hex, ASCII.
std::vector<DebugRow> memoryRows(const MemoryDump& m);
std::vector<DebugRow> watchRows(const std::vector<Watch>& watches);
std::vector<DebugRow> stackRows(const std::vector<Frame>& frames);
std::vector<DebugRow> disassemblyRows(const std::vector<Instruction>& code, std::uint64_t pc);
// The program's output, split into lines (the last `maxRows`).
std::vector<DebugRow> outputRows(const std::string& output, std::size_t maxRows);

// "eax" for "rax", "r8d" for "r8" and so on; the name itself when it has no
// 32-bit form.
std::string narrowName(const std::string& name);

}  // namespace debugger
