// Several assemble steps at once with the real nasm: each keeps its own
// messages, a failure starts no further step, and the watcher stops all.
#include <gtest/gtest.h>

#include "toolchain/parallel_steps.h"
#include "toolchain/tool_files.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Fixture for steps that run nasm from the shipped definitions. The sources and objects go to
// work_, the steps' temporary files to tmp_, so a test can look for m0.o and its like without
// meeting captured output.
class ParallelSteps : public ::testing::Test {
protected:
    void SetUp() override {
        readAllTools(fs::path(ZARN_SOURCE_DIR) / "data", tables_);
        ToolTable& t = tables_.assemblers;
        for (int i = 0; i < t.count; ++i)
            if (t.slots[static_cast<std::size_t>(i)].DefaultProgram == "nasm") nasm_ = &t.slots[static_cast<std::size_t>(i)];
        const std::string program = testing::searchPathForTest("nasm");
        // A skip in SetUp also keeps the test body from running, so the tests may use nasm_
        // without a null check.
        if (!nasm_ || program.empty()) GTEST_SKIP() << "nasm not installed";
        program_ = program;
        base_.tempDir = tmp_.path();
        base_.currentDir = work_.path();
    }

    // Writes the source into work_ and returns a step that borrows nasm_. The step holds a pointer
    // into tables_, so it must not outlive the fixture.
    ParallelStep step(const std::string& name, const std::string& text) {
        const fs::path p = work_.write(name, text);
        return {nasm_, {p.string(), "", ""}, program_};
    }

    ToolTables tables_;
    const ToolDefinition* nasm_ = nullptr;
    std::string program_;
    ScratchDir tmp_, work_;
    StepEnvironment base_;
};

TEST_F(ParallelSteps, EveryStepKeepsItsOwnMessages) {
    std::vector<ParallelStep> steps;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "m" + std::to_string(i) + ".asm";
        steps.push_back(step(name, i == 5 ? "section .text\nmov eax, nowhere\n" : "section .text\nret\n"));
    }
    std::size_t mostAtOnce = 0;
    // The watcher is called with the indexes of the steps in work; returning false lets the run go
    // on.
    const auto results = runStepsInParallel(steps, 4, base_, [&](const ParallelProgress& p) {
        mostAtOnce = std::max(mostAtOnce, p.inWork.size());
        EXPECT_LE(p.inWork.size(), 4u);
        EXPECT_EQ(p.total, 8u);
        return false;
    });
    ASSERT_EQ(results.size(), 8u);
    ASSERT_TRUE(results[5]);
    EXPECT_TRUE(results[5]->outcome.failed);
    ASSERT_TRUE(results[5]->messages);
    ASSERT_EQ(results[5]->messages->entries.size(), 1u);
    EXPECT_EQ(results[5]->messages->entries[0], "0002,Error (m5.asm) : symbol `nowhere' not defined");
    // Steps start in list order, so 0 to 4 have started by the time step 5 can fail. Steps 6 and 7
    // may or may not have started with four jobs, so nothing is asked of them here.
    for (int i : {0, 1, 2, 3, 4}) {
        ASSERT_TRUE(results[static_cast<std::size_t>(i)]) << i << " started before the failure";
        EXPECT_FALSE(results[static_cast<std::size_t>(i)]->outcome.failed) << i;
        EXPECT_TRUE(results[static_cast<std::size_t>(i)]->messages->entries.empty()) << i;
        EXPECT_TRUE(fs::exists(work_.path() / ("m" + std::to_string(i) + ".o"))) << i;
    }
    EXPECT_GE(mostAtOnce, 1u);

    // One job: nothing after the failing step starts.
    const auto one = runStepsInParallel(steps, 1, base_, {});
    EXPECT_TRUE(one[4] && !one[4]->outcome.failed);
    EXPECT_TRUE(one[5] && one[5]->outcome.failed);
    EXPECT_FALSE(one[6]);
    EXPECT_FALSE(one[7]);
}

TEST_F(ParallelSteps, TheWatcherStopsEveryRunningTool) {
    // The steps point to this local copy, so it has to stay alive until the run returns. Its
    // parameters make /bin/sleep wait 30 seconds, far longer than the watcher needs to step in.
    ToolDefinition slow = *nasm_;
    slow.Parameters = "30";
    std::vector<ParallelStep> steps;
    for (int i = 0; i < 6; ++i) steps.push_back({&slow, {(work_.path() / "x.asm").string(), "", ""}, "/bin/sleep"});
    const auto results = runStepsInParallel(steps, 3, base_, [](const ParallelProgress& p) {
        // The stop is asked for once all three jobs are filled, so exactly three of the six steps
        // have begun.
        return p.inWork.size() == 3;
    });
    int stopped = 0;
    for (const auto& r : results) {
        // An empty result means the step never started; a stopped one does have a result.
        if (!r) continue;
        EXPECT_EQ(r->outcome.status, StepStatus::Stopped);
        ++stopped;
    }
    EXPECT_EQ(stopped, 3) << "the three in work; the others never started";
}

}  // namespace
}  // namespace toolchain

namespace toolchain {
namespace {

// Two steps that write the same object (same name in two folders, one object
// directory) never run at once; the others still run side by side.
TEST(ParallelStepsOutput, StepsWritingOneFileTakeTurns) {
    testing::ScratchDir tmp;
    ToolDefinition slow;
    slow.Parameters = "0.3";
    StepEnvironment base;
    base.tempDir = tmp.path();
    base.currentDir = tmp.path();
    std::vector<ParallelStep> steps;
    // The last member of a step is the file it writes. Steps 0 and 1 share /obj/a.o, steps 2 and 3
    // have their own.
    for (const char* out : {"/obj/a.o", "/obj/a.o", "/obj/b.o", "/obj/c.o"})
        steps.push_back({&slow, {(tmp.path() / "x.asm").string(), "", ""}, "/bin/sleep", out});
    bool sameAtOnce = false;
    std::size_t mostAtOnce = 0;
    runStepsInParallel(steps, 4, base, [&](const ParallelProgress& p) {
        mostAtOnce = std::max(mostAtOnce, p.inWork.size());
        int a = 0;
        // Counts how many of steps 0 and 1 are in work: {0, 2, 3} gives 1, {0, 1} would give 2 and
        // set sameAtOnce.
        for (std::size_t i : p.inWork) a += i < 2 ? 1 : 0;
        sameAtOnce = sameAtOnce || a == 2;
        return false;
    });
    EXPECT_FALSE(sameAtOnce);
    // Without this a runner that did one step after another would pass too.
    EXPECT_GE(mostAtOnce, 2u);
}

}  // namespace
}  // namespace toolchain
