// A headless program for view tests: a tv::Program on a HeadlessTerminal
// that stops when the queued input runs dry, with helpers that queue keys
// and mouse actions, run the loop and read the screen back as text.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace tvtest {

using term::KeyCode;
using term::MouseAction;

// A program that calls a hook each time it goes idle, after the idle work
// and a render, so a test can look at the screen while a modal loop (a menu,
// a dialog) is still running.
class TestProgram : public tv::Program {
public:
    using tv::Program::Program;
    void idle() override {
        tv::Program::idle();
        render();
        if (onIdle) onIdle();
    }
    std::function<void()> onIdle;
};

// `P` is TestProgram or a class derived from it with the constructor
// P(term::Terminal&); init() runs in the constructor.
//
// Input is queued in stages: pause() ends a stage. The first stage is fed
// when run() or exec() starts; each later one when the program has gone idle
// on the previous one, after a snapshot of the screen went into `snapshots`.
template <class P = TestProgram>
class Harness {
public:
    explicit Harness(int cols = 40, int rows = 12) : term({cols, rows}), program(term) {
        program.init();
        program.setStopWhenIdle(true);
        program.tickMs = 0;
        stages_.emplace_back();
        program.onIdle = [this] {
            snapshots.push_back(term.lines());
            std::vector<std::uint8_t> attrs;
            for (int y = 0; y < term.size().rows; ++y)
                for (int x = 0; x < term.size().cols; ++x) attrs.push_back(term.attr(x, y));
            attrSnapshots.push_back(std::move(attrs));
            if (stages_.size() > 1) {
                if (stages_.front().action) stages_.front().action();
                stages_.pop_front();
                feed();
                // A queued empty event keeps the loop from counting this
                // pass as the end of the input.
                program.putEvent(tv::Event{});
            }
        };
    }

    // --- input (queued until run() or exec()) ---
    Harness& key(KeyCode k, std::uint8_t mods = term::modNone, char32_t unicode = 0) {
        term::InputEvent e;
        e.kind = term::InputKind::Key;
        e.key = {k, mods, unicode, {}};
        stages_.back().events.push_back(e);
        return *this;
    }
    // One key per character, as HeadlessTerminal::pushText makes them.
    Harness& text(const std::string& utf8) {
        term::HeadlessTerminal scratch({1, 1});
        scratch.pushText(utf8);
        while (auto e = scratch.read(0)) stages_.back().events.push_back(*e);
        return *this;
    }
    Harness& mouse(MouseAction a, int x, int y, bool doubleClick = false) {
        term::InputEvent e;
        e.kind = term::InputKind::Mouse;
        e.mouse.action = a;
        e.mouse.buttons = a == MouseAction::Up ? term::mbNone : term::mbLeft;
        e.mouse.doubleClick = doubleClick;
        e.mouse.x = x;
        e.mouse.y = y;
        stages_.back().events.push_back(e);
        return *this;
    }
    // Ends an input stage: what follows is fed after the program went idle
    // (and `action`, when given, ran at that idle pass).
    Harness& pause(std::function<void()> action = nullptr) {
        stages_.back().action = std::move(action);
        stages_.emplace_back();
        return *this;
    }
    // Press and release at one cell.
    Harness& click(int x, int y, bool doubleClick = false) {
        mouse(MouseAction::Down, x, y, doubleClick);
        return mouse(MouseAction::Up, x, y);
    }
    // Press at `from`, move to `to`, release there.
    Harness& drag(tv::Point from, tv::Point to) {
        mouse(MouseAction::Down, from.x, from.y);
        mouse(MouseAction::Move, to.x, to.y);
        return mouse(MouseAction::Up, to.x, to.y);
    }
    Harness& resize(int cols, int rows) {
        term::InputEvent e;
        e.kind = term::InputKind::Resize;
        e.mouse.x = cols;
        e.mouse.y = rows;
        stages_.back().events.push_back(e);
        return *this;
    }
    // An event that goes straight into the program's queue, ahead of terminal input.
    Harness& put(const tv::Event& e) { program.putEvent(e); return *this; }

    // --- running ---
    // Runs the main loop until the queued input is used up, then renders.
    Harness& run() {
        start();
        program.run();
        program.idle();
        program.render();
        return *this;
    }
    // Runs `view` modally with the queued input; the loop ends with cmCancel
    // when the input runs dry.
    tv::CommandCode exec(tv::View& view) {
        start();
        const tv::CommandCode c = program.execView(view);
        program.resetInputExhausted();
        program.render();
        return c;
    }
    // Composes and presents the current state without input.
    Harness& render() { program.idle(); program.render(); return *this; }

    // --- reading the screen ---
    std::string line(int row) const { return term.line(row); }
    std::vector<std::string> lines() const { return term.lines(); }
    std::string screen() const { return term.text(); }
    bool shows(const std::string& s) const { return screen().find(s) != std::string::npos; }
    // The first row that contains `s`, -1 for none.
    int rowOf(const std::string& s) const {
        const auto all = lines();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(s) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::uint8_t attr(int x, int y) const { return term.attr(x, y); }
    char32_t ch(int x, int y) const { return term.cell(x, y).ch; }
    // Attribute that the program's palette gives entry `index` (1-based).
    std::uint8_t paletteAttr(int index) const {
        return static_cast<std::uint8_t>(program.appPalette()[static_cast<size_t>(index - 1)]);
    }

    tv::Desktop& desktop() { return *program.desktop(); }
    // The last screen seen by an idle pass: row `row` of it.
    std::string idleLine(size_t snapshot, int row) const {
        return snapshots.at(snapshot).at(static_cast<size_t>(row));
    }
    std::uint8_t idleAttr(size_t snapshot, int x, int y) const {
        return attrSnapshots.at(snapshot).at(static_cast<size_t>(y * term.size().cols + x));
    }

    term::HeadlessTerminal term;
    P program;
    std::vector<std::vector<std::string>> snapshots;
    std::vector<std::vector<std::uint8_t>> attrSnapshots;

private:
    struct Stage {
        std::vector<term::InputEvent> events;
        std::function<void()> action;
    };
    std::deque<Stage> stages_;
    void start() {
        snapshots.clear();
        attrSnapshots.clear();
        program.resetInputExhausted();
        feed();
    }
    // Moves the current stage into the terminal (a resize changes its size).
    void feed() {
        for (const auto& e : stages_.front().events) {
            if (e.kind == term::InputKind::Resize) term.resize({e.mouse.x, e.mouse.y});
            else term.push(e);
        }
        stages_.front().events.clear();
    }
};

// The text without its trailing blanks.
inline std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Columns `from` .. `from + count` of a UTF-8 line, by characters.
inline std::string cols(const std::string& line, int from, int count) {
    std::u32string u;
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        u.push_back(static_cast<char32_t>(i));  // start offset of each character
        i += static_cast<size_t>(len);
    }
    const auto n = static_cast<int>(u.size());
    if (from >= n) return {};
    const size_t start = u[static_cast<size_t>(from)];
    const size_t end = from + count >= n ? line.size() : u[static_cast<size_t>(from + count)];
    return line.substr(start, end - start);
}

}  // namespace tvtest
