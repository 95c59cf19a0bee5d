// The modern scheduler on a large nasm text of many functions: what a redraw
// of the view costs on the drawing thread (the block around the cursor
// found, the text handed to the runner, the cached figures written), and
// what one analysis costs off that thread (nasm, objdump and llvm-mca on
// the whole text).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/mca_runner.h"
#include "asmtools/source_tools_context.h"
#include "editor/editor_context.h"
#include "support/source_tools_host.h"
#include "term/headless_terminal.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace {

constexpr int kFunctions = 500;  // of 10 lines: a text of 5,000 lines

std::string functionsText() {
    std::string text = "bits 64\n%macro SUBD 2\n    sub %1, %2\n%endmacro\nsection .text\n";
    for (int i = 0; i < kFunctions; ++i) {
        const std::string n = std::to_string(i);
        text += "global f" + n + "\nf" + n + ":\n.loop:\n    vpshufb ymm0, ymm4\n    vpaddd ymm1, ymm1, [rsi+rdx*0]\n"
                "    psrlw xmm2, 8\n    SUBD ecx, 1\n    jnz .loop\n    ret\n\n";
    }
    return text;
}

asmtools::McaAssembler nasm() {
    return {asmtools::McaAssembler::Style::Nasm, "nasm", {}, {}, "/tmp/"};
}

void BM_ModernSchedulerRedraw(benchmark::State& state) {
    const std::string path = "/tmp/zarn-bench-mca.asm";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::string text = functionsText();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    editor::EditorContext context;
    asmtools::SourceToolsContext tools;
    testsupport::SourceHostRecorder host;
    host.assembler = nasm();
    tools.schedulerOn = true;
    tools.scheduler.cpu = "skylake";
    context.settings.schedulerShown = true;
    term::HeadlessTerminal terminal({202, 64});
    tv::Program program(terminal);
    program.init();
    auto* w = static_cast<asmtools::EditWindow*>(program.insertWindow(std::make_unique<asmtools::EditWindow>(
        program.desktop()->getExtent(), path, 1, context, tools, host)));
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    editor::TextEditor& e = *w->editor();
    e.setCursorPos(editor::Column{0}, editor::LineIndex{2503});
    e.draw();
    if (tools.scheduler.mca) tools.scheduler.mca->waitIdle();
    for (auto _ : state) {
        e.draw();
        benchmark::DoNotOptimize(e.surface().data());
    }
    std::remove(path.c_str());
}

void BM_AnalysisThroughNasm(benchmark::State& state) {
    asmtools::McaRequest r;
    r.cpu = "skylake";
    r.sourceText = functionsText();
    r.extension = ".asm";
    r.range = {2505, 2512};
    r.assembler = nasm();
    asmtools::McaRunner runner;
    int changed = 0;
    for (auto _ : state) {
        r.sourceText += "; " + std::to_string(++changed) + "\n";  // a new text each time: no cache
        runner.lookup(r);
        runner.waitIdle();
    }
    const asmtools::McaOutcome o = runner.lookup(r);
    state.counters["assembled"] = o.assembled ? 1 : 0;
    state.counters["instructions"] = static_cast<double>(o.lines.size());
}

}  // namespace

BENCHMARK(BM_ModernSchedulerRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisThroughNasm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
