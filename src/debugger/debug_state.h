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

// A vector register (xmm, ymm) as 32-bit lanes, lane 0 the lowest; a
// register gdb gives as one number (mxcsr) has one lane.
struct VectorValue {
    std::string name;                    // gdb's name, lower case
    std::vector<std::uint32_t> lanes;
    std::vector<bool> changed;           // per lane, against the stop before
};

// What the registers window shows: the general registers, or the vector
// registers as xmm (128 bits) or ymm (256 bits, when gdb has them).
enum class RegisterView : std::uint8_t { General, Xmm, Ymm };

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
    std::string fullname = {};  // the source's full path, for going to the frame's line
};

// A function argument or local variable of the selected frame.
struct Local {
    std::string name;
    std::string value;   // "{...}" for a value gdb gives only as a type (a struct, an array)
    bool argument = false;
    bool changed = false;
};

// A breakpoint or watchpoint as gdb lists it.
struct Breakpoint {
    int number = 0;
    bool watchpoint = false;
    bool enabled = true;
    bool temporary = false;
    std::string file, fullname;  // a breakpoint's place; empty for a watchpoint
    int line = 0;
    std::string what;            // a watchpoint's expression, or the place as given
    int hits = 0;
    bool operator==(const Breakpoint&) const = default;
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
    RegisterView registerView = RegisterView::General;
    std::vector<VectorValue> vectors;  // of the vector view shown, read only while it is
    std::string vectorNote;            // why there are none (gdb's message), empty when there are
    MemoryDump memory;
    std::vector<Watch> watches;
    std::vector<Frame> frames;
    int selectedFrame = 0;        // the frame whose locals show
    std::string localsFunction;   // the function the locals are of (changes are marked within one)
    std::vector<Local> locals;
    bool program32 = false;       // the program is 32-bit: eax..eip, the stack at $esp
    std::vector<Instruction> disassembly;
    std::uint64_t pc = 0;
    std::string output;          // the program's terminal output, last part kept
};

// Takes new register values: each is marked changed when it differs from
// the value of the same name before (a register seen first is not).
void takeRegisters(std::vector<RegisterValue>& current, std::vector<RegisterValue> next);

// Takes new locals of `function`: a value is marked changed when the same
// name had another value in the same function before.
void takeLocals(DebugState& s, const std::string& function, std::vector<Local> next);

// Takes new vector values, marking each lane that differs from the same
// register's lane before (a register seen first, or of another width, is
// not marked).
void takeVectors(std::vector<VectorValue>& current, std::vector<VectorValue> next);

// The 32-bit lanes of a vector register value as gdb's MI gives it with
// format x: the "v4_int32 = {...}" or "v8_int32 = {...}" member of the union
// ("<repeats N times>" spelt out), or a plain number as one lane. Empty
// when the text holds neither.
std::vector<std::uint32_t> vectorLanes(const std::string& value);

// The view after `v` when the registers window's key cycles them:
// general, xmm, ymm (only when gdb has ymm registers), general again.
RegisterView nextRegisterView(RegisterView v, bool hasYmm);

// The x86 flags set in `eflags`, as "CF PF ZF ..." in bit order.
std::string decodeFlags(std::uint64_t eflags);

// Appends program output, keeping the last `limit` bytes.
void appendOutput(std::string& output, const std::string& more, std::size_t limit = 64 * 1024);

}  // namespace debugger
