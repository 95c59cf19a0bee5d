// One editing key at a time on line 60,000 of a 64 MB text in a 200 x 60
// view, each followed by the program's screen composition, with the text put
// back outside the timed part so that every timed key does the same work:
// no key is refused at the line limit and the view never scrolls sideways.
// Also the composition alone, the floor under every key figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_text.h"
#include "editor/text_editor.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "support/editor_hosts.h"

using namespace editor;

namespace {


// Lines of 900 characters: room to type without reaching the line limit.
struct Screen {
    term::HeadlessTerminal term{{200, 62}};
    tv::Program program{term};
    EditorContext ctx;
    testsupport::NoHost host;
    TextEditor* ed = nullptr;
    Screen() {
        program.init();
        auto e = std::make_unique<TextEditor>(tv::Rect(0, 0, 200, 60), nullptr, nullptr, nullptr, nullptr, ctx, host);
        ed = e.get();
        program.desktop()->insert(std::move(e));
        ed->select();
        ed->core().loadText(makeText(65000, 900));
        go(60000, 40);
    }
    void key(term::KeyCode code, char32_t unicode = 0) {
        tv::Event e = tv::Event::keyDown(code, 0, unicode);
        ed->handleEvent(e);
    }
    void go(int line, int col) {
        ed->beginUpdate();
        ed->setCursorPos(Column{col}, LineIndex{line});
        ed->keepCursorVisible(true);
        ed->endUpdate();
        program.render();
    }
    int frames() const { return term.frames(); }
};

// Checks that the timed key changed the screen; a refused key costs nothing
// and would make the figure meaningless.
void expectFrame(benchmark::State& state, const Screen& s, int before) {
    if (s.frames() == before) state.SkipWithError("the key did not change the screen");
}

void BM_PeerComposeOnly(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.program.invalidate();
        s.program.render();
    }
}
BENCHMARK(BM_PeerComposeOnly)->Unit(benchmark::kMicrosecond);

void BM_PeerTypeChar(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        const int f = s.frames();
        s.key(term::KeyCode{'x'}, U'x');
        s.program.render();
        state.PauseTiming();
        expectFrame(state, s, f);
        s.key(term::kbBack);
        s.program.render();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerTypeChar)->Unit(benchmark::kMicrosecond);

void BM_PeerEnter(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        const int f = s.frames();
        s.key(term::kbEnter);
        s.program.render();
        state.PauseTiming();
        expectFrame(state, s, f);
        s.go(60000, 40);  // the join below keeps the text as it was
        s.key(term::kbDel);
        s.program.render();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerEnter)->Unit(benchmark::kMicrosecond);

void BM_PeerBackspace(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        const int f = s.frames();
        s.key(term::kbBack);
        s.program.render();
        state.PauseTiming();
        expectFrame(state, s, f);
        s.key(term::KeyCode{'x'}, U'x');
        s.program.render();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerBackspace)->Unit(benchmark::kMicrosecond);

void BM_PeerCtrlY(benchmark::State& state) {
    Screen s;
    int n = 0;
    for (auto _ : state) {
        const int f = s.frames();
        s.key(term::kbCtrlY);
        s.program.render();
        if (++n == 4000) {
            state.PauseTiming();
            s.ed->core().loadText(makeText(65000, 900));
            s.go(60000, 40);
            n = 0;
            state.ResumeTiming();
        }
        if (s.frames() == f) state.SkipWithError("the key did not change the screen");
    }
}
BENCHMARK(BM_PeerCtrlY)->Unit(benchmark::kMicrosecond);

void BM_PeerLastLine(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.key(term::kbCtrlPgUp);
        s.program.render();
        const int f = s.frames();
        state.ResumeTiming();
        s.key(term::kbCtrlPgDn);
        s.program.render();
        state.PauseTiming();
        expectFrame(state, s, f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerLastLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
