/*
 * Keeps recovery copies of modified texts on disk and reads them back. recoveryDirectory prepares
 * the place and recoveryCopyPath turns a file's path into a fixed-length name in it.
 * writeRecoveryCopy then streams a header and the lines to a temporary file that takes the copy's
 * name only once it is complete. On the way back recoveryCopyPaths picks names by their shape, and
 * readRecoveryCopy parses the header in the order it was written. The owner's pid, start and host
 * go into the header so that ownerMayRun can later tell a live writer from a reused process
 * number.
 */
#include "editor/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "editor/text_storage.h"

namespace editor {

namespace {

// The line end belongs to the magic, so the name begins right after it, and sizeof minus 1 drops
// the closing null. None of the four is a prefix of another, so a copy matches at most one.
constexpr char kMagic[] = "ZARN RECOVERY 2\n";
constexpr char kUntitledMagic[] = "ZARN RECOVERY UNTITLED 2\n";
constexpr char kMagic1[] = "ZARN RECOVERY 1\n";
constexpr char kUntitledMagic1[] = "ZARN RECOVERY UNTITLED 1\n";

// A directory there, made when missing; false when the path is taken by
// something else or cannot be made.
bool makeDir(const std::string& path) {
    // Makes one level only, so callers go from the parent down. stat follows links, so a link to a
    // directory passes too.
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The start of process `pid` in clock ticks after boot (field 22 of its
// /proc stat line); 0 when it cannot be read. `ended` tells a process that
// has ended but is not yet reaped (its parent gone too, say).
std::uint64_t processStart(long pid, bool* ended = nullptr) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The command name stands in parentheses and may hold spaces or parentheses itself, so fields
    // are counted from the last one: in "42 (a) b) S 1" the first word after it is S, field 3.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        if (!(rest >> field)) return 0;
        if (i == 3 && ended) *ended = field == "Z" || field == "X";
    }
    try {
        return std::stoull(field);
    } catch (...) {
        return 0;
    }
}

std::string hostName() {
    // The zeroed buffer and the length one short of it keep the name terminated even when it is
    // cut.
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

bool writeAll(int fd, const char* p, std::size_t n) {
    // write may take only part of the bytes, so the pointer moves on by what was taken. An
    // interrupted call is repeated; a result of 0 counts as failure, or the loop could run for
    // ever.
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::size_t length(const char* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

std::string recoveryDirectory(std::string* problem) {
    std::string base;
    // A relative XDG_STATE_HOME is passed over in favour of HOME. When neither serves, `problem`
    // stays untouched, since no path failed.
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s == '/') {
        base = s;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.local";
        if (!makeDir(base)) {
            if (problem) *problem = base;
            return {};
        }
        base += "/state";
    } else {
        return {};
    }
    const std::string zarn = base + "/zarn";
    const std::string dir = zarn + "/recovery";
    // Parents come first because makeDir creates a single level.
    for (const std::string& d : {base, zarn, dir}) {
        if (makeDir(d)) continue;
        if (problem) *problem = d;
        return {};
    }
    ::chmod(dir.c_str(), 0700);
    // A directory that takes no file is no better than none.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        if (problem) *problem = dir;
        return {};
    }
    return dir;
}

RecoveryOwner recoveryOwnerOf(long pid) {
    RecoveryOwner o;
    o.pid = pid;
    o.start = processStart(pid);
    o.host = hostName();
    return o;
}

RecoveryOwner currentRecoveryOwner() { return recoveryOwnerOf(static_cast<long>(::getpid())); }

std::string ownerLine(const RecoveryOwner& o) {
    return std::to_string(o.pid) + " " + std::to_string(o.start) + " " + o.host;
}

bool ownerMayRun(const RecoveryOwner& o) {
    // kill treats 0 and negative numbers as process groups, so they must not get that far. Copies
    // of version 1, whose pid is 0, end here as not running.
    if (o.pid <= 0) return false;
    if (o.host != hostName()) return true;
    // Only ESRCH proves the process gone; a refusal for lack of permission means that it exists.
    if (::kill(static_cast<pid_t>(o.pid), 0) != 0 && errno == ESRCH) return false;
    // The number may have gone to another process since: the start tells.
    bool ended = false;
    const std::uint64_t start = processStart(o.pid, &ended);
    if (ended) return false;
    // A start of 0 is unknown and gives the owner the benefit of the doubt. With both known, 5000
    // in the copy against 9000 now means the number was reused.
    return start == 0 || o.start == 0 || start == o.start;
}

std::string recoveryCopyPath(const std::string& directory, const std::string& filePath) {
    // FNV-1a of the path: one copy per file, a name without the path's characters.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : filePath) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    // Filled from the last digit back, with leading zeros kept: a hash of 0x1f ends the name in
    // "001f". The 16 digits and ".rec" make the 20 characters that recoveryCopyPaths looks for.
    for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = kHex[h & 15];
    return directory + "/" + name + ".rec";
}

bool writeRecoveryCopy(const char* copyPath, const char* tempPath, const char* name, bool untitled,
                       const char* owner, const TextStorage& text, std::int64_t now) {
    // A link at the temporary path is refused rather than followed, and leftovers of an earlier
    // attempt are cut to nothing. Both paths must lie on one file system for the rename below.
    const int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    char digits[24];
    std::size_t nd = 0;
    std::uint64_t v = now > 0 ? static_cast<std::uint64_t>(now) : 0;
    // Digits fill the buffer from its end: 1234 takes the last four places, nd becomes 4 and the
    // output starts at digits + 20. The body runs once even for 0, so the time line is never
    // empty.
    do {
        digits[sizeof digits - 1 - nd++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && nd < sizeof digits - 1);
    const bool head = untitled ? writeAll(fd, kUntitledMagic, sizeof kUntitledMagic - 1)
                               : writeAll(fd, kMagic, sizeof kMagic - 1);
    // Name, time and owner must keep this order, since readRecoveryCopy finds them by counting
    // line ends. The first failed write stops the chain.
    bool ok = head && writeAll(fd, name, length(name)) &&
              writeAll(fd, "\n", 1) && writeAll(fd, digits + sizeof digits - nd, nd) && writeAll(fd, "\n", 1) &&
              writeAll(fd, owner, length(owner)) && writeAll(fd, "\n", 1);
    for (std::size_t i = 0; ok && i < text.recordCount(); ++i) {
        // The current line's bytes come from curText(), not from its record.
        const std::string_view line =
            static_cast<std::int32_t>(i) == text.curLine().value() ? text.curText() : text.recordText(i);
        // Each line end is written before the line that follows it, so nothing is added after the
        // last record: "a" and "b" with LF give "a\nb".
        if (i) {
            const std::string_view end = text.lineEndOf(i - 1);
            ok = writeAll(fd, end.data(), end.size());
        }
        if (ok) ok = writeAll(fd, line.data(), line.size());
    }
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. Until that rename an earlier copy at copyPath stays as it was.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(tempPath, copyPath) == 0;
    if (!ok) ::unlink(tempPath);
    return ok;
}

std::optional<RecoveryCopy> readRecoveryCopy(const std::string& copyPath) {
    std::ifstream in(copyPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Version 2, or version 1 without its owner line.
    struct Magic {
        std::string_view text;
        bool untitled;
        bool owned;
    };
    const Magic magics[] = {{{kMagic, sizeof kMagic - 1}, false, true},
                            {{kUntitledMagic, sizeof kUntitledMagic - 1}, true, true},
                            {{kMagic1, sizeof kMagic1 - 1}, false, false},
                            {{kUntitledMagic1, sizeof kUntitledMagic1 - 1}, true, false}};
    const Magic* magic = nullptr;
    for (const Magic& m : magics)
        if (all.compare(0, m.text.size(), m.text) == 0) magic = &m;
    if (!magic) return std::nullopt;
    const bool untitled = magic->untitled;
    const std::size_t nameAt = magic->text.size();
    const std::size_t pathEnd = all.find('\n', nameAt);
    if (pathEnd == std::string::npos) return std::nullopt;
    const std::size_t timeEnd = all.find('\n', pathEnd + 1);
    // The difference counts the line end too, so 20 stands for 19 digits; an empty time line is
    // refused.
    if (timeEnd == std::string::npos || timeEnd == pathEnd + 1 || timeEnd - pathEnd > 20) return std::nullopt;
    RecoveryCopy c;
    c.copyPath = copyPath;
    c.untitled = untitled;
    (untitled ? c.title : c.filePath) = all.substr(nameAt, pathEnd - nameAt);
    for (std::size_t i = pathEnd + 1; i < timeEnd; ++i) {
        if (all[i] < '0' || all[i] > '9') return std::nullopt;
        c.written = c.written * 10 + (all[i] - '0');
    }
    std::size_t textAt = timeEnd + 1;
    // Without an owner line the pid stays 0 and the text starts right after the time.
    if (magic->owned) {
        const std::size_t ownerEnd = all.find('\n', textAt);
        if (ownerEnd == std::string::npos || ownerEnd - textAt > 400) return std::nullopt;
        std::istringstream owner(all.substr(textAt, ownerEnd - textAt));
        if (!(owner >> c.owner.pid >> c.owner.start) || c.owner.pid <= 0) return std::nullopt;
        // The host is the rest of the line and may be empty; the copy is still accepted then.
        std::getline(owner >> std::ws, c.owner.host);
        textAt = ownerEnd + 1;
    }
    c.text = all.substr(textAt);
    if (untitled ? c.title.empty() : c.filePath.empty()) return std::nullopt;
    return c;
}

std::vector<std::string> recoveryCopyPaths(const std::string& directory) {
    std::vector<std::string> out;
    DIR* d = ::opendir(directory.c_str());
    if (!d) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Only the length and the ending are checked here; whether the content is a copy shows
        // when it is read.
        if (name.size() == 20 && name.compare(16, 4, ".rec") == 0) out.push_back(directory + "/" + name);
    }
    ::closedir(d);
    return out;
}

std::vector<RecoveryCopy> listRecoveryCopies(const std::string& directory) {
    std::vector<RecoveryCopy> out;
    // Files that do not parse are left out without a word, and the order is whatever the directory
    // gives.
    for (const std::string& path : recoveryCopyPaths(directory))
        if (auto c = readRecoveryCopy(path)) out.push_back(std::move(*c));
    return out;
}

}  // namespace editor
