/*
 * Picks a parent directory, makes a private directory in it and sees to its removal on normal
 * exit, on a signal or at a later start. chooseTempDir returns the parent, which
 * removeStaleTempDirs searches for leftovers, and the private path, which goes to a TempDirGuard
 * and to removeTempDirOnSignals. The mark file written at creation is what a later start reads to
 * tell a leftover from a directory in use. The guard and the signal handler share gWatch, and the
 * guard disarms it before deleting the watched path itself.
 */
#include "app/startup/temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "editor/file_io.h"
#include "text/strings.h"

namespace app {

namespace {

void warnLines(TempDirChoice& c, const std::string& dir) {
    c.consoleLines.push_back("Warning: " + dir + " could not be used as temporary directory!");
    c.consoleLines.push_back("Checking for other temporary directories...");
}

// Leaves the choice untouched on failure, so the next candidate can be tried on it. The directory
// must end in "/", since the maker appends the new name directly.
bool tryDir(TempDirChoice& c, const std::string& dir, const MakePrivateDir& makeDir) {
    auto made = makeDir(dir);
    if (!made) return false;
    c.parent = dir;
    c.path = text::withSlash(*made);
    return true;
}

void explainFailure(TempDirChoice& c, const std::string& dir, bool programDirShared) {
    c.consoleLines.push_back("Error : Could not use " + dir + " as temporary directory!");
    c.consoleLines.emplace_back("        Probable cause : it's a read only directory...");
    c.consoleLines.emplace_back("");
    c.consoleLines.emplace_back("Zarn checks for temporary directories in this order : ");
    std::vector<std::string> order = {"Checks \"Options|Directories/Temporary directory\"",
                                      "Checks for the TEMP environment variable",
                                      "Checks for the TMPDIR environment variable"};
    if (!programDirShared) order.emplace_back("Uses the Zarn directory");
    order.emplace_back("Checks for the XDG_RUNTIME_DIR environment variable");
    order.emplace_back("Uses /tmp");
    // Numbered while printing, so the list stays consecutive with five entries for a shared
    // program directory and six otherwise.
    for (std::size_t i = 0; i < order.size(); ++i)
        c.consoleLines.push_back("  " + std::to_string(i + 1) + " - " + order[i]);
    const char* rest[] = {
        "",
        "If Zarn is in a read only directory on a network drive, you must either",
        "make sure that on each machine there is either a TEMP environment variable,",
        "or a directory which is the same as the one specified in",
        "\"Options|Directories/Temporary directory\"...",
        "",
        "Press any key...",
    };
    for (const char* l : rest) c.consoleLines.emplace_back(l);
}

constexpr const char kOwnerFile[] = "zarn.pid";
constexpr const char kPrefix[] = "zarn";
constexpr std::size_t kSuffixLength = 6;  // mkdtemp's XXXXXX

std::string hostName() {
    // Zeroed and passed one byte short, so even a truncated name is terminated. On failure the
    // host is empty, the mark then holds only the process id, and a later start cannot match it
    // and keeps the directory.
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

// The owner's mark: "<pid> <host>".
std::string ownerMark() { return std::to_string(::getpid()) + " " + hostName(); }

// The directory a signal removes: a fixed buffer, since a signal handler can
// only reach process-wide state and must not allocate.
struct SignalWatch {
    char path[4096] = {};
    // The handler and the normal code both write this flag, hence the type that a signal handler
    // may access.
    volatile sig_atomic_t armed = 0;
    bool installed = false;
};
SignalWatch gWatch;

constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

// Removes the files of a flat directory and the directory itself with
// async-signal-safe calls only.
void removeFlatDirectory(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buf[4096];
        for (;;) {
            // The raw system call, because opendir may allocate memory. Zero means the end and a
            // negative value an error; both lead on to the rmdir.
            const long n = ::syscall(SYS_getdents64, fd, buf, sizeof buf);
            if (n <= 0) break;
            for (long off = 0; off < n;) {
                // The layout of the kernel's directory record. The name starts at byte 19 and
                // reclen includes padding: "zarn.pid" with its terminator ends at 28, so its
                // record takes 32 bytes.
                struct Entry {
                    unsigned long long ino;
                    long long off;
                    unsigned short reclen;
                    unsigned char type;
                    char name[1];
                };
                const auto* e = reinterpret_cast<const Entry*>(buf + off);
                const bool dot = e->name[0] == '.' &&
                                 (e->name[1] == '\0' || (e->name[1] == '.' && e->name[2] == '\0'));
                // Flag 0 removes files but not directories; a subdirectory would stay and make the
                // rmdir fail.
                if (!dot) ::unlinkat(fd, e->name, 0);
                off += e->reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void onEndingSignal(int sig) {
    editor::removeSaveTemporary();  // a save cut short leaves no temporary file
    if (gWatch.armed) {
        // Cleared first, because another of the ending signals can interrupt this handler and must
        // not start the removal again.
        gWatch.armed = 0;
        removeFlatDirectory(gWatch.path);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

bool processAlive(long pid) {
    if (pid <= 0) return true;  // unreadable: keep it
    // Signal 0 only tests for the process. An error other than ESRCH, such as a lack of
    // permission, still means that it exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

MakePrivateDir realMakePrivateDir() {
    return [](const std::string& parent) -> std::optional<std::string> {
        std::string templ = parent + "zarnXXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable, terminated copy.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) return std::nullopt;
        std::ofstream(std::string(buf.data()) + "/" + kOwnerFile) << ownerMark() << '\n';
        return std::string(buf.data());
    };
}

int removeStaleTempDirs(const std::string& parent) {
    std::error_code ec;
    std::filesystem::directory_iterator it(parent, ec), end;
    if (ec) return 0;
    // A process id means something only on its own host; in a directory shared between machines,
    // marks of other hosts are passed over.
    const std::string host = hostName();
    int removed = 0;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        // The name must be exactly 4 + 6 = 10 characters: "zarnAb12Cd" passes, "zarn-backup" does
        // not.
        if (name.size() != std::strlen(kPrefix) + kSuffixLength || name.rfind(kPrefix, 0) != 0) continue;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link to a directory is not followed and
        // does not qualify.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        std::ifstream mark(it->path() / kOwnerFile);
        long pid = 0;
        std::string markHost;
        // A missing or incomplete mark counts as in use. The directory this run has just made
        // stays too, since its process is alive.
        if (!(mark >> pid >> markHost) || markHost != host || processAlive(pid)) continue;
        std::filesystem::remove_all(it->path(), ec);
        // A failed removal is merely not counted: the next increment sets ec anew before the loop
        // tests it.
        if (!ec) ++removed;
    }
    return removed;
}

void removeTempDirOnSignals(const std::string& path) {
    // Disarmed while the path is copied and armed again as the last step, so a signal in between
    // never acts on a half-written path. An empty path, or one of 4096 bytes or more, leaves the
    // watch off.
    gWatch.armed = 0;
    if (path.empty() || path.size() >= sizeof gWatch.path) return;
    std::memcpy(gWatch.path, path.c_str(), path.size() + 1);
    // The handlers go in once; a later call only replaces the watched path.
    if (!gWatch.installed) {
        struct sigaction sa {};
        sa.sa_handler = onEndingSignal;
        sigemptyset(&sa.sa_mask);
        for (int sig : kEndingSignals) ::sigaction(sig, &sa, nullptr);
        gWatch.installed = true;
    }
    gWatch.armed = 1;
}

TempDirChoice chooseTempDir(const TempDirCandidates& in, bool verbose,
                            const MakePrivateDir& makeDir) {
    TempDirChoice c;
    if (!in.directoriesSetting.empty()) {
        const std::string dir = text::withSlash(in.directoriesSetting);
        if (verbose) c.consoleLines.push_back("Using " + dir + " as temporary directory...");
        if (tryDir(c, dir, makeDir)) return c;
        warnLines(c, dir);
    }
    for (const auto& [value, name] : {std::pair{&in.tempEnv, "TEMP"},
                                      std::pair{&in.tmpdirEnv, "TMPDIR"}}) {
        if (value->empty()) continue;
        const std::string dir = text::withSlash(*value);
        if (verbose)
            c.consoleLines.push_back(std::string("Found ") + name +
                                     " environment variable, using " + dir +
                                     " as temp directory...");
        if (tryDir(c, dir, makeDir)) return c;
        warnLines(c, dir);
    }
    // The program directory (in a build tree only), then the per-user
    // runtime directory and /tmp.
    std::vector<std::string> rest;
    if (!in.programDirShared)
        rest.push_back(in.programDir.empty() ? std::string("/") : text::withSlash(in.programDir));
    if (!in.runtimeEnv.empty()) rest.push_back(text::withSlash(in.runtimeEnv));
    if (!in.lastResort.empty()) rest.push_back(text::withSlash(in.lastResort));
    // Here the "Using" line follows success, whereas the candidates above are announced before
    // they are tried.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& dir = rest[i];
        if (tryDir(c, dir, makeDir)) {
            if (verbose) c.consoleLines.push_back("Using " + dir + " as temporary directory...");
            return c;
        }
        // The last candidate gets no warning, because nothing follows it to check; explainFailure
        // reports it instead.
        if (i + 1 < rest.size()) warnLines(c, dir);
    }
    // Nothing was left to try: the program directory stands as the unusable choice.
    if (rest.empty()) rest.push_back(in.programDir.empty() ? std::string("/") : text::withSlash(in.programDir));
    const std::string& dir = rest.back();
    explainFailure(c, dir, in.programDirShared);
    c.failed = true;
    c.parent = dir;
    // With an empty path, directory() falls back to the parent, and a guard built from it has
    // nothing to delete.
    c.path.clear();
    if (verbose) c.consoleLines.push_back("Using " + dir + " as temporary directory...");
    return c;
}

TempDirGuard& TempDirGuard::operator=(TempDirGuard&& o) noexcept {
    if (this != &o) {
        // The directory held so far is deleted before the new one is taken over. Clearing the
        // source leaves one owner, so its destructor does not delete the same path.
        remove();
        path_ = std::move(o.path_);
        o.path_.clear();
    }
    return *this;
}

TempDirGuard::~TempDirGuard() { remove(); }

void TempDirGuard::remove() {
    if (path_.empty()) return;
    // Only a watch on this very path is dropped, and before the deletion, so a signal arriving
    // later does not work on a directory already gone.
    if (gWatch.armed && path_ == gWatch.path) gWatch.armed = 0;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

}  // namespace app
