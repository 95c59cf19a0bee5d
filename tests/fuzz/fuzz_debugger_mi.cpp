// The MI reader on any line: it never crashes, and a record it reads gives
// a stop event, register values and vector lanes without crashing either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/debug_refresh.h"
#include "debugger/debug_rows.h"
#include "debugger/debug_session.h"
#include "debugger/mi_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const debugger::MiParsed p = debugger::parseMiLine(line);
    if (p.record) {
        const debugger::StopEvent e = debugger::stopEventOf(p.record->results);
        (void)e;
        const std::vector<std::string> names = {"rax", "cs", "fs_base", "xmm0", "ymm0", "mxcsr", ""};
        debugger::DebugState s;
        s.registers = debugger::registerValuesOf(p.record->results, names);
        s.vectors = debugger::vectorValuesOf(p.record->results, names);
        (void)debugger::registerRows(s);
        s.registerView = debugger::RegisterView::Ymm;
        (void)debugger::registerRows(s);
        (void)debugger::vectorLanes(std::string(line));
        (void)debugger::parseMiLine(debugger::miQuote(line));
    }
    return 0;
}
