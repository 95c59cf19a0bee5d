// The MI reader on any line: it never crashes, and a record it reads gives
// a stop event without crashing either.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "debugger/debug_session.h"
#include "debugger/mi_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const debugger::MiParsed p = debugger::parseMiLine(line);
    if (p.record) {
        const debugger::StopEvent e = debugger::stopEventOf(p.record->results);
        (void)e;
        (void)debugger::parseMiLine(debugger::miQuote(line));
    }
    return 0;
}
