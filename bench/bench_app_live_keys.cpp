// Key to screen with live checks on and off: a character typed on a 5,000-line
// nasm source in the whole application on the headless terminal, the frame
// composed, the idle pass that may start or cancel a check included. With
// live checks on the shortest pause is set, so checks start and are
// cancelled while the keys come.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_fixture.h"
#include "toolchain/tool_files.h"

namespace {

namespace fs = std::filesystem;

void BM_KeyToScreen(benchmark::State& state) {
    const bool live = state.range(0) != 0;
    const fs::path dir = fs::temp_directory_path() / ("zarn-bench-keys-" + std::to_string(::getpid()));
    fs::create_directories(dir / "private");
    std::string text = "section .text\n";
    for (int i = 0; i < 5000; ++i) text += "  mov eax, " + std::to_string(i) + "\n";
    std::ofstream(dir / "big.asm") << text;
    const std::string temp = (dir / "private").string() + "/";
    {
        apptest::AppFixture f({(dir / "big.asm").string()}, 0, term::ScreenSize{120, 40}, [&](app::ProgramRecords& r) {
            r.tempDir = temp;
            toolchain::readAllTools(fs::path(ZARN_SOURCE_DIR) / "data", r.tools);
            r.settings.editing.liveChecks = live;
            r.settings.editing.livePauseMs = app::kLivePauseMinMs;
        });
        f.term.pushKey(term::kbCtrlPgDn);
        f.run();
        int n = 0;
        for (auto _ : state) {
            f.term.pushText(++n % 40 == 0 ? "\n" : "x");
            f.run();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_KeyToScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
