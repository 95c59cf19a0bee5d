// Undo and redo of the two largest changes: a replace all of 65,000 hits
// and the delete of a 30,000-line block (target below 200 ms each), with
// the history's memory next to the bytes the change removed and inserted
// (target at most 2x).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_text.h"
#include "editor/editor_core.h"
#include "editor/search.h"
#include "support/editor_hosts.h"

namespace {

using editor::Column;
using editor::EditorCore;
using editor::LineIndex;

void replaceAll(EditorCore& core) {
    const EditorCore::StepScope command(core);
    editor::SearchSettings s;
    s.findText = "TARGET";
    s.replaceText = "OTHER";
    s.options = editor::soCaseSensitive | editor::soQuick | editor::soReplaceAll | editor::soReplace;
    editor::prepareRange(core, s, 0, 1);
    editor::doSearch(core, s);
}

void deleteBlock(EditorCore& core) {
    core.setBlock(Column{20}, LineIndex{10000}, Column{20}, LineIndex{40000}, false, true);
    core.setCursorPos(Column{0}, LineIndex{45000}, editor::bmNone);
    const EditorCore::StepScope command(core);
    core.deleteBlock();
}

// op: 0 replace all, 1 block delete; redo: time the redo after an undo.
void run(benchmark::State& state, int op, bool redo) {
    const std::string bytes = op == 0 ? searchText(true) : makeText(65000, 990);
    editor::EditorContext ctx;
    ctx.dialog = [](editor::DialogCode, const editor::DialogArgument&) { return tv::cmOK; };
    testsupport::NoView events;
    EditorCore core(ctx, events);
    std::size_t changed = 0, history = 0;
    for (auto _ : state) {
        state.PauseTiming();
        core.loadText(bytes);
        const std::size_t before = core.text().text().size();
        if (op == 0) replaceAll(core);
        else deleteBlock(core);
        const std::size_t after = core.text().text().size();
        // Replace all removes 6 bytes and inserts 5 at each hit; the block
        // delete removes its text.
        changed = op == 0 ? 65000u * 11u : before - after;
        history = core.history().memoryUsed();
        if (redo) core.undo();
        state.ResumeTiming();
        if (redo) core.redo();
        else core.undo();
    }
    if (core.history().undoSteps() + core.history().redoSteps() != 1) state.SkipWithError("not one step");
    state.counters["changed_bytes"] = static_cast<double>(changed);
    state.counters["history_bytes"] = static_cast<double>(history);
    state.counters["ratio"] = static_cast<double>(history) / static_cast<double>(changed);
}

void BM_UndoReplaceAll65000(benchmark::State& s) { run(s, 0, false); }
void BM_RedoReplaceAll65000(benchmark::State& s) { run(s, 0, true); }
void BM_UndoDeleteBlock30000(benchmark::State& s) { run(s, 1, false); }
void BM_RedoDeleteBlock30000(benchmark::State& s) { run(s, 1, true); }
BENCHMARK(BM_UndoReplaceAll65000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RedoReplaceAll65000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UndoDeleteBlock30000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RedoDeleteBlock30000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
