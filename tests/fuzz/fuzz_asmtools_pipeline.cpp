// The pipelining table reader on arbitrary text, then the scheduler over
// every record it read with operands taken from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asmtools/pipeline_table.h"
#include "asmtools/scheduler.h"

// Uses one input twice: whole as the table text, and its first 80 bytes as an instruction whose
// operands are split with ';' as the delimiter. Traps stop the run when a size or range limit is
// broken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const asmtools::PipelineParse p = asmtools::parsePipelineText(text);
    if (p.errorLine < 0) __builtin_trap();

    // Shorter or empty input is fine, since substr only throws when the start lies past the end.
    const asmtools::InstructionOperands ops = asmtools::splitOperands(text.substr(0, 80), ';');
    if (ops.first.size() > asmtools::kMaxOperandText || ops.second.size() > asmtools::kMaxOperandText)
        __builtin_trap();
    const auto a = asmtools::classifyOperand(ops.first);
    const auto b = asmtools::classifyOperand(ops.second);
    // Shared by all records, so each is scheduled on top of what the earlier ones left in the
    // window.
    asmtools::SchedulerState state;
    for (const asmtools::PipelineRecord& rec : p.table.records) {
        if (rec.count > asmtools::kMaxVariants) __builtin_trap();
        const asmtools::ScheduleResult r = asmtools::scheduleInstruction(state, asmtools::chooseTiming(rec, a, b));
        if (state.n < 0 || state.n > asmtools::kScheduleWindow) __builtin_trap();
        if (asmtools::scheduleText(r, state.cycle).size() > 25) __builtin_trap();
    }
    return 0;
}
