// A full redraw of a 200 x 60 source editor view with colouring on, for
// dense assembly and for C: the rows built from the text, decorated,
// coloured and written to the view. Counts the allocations per redraw.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/source_tools_context.h"
#include "editor/editor_context.h"
#include "term/headless_terminal.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new allocates with malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kRows = 60;
constexpr int kWidth = 200;

std::string denseText(bool c) {
    const char* asmLines[] = {
        "START:  MOV     AX,[BX+SI+2]        ; load the first word of the table",
        "        REP     MOVSB               ; copy CX bytes from DS:SI to ES:DI",
        "MSG     DB      'Hello; world',13,10,'$'   ; text with a quoted delimiter",
        "        CMP     EAX,0FFH            ; compare against 255 and 1234H",
        "\t.MODEL\tSMALL\t; tabs between the words",
        "LOOP1:  ADD     DX,WORD PTR [BP-4]  ; accumulate",
    };
    const char* cLines[] = {
        "static FILE *fp = fopen(\"data.txt\", \"r\"); // open the input file",
        "#include <stdio.h>",
        "    for (i = 0; i < n; i++) { total += values[i]; printf(\"%d\\n\", total); }",
        "int main(int argc, char *argv[]) { struct tm t; errno = 0; return 0; }",
    };
    std::string text;
    for (int i = 0; i < kRows + 10; ++i) {
        std::string s = c ? cLines[i % 4] : asmLines[i % 6];
        while (s.size() < kWidth) s += c ? "  x = strlen(s) + 10; " : "  XOR CX,CX ; padding words 10 20 30";
        s.resize(kWidth);
        text += s + "\n";
    }
    return text;
}

void drawView(benchmark::State& state, bool c) {
    const std::string path = std::string("/tmp/zarn-bench-draw") + (c ? ".c" : ".asm");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write the text");
            return;
        }
        const std::string text = denseText(c);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    editor::EditorContext context;
    asmtools::SourceToolsContext tools;
    term::HeadlessTerminal terminal({kWidth + 2, kRows + 4});
    tv::Program program(terminal);
    program.init();
    auto* w = static_cast<asmtools::EditWindow*>(program.insertWindow(std::make_unique<asmtools::EditWindow>(
        program.desktop()->getExtent(), path, 1, context, tools)));
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    editor::TextEditor& e = *w->editor();
    if (e.size().x != kWidth || e.size().y < kRows) {
        state.SkipWithError("unexpected view size");
        return;
    }
    e.core().placeMark(3);  // one decorated row
    e.draw();
    const long before = allocations.load();
    for (auto _ : state) {
        e.draw();
        benchmark::DoNotOptimize(e.surface().data());
    }
    state.counters["allocs_per_redraw"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    std::remove(path.c_str());
}

void BM_RedrawAsmView(benchmark::State& state) { drawView(state, false); }
void BM_RedrawCView(benchmark::State& state) { drawView(state, true); }

}  // namespace

BENCHMARK(BM_RedrawAsmView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawCView)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
