/*
 * Sends lines of text to a spooler process through a pipe and judges success by its exit status.
 * printLines resolves the program with findProgram, spawns it with the pipe as standard input,
 * writes the lines, closes the pipe to signal the end and then waits for the child. The calling
 * thread blocks until the spooler has finished.
 */
#include "asmtools/printing.h"

#include "term/pipe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "term/pipe_write.h"

extern char** environ;

namespace asmtools {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A name containing a slash is used as it stands, without a search. An empty path entry means the
// current directory, so "/a::/b" tries /a, then ".", then /b. An empty result means nothing
// executable was found.
std::string findProgram(const Spooler& printer) {
    if (printer.program.find('/') != std::string::npos)
        return isExecutableFile(printer.program) ? printer.program : std::string();
    std::string_view path = printer.searchPath;
    while (true) {
        const auto colon = path.find(':');
        std::string dir(path.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + printer.program;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        path.remove_prefix(colon + 1);
    }
}


}  // namespace

Spooler Spooler::fromEnvironment() {
    Spooler p;
    if (const char* path = std::getenv("PATH")) p.searchPath = path;
    return p;
}

PrintRange printRange(bool hasBlock, std::int32_t blockStartLine, std::int32_t blockEndLine,
                      std::int32_t lineCount) {
    // A block within one line does not limit printing: with 10 lines, a block from 3 to 3 gives 0
    // to 9, while 3 to 5 gives 3 to 5. An empty text gives last = -1, so nothing is written.
    if (!hasBlock || blockStartLine == blockEndLine) return {0, lineCount - 1};
    return {std::max(blockStartLine, 0), std::min(blockEndLine, lineCount - 1)};
}

PrintStatus printLines(const Spooler& printer, PrintRange range,
                       const std::function<std::string_view(std::int32_t)>& lineAt) {
    const std::string program = findProgram(printer);
    if (program.empty()) return PrintStatus::NotStarted;

    int fds[2];
    // Close-on-exec keeps the child from inheriting the write end. With its own copy open it would
    // never see end of input, and the wait below would not return.
    if (::pipe2(fds, O_CLOEXEC) != 0) return PrintStatus::NotStarted;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The spooler's own chatter would land on the full-screen display.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(printer.program.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        return PrintStatus::NotStarted;
    }

    bool ok = true;
    {
        // Writing to a pipe nobody reads raises SIGPIPE, which by default ends the process, so
        // this guard must cover all the writes.
        const term::SigpipeBlock block;
        for (std::int32_t line = range.first; ok && line <= range.last; ++line)
            ok = term::writeAll(fds[1], lineAt(line)) && term::writeAll(fds[1], "\n");
        ::close(fds[1]);
    }
    int status = 0;
    // Waiting also reaps the child, and a signal that interrupts the wait only restarts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    return ok ? PrintStatus::Printed : PrintStatus::WriteError;
}

}  // namespace asmtools
