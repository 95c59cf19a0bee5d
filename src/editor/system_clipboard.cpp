#include "editor/system_clipboard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace editor {

namespace {

bool onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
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
    return v && *v;
}

}  // namespace

std::string systemCopyProgram() {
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
        if (::fork() != 0) ::_exit(0);
        ::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (::pipe(fds) != 0) ::_exit(1);
        const pid_t reader = ::fork();
        if (reader == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            if (program == "xclip") ::execlp("xclip", "xclip", "-selection", "clipboard", "-i", static_cast<char*>(nullptr));
            else if (program == "xsel") ::execlp("xsel", "xsel", "--clipboard", "--input", static_cast<char*>(nullptr));
            else ::execlp("wl-copy", "wl-copy", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        std::string_view rest(text);
        while (reader > 0 && !rest.empty()) {
            const ssize_t n = ::write(fds[1], rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::close(fds[1]);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace editor
