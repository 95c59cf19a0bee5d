/*
 * Asks a stopped gdb for registers, memory, watches, frames, locals and code, and turns its
 * replies into the DebugState that the windows draw from. The register names are read once and
 * kept together with the request strings built from them, because later replies give registers
 * only by number. reset() drops both, and the next refresh reads them again. refresh() runs its
 * parts in a fixed order: the memory expression depends on the program's width, and the locals
 * depend on the frame list.
 */
#include "debugger/debug_refresh.h"

#include <cstdlib>
#include <iterator>

#include "debugger/debugger_messages.h"

namespace debugger {

namespace {

// One list serves 64-bit and 32-bit programs: registerNumbers passes over the names that gdb does
// not have, so the request never asks for them.
constexpr const char* kShown[] = {"rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8", "r9",
                                  "r10", "r11", "r12", "r13", "r14", "r15", "rip", "eflags",
                                  "cs",  "ss",  "ds",  "es",  "fs",  "gs",  "fs_base", "gs_base",
                                  // a 32-bit program's
                                  "eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp", "eip"};
constexpr int kVectorRegisters = 16;  // xmm0..15, ymm0..15

// The stem "xmm" gives "xmm0" to "xmm15" and then "mxcsr", so the control register is part of the
// same request as the lanes.
std::vector<std::string> vectorNames(const char* stem) {
    std::vector<std::string> out;
    for (int i = 0; i < kVectorRegisters; ++i) out.push_back(stem + std::to_string(i));
    out.push_back("mxcsr");
    return out;
}

// Base 0 lets the prefix decide: "0x1f" and "31" both give 31. Empty text, or text that starts
// with no number, gives 0.
std::uint64_t number(const std::string& s) { return std::strtoull(s.c_str(), nullptr, 0); }

// "0x48 0x65" or "48656c" (the contents of -data-read-memory-bytes) to bytes.
std::vector<std::uint8_t> hexBytes(const std::string& s) {
    std::vector<std::uint8_t> out;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Two digits make one byte, so "48656c" gives 0x48, 0x65, 0x6C. Testing i + 1 keeps the second
    // digit inside the string, also when it is empty; an odd last digit is left out.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = digit(s[i]), lo = digit(s[i + 1]);
        if (hi < 0 || lo < 0) break;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

// The result follows the order of `wanted`: names {"rax", "rbx", "rcx"} with wanted {"rcx", "rax"}
// give " 2 0". The space before each number lets the text be joined straight to the format letter
// of the request. An empty result also serves as the test that gdb has none of the registers.
std::string registerNumbers(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
    std::string out;
    for (const std::string& want : wanted)
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == want) {
                out += " " + std::to_string(i);
                break;
            }
    return out;
}

namespace {

// Calls `take(name, value text)` for each item of a register-values reply
// whose number names a register.
template <typename Take>
void eachRegisterValue(const MiValue& results, const std::vector<std::string>& names, Take take) {
    const MiValue* list = results.find("register-values");
    if (!list) return;
    for (const auto& item : list->items) {
        const std::string number = item.second.get("number");
        // strtoul would read text without digits as 0 and give its value to the first register, so
        // anything but plain digits is passed over.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::size_t n = std::strtoul(number.c_str(), nullptr, 10);
        // A number past the names or with an empty name belongs to no register that could be
        // shown.
        if (n < names.size() && !names[n].empty()) take(names[n], item.second.get("value"));
    }
}

}  // namespace

// `changed` starts as false here, as one reply alone cannot tell whether a value differs from the
// last stop.
std::vector<RegisterValue> registerValuesOf(const MiValue& results, const std::vector<std::string>& names) {
    std::vector<RegisterValue> out;
    eachRegisterValue(results, names, [&](const std::string& name, const std::string& value) {
        out.push_back(RegisterValue{name, number(value), false});
    });
    return out;
}

std::vector<VectorValue> vectorValuesOf(const MiValue& results, const std::vector<std::string>& names) {
    std::vector<VectorValue> out;
    eachRegisterValue(results, names, [&](const std::string& name, const std::string& value) {
        std::vector<std::uint32_t> lanes = vectorLanes(value);
        if (!lanes.empty()) out.push_back(VectorValue{name, std::move(lanes), {}});
    });
    return out;
}

// If gdb gives no names, names_ stays empty, and the next refresh asks again because it tests for
// just that.
void StateReader::readRegisterNames(DebugSession& session) {
    const Reply r = session.request("-data-list-register-names");
    names_.clear();
    numbers_.clear();
    // The position in this list is the register's number. Empty names are therefore kept too:
    // dropping one would shift each register after it.
    if (const MiValue* list = r.results.find("register-names"))
        for (const auto& item : list->items) names_.push_back(item.second.text);
    numbers_ = registerNumbers(names_, std::vector<std::string>(std::begin(kShown), std::end(kShown)));
    // gdb names the registers of the program's architecture: a 32-bit
    // program has eax..eip and no rax.
    program32_ = registerNumbers(names_, {"rax"}).empty() && !registerNumbers(names_, {"eax"}).empty();
    // Without one vector register of a kind there is no view of that kind:
    // the unit's control register alone is no vector view.
    xmmNumbers_ = registerNumbers(names_, {"xmm0"}).empty() ? "" : registerNumbers(names_, vectorNames("xmm"));
    ymmNumbers_ = registerNumbers(names_, {"ymm0"}).empty() ? "" : registerNumbers(names_, vectorNames("ymm"));
}

void StateReader::refreshVectors(DebugSession& session, DebugState& state) {
    if (state.registerView == RegisterView::General || session.state() != RunState::Stopped) return;
    if (names_.empty()) readRegisterNames(session);
    const bool ymm = state.registerView == RegisterView::Ymm;
    const std::string& numbers = ymm ? ymmNumbers_ : xmmNumbers_;
    // Cleared before the request, so that a note from an earlier failure does not stay beside
    // fresh values.
    state.vectorNote.clear();
    if (numbers.empty()) {
        state.vectors.clear();
        state.vectorNote = std::string(ymm ? msg::kNoYmm : msg::kNoXmm);
        return;
    }
    // The "x" asks for hexadecimal; with the joined numbers the request ends like "x 40 41 42".
    const Reply r = session.request("-data-list-register-values --skip-unavailable x" + numbers);
    if (!r.ok) {
        state.vectors.clear();
        state.vectorNote = r.message.empty() ? std::string(msg::kNoVectorAnswer) : r.message;
        return;
    }
    takeVectors(state.vectors, vectorValuesOf(r.results, names_));
}

// Does nothing unless the program is stopped. The register names must be there before the first
// values are asked for, since registerValuesOf needs them to name the numbers.
void StateReader::refresh(DebugSession& session, DebugState& state, bool withCode, bool withLocals) {
    if (session.state() != RunState::Stopped) return;
    if (names_.empty()) readRegisterNames(session);
    if (!numbers_.empty()) {
        const Reply r = session.request("-data-list-register-values --skip-unavailable x" + numbers_);
        std::vector<RegisterValue> next = registerValuesOf(r.results, names_);
        // An empty reply keeps the registers of the last stop instead of blanking the window.
        if (!next.empty()) takeRegisters(state.registers, std::move(next));
        for (const RegisterValue& v : state.registers)
            if (v.name == "rip" || v.name == "eip") state.pc = v.value;
    }
    state.program32 = program32_;
    // Only an expression that is exactly the stack pointer follows the program's width. This has
    // to come before refreshMemory, which has gdb evaluate the expression.
    if (program32_ && state.memory.expression == "$rsp") state.memory.expression = "$esp";
    if (!program32_ && state.memory.expression == "$esp") state.memory.expression = "$rsp";
    refreshVectors(session, state);
    refreshMemory(session, state.memory);
    refreshWatches(session, state.watches);

    // The frames come before the locals: refreshLocals looks up the selected frame in them, and
    // refreshFrames first corrects a selection that no longer exists.
    refreshFrames(session, state);
    if (withLocals) refreshLocals(session, state);
    if (withCode) refreshCode(session, state);
}

void StateReader::refreshFrames(DebugSession& session, DebugState& state) {
    state.frames.clear();
    // Levels 0 to 31, so at most 32 frames of a deep recursion are fetched.
    const Reply st = session.request("-stack-list-frames 0 31");
    if (const MiValue* stack = st.results.find("stack"))
        for (const auto& item : stack->items) {
            const MiValue& f = item.second;
            state.frames.push_back(Frame{std::atoi(f.get("level", "0").c_str()), number(f.get("addr")), f.get("func"),
                                         f.get("file"), std::atoi(f.get("line", "0").c_str()), f.get("fullname")});
        }

    // With 3 frames a selection of 5 falls back to 0, and so does any selection of 0 or more when
    // the stack is empty.
    if (state.selectedFrame >= static_cast<int>(state.frames.size())) state.selectedFrame = 0;
}

void StateReader::refreshLocals(DebugSession& session, DebugState& state) {
    if (session.state() != RunState::Stopped) return;
    std::string function;
    for (const Frame& f : state.frames)
        if (f.level == state.selectedFrame) function = f.function + "@" + std::to_string(f.level);
    // gdb is told the thread and the frame outright, so the answer does not hang on what gdb
    // itself has selected; thread 1 stands in when the last stop named none.
    std::string thread = session.lastStop().threadId;
    if (thread.empty()) thread = "1";
    const Reply r = session.request("-stack-list-variables --thread " + thread + " --frame " +
                                    std::to_string(state.selectedFrame) + " --simple-values");
    std::vector<Local> next;
    if (const MiValue* list = r.results.find("variables"))
        for (const auto& item : list->items) {
            const MiValue& v = item.second;
            // With --simple-values gdb leaves out the value of arrays and structures; these show
            // as "{...}".
            const MiValue* value = v.find("value");
            next.push_back(Local{v.get("name"), value ? value->text : std::string("{...}"), v.get("arg") == "1", false});
        }
    takeLocals(state, function, std::move(next));
}

void StateReader::refreshCode(DebugSession& session, DebugState& state) {
    if (session.state() != RunState::Stopped) return;
    state.disassembly.clear();
    // Covers the 96 bytes from the current instruction on. Mode 0 asks for plain instructions
    // without source lines, which gives the flat list read below.
    const Reply d = session.request("-data-disassemble -s $pc -e \"$pc + 96\" -- 0");
    if (const MiValue* code = d.results.find("asm_insns"))
        for (const auto& item : code->items) {
            const MiValue& i = item.second;
            state.disassembly.push_back(Instruction{number(i.get("address")), i.get("func-name"),
                                                    std::atoi(i.get("offset", "0").c_str()), i.get("inst")});
        }
}

void StateReader::refreshMemory(DebugSession& session, MemoryDump& memory) {
    memory.bytes.clear();
    memory.error.clear();
    if (memory.expression.empty()) return;
    // A symbol stands for its address (an assembly label has no type); a
    // register or a number is the address itself.
    const Reply a = session.request("-data-evaluate-expression " + miQuote("(unsigned long)&(" + memory.expression + ")"));
    if (a.ok) {
        memory.address = number(a.results.get("value"));
    } else {
        // A refusal of the first form is the normal case for "$rsp", which has no address, so its
        // message is dropped. Only a refusal of this second form reaches the window.
        const Reply b = session.request("-data-evaluate-expression " + miQuote("(unsigned long)(" + memory.expression + ")"));
        if (!b.ok) {
            memory.error = b.message;
            return;
        }
        memory.address = number(b.results.get("value"));
    }
    const Reply m = session.request("-data-read-memory-bytes " + std::to_string(memory.address) + " " +
                                    std::to_string(kMemoryBytes));
    if (!m.ok) {
        memory.error = m.message;
        return;
    }
    // Only the first block of the answer is read, so there can be fewer than kMemoryBytes bytes.
    if (const MiValue* list = m.results.find("memory"))
        if (!list->items.empty()) memory.bytes = hexBytes(list->items.front().second.get("contents"));
}

void StateReader::refreshWatches(DebugSession& session, std::vector<Watch>& watches) {
    for (Watch& w : watches) {
        const Reply r = session.request("-data-evaluate-expression " + miQuote(w.expression));
        // A failed watch shows gdb's message in place of its value, and the message takes part in
        // the next comparison like a value.
        const std::string value = r.ok ? r.results.get("value") : r.message;
        // Compared before the old value is overwritten. A first reading is not marked: "" to "5"
        // is no change, "5" to "6" is one.
        w.changed = !w.value.empty() && value != w.value;
        w.failed = !r.ok;
        w.value = value;
    }
}

}  // namespace debugger
