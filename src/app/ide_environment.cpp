#include "app/ide_environment.h"

#include "app/ide_application.h"

#include <cstdio>
#include <cstdlib>

namespace app {

toolchain::RunResult RealEnvironment::runCommand(const std::string& command) {
    return toolchain::runInteractive(command);
}

toolchain::RunResult RealEnvironment::runShell(const std::string& shell) { return toolchain::runShell(shell); }

void RealEnvironment::writeNormalScreen(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::optional<std::string> RealEnvironment::chooseConfigFile(IdeApplication& app, const std::string& title,
                                                             const std::string& start) {
    return app.runConfigFileDialog(title, start);
}

std::optional<OpenFileChoice> RealEnvironment::chooseFileToOpen(IdeApplication& app) {
    return app.runOpenFileDialog();
}

void RealEnvironment::idle(IdeApplication&) {}

std::string userShell() {
    const char* s = std::getenv("SHELL");
    return s && *s ? std::string(s) : std::string("/bin/sh");
}

}  // namespace app
