/*
 * Forwards the application's requests to the terminal, the shell and the dialogs: commands and
 * shells go to toolchain, the config and open-file dialogs run on the application itself, and the
 * project dialogs run on its project controller. Nothing is kept here between calls, so a dialog's
 * answer goes straight back to the caller.
 */
#include "app/ide_environment.h"

#include "app/ide_application.h"
#include "app/project/project_controller.h"

#include <cstdio>
#include <cstdlib>

namespace app {

toolchain::RunResult RealEnvironment::runCommand(const std::string& command) {
    return toolchain::runInteractive(command);
}

toolchain::RunResult RealEnvironment::runShell(const std::string& shell) { return toolchain::runShell(shell); }

void RealEnvironment::writeNormalScreen(std::string_view text) {
    // The length comes from the view, which need not end in a zero byte.
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once, since buffered text could otherwise appear after the output of a program
    // started next.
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

std::optional<std::string> RealEnvironment::chooseProjectFile(IdeApplication& app, const std::string& title,
                                                              const std::string& start, bool save) {
    return app.projects().runProjectFileDialog(title, start, save);
}

std::optional<std::string> RealEnvironment::chooseProjectItem(IdeApplication& app, const std::string& directory) {
    return app.projects().runAddItemDialog(directory);
}

bool RealEnvironment::editItemOptions(IdeApplication& app, ProjectItem& item) {
    return app.projects().runItemDialog(item);
}

bool RealEnvironment::editItemDescription(IdeApplication& app, std::string& text) {
    return app.projects().runDescriptionDialog(text);
}

bool RealEnvironment::editProjectOptions(IdeApplication& app, ProjectOptions& options) {
    return app.projects().runProjectOptionsDialog(options);
}

std::string userShell() {
    const char* s = std::getenv("SHELL");
    // An unset SHELL and an empty one are treated alike.
    return s && *s ? std::string(s) : std::string("/bin/sh");
}

}  // namespace app
