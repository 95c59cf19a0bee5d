// Runs command lines through /bin/sh: build steps with their output captured
// (the command line itself redirects into the capture file) and programs
// that use the terminal (the caller suspends full-screen mode around them).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace toolchain {

struct RunResult {
    bool started = true;     // false: the shell could not be started
    int exitCode = 0;        // exit status; 128 + n for signal n
    bool cancelled = false;  // ended through the cancel hook
    std::string error;       // why the shell did not start
};

// Polled while a captured command runs; true ends it (the whole process
// group), and the step then counts as failed.
using CancelHook = std::function<bool()>;

// `sh -c command` with standard input from /dev/null, in its own process
// group. Output the command does not redirect itself is discarded, so it
// never draws over the screen.
// With `workingDir` set the command runs there instead of in the current
// directory. `environment` (NAME=VALUE entries) is put into the command's
// environment only, in place of entries of the same names.
RunResult runCaptured(const std::string& command, const CancelHook& cancel = {}, int pollMs = 50,
                      const std::string& workingDir = {}, const std::vector<std::string>& environment = {});

// This process's environment with `changes` (NAME=VALUE) in place of the
// entries of the same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

// `sh -c command` on the terminal, with Zarn ignoring Ctrl+C meanwhile so
// that only the program gets it.
RunResult runInteractive(const std::string& command);

// An interactive shell (`shell` with no arguments), as runInteractive.
RunResult runShell(const std::string& shell);

// The "Execute error : " box lines for a shell that did not start.
std::string executeErrorText(const std::string& program);

}  // namespace toolchain
