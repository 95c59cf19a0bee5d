/*
 * Exchanges text with the desktop's clipboard by running outside programs, chosen from the
 * environment and PATH with Wayland tried before X. Copying hands the text through a pipe to a
 * detached process, so the editor does not wait for the program to take it. Pasting spawns a
 * reader in its own process group and collects its output under one time limit and one size limit,
 * after which finishReader reaps or kills it. newerText runs the configured reader and drops a
 * text whose digest equals the shared one, so only a different text comes through.
 */
#include "editor/system_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string_view>

// Handed to posix_spawnp below; POSIX leaves this declaration to the program.
extern char** environ;

namespace editor {

namespace {

bool onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // An empty entry between colons means the current directory: "/usr/bin::/bin" tries
        // "/usr/bin", "." and "/bin".
        const std::string dir(rest.substr(0, colon));
        const std::string file = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return v && *v;
}

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left gives 1 and poll sleeps instead of spinning on 0. A passed
    // deadline gives 0, never a negative number, which poll would take as no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// With `wait`, waits for the reader to end until the deadline: true with
// its status when it did. Otherwise, or when it did not, the reader and its
// group are killed (the leader, not yet reaped, keeps the group's number
// its own) and reaped.
bool finishReader(pid_t pid, bool wait, Clock::time_point deadline, int& status) {
    while (wait) {
        // Asked once before the clock is looked at, so a reader that has already ended still
        // yields its status after the deadline.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if ((r < 0 && errno != EINTR) || Clock::now() >= deadline) break;
        ::usleep(1000);
    }
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // Blocks until the killed reader is collected, so no zombie stays. The status is then of no
    // use, which the false result tells the caller.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

}  // namespace

std::string systemCopyProgram() {
    // A Wayland session without wl-copy falls through to the X programs when DISPLAY is set as
    // well.
    if (hasEnv("WAYLAND_DISPLAY") && onPath("wl-copy")) return "wl-copy";
    if (hasEnv("DISPLAY")) {
        if (onPath("xclip")) return "xclip";
        if (onPath("xsel")) return "xsel";
    }
    return {};
}

void copyWithOutsideProgram(const std::string& text) {
    const std::string program = systemCopyProgram();
    if (program.empty()) return;
    // A child that forks the writer and leaves at once, so the writer belongs
    // to init and Zarn waits only for that instant.
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        // Leaves on a failed second fork too, as -1 is also not 0; nothing is copied then.
        if (::fork() != 0) ::_exit(0);
        ::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (::pipe(fds) != 0) ::_exit(1);
        // Each side closes the pipe end it does not use. A write end left open in the program
        // would keep it from seeing the end of its input.
        const pid_t reader = ::fork();
        if (reader == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            // The program's output and messages are discarded, so they do not land on the editor's
            // terminal.
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            // execlp returns only when it fails, so the exit with 127 is reached just then.
            if (program == "xclip") ::execlp("xclip", "xclip", "-selection", "clipboard", "-i", static_cast<char*>(nullptr));
            else if (program == "xsel") ::execlp("xsel", "xsel", "--clipboard", "--input", static_cast<char*>(nullptr));
            else ::execlp("wl-copy", "wl-copy", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        std::string_view rest(text);
        // This process has its own copy of the text from the fork, so the caller may change or
        // free the original. SIGPIPE is ignored here, so a program that quits early makes write
        // fail and ends the loop.
        while (reader > 0 && !rest.empty()) {
            const ssize_t n = ::write(fds[1], rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::close(fds[1]);
        ::_exit(0);
    }
    // Collects the short-lived child, which would otherwise stay as a zombie.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<std::string> systemPasteCommand() {
    // The program comes first and its arguments follow, the form runClipboardReader takes.
    if (hasEnv("WAYLAND_DISPLAY") && onPath("wl-paste")) return {"wl-paste", "-n", "-t", "text"};
    if (hasEnv("DISPLAY")) {
        if (onPath("xclip")) return {"xclip", "-o", "-selection", "clipboard"};
        if (onPath("xsel")) return {"xsel", "-ob"};
    }
    return {};
}

std::optional<std::string> runClipboardReader(const std::vector<std::string>& command,
                                              std::chrono::milliseconds limit, PasteRefusal* why) {
    // None stays in place when nothing is returned for a plain reason: no command, a failed start,
    // a non-zero exit or empty output.
    if (why) *why = PasteRefusal::None;
    if (command.empty() || command.front().empty()) return std::nullopt;
    std::vector<char*> argv;
    // The pointers borrow from `command`, which outlives the spawn.
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    // Both ends close on exec, while the duplicate made as descriptor 1 stays open, so the reader
    // holds the pipe only as its output.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attr);
    // A group of its own, so that the whole of it can be killed, and the
    // signals Zarn ignores or blocks back to normal.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Group 0 gives the group the reader's own pid as its number, which is what lets finishReader
    // kill it by -pid.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // Each attribute set above takes effect only with its flag here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    // The write end is closed by now on either path; kept open here, it would stop the loop below
    // from ever reading an end.
    if (rc != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    // One deadline covers both the reading and the wait for the exit, so the second gets only what
    // the first left.
    const Clock::time_point deadline = Clock::now() + limit;
    std::string text;
    bool ended = false, tooLarge = false;
    try {
        char buf[65536];
        while (!ended && !tooLarge) {
            pollfd p{fds[0], POLLIN, 0};
            const int ready = ::poll(&p, 1, millisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR) continue;
            // Time ran out or poll failed; `ended` stays false, which is reported below as
            // TooSlow.
            if (ready <= 0) break;
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) break;
            // Only a read of 0 bytes marks the end. A piece that would pass the limit is not
            // appended, so the text never grows beyond it.
            if (n == 0) ended = true;
            else if (text.size() + static_cast<std::size_t>(n) > kMaxSystemPasteBytes) tooLarge = true;
            else text.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that the descriptor is still closed and the reader still reaped.
        tooLarge = true;
    }
    ::close(fds[0]);
    int status = 0;
    // Output still open (a child of the reader may hold it) or too much of
    // it: the group goes at once.
    const bool exited = finishReader(pid, ended && !tooLarge, deadline, status);
    const auto refuse = [why](PasteRefusal r) {
        if (why) *why = r;
        return std::nullopt;
    };
    // Tested first: a reader stopped for its size was killed without a wait, so `exited` is false
    // and it would pass for TooSlow.
    if (tooLarge) return refuse(PasteRefusal::TooLarge);
    if (!exited || !ended) return refuse(PasteRefusal::TooSlow);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return std::nullopt;
    if (text.find('\0') != std::string::npos) return refuse(PasteRefusal::NotText);
    return text;
}

std::uint64_t SystemClipboard::digest(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    const auto add = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    std::size_t breaks = 0;  // line ends not yet added: those at the end stay out
    // CR LF, CR and LF all count as one line end, and those at the end are left out, so "a\r\nb\n"
    // and "a\nb" share a digest.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++breaks;
            continue;
        }
        // Held-back line ends go in once another byte follows: "a\n\nb" adds a, two line ends,
        // then b.
        for (; breaks > 0; --breaks) add('\n');
        add(static_cast<unsigned char>(c));
    }
    return h;
}

std::optional<std::string> SystemClipboard::newerText(PasteRefusal* why) const {
    if (why) *why = PasteRefusal::None;
    if (reader_.empty()) return std::nullopt;
    std::optional<std::string> text = runClipboardReader(reader_, limit_, why);
    if (!text) return std::nullopt;
    // An unchanged text returns nothing with `why` still at None, so it does not look like a
    // refusal.
    if (shared_ && digest(*text) == *shared_) return std::nullopt;
    return text;
}

}  // namespace editor
