// Reads the debugger state from gdb after a stop: registers, memory, the
// watch list, the call stack and the code at the current place.
#pragma once
#include <string>
#include <vector>

#include "debugger/debug_session.h"
#include "debugger/debug_state.h"

namespace debugger {

class StateReader {
public:
    // Fills what the windows need; `withCode` also reads the disassembly.
    void refresh(DebugSession& session, DebugState& state, bool withCode);
    void refreshMemory(DebugSession& session, MemoryDump& memory);
    void refreshWatches(DebugSession& session, std::vector<Watch>& watches);
    // Forgets the register numbers (a new session may differ).
    void reset() { numbers_.clear(); names_.clear(); }

    static constexpr int kMemoryBytes = 64;

private:
    std::vector<std::string> names_;   // gdb's register names by number
    std::string numbers_;              // the numbers of the registers shown, for the request
    void readRegisterNames(DebugSession& session);
};

}  // namespace debugger
