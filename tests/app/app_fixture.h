// The application on a headless terminal with the built-in menus, a file
// system that holds only the names a test gives, and surroundings the test
// controls: the screens of the idle passes, answers typed one per idle pass,
// file dialogs and outside programs that record instead of running when the
// test asks. The loop stops when the queued input runs dry.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ide_application.h"
#include "app/ide_environment.h"
#include "app/program_records.h"
#include "app/project/project_file.h"
#include "term/headless_terminal.h"
#include "term/keys.h"

namespace apptest {

// The real surroundings, each part replaceable by the test (empty: real).
struct TestEnvironment final : app::RealEnvironment {
    std::function<std::optional<std::string>(const std::string& title, const std::string& start)> configFileDialog;
    std::function<std::optional<app::OpenFileChoice>()> openFileDialog;
    std::function<toolchain::RunResult(const std::string& command)> commandRunner;
    std::function<toolchain::RunResult(const std::string& shell)> shellRunner;
    std::function<void(std::string_view)> normalScreenWriter;
    std::function<std::optional<std::string>(const std::string& title, const std::string& start)> projectFileDialog;
    std::function<bool(app::ProjectItem& item)> itemOptionsDialog;
    std::function<void()> afterIdle;  // the fixture's own idle work
    std::function<void()> onIdle;     // a test's idle work, after the fixture's

    std::optional<std::string> chooseConfigFile(app::IdeApplication& a, const std::string& title,
                                                const std::string& start) override {
        return configFileDialog ? configFileDialog(title, start) : RealEnvironment::chooseConfigFile(a, title, start);
    }
    std::optional<app::OpenFileChoice> chooseFileToOpen(app::IdeApplication& a) override {
        return openFileDialog ? openFileDialog() : RealEnvironment::chooseFileToOpen(a);
    }
    toolchain::RunResult runCommand(const std::string& command) override {
        return commandRunner ? commandRunner(command) : RealEnvironment::runCommand(command);
    }
    toolchain::RunResult runShell(const std::string& shell) override {
        return shellRunner ? shellRunner(shell) : RealEnvironment::runShell(shell);
    }
    void writeNormalScreen(std::string_view text) override {
        if (normalScreenWriter) normalScreenWriter(text);
        else RealEnvironment::writeNormalScreen(text);
    }
    std::optional<std::string> chooseProjectFile(app::IdeApplication& a, const std::string& title,
                                                 const std::string& start, bool save) override {
        return projectFileDialog ? projectFileDialog(title, start)
                                 : RealEnvironment::chooseProjectFile(a, title, start, save);
    }
    bool editItemOptions(app::IdeApplication& a, app::ProjectItem& item) override {
        return itemOptionsDialog ? itemOptionsDialog(item) : RealEnvironment::editItemOptions(a, item);
    }
    void idle(app::IdeApplication&) override {
        if (afterIdle) afterIdle();
        if (onIdle) onIdle();
    }
};

struct AppFixture {
    explicit AppFixture(std::vector<std::string> startupFiles = {}, std::uint16_t prefs = 0,
                        term::ScreenSize size = {100, 30},
                        const std::function<void(app::ProgramRecords&)>& prepare = {})
        : term(size), records(app::defaultRecords()) {
        records.settings.preferences.flags = prefs;
        if (prepare) prepare(records);
        start(startupFiles);
    }
    // With records the test has prepared itself.
    AppFixture(app::ProgramRecords prepared, std::vector<std::string> startupFiles)
        : term({100, 30}), records(std::move(prepared)) {
        start(startupFiles);
    }

    void post(std::uint16_t command) { app->putEvent(tv::Event::command(tv::command(command))); }
    // Runs the loop over whatever was queued; true when it ended by quitting.
    bool run() {
        app->resetInputExhausted();
        app->run();
        return !app->inputExhausted();
    }
    bool enabled(std::uint16_t c) const { return app->commands().has(tv::command(c)); }
    // Somewhere on a screen an idle pass saw.
    bool shown(const std::string& text) const { return screens.find(text) != std::string::npos; }

    // The Save/Read Config dialog records "title|start" and answers dialogAnswer.
    void recordConfigDialogs() {
        env.configFileDialog = [this](const std::string& title, const std::string& start) {
            dialogs.push_back(title + "|" + start);
            return dialogAnswer;
        };
    }
    // The DOS command, the shell and the Tools-menu programs are recorded,
    // not run; a command "starts" while shellStarts is true.
    void recordOutsidePrograms() {
        env.commandRunner = [this](const std::string& c) {
            commands.push_back(c);
            suspendedWhileRunning = term.suspended();
            toolchain::RunResult r;
            r.started = shellStarts;
            return r;
        };
        env.shellRunner = [this](const std::string& s) {
            shells.push_back(s);
            suspendedWhileRunning = term.suspended();
            return toolchain::RunResult{};
        };
        env.normalScreenWriter = [this](std::string_view t) { written += t; };
    }

    std::set<std::string> existing;  // the names that exist; before `records`, whose check looks here
    term::HeadlessTerminal term;
    app::ProgramRecords records;
    TestEnvironment env;
    std::unique_ptr<app::IdeApplication> app;

    std::string screens;               // every idle pass's screen, one after the other
    std::vector<std::string> answers;  // typed one by one, each when the screen waits for input
    std::vector<std::string> dialogs;  // the config dialogs asked, once recorded
    std::optional<std::string> dialogAnswer;
    std::vector<std::string> commands, shells;  // outside programs, once recorded
    std::string written;
    bool shellStarts = true;
    bool suspendedWhileRunning = false;

private:
    void start(const std::vector<std::string>& startupFiles) {
        records.fileExists = [this](const std::string& n) { return existing.count(n) > 0; };
        env.afterIdle = [this] {
            screens += term.text() + "\n";
            if (!answers.empty()) {
                term.pushText(answers.front());
                answers.erase(answers.begin());
                app->putEvent(tv::Event{});  // this pass is not the end of input
            }
        };
        app = std::make_unique<app::IdeApplication>(term, records, env, startupFiles);
        app->setStopWhenIdle(true);
        app->tickMs = 0;
    }
};

}  // namespace apptest
