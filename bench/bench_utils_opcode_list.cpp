// The operation-code list with the x86-64 reference's names: reading the
// help files (which builds the list once), building the list alone, and
// one cursor key in the open list with the screen composed after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/program.h"
#include "utils/help_file.h"
#include "utils/help_layout.h"
#include "utils/help_window.h"
#include "utils/opcode_list.h"

namespace {

namespace fs = std::filesystem;

// The shipped help files, copied beside the programs' build directory.
std::string helpPath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return utils::helpFilePath(exe.parent_path().parent_path().string() + "/");
}

void BM_LoadHelpWithModernList(benchmark::State& state) {
    const std::string path = helpPath();
    std::size_t links = 0;
    for (auto _ : state) {
        const auto f = utils::loadHelpFile(path);
        if (!f) {
            state.SkipWithError("no help file");
            return;
        }
        links = f->topic(utils::hcOpcodeList).links.size();
        benchmark::DoNotOptimize(links);
    }
    state.counters["links"] = static_cast<double>(links);
}

void BM_BuildModernList(benchmark::State& state) {
    const auto loaded = utils::loadHelpFile(helpPath());
    if (!loaded) {
        state.SkipWithError("no help file");
        return;
    }
    // The list as the help file has it, before the reference's names join.
    utils::HelpFile base = *loaded;
    utils::HelpFile plain = utils::parseHelpFile("ZARN\n.topic LIST 50\n {ADC}\n\n Later:\n {PXOR}\n");
    base.topics[tv::value(utils::hcOpcodeList)] = plain.topics.at(tv::value(utils::hcOpcodeList));
    for (auto _ : state) {
        state.PauseTiming();
        utils::HelpFile f = base;
        state.ResumeTiming();
        utils::addModernNames(f);
        benchmark::DoNotOptimize(f.topics.size());
    }
}

void BM_LayOutModernList(benchmark::State& state) {
    const auto f = utils::loadHelpFile(helpPath());
    if (!f) {
        state.SkipWithError("no help file");
        return;
    }
    const utils::HelpTopic list = f->topic(utils::hcOpcodeList);
    for (auto _ : state) benchmark::DoNotOptimize(utils::layoutTopic(list, utils::kHelpWidth - 2).links.size());
}

// Right in the open list, at 80 x 25, the screen composed after each key.
void BM_KeyInModernList(benchmark::State& state) {
    const auto f = utils::loadHelpFile(helpPath());
    if (!f) {
        state.SkipWithError("no help file");
        return;
    }
    term::HeadlessTerminal terminal({80, 25});
    tv::Program program(terminal);
    program.init();
    utils::HelpState help;
    auto* w = static_cast<utils::HelpWindow*>(program.insertWindow(std::make_unique<utils::HelpWindow>(
        utils::helpWindowBounds(help, {80, 23}), *f, help, utils::hcOpcodeList)));
    tv::Event key;
    for (auto _ : state) {
        key.what = tv::evKeyDown;
        key.key.code = term::kbRight;
        w->viewer().handleEvent(key);
        program.render();
    }
}

BENCHMARK(BM_LoadHelpWithModernList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildModernList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutModernList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyInModernList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
