// Listing the function definitions of a C source (Ctrl+F1): a generated
// library-style file of about 700 lines and ten definitions, or the file
// named by ZARN_BENCH_C_SOURCE (for example a real vfprintf.c).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asmtools/c_functions.h"

namespace {

// Times the C function scanner over a source that is loaded or generated, then split into lines,
// before the timed loop starts. A named file that can't be read or is empty falls back to the
// generated text.
std::string librarySource() {
    if (const char* path = std::getenv("ZARN_BENCH_C_SOURCE")) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        if (!s.str().empty()) return s.str();
    }
    std::string s = "#include <stdio.h>\n#include <stdint.h>\n\n/* Some useful macros */\n#define MAX(a,b) ((a)>(b) ? (a) : (b))\n\n";
    // This table puts braces at file level that open no function, ahead of the ten definitions.
    s += "static const unsigned char states[]['z'-'A'+1] = {\n";
    for (int i = 0; i < 40; ++i) s += "\t{ ['d'-'A'] = " + std::to_string(i) + ", ['s'-'A'] = PTR, },\n";
    s += "};\n\n";
    for (int f = 0; f < 10; ++f) {
        // The parameter list runs over two lines and the opening brace has its own, so a
        // definition can't be recognised from one line alone.
        s += "static char *fmt_" + std::to_string(f) + "(uintmax_t x, char *s,\n\tint lower)\n{\n";
        for (int i = 0; i < 60; ++i)
            s += "\tif (x > " + std::to_string(i) + ") { *--s = xdigits[(x&15)]|lower; /* digit */ x >>= 4; }\n";
        s += "\treturn s;\n}\n\n";
    }
    return s;
}

void BM_ListCFunctions(benchmark::State& state) {
    const std::string text = librarySource();
    std::vector<std::string_view> lines;
    // The views point into text, which must outlive them. The <= also yields the empty line after
    // a final newline, so the generated source's 709 newlines give 710 lines.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(std::string_view(text).substr(at, nl - at));
        at = nl + 1;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto listed = asmtools::scanCFunctions(lines, 8);
        rows = listed.size();
        benchmark::DoNotOptimize(listed.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(BM_ListCFunctions)->Name("list_c_functions")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
