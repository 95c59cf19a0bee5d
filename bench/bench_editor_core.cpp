// The text storage and the editor view at the limits of a text: reading and
// splitting 64 MB (against one read() of the same file), typing and line
// commands far down a 65,000-line text with the screen redrawn, going to the
// last line of a 200 x 60 view, and block operations on 30,000 lines.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "editor/line_reader.h"
#include "bench_text.h"
#include "editor/text_editor.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "support/editor_hosts.h"

using namespace editor;

namespace {


// A file of the text in the temporary directory, removed at the end.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& bytes) {
        char name[] = "/tmp/zarn_bench_XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    ~TempFile() { unlink(path.c_str()); }
};

void readOnly(benchmark::State& state, int width) {
    TempFile file(makeText(65000, width));
    for (auto _ : state) {
        const int fd = open(file.path.c_str(), O_RDONLY);
        const off_t size = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        std::unique_ptr<char[]> buf(new char[static_cast<std::size_t>(size)]);
        benchmark::DoNotOptimize(read(fd, buf.get(), static_cast<std::size_t>(size)));
        close(fd);
    }
}

void readAndSplit(benchmark::State& state, int width) {
    TempFile file(makeText(65000, width));
    for (auto _ : state) {
        const int fd = open(file.path.c_str(), O_RDONLY);
        LineChain chain = readLines(fd);
        close(fd);
        benchmark::DoNotOptimize(chain.lines.size());
    }
}

void BM_ReadOnly_65000x1000(benchmark::State& s) { readOnly(s, 990); }
void BM_ReadSplit_65000x1000(benchmark::State& s) { readAndSplit(s, 990); }
void BM_ReadOnly_65000x35(benchmark::State& s) { readOnly(s, 35); }
void BM_ReadSplit_65000x35(benchmark::State& s) { readAndSplit(s, 35); }
BENCHMARK(BM_ReadOnly_65000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSplit_65000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnly_65000x35)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSplit_65000x35)->Unit(benchmark::kMillisecond);

// An editor of 200 x 60 cells on a headless screen, holding a big text.
struct Screen {
    term::HeadlessTerminal term{{200, 62}};
    tv::Program program{term};
    EditorContext ctx;
    testsupport::NoHost host;
    TextEditor* ed = nullptr;
    explicit Screen(int lines = 65000, int width = 990) {
        program.init();
        auto e = std::make_unique<TextEditor>(tv::Rect(0, 0, 200, 60), nullptr, nullptr, nullptr, nullptr, ctx, host);
        ed = e.get();
        program.desktop()->insert(std::move(e));
        ed->select();
        ed->core().loadText(makeText(lines, width));
        program.render();
    }
    void key(term::KeyCode code, char32_t unicode = 0) {
        tv::Event e = tv::Event::keyDown(code, 0, unicode);
        ed->handleEvent(e);
    }
    void go(int line) {
        ed->beginUpdate();
        ed->setCursorPos(Column{40}, LineIndex{line});
        ed->keepCursorVisible(true);
        ed->endUpdate();
        program.render();
    }
};

// One typed character with its redraw. Lines of 900 characters leave room
// below the 1,000-byte limit, and the character is taken back outside the
// timed part, so every timed key inserts at column 40 of the same line and
// the view never scrolls sideways.
void BM_TypeCharOnLine60000(benchmark::State& state) {
    Screen s(65000, 900);
    s.go(60000);
    for (auto _ : state) {
        const int before = s.term.frames();
        s.key(term::KeyCode{'x'}, U'x');
        s.program.render();
        state.PauseTiming();
        if (s.term.frames() == before) state.SkipWithError("the key did not change the screen");
        s.key(term::kbBack);
        s.program.render();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeCharOnLine60000)->Unit(benchmark::kMicrosecond);

void BM_EnterAndBackspaceOnLine60000(benchmark::State& state) {
    Screen s;
    s.go(60000);
    for (auto _ : state) {
        s.key(term::kbEnter);
        s.program.render();
        s.key(term::kbHome);
        s.key(term::kbBack);
        s.program.render();
    }
}
BENCHMARK(BM_EnterAndBackspaceOnLine60000)->Unit(benchmark::kMicrosecond);

void BM_CtrlYOnLine60000(benchmark::State& state) {
    Screen s;
    s.go(60000);
    int n = 0;
    for (auto _ : state) {
        s.key(term::kbCtrlY);
        s.program.render();
        if (++n == 4000) {
            state.PauseTiming();
            s.ed->core().loadText(makeText(65000, 990));
            s.go(60000);
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CtrlYOnLine60000)->Unit(benchmark::kMicrosecond);

void BM_LastLineAndRedraw(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.key(term::kbCtrlPgDn);
        s.program.render();
        s.key(term::kbCtrlPgUp);
        s.program.render();
    }
}
BENCHMARK(BM_LastLineAndRedraw)->Unit(benchmark::kMicrosecond);

// A stream block of 30,000 lines, from the middle of line 10,000.
void markBlock(Screen& s) {
    s.ed->core().setBlock(Column{20}, LineIndex{10000}, Column{20}, LineIndex{40000}, false, true);
}

void blockOp(benchmark::State& state, int op) {
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.ed->core().loadText(makeText(65000, 990));
        markBlock(s);
        s.go(op == 2 ? 50000 : 45000);
        state.ResumeTiming();
        s.ed->beginUpdate();
        if (op == 0) s.ed->core().deleteBlock();
        else EditorCore::insertFrom(s.ed->core(), op == 2, s.ed->core());
        s.ed->endUpdate();
        s.program.render();
    }
}
void BM_DeleteBlock30000(benchmark::State& s) { blockOp(s, 0); }
void BM_CopyBlock30000(benchmark::State& s) { blockOp(s, 1); }
void BM_MoveBlock30000(benchmark::State& s) { blockOp(s, 2); }
BENCHMARK(BM_DeleteBlock30000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CopyBlock30000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MoveBlock30000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SelectAllAndDelete(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.ed->core().loadText(makeText(65000, 990));
        state.ResumeTiming();
        s.key(term::kbCtrlA);
        s.key(term::kbCtrlDel);
        s.program.render();
    }
}
BENCHMARK(BM_SelectAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
