// Search over the largest text: a find whose only occurrence is on the last
// of 65,000 lines (target below 60 ms), and a quick replace all of a word
// that occurs 65,000 times (target below 200 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_text.h"
#include "editor/editor_core.h"
#include "editor/search.h"
#include "support/editor_hosts.h"

namespace {

void BM_FindOnLastLine(benchmark::State& state) {
    const std::string bytes = searchText(false);
    editor::EditorContext ctx;
    testsupport::NoView events;
    editor::EditorCore core(ctx, events);
    core.loadText(bytes);
    for (auto _ : state) {
        editor::SearchSettings s;
        s.findText = "needle";
        s.options = 0;  // case-insensitive: the slower matcher
        core.setCursorPos(editor::Column{0}, editor::LineIndex{0}, editor::bmNone);
        editor::prepareRange(core, s, 0, 0);
        editor::doSearch(core, s);
        if (s.searchPos.line != editor::LineIndex{64999}) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_FindOnLastLine)->Unit(benchmark::kMillisecond);

void BM_QuickReplaceAll(benchmark::State& state) {
    const std::string bytes = searchText(true);
    editor::EditorContext ctx;
    ctx.dialog = [](editor::DialogCode, const editor::DialogArgument&) { return tv::cmOK; };
    testsupport::NoView events;
    editor::EditorCore core(ctx, events);
    for (auto _ : state) {
        state.PauseTiming();
        core.loadText(bytes);
        state.ResumeTiming();
        editor::SearchSettings s;
        s.findText = "TARGET";
        s.replaceText = "OTHER";
        s.options = editor::soCaseSensitive | editor::soQuick | editor::soReplaceAll | editor::soReplace;
        editor::prepareRange(core, s, 0, 1);
        editor::doSearch(core, s);
    }
}
BENCHMARK(BM_QuickReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
