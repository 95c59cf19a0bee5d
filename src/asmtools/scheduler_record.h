// The program-wide record of the instruction scheduler: the pipelining
// table, the reset mode, the running state and the modern scheduler's runner.
#pragma once
#include <memory>
#include <string>

#include "asmtools/mca_runner.h"
#include "asmtools/pipeline_table.h"
#include "asmtools/scheduler.h"

namespace asmtools {

// Program-wide scheduler state; one per program, tests make their own. The
// on/off switch itself is SourceToolsContext::schedulerOn.
struct SchedulerRecord {
    PipelineTable table;
    std::string programDir;       // where PIPELINE.INI lies, ending in "/"
    std::string pendingMessage;   // what reading at start-up had to report
    bool announced = false;       // the notice has been shown
    ResetMode mode = ResetMode::L;
    SchedulerState state;

    // The modern scheduler: the processor llvm-mca models (empty: the
    // dual-pipe scheduler above), the program to run, the runner (made when
    // first needed) and what the current drawing shows.
    std::string cpu;
    std::string mcaProgram = "llvm-mca";
    std::unique_ptr<McaRunner> mca;
    bool mcaFailureShown = false;
    struct ModernDrawing {
        LineRange range;
        McaInput input;
        McaOutcome outcome;
        // The last figures that came in, shown while a changed text of the
        // same file is analysed, so typing does not blank the column.
        McaOutcome lastReady;
        std::string lastFile;
    } modern;
};

}  // namespace asmtools
