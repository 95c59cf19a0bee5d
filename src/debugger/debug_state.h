// What the debugger windows show, gathered after each stop: registers with
// the ones the last step changed, a memory dump, the watch list, the call
// stack, the disassembly of the current place and the program's output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace debugger {

struct RegisterValue {
    std::string name;       // gdb's name, lower case ("rax", "eflags")
    std::uint64_t value = 0;
    bool changed = false;   // differs from the value at the stop before
};

struct MemoryDump {
    std::string expression = "$rsp";  // what the user typed: an address, a symbol or a register
    std::uint64_t address = 0;
    std::vector<std::uint8_t> bytes;
    std::string error;                // why nothing could be read
};

struct Watch {
    std::string expression;
    std::string value;   // or gdb's message
    bool changed = false;
    bool failed = false;
};

struct Frame {
    int level = 0;
    std::uint64_t address = 0;
    std::string function, file;
    int line = 0;
};

struct Instruction {
    std::uint64_t address = 0;
    std::string function;
    int offset = 0;
    std::string text;
};

struct DebugState {
    std::vector<RegisterValue> registers;
    bool wideRegisters = true;   // 64-bit names and values; false: the 32-bit view
    MemoryDump memory;
    std::vector<Watch> watches;
    std::vector<Frame> frames;
    std::vector<Instruction> disassembly;
    std::uint64_t pc = 0;
    std::string output;          // the program's terminal output, last part kept
};

// Takes new register values: each is marked changed when it differs from
// the value of the same name before (a register seen first is not).
void takeRegisters(std::vector<RegisterValue>& current, std::vector<RegisterValue> next);

// The x86 flags set in `eflags`, as "CF PF ZF ..." in bit order.
std::string decodeFlags(std::uint64_t eflags);

// Appends program output, keeping the last `limit` bytes.
void appendOutput(std::string& output, const std::string& more, std::size_t limit = 64 * 1024);

}  // namespace debugger
