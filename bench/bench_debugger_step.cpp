// One debugger step as the user sees it: gdb runs one line of a program
// under test, the registers, stack and watches are read back, the
// registers window takes its rows and the whole screen is composed; the
// locals and the breakpoint list are read as at every stop. The
// program loops over two lines, so every iteration is a step. It runs with
// the general registers shown and with each vector view.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "debugger/debug_refresh.h"
#include "debugger/debug_session.h"
#include "debugger/debug_window.h"
#include "debugger/gdb_process.h"
#include "term/headless_terminal.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace {

namespace fs = std::filesystem;

class Rows final : public debugger::PaneSource {
public:
    explicit Rows(debugger::DebugState& s) : state_(s) {}
    std::vector<debugger::DebugRow> paneRows(debugger::DebugPane) override { return debugger::registerRows(state_); }
    bool paneKey(debugger::DebugPane, const tv::KeyEvent&, int) override { return false; }
    void paneClosed(debugger::DebugPane) override {}

private:
    debugger::DebugState& state_;
};

void BM_StepToUpdatedRegisters(benchmark::State& state) {
    if (debugger::findProgram("gdb").empty() || debugger::findProgram("nasm").empty()) {
        state.SkipWithError("gdb or nasm missing");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("zarn-bench-step-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "spin.asm") << "        global _start\n_start:\n        inc rax\n        jmp _start\n";
    const std::string build = "cd '" + dir.string() +
                              "' && nasm -g -F dwarf -felf64 -o spin.o spin.asm && ld -o spin spin.o";
    if (std::system(build.c_str()) != 0) {
        state.SkipWithError("build failed");
        return;
    }
    debugger::DebugSession session;
    debugger::SessionSetup setup;
    setup.program = (dir / "spin").string();
    if (!session.start(setup).empty() || !session.startAtFirstInstruction().empty() || !session.waitForStop(5000)) {
        state.SkipWithError("gdb did not start the program");
        return;
    }
    debugger::StateReader reader;
    debugger::DebugState ds;
    ds.watches = {{"$rax", "", false, false}};
    // Argument 0: the general registers; 1 and 2 the xmm and ymm views,
    // which read the vector registers at every step too.
    ds.registerView = static_cast<debugger::RegisterView>(state.range(0));
    Rows rows(ds);
    term::HeadlessTerminal terminal({100, 30});
    tv::Program program(terminal);
    program.init();
    auto* w = static_cast<debugger::DebugWindow*>(program.insertWindow(std::make_unique<debugger::DebugWindow>(
        tv::Rect(72, 0, 100, 21), "Registers", debugger::DebugPane::Registers, rows)));
    for (auto _ : state) {
        if (!session.stepOver().empty() || !session.waitForStop(5000)) {
            state.SkipWithError("the step did not stop");
            break;
        }
        // As a stop shows: the windows' state, the locals, gdb's breakpoint
        // list that the marks follow.
        reader.refresh(session, ds, false, true);
        benchmark::DoNotOptimize(session.breakpoints());
        w->view().update();
        program.render();
    }
    session.end();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_StepToUpdatedRegisters)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
