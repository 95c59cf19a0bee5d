// A full redraw of a 200 x 60 source editor view with colouring on, for
// dense assembly, for C, and for dense x86-64 AVX code in nasm and in GNU
// as (AT&T) syntax: the rows built from the text, decorated, coloured and
// written to the view. Counts the allocations per redraw.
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
#include "support/source_tools_host.h"

namespace {
// Counts from program start, including what the libraries and static registrations allocate, so it
// means something only as a difference between two readings. Its constant initialisation makes it
// ready for calls made before main.
std::atomic<long> allocations{0};
}  // namespace

// Replaces the global allocator for the whole program; the default array and nothrow forms end up
// here too and are counted. Over-aligned allocations and direct malloc calls are not. A request
// for 0 bytes asks for 1, since malloc(0) may return null, which would be thrown as bad_alloc.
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

// Picks the sample lines and pad in denseText and the file extension in drawView; a new value left
// out of those chains is treated as Asm.
enum class Kind { Asm, C, Avx, Att };

std::string denseText(Kind kind) {
    const bool c = kind == Kind::C;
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
    const char* avxLines[] = {
        ".loop:  vpmaddubsw ymm0, ymm1, yword [rsi+rax*2+0x20] ; widen and add pairs",
        "        vpaddd  zmm3{k1}, zmm3, zmm31      ; accumulate under a mask",
        "        vfmadd231ps ymm4, ymm5, [rdi+r8*4] ; fused multiply-add",
        "        vpbroadcastd ymm2, xmm15          ; 0x1F, 1Fh, $1F, 0b101",
        "        kmovw   k2, r10d                   ; mask from a register",
        "        vinserti128 ymm6, ymm6, xmm7, 1    ; upper lane",
    };
    const char* attLines[] = {
        "1:      vpmaddubsw 0x20(%rsi,%rax,2), %ymm1, %ymm0 # widen and add pairs",
        "        vpaddd  %zmm31, %zmm3, %zmm3{%k1}   # accumulate under a mask",
        "        vfmadd231ps (%rdi,%r8,4), %ymm5, %ymm4 # fused multiply-add",
        "        movq    $0x1F, %rax                 # an immediate",
        "        addl    $1, %r10d                   # suffixed mnemonic",
        "        .p2align 4                          # a directive",
    };
    std::string text;
    // 70 lines, ten more than the 60 rows asked for, so even a view as tall as the 64-row terminal
    // has text in every row.
    for (int i = 0; i < kRows + 10; ++i) {
        std::string s = c ? cLines[i % 4] : kind == Kind::Avx ? avxLines[i % 6] : kind == Kind::Att ? attLines[i % 6] : asmLines[i % 6];
        const char* pad = c ? "  x = strlen(s) + 10; "
                          : kind == Kind::Avx ? "  vpxor ymm8, ymm9, ymm10 ; r15d 0x10"
                          : kind == Kind::Att ? "  vpxor %ymm10, %ymm9, %ymm8 # $0x10"
                                              : "  XOR CX,CX ; padding words 10 20 30";
        while (s.size() < kWidth) s += pad;
        // Cuts the last pad so that each line is 200 bytes, a tab counting as one; with the
        // newline that makes 201, or 14,070 for the text.
        s.resize(kWidth);
        text += s + "\n";
    }
    return text;
}

// Writes the text to a file, opens a window on it and times only the draw() calls on its editor.
// The library may call this several times to settle the iteration count, so the setup repeats,
// outside the timed loop.
void drawView(benchmark::State& state, Kind kind) {
    const char* ext = kind == Kind::C ? ".c" : kind == Kind::Att ? ".S" : ".asm";
    const std::string path = std::string("/tmp/zarn-bench-draw") + ext;
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write the text");
            return;
        }
        const std::string text = denseText(kind);
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing flushes the buffered bytes, so the file is complete before the window is given
        // its path.
        std::fclose(f);
    }
    editor::EditorContext context;
    asmtools::SourceToolsContext tools;
    testsupport::SourceHostRecorder host;
    // Two columns and four rows more than the view needs, for what surrounds it; the size check
    // below stops the run if the view is not exactly 200 wide and at least 60 high.
    term::HeadlessTerminal terminal({kWidth + 2, kRows + 4});
    tv::Program program(terminal);
    program.init();
    auto* w = static_cast<asmtools::EditWindow*>(program.insertWindow(std::make_unique<asmtools::EditWindow>(
        program.desktop()->getExtent(), path, 1, context, tools, host)));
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
    // An untimed first draw, so that allocations made only once are not charged to the loop. The
    // count must be read after it.
    e.draw();
    const long before = allocations.load();
    for (auto _ : state) {
        e.draw();
        benchmark::DoNotOptimize(e.surface().data());
    }
    // The casts keep fractions: 500 allocations over 1,000 iterations give 0.5, where integer
    // division would give 0.
    state.counters["allocs_per_redraw"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    std::remove(path.c_str());
}

void BM_RedrawAsmView(benchmark::State& state) { drawView(state, Kind::Asm); }
void BM_RedrawCView(benchmark::State& state) { drawView(state, Kind::C); }
void BM_RedrawAvxView(benchmark::State& state) { drawView(state, Kind::Avx); }
void BM_RedrawAttView(benchmark::State& state) { drawView(state, Kind::Att); }

}  // namespace

BENCHMARK(BM_RedrawAsmView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawCView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAvxView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAttView)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
