#include "toolchain/command_runner.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace toolchain {
namespace {

constexpr const char* kShell = "/bin/sh";

int statusToCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 0;
}

// Forks and executes argv. `captured`: own process group, stdin and
// stdout/stderr to /dev/null. The child reports a failed exec through a
// close-on-exec pipe, so the caller can tell "could not start" apart from a
// program that exits with 127.
// `envp` (null: this process's) is built before the fork: the child of a
// process with threads may only call what is safe after a fork.
pid_t spawn(const char* const argv[], bool captured, std::string& error, const char* workingDir = nullptr,
            char* const* envp = nullptr) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        error = std::strerror(errno);
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(pipefd[0]);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGINT, &dfl, nullptr);
        ::sigaction(SIGQUIT, &dfl, nullptr);
        ::sigaction(SIGPIPE, &dfl, nullptr);
        ::sigaction(SIGTSTP, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (captured) {
            ::setpgid(0, 0);
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
                if (null > 2) ::close(null);
            }
        }
        if (workingDir && *workingDir && ::chdir(workingDir) != 0) {
            int err = errno;
            ssize_t ignored = ::write(pipefd[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        ::execvpe(argv[0], const_cast<char* const*>(argv), envp ? envp : environ);
        int err = errno;
        ssize_t ignored = ::write(pipefd[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    if (captured) ::setpgid(pid, pid);  // also here, so the kill below cannot miss
    ::close(pipefd[1]);
    int childErr = 0;
    ssize_t n;
    do n = ::read(pipefd[0], &childErr, sizeof childErr);
    while (n < 0 && errno == EINTR);
    ::close(pipefd[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        error = std::strerror(childErr);
        return -1;
    }
    return pid;
}

int waitBlocking(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 0;
    }
    return statusToCode(status);
}

// While a program has the terminal: SIGINT and SIGQUIT are ignored, as
// system() does, so Ctrl+C reaches only the program. Ctrl+Z stops Zarn
// together with the program (they share the process group) by the default
// action: the screen library's own handler would switch the terminal back
// to full-screen mode and redraw over the program when `fg` continues it,
// and Ctrl+C would then no longer reach the program.
class IgnoreInterrupts {
public:
    IgnoreInterrupts() {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        ::sigaction(SIGINT, &ign, &oldInt_);
        ::sigaction(SIGQUIT, &ign, &oldQuit_);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGTSTP, &dfl, &oldTstp_);
    }
    ~IgnoreInterrupts() {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGQUIT, &oldQuit_, nullptr);
        ::sigaction(SIGTSTP, &oldTstp_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
    struct sigaction oldTstp_ {};
};

RunResult runOnTerminal(const char* const argv[]) {
    RunResult result;
    IgnoreInterrupts guard;
    pid_t pid = spawn(argv, false, result.error);
    if (pid < 0) {
        result.started = false;
        return result;
    }
    result.exitCode = waitBlocking(pid);
    return result;
}

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const std::string& c : changes) replaced = replaced || nameOf(c) == nameOf(entry);
        if (!replaced) out.emplace_back(entry);
    }
    out.insert(out.end(), changes.begin(), changes.end());
    return out;
}

RunResult runCaptured(const std::string& command, const CancelHook& cancel, int pollMs,
                      const std::string& workingDir, const std::vector<std::string>& environment) {
    RunResult result;
    const char* argv[] = {kShell, "-c", command.c_str(), nullptr};
    std::vector<std::string> entries;
    std::vector<char*> envp;
    if (!environment.empty()) {
        entries = environmentWith(environment);
        for (std::string& e : entries) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    pid_t pid = spawn(argv, true, result.error, workingDir.c_str(), envp.empty() ? nullptr : envp.data());
    if (pid < 0) {
        result.started = false;
        return result;
    }
    using clock = std::chrono::steady_clock;
    std::optional<clock::time_point> termSent;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            result.exitCode = statusToCode(status);
            break;
        }
        if (r < 0 && errno != EINTR) break;
        if (!termSent && cancel && cancel()) {
            result.cancelled = true;
            ::kill(-pid, SIGTERM);
            termSent = clock::now();
        } else if (termSent && clock::now() - *termSent > std::chrono::seconds(1)) {
            ::kill(-pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs > 0 ? pollMs : 1));
    }
    if (result.cancelled) ::kill(-pid, SIGKILL);  // helpers the tool left behind
    return result;
}

RunResult runInteractive(const std::string& command) {
    const char* argv[] = {kShell, "-c", command.c_str(), nullptr};
    return runOnTerminal(argv);
}

RunResult runShell(const std::string& shell) {
    std::string path = shell.empty() ? kShell : shell;
    const char* argv[] = {path.c_str(), nullptr};
    return runOnTerminal(argv);
}

std::string executeErrorText(const std::string& program) {
    return "Execute error : \nCould not execute command:\n" + program;
}

}  // namespace toolchain
