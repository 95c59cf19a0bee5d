// Colouring a full 200 x 60 editor view of dense assembly and of C, alone
// and with the row building and copying that a redraw does around it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "asmtools/c_colouring.h"
#include "asmtools/syntax_colouring.h"

namespace {

// Builds 60 rows of sample source, each exactly 200 characters long, and times the two syntax
// colourers over them. The colour benchmarks convert the lines to cells once and then recolour
// those same rows in each pass. The redraw benchmarks start again from the lines for each row and
// copy the coloured cells into a screen-sized buffer, so their figures include that extra work.
constexpr int kRows = 60;
constexpr int kWidth = 200;

// Cycles six sample lines, so each appears ten times in the view. The MSG line has a semicolon
// inside quotes before the real comment, which the colourer must tell apart. The .MODEL line has
// no comment of its own, so its first padding copy adds instructions before a semicolon.
std::vector<std::string> denseAsm() {
    const char* lines[] = {
        "START:  MOV     AX,[BX+SI+2]        ; load the first word of the table",
        "        REP     MOVSB               ; copy CX bytes from DS:SI to ES:DI",
        "MSG     DB      'Hello; world',13,10,'$'   ; text with a quoted delimiter",
        "        CMP     EAX,0FFH            ; compare against 255 and 1234H",
        "        .MODEL  SMALL",
        "LOOP1:  ADD     DX,WORD PTR [BP-4]  ; accumulate",
    };
    std::vector<std::string> out;
    for (int i = 0; i < kRows; ++i) {
        std::string s = lines[i % 6];
        while (s.size() < kWidth) s += "  XOR CX,CX ; padding words 10 20 30";
        // Padding is added whole and may overshoot, so the row is cut back. The .MODEL line grows
        // from 21 by five times 36 to 201, then loses one character.
        s.resize(kWidth);
        out.push_back(s);
    }
    return out;
}

// Dense x86-64 AVX code in nasm syntax: every word goes past the design's
// tables to the x86-64 ones.
std::vector<std::string> denseAvx() {
    const char* lines[] = {
        ".loop:  vpmaddubsw ymm0, ymm1, yword [rsi+rax*2+0x20] ; widen and add pairs",
        "        vpaddd  zmm3, zmm3, zmm31      ; accumulate",
        "        vfmadd231ps ymm4, ymm5, [rdi+r8*4] ; fused multiply-add",
        "        vpbroadcastd ymm2, xmm15          ; 0x1F, 1Fh, $1F, 0b101",
        "        kmovw   k2, r10d                   ; mask from a register",
        "        vinserti128 ymm6, ymm6, xmm7, 1    ; upper lane",
    };
    std::vector<std::string> out;
    for (int i = 0; i < kRows; ++i) {
        std::string s = lines[i % 6];
        while (s.size() < kWidth) s += "  vpxor ymm8, ymm9, ymm10 ; r15d 0x10";
        s.resize(kWidth);
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> denseC() {
    const char* lines[] = {
        "static FILE *fp = fopen(\"data.txt\", \"r\"); // open the input file",
        "#include <stdio.h>",
        "    for (i = 0; i < n; i++) { total += values[i]; printf(\"%d\\n\", total); }",
        "int main(int argc, char *argv[]) { struct tm t; errno = 0; return 0; }",
    };
    std::vector<std::string> out;
    for (int i = 0; i < kRows; ++i) {
        std::string s = lines[i % 4];
        while (s.size() < kWidth) s += " x = strlen(name) + sizeof(int);";
        // The #include line shows the cut: 18 characters plus six paddings of 32 make 210, trimmed
        // to 200.
        s.resize(kWidth);
        out.push_back(s);
    }
    return out;
}

// Makes one cell per byte, which is enough because the sample lines are plain ASCII. The attribute
// 0x1E is the same one BM_ColourView puts back before each colouring.
std::vector<asmtools::RowCells> rowsOf(const std::vector<std::string>& lines) {
    std::vector<asmtools::RowCells> rows;
    for (const auto& l : lines) {
        asmtools::RowCells r;
        for (char c : l) r.push_back({static_cast<char32_t>(c), 0x1E, 1});
        rows.push_back(r);
    }
    return rows;
}

// Avx matters only when IsC is false, since the C text is chosen first.
template <bool IsC, bool Avx = false>
void BM_ColourView(benchmark::State& state) {
    const auto lines = IsC ? denseC() : Avx ? denseAvx() : denseAsm();
    auto rows = rowsOf(lines);
    asmtools::ColourScratch scratch;
    const asmtools::SyntaxColours colours;
    for (auto _ : state) {
        for (auto& r : rows) {
            // Colouring overwrites the rows in place, so the attributes are reset to give each
            // pass the same input. The reset is part of the timed work.
            for (auto& c : r) c.attr = 0x1E;
            if constexpr (IsC) asmtools::colourCRow(r, colours.cColours);
            else benchmark::DoNotOptimize(asmtools::colourAsmRow(r, colours.asmColours, ';', scratch));
        }
        benchmark::ClobberMemory();
    }
}

// The row is rebuilt from the line's bytes, coloured and copied to a screen
// buffer, as a redraw of the whole view does.
template <bool IsC>
void BM_RedrawView(benchmark::State& state) {
    const auto lines = IsC ? denseC() : denseAsm();
    asmtools::RowCells row;
    // Clearing a vector keeps its capacity, so refilling the row with 200 cells needs no new
    // allocation inside the timed loop.
    row.reserve(kWidth);
    std::vector<asmtools::RowCell> screen(static_cast<std::size_t>(kRows * kWidth));
    asmtools::ColourScratch scratch;
    const asmtools::SyntaxColours colours;
    for (auto _ : state) {
        for (int y = 0; y < kRows; ++y) {
            row.clear();
            for (char c : lines[static_cast<std::size_t>(y)]) row.push_back({static_cast<char32_t>(c), 0x1E, 1});
            if constexpr (IsC) asmtools::colourCRow(row, colours.cColours);
            else asmtools::colourAsmRow(row, colours.asmColours, ';', scratch);
            // Row y starts at cell y * 200, so the last row fills cells 11800 to 11999 and ends
            // exactly at the buffer's end. This relies on rows of exactly kWidth cells.
            std::copy(row.begin(), row.end(), screen.begin() + y * kWidth);
        }
        // Makes the compiler treat the screen writes as observed, so it can't drop the copies.
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ColourView<false>)->Name("colour_200x60_asm")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourView<true>)->Name("colour_200x60_c")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourView<false, true>)->Name("colour_200x60_avx")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawView<false>)->Name("redraw_200x60_asm")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawView<true>)->Name("redraw_200x60_c")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
