// Options|Processor: which processor the instruction scheduler models. The
// first entry is the dual-pipe scheduler with its PIPELINE.INI; the others
// are the processors llvm-mca knows (`llvm-mca -mcpu=help`).
#pragma once
#include <string>
#include <vector>

namespace tv {
class Program;
}

namespace asmtools {

struct SchedulerRecord;
class SourceToolsHost;

// The processors llvm-mca lists; empty when it cannot be run.
std::vector<std::string> mcaProcessors(const std::string& program);

// Runs the dialog; on OK the record's processor is the chosen one (empty
// for the dual-pipe scheduler). True when the choice changed.
bool runProcessorDialog(tv::Program& program, SchedulerRecord& sched);

// The modern scheduler's idle work: redraws the source views when results
// came in and says once, through the host, when llvm-mca could not be run.
void serviceModernScheduler(tv::Program& program, SchedulerRecord& sched, SourceToolsHost& host);

}  // namespace asmtools
