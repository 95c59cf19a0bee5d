// How the application starts programs on the terminal's normal screen (the
// DOS command, the DOS shell, the Tools-menu programs): the real runners of
// the build layer, replaceable by a test.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "toolchain/command_runner.h"

namespace app {

struct OutsideRunner {
    // `sh -c command` on the terminal.
    std::function<toolchain::RunResult(const std::string& command)> runCommand;
    // An interactive shell.
    std::function<toolchain::RunResult(const std::string& shell)> runShell;
    // Text for the normal screen, while the full screen is suspended.
    std::function<void(std::string_view)> write;
};

OutsideRunner realOutsideRunner();

// $SHELL, or /bin/sh when it is unset or empty.
std::string userShell();

}  // namespace app
