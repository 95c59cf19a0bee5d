/*
 * Runs gdb as a child with one pipe for commands and one for answers, and opens a pseudo-terminal
 * for the debugged program. start() sets up the descriptors the other calls work on; before it and
 * after stop() they are -1 and those calls do nothing. readLines() collects bytes in partial_ and
 * hands out finished lines only. start() and the destructor both go through stop(), so an object
 * has at most one gdb at a time.
 */
#include "debugger/gdb_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "term/pipe_write.h"

namespace debugger {

namespace {

void setNonBlocking(int fd) {
    const int f = fcntl(fd, F_GETFL);
    if (f >= 0) fcntl(fd, F_SETFL, f | O_NONBLOCK);
}

}  // namespace

std::string findProgram(const std::string& program) {
    if (program.empty()) return {};
    // A name with a slash is taken as a path and not looked up in PATH, as a shell does it.
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The `<=` lets an empty last entry count: for "/bin:" the second round has start = 5 = size
    // and looks in ".".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string full = dir + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return full;
        start = end + 1;
    }
    return {};
}

GdbProcess::~GdbProcess() { stop(); }

std::string GdbProcess::start(const std::string& gdbPath, const std::vector<std::string>& args) {
    stop();
    const std::string exe = findProgram(gdbPath);
    if (exe.empty()) return "not found";

    // O_NOCTTY keeps this terminal from becoming the controlling terminal of Zarn itself.
    ptyMaster_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (ptyMaster_ < 0 || grantpt(ptyMaster_) != 0 || unlockpt(ptyMaster_) != 0) {
        closeAll();
        return "no pseudo-terminal";
    }
    // ptsname may return a static buffer that a later call overwrites, so the name is copied at
    // once.
    if (const char* n = ptsname(ptyMaster_)) ptyName_ = n;
    setNonBlocking(ptyMaster_);
    fcntl(ptyMaster_, F_SETFD, FD_CLOEXEC);

    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        closeAll();
        return std::strerror(errno);
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        closeAll();
        return std::strerror(errno);
    }
    // Built before the fork, so that the child need not allocate memory. The pointers refer to
    // `exe` and `args`, which live until the exec.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        closeAll();
        return std::strerror(errno);
    }
    if (pid == 0) {
        // gdb gets a session of its own: keys typed at Zarn never reach it
        // as signals, and its messages on stderr go nowhere.
        setsid();
        // All pipe ends close on exec, but copies made by dup2 do not inherit that flag, so gdb
        // keeps just its standard descriptors.
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
        execv(exe.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output that the child copied from the parent.
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends are closed above: with out[1] still open here, reading would not see the
    // end of output when gdb exits.
    pid_ = pid;
    toGdb_ = in[1];
    fromGdb_ = out[0];
    setNonBlocking(fromGdb_);
    eof_ = false;
    partial_.clear();
    return {};
}

bool GdbProcess::send(const std::string& line) {
    if (toGdb_ < 0) return false;
    // A gdb that died gives EPIPE here, never a signal that ends Zarn.
    return term::writeAllNoSigpipe(toGdb_, line + "\n");
}

bool GdbProcess::readLines(int timeoutMs, std::vector<std::string>& out) {
    if (fromGdb_ < 0 || eof_) return false;
    pollfd p{fromGdb_, POLLIN, 0};
    const int r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    // A timeout or an interrupted poll means nothing came, not that gdb has ended.
    if (r <= 0) return true;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fromGdb_, buf, sizeof buf);
        if (n > 0) {
            partial_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Only a read of 0 bytes is the end; an error such as EAGAIN means the pipe is drained for
        // now.
        if (n == 0) eof_ = true;
        break;
    }
    std::size_t start = 0;
    for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(partial_.substr(start, nl - start));
    // With "a\nb\nc" the lines "a" and "b" are handed out, start is 4, and "c" stays for the next
    // call.
    partial_.erase(0, start);
    // Lines that came together with the end are already in `out`, so the caller should use them
    // even on false.
    return !eof_;
}

std::string GdbProcess::takeProgramOutput() {
    std::string out;
    if (ptyMaster_ < 0) return out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(ptyMaster_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            if (out.size() > (1u << 20)) break;  // the rest comes next time
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Ends the loop when nothing is waiting, and also on the EIO Linux gives once no process
        // has the other side open.
        break;
    }
    return out;
}

void GdbProcess::typeToProgram(const std::string& bytes) {
    if (ptyMaster_ >= 0 && !bytes.empty()) {
        const ssize_t n = ::write(ptyMaster_, bytes.data(), bytes.size());
        (void)n;  // a full terminal buffer drops the keys, as a real one would
    }
}

void GdbProcess::interrupt() {
    // The check matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) ::kill(pid_, SIGINT);
}

void GdbProcess::stop() {
    if (pid_ > 0) {
        if (toGdb_ >= 0) {
            ::close(toGdb_);  // gdb ends at the end of its input
            toGdb_ = -1;
        }
        int status = 0;
        bool reaped = false;
        // Gives gdb about 100 ms (50 tries of 2 ms) to leave by itself before it is killed.
        for (int i = 0; i < 50 && !reaped; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) reaped = true;
            else usleep(2000);
        }
        if (!reaped) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    closeAll();
}

void GdbProcess::closeAll() {
    // Skips descriptors that are already -1, so it also suits a start() that failed halfway.
    for (int* fd : {&toGdb_, &fromGdb_, &ptyMaster_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    ptyName_.clear();
}

}  // namespace debugger
