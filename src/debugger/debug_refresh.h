// Reads the debugger state from gdb after a stop: registers, memory, the
// watch list, the call stack and the code at the current place.
#pragma once
#include <string>
#include <vector>

#include "debugger/debug_session.h"
#include "debugger/debug_state.h"

namespace debugger {

// The numbers of the `wanted` registers that gdb's `names` (by number)
// hold, as " 18 19 ..." for -data-list-register-values; a register gdb
// lacks is left out.
std::string registerNumbers(const std::vector<std::string>& names, const std::vector<std::string>& wanted);
// The values of a -data-list-register-values reply, named from `names`;
// numbers beyond them are skipped.
std::vector<RegisterValue> registerValuesOf(const MiValue& results, const std::vector<std::string>& names);
// The same for vector registers: their 32-bit lanes; a value without lanes is skipped.
std::vector<VectorValue> vectorValuesOf(const MiValue& results, const std::vector<std::string>& names);

class StateReader {
public:
    // Fills what the windows need; `withCode` also reads the disassembly,
    // `withLocals` the locals of the selected frame.
    void refresh(DebugSession& session, DebugState& state, bool withCode, bool withLocals = false);
    void refreshFrames(DebugSession& session, DebugState& state);
    void refreshLocals(DebugSession& session, DebugState& state);
    void refreshCode(DebugSession& session, DebugState& state);
    void refreshMemory(DebugSession& session, MemoryDump& memory);
    void refreshWatches(DebugSession& session, std::vector<Watch>& watches);
    // Reads the vector registers of the vector view shown; nothing in the
    // general view.
    void refreshVectors(DebugSession& session, DebugState& state);
    // True when gdb has ymm registers (known once the names were read).
    bool hasYmm() const { return !ymmNumbers_.empty(); }
    // Forgets the register numbers (a new session may differ).
    void reset() {
        numbers_.clear();
        xmmNumbers_.clear();
        ymmNumbers_.clear();
        names_.clear();
        program32_ = false;
    }

    static constexpr int kMemoryBytes = 64;

private:
    std::vector<std::string> names_;   // gdb's register names by number
    std::string numbers_;              // the numbers of the registers shown, for the request
    std::string xmmNumbers_, ymmNumbers_;  // those of the vector views, mxcsr included
    bool program32_ = false;
    void readRegisterNames(DebugSession& session);
};

}  // namespace debugger
