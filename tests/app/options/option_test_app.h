// An application for the option dialog tests: each idle pass keeps the
// screen and feeds the next group of keys, so a test types into one modal
// box after the other.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/ide_application.h"
#include "app/program_records.h"
#include "term/headless_terminal.h"
#include "term/keys.h"

namespace optiontest {

struct Key {
    Key(term::KeyCode c, std::uint8_t m = term::modNone) : code(c), mods(m) {}
    explicit Key(std::string t) : code(term::kbNoKey), text(std::move(t)) {}
    term::KeyCode code;
    std::uint8_t mods = term::modNone;
    std::string text;  // typed instead of the code when not empty
};

inline Key alt(term::KeyCode c) { return Key(c, term::modAlt); }
inline Key typed(std::string t) { return Key(std::move(t)); }

struct OptionApp {
    explicit OptionApp(app::IdeSettings settings = app::defaultSettings())
        : fx({}, 0, {100, 30}, [&settings](app::ProgramRecords& r) { r.settings = std::move(settings); }) {
        fx.env.onIdle = [this] {
            screens.push_back(snapshot());
            if (steps.empty()) return;
            for (const Key& k : steps.front()) {
                if (!k.text.empty()) term.pushText(k.text);
                else term.pushKey(k.code, k.mods);
            }
            steps.erase(steps.begin());
            app->putEvent(tv::Event{});  // this pass is not the end of input
        };
    }
    // Posts a command and runs until the input runs dry; each group of
    // keys goes in at one idle pass.
    void run(std::uint16_t command, std::vector<std::vector<Key>> keys) {
        steps = std::move(keys);
        app->putEvent(tv::Event::command(tv::command(command)));
        app->resetInputExhausted();
        app->run();
    }
    // The screen with one byte per cell: ASCII as it is, anything else "?".
    std::vector<std::string> snapshot() const {
        std::vector<std::string> rows;
        for (int y = 0; y < term.size().rows; ++y) {
            std::string row;
            for (int x = 0; x < term.size().cols; ++x) {
                const char32_t c = term.cell(x, y).ch;
                row += c < 0x80 ? static_cast<char>(c) : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    bool shown(const std::string& text) const {
        for (const auto& s : screens)
            for (const auto& row : s)
                if (row.find(text) != std::string::npos) return true;
        return false;
    }
    app::IdeSettings& settings() { return records.settings; }

    apptest::AppFixture fx;
    term::HeadlessTerminal& term = fx.term;
    app::ProgramRecords& records = fx.records;
    apptest::TestEnvironment& env = fx.env;
    std::unique_ptr<app::IdeApplication>& app = fx.app;
    std::vector<std::vector<Key>> steps;
    std::vector<std::vector<std::string>> screens;
};

}  // namespace optiontest
