// An application on a headless terminal with the built-in menus and a file
// system that holds only the names a test gives; the loop stops when the
// queued input runs dry.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ide_application.h"
#include "app/program_records.h"
#include "term/headless_terminal.h"
#include "term/keys.h"

namespace apptest {

struct AppFixture {
    explicit AppFixture(std::vector<std::string> startupFiles = {}, std::uint16_t prefs = 0,
                        term::ScreenSize size = {100, 30})
        : term(size), records(makeRecords(prefs, existing)) {
        app = std::make_unique<app::IdeApplication>(term, records, startupFiles);
        app->setStopWhenIdle(true);
        app->tickMs = 0;
    }

    static app::ProgramRecords makeRecords(std::uint16_t prefs, std::set<std::string>& existing) {
        app::ProgramRecords r = app::defaultRecords();
        r.settings.preferences.flags = prefs;
        r.fileExists = [&existing](const std::string& n) { return existing.count(n) > 0; };
        return r;
    }

    void post(std::uint16_t command) { app->putEvent(tv::Event::command(tv::command(command))); }
    // Runs the loop over whatever was queued; true when it ended by quitting.
    bool run() {
        app->resetInputExhausted();
        app->run();
        return !app->inputExhausted();
    }
    bool enabled(std::uint16_t c) const { return app->commands().has(tv::command(c)); }

    std::set<std::string> existing;  // before `records`: its check refers here
    term::HeadlessTerminal term;
    app::ProgramRecords records;
    std::unique_ptr<app::IdeApplication> app;
};

}  // namespace apptest
