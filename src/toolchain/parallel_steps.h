// Several assemble steps at once, each in a directory of its own under the
// private temporary directory (so their capture files never meet), up to a
// number of jobs. The caller's thread watches: it sees what is in work and
// may stop everything.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolchain/tool_step.h"

namespace toolchain {

struct ParallelStep {
    const ToolDefinition* def = nullptr;
    AsmTemplateInput input;
    std::string toolPath;
    // The file the step writes (its object); two steps that write the same
    // file never run at once. Empty: not known.
    std::string output{};
};

struct ParallelProgress {
    std::size_t total = 0;
    std::size_t started = 0;
    std::size_t finished = 0;
    std::vector<std::size_t> inWork;  // indices of the steps running now, in order
};

// Runs the steps with `base` (its temporary directory, current directory
// and edit file), up to `jobs` at a time, in their order. After a failed
// step no further one starts; those running finish. A step whose output a
// running step writes waits for it. `watch` is called on
// the caller's thread whenever something changed and at least every 50 ms;
// true ends every running tool (its step counts as stopped) and starts no
// more. A step that never started has no result.
std::vector<std::optional<StepResult>> runStepsInParallel(const std::vector<ParallelStep>& steps, int jobs,
                                                          const StepEnvironment& base,
                                                          const std::function<bool(const ParallelProgress&)>& watch);

}  // namespace toolchain
