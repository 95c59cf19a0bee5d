#include "debugger/debug_refresh.h"

#include <cstdlib>

namespace debugger {

namespace {

constexpr const char* kShown[] = {"rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8", "r9",
                                  "r10", "r11", "r12", "r13", "r14", "r15", "rip", "eflags"};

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
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = digit(s[i]), lo = digit(s[i + 1]);
        if (hi < 0 || lo < 0) break;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

void StateReader::readRegisterNames(DebugSession& session) {
    const Reply r = session.request("-data-list-register-names");
    names_.clear();
    numbers_.clear();
    if (const MiValue* list = r.results.find("register-names"))
        for (const auto& item : list->items) names_.push_back(item.second.text);
    for (const char* want : kShown)
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == want) {
                numbers_ += " " + std::to_string(i);
                break;
            }
}

void StateReader::refresh(DebugSession& session, DebugState& state, bool withCode) {
    if (session.state() != RunState::Stopped) return;
    if (names_.empty()) readRegisterNames(session);
    if (!numbers_.empty()) {
        const Reply r = session.request("-data-list-register-values --skip-unavailable x" + numbers_);
        std::vector<RegisterValue> next;
        if (const MiValue* list = r.results.find("register-values"))
            for (const auto& item : list->items) {
                const std::size_t n = std::strtoul(item.second.get("number").c_str(), nullptr, 10);
                if (n >= names_.size()) continue;
                next.push_back(RegisterValue{names_[n], number(item.second.get("value")), false});
            }
        if (!next.empty()) takeRegisters(state.registers, std::move(next));
        for (const RegisterValue& v : state.registers)
            if (v.name == "rip") state.pc = v.value;
    }
    refreshMemory(session, state.memory);
    refreshWatches(session, state.watches);

    state.frames.clear();
    const Reply st = session.request("-stack-list-frames 0 31");
    if (const MiValue* stack = st.results.find("stack"))
        for (const auto& item : stack->items) {
            const MiValue& f = item.second;
            state.frames.push_back(Frame{std::atoi(f.get("level", "0").c_str()), number(f.get("addr")), f.get("func"),
                                         f.get("file"), std::atoi(f.get("line", "0").c_str())});
        }

    if (!withCode) return;
    state.disassembly.clear();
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
    if (const MiValue* list = m.results.find("memory"))
        if (!list->items.empty()) memory.bytes = hexBytes(list->items.front().second.get("contents"));
}

void StateReader::refreshWatches(DebugSession& session, std::vector<Watch>& watches) {
    for (Watch& w : watches) {
        const Reply r = session.request("-data-evaluate-expression " + miQuote(w.expression));
        const std::string value = r.ok ? r.results.get("value") : r.message;
        w.changed = !w.value.empty() && value != w.value;
        w.failed = !r.ok;
        w.value = value;
    }
}

}  // namespace debugger
