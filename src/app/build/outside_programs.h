// How the application starts programs on the terminal's normal screen (the
// DOS command, the DOS shell, the Tools-menu programs).
#pragma once
#include <string>
#include <string_view>

#include "toolchain/command_runner.h"

namespace app {

class OutsideRunner {
public:
    // `sh -c command` on the terminal.
    virtual toolchain::RunResult runCommand(const std::string& command) = 0;
    // An interactive shell.
    virtual toolchain::RunResult runShell(const std::string& shell) = 0;
    // Text for the normal screen, while the full screen is suspended.
    virtual void writeNormalScreen(std::string_view text) = 0;

protected:
    ~OutsideRunner() = default;
};

// $SHELL, or /bin/sh when it is unset or empty.
std::string userShell();

}  // namespace app
