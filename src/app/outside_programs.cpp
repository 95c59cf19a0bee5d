/*
 * Ties outside commands, shells and plain text output to the real terminal, and picks the user's
 * shell from the environment.
 */
#include "app/outside_programs.h"

#include <cstdio>
#include <cstdlib>

namespace app {

OutsideRunner realOutsideRunner() {
    OutsideRunner r;
    r.runCommand = [](const std::string& command) { return toolchain::runInteractive(command); };
    r.runShell = [](const std::string& shell) { return toolchain::runShell(shell); };
    r.write = [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    };
    return r;
}

std::string userShell() {
    const char* s = std::getenv("SHELL");
    // The null test must come first, because getenv returns null for an unset variable.
    return s && *s ? std::string(s) : std::string("/bin/sh");
}

}  // namespace app
