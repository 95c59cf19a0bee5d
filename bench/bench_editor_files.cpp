// Saving the largest text an editor holds (65,000 lines of about 1,000
// characters, some 64 MB) through the safe replacement, against one write()
// and fsync() of the same bytes into a fresh file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "editor/editor_core.h"
#include "editor/file_editor.h"
#include "support/editor_hosts.h"

namespace {

std::string bigText() {
    std::string line;
    while (line.size() < 990) line += "        MOV     AX,[BX+SI+2]        ; load the word ";
    line.resize(990);
    std::string text;
    // Exact: 990 characters and two for the line end, times 65,000, is 64,480,000 bytes, so the
    // appends never reallocate.
    text.reserve(65000 * 992);
    for (int i = 0; i < 65000; ++i) {
        text += line;
        text += "\r\n";
    }
    return text;
}

struct Dir {
    Dir() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/zarn-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~Dir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

void BM_SaveFile(benchmark::State& state) {
    Dir dir;
    const std::string path = dir.path + "/big.asm";
    const std::string text = bigText();
    { const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); (void)!::write(fd, text.data(), text.size()); ::close(fd); }
    editor::EditorContext ctx;
    testsupport::NoView events;
    editor::EditorCore core(ctx, events);
    editor::FileIdentity file;
    editor::FileEditor fe(core, file);
    // Loaded once, before timing; every iteration then saves the same text to the same path.
    fe.loadTextFile(path);
    for (auto _ : state) {
        if (!fe.saveFile()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
// Fixed at five iterations, about 322 MB of text, instead of as many as the library's minimum time
// would ask for.
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneWriteAndFsync(benchmark::State& state) {
    Dir dir;
    const std::string path = dir.path + "/raw.asm";
    const std::string text = bigText();
    for (auto _ : state) {
        // O_TRUNC empties the file, so each iteration writes it from nothing; opening and closing
        // are timed along with the write.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write counts as a failure, as one call must take the whole text for the
        // comparison to hold.
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_OneWriteAndFsync)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
