// The live check's own time on a 5,000-line nasm source, beside nasm alone on
// the same file: the check writes the text, runs the tool with a listing,
// reads its messages and the code of every line.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "toolchain/command_runner.h"
#include "toolchain/live_check.h"
#include "toolchain/tool_files.h"

namespace {

namespace fs = std::filesystem;

std::string source5000() {
    std::string s = "section .text\nglobal _start\n_start:\n";
    // Runs 4996 times; with the three header lines before it and the faulty line after it, the
    // text comes to 5000 lines.
    for (int i = 0; s.size() < 1 || i < 4996; ++i) {
        switch (i % 4) {
        case 0: s += "  mov eax, " + std::to_string(i) + "\n"; break;
        case 1: s += "  add rbx, [rsp+8]\n"; break;
        case 2: s += "  lea rcx, [rax+rbx*4+16]\n"; break;
        default: s += "  jnz _start\n"; break;
        }
    }
    s += "  movx eax, 1\n";  // one error, as while typing
    return s;
}

struct Fixture {
    // The process id keeps two runs at the same time from sharing a directory that either
    // destructor would delete.
    fs::path dir = fs::temp_directory_path() / ("zarn-bench-live-" + std::to_string(::getpid()));
    toolchain::ToolTables tables;
    toolchain::LiveCheckRequest request;
    Fixture() {
        fs::create_directories(dir / "live");
        // Fills the tables first, because the next line copies the first assembler slot into the
        // request.
        toolchain::readAllTools(fs::path(ZARN_SOURCE_DIR) / "data", tables);
        request.tool = tables.assemblers.slots[0];
        const char* path = std::getenv("PATH");
        request.program = toolchain::effectiveToolPath(request.tool, path ? path : "/usr/bin");
        request.source = (dir / "big.asm").string();
        request.text = source5000();
        request.workDir = dir / "live";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before timing starts.
        std::ofstream(dir / "big.asm") << request.text;
    }
    ~Fixture() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_LiveCheck5000Lines(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        toolchain::LiveCheckResult r = toolchain::runLiveCheck(f.request);
        // The movx line is the source's single error, so another count means the check did not do
        // the work being timed.
        if (r.diagnostics.size() != 1) state.SkipWithError("expected one message");
        benchmark::DoNotOptimize(r);
    }
}
// Wall time, since the assembler works in a child process whose CPU time this process's own clock
// would leave out.
BENCHMARK(BM_LiveCheck5000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NasmAlone5000Lines(benchmark::State& state) {
    Fixture f;
    const std::string cmd = "nasm -felf64 -o '" + (f.dir / "big.o").string() + "' '" + f.request.source + "' >/dev/null 2>&1";
    for (auto _ : state) benchmark::DoNotOptimize(toolchain::runCaptured(cmd, {}, 1));
}
BENCHMARK(BM_NasmAlone5000Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
