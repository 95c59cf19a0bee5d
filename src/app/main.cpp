// Zarn: the program's main sequence.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup/cmdline.h"
#include "app/ide_application.h"
#include "app/ide_environment.h"
#include "app/program_records.h"
#include "app/desktop/recovery_keeper.h"
#include "app/startup/startup.h"
#include "term/terminal.h"

namespace {

// The real surroundings, and the recovery copies kept from the idle loop:
// offered once at the first idle pass, then written as the texts stand.
struct MainEnvironment final : app::RealEnvironment {
    // Points at a local of main, which sets it just before run and clears it after; while it is
    // null, idle does nothing.
    app::RecoveryKeeper* recovery = nullptr;  // while the application runs
    bool offered = false;

    void idle(app::IdeApplication&) override {
        if (!recovery) return;
        if (!offered) {
            // Set before the call, so an idle pass reached from within the offer cannot offer
            // again.
            offered = true;
            recovery->offerAtStart();
        }
        recovery->showNotices();
        // Steady time has no fixed starting point, so only differences between ticks mean
        // anything.
        recovery->tick(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Banner, then the command line.
    std::cout << app::kBanner << '\n';
    // Drops the program name; with argc 0 both ends are argv and the list is empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const app::CommandLine commandLine = app::parseCommandLine(args);
    if (commandLine.showVersion) return 0;
    if (commandLine.showUsage) {
        app::writeUsage(std::cout);
        return commandLine.usageExitCode;
    }

    app::ProgramRecords records = app::defaultRecords();
    app::TempDirGuard tempDir;
    // A value means start-up ends here with that exit code; an empty one lets it go on.
    if (auto exitCode = app::prepareRecords(records, commandLine, app::StartupEnvironment::fromProcess(),
                                            std::cout, tempDir))
        return *exitCode;
    records.multiplexer = term::currentMultiplexer();
    const std::vector<std::string> files =
        app::expandCommandLineFiles(commandLine.files, app::realFileLister());

    {
        // This block closes the application and then the terminal before cleanUpAtExit writes to
        // standard output.
        std::string problem;
        std::unique_ptr<term::Terminal> terminal = term::openTerminal(problem);
        if (!terminal) {
            std::cerr << (problem.empty() ? std::string("Zarn needs a terminal.") : problem) << '\n';
            return 1;
        }
        MainEnvironment environment;
        app::IdeApplication application(*terminal, records, environment, files);
        app::RecoveryKeeper recovery(application);
        environment.recovery = &recovery;
        application.run();
        // The keeper is destroyed before the application and the environment, so the pointer must
        // not outlast the run.
        environment.recovery = nullptr;
    }
    app::cleanUpAtExit(records, tempDir, std::cout);
    return 0;
}
