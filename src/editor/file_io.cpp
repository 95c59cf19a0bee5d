#include "editor/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace editor {

bool FileStatus::isRegular() const { return S_ISREG(mode); }

bool FileSystem::stat(const std::string& path, FileStatus& out) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    out.mode = st.st_mode;
    out.uid = st.st_uid;
    out.gid = st.st_gid;
    out.time = {static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    out.size = static_cast<std::int64_t>(st.st_size);
    out.links = static_cast<std::uint64_t>(st.st_nlink);
    return true;
}

int FileSystem::openRead(const std::string& path) const {
    // Never waits for a writer: a FIFO opens at once (and is refused by the
    // caller, which opens only regular files).
    int fd;
    // O_NOCTTY keeps a terminal opened by name from becoming the controlling terminal of the
    // program. A signal that interrupts the open just repeats it.
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int FileSystem::createExclusive(const std::string& path) const {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int FileSystem::openWrite(const std::string& path) const {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool FileSystem::reserve(int fd, std::int64_t size) const {
    if (size <= 0) return true;
    const int e = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (e == 0 || e == EOPNOTSUPP || e == EINVAL) return true;
    errno = e;
    return false;
}

bool FileSystem::truncate(int fd, std::int64_t size) const { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

// The system may take less than it was given: if 6 of 10 bytes go out, the loop continues with the
// other 4. True therefore means that all n bytes were accepted.
bool FileSystem::write(int fd, const char* data, std::size_t n) const {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool FileSystem::sync(int fd) const { return ::fsync(fd) == 0; }
bool FileSystem::close(int fd) const { return ::close(fd) == 0; }
bool FileSystem::chmod(int fd, mode_t mode) const { return ::fchmod(fd, mode) == 0; }
bool FileSystem::chown(int fd, uid_t uid, gid_t gid) const { return ::fchown(fd, uid, gid) == 0; }
bool FileSystem::rename(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
bool FileSystem::link(const std::string& from, const std::string& to) const {
    return ::link(from.c_str(), to.c_str()) == 0;
}
bool FileSystem::unlink(const std::string& path) const { return ::unlink(path.c_str()) == 0; }
bool FileSystem::mayWrite(const std::string& path) const { return ::access(path.c_str(), W_OK) == 0; }

std::optional<std::string> FileSystem::resolve(const std::string& path) const {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}

std::string FileSystem::randomSuffix() const {
    static constexpr char kAlphabet[] = "0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    // The bounds are inclusive and sizeof counts the closing NUL: 37 characters make a sizeof of
    // 38, so the last index is 36.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::string s(8, '0');
    for (char& c : s) c = kAlphabet[pick(rd)];
    return s;
}

const FileSystem& posixFileSystem() {
    static const FileSystem fs;
    return fs;
}

// Works on the text of the path, so the file need not exist and links are not followed: in /w,
// "a/../b/" becomes /w/b. An empty name stays empty, which the editor takes as untitled.
std::string fullPath(std::string_view name) {
    if (name.empty()) return {};
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(name), ec);
    // Without a usable current directory the name is kept as it was given.
    if (ec) p = std::filesystem::path(name);
    std::string s = p.lexically_normal().string();
    // A trailing "/" names a directory; a file name never keeps one.
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string shortName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Keeps the slash, so that directory and short name put together give the path again; backupName
// and createTemporary build on that.
std::string directoryOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string backupName(std::string_view path) {
    const std::string dir = directoryOf(path);
    std::string base = shortName(path);
    const auto dot = base.rfind('.');
    // Looks for the dot in the short name only, so dots in directories do not count. A leading dot
    // is no extension: .profile becomes .profile.BAK, while a.tar.gz becomes a.tar.BAK.
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return dir + base + ".BAK";
}

namespace {

// Collects the content into large writes.
class BufferedOut {
public:
    BufferedOut(int fd, const FileSystem& fs) : fd_(fd), fs_(fs) { buf_.reserve(kSize); }
    // Empties the buffer before a piece that would not fit, so the bytes keep their order. With
    // 262000 bytes waiting, a piece of 200 would pass the limit of 262144 and causes a write
    // first. Pieces of the full size or more skip the buffer.
    bool put(std::string_view s) {
        if (failed_) return false;
        if (buf_.size() + s.size() > kSize && !flush()) return false;
        if (s.size() >= kSize) {
            if (!fs_.write(fd_, s.data(), s.size())) failed_ = true;
            return !failed_;
        }
        buf_.append(s);
        return true;
    }
    // Has to be called after the last put(), since the destructor writes nothing.
    bool flush() {
        if (failed_) return false;
        if (!buf_.empty() && !fs_.write(fd_, buf_.data(), buf_.size())) failed_ = true;
        buf_.clear();
        return !failed_;
    }

private:
    static constexpr std::size_t kSize = 1 << 18;
    int fd_;
    const FileSystem& fs_;
    std::string buf_;
    // Stays set after the first failed write, so later calls cannot put bytes behind a gap.
    bool failed_ = false;
};

// The temporary file of the save under way, for the signal handlers: set
// while the file exists under its temporary name.
struct PendingTemporary {
    volatile std::sig_atomic_t set = 0;
    char path[PATH_MAX + 1] = {};
};
PendingTemporary gPendingTemporary;

void notePendingTemporary(const std::string& name) {
    gPendingTemporary.set = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (name.empty() || name.size() > PATH_MAX) return;
    std::memcpy(gPendingTemporary.path, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gPendingTemporary.set = 1;
}

// Creates a temporary file beside `target`; returns its descriptor and name.
int createTemporary(const std::string& target, const FileSystem& fs, std::string& name) {
    const std::string dir = directoryOf(target);
    const std::string base = shortName(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = dir + "." + base + "." + fs.randomSuffix() + ".$$$";
        const int fd = fs.createExclusive(name);
        if (fd >= 0) notePendingTemporary(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Reads the whole file at `path`; nullopt when it cannot.
std::optional<std::string> readWhole(const std::string& path, const FileSystem& fs) {
    const int fd = fs.openRead(path);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            fs.close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    fs.close(fd);
    return out;
}

// Writes `bytes` over the file open as `fd` from its start and cuts it there.
bool writeOver(int fd, std::string_view bytes, const FileSystem& fs) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    return fs.write(fd, bytes.data(), bytes.size()) && fs.truncate(fd, static_cast<std::int64_t>(bytes.size())) &&
           fs.sync(fd);
}

// The save in place: for a file whose other names must see the new text,
// or whose directory takes no temporary file. The new bytes are made first
// and room for them reserved, so that what can fail mostly fails before the
// file is touched; when writing fails after all, the old bytes go back.
SaveResult writeInPlace(const std::string& target, const FileStatus& old, const ContentWriter& content,
                        const SaveOptions& opts, const FileSystem& fs) {
    SaveResult result;
    std::string bytes;
    std::optional<std::string> before;
    try {
        if (!content([&bytes](std::string_view s) {
                bytes.append(s);
                return true;
            })) {
            result.error = SaveError::Write;
            return result;
        }
        before = readWhole(target, fs);
    } catch (const std::bad_alloc&) {
        result.error = SaveError::Write;
        return result;
    }
    if (!before) {
        result.error = SaveError::Write;
        return result;
    }
    if (opts.keepBackup) {
        // The backup is a file of its own: a second name would change with the file.
        const std::string backup = backupName(target);
        const std::string& keep = *before;
        if (backup != target)
            replaceFile(backup, [&keep](const std::function<bool(std::string_view)>& emit) { return emit(keep); }, {},
                        fs);
    }
    const int fd = fs.openWrite(target);
    if (fd < 0) {
        result.error = SaveError::Create;
        return result;
    }
    if (!fs.reserve(fd, static_cast<std::int64_t>(bytes.size()))) {
        fs.close(fd);
        result.error = SaveError::Write;
        return result;
    }
    bool ok = writeOver(fd, bytes, fs);
    if (!ok) {
        writeOver(fd, *before, fs);
        result.error = SaveError::InPlace;
    }
    fs.chmod(fd, old.mode & 07777);
    if (!fs.close(fd) && ok) result.error = SaveError::InPlace;
    if (!result.ok()) return result;
    FileStatus now;
    if (fs.stat(target, now)) {
        result.time = now.time;
        result.size = now.size;
    }
    return result;
}

}  // namespace

SaveResult replaceFile(const std::string& path, const ContentWriter& content, const SaveOptions& opts,
                       const FileSystem& fs) {
    SaveResult result;
    // A symbolic link stays a link: the file it leads to is replaced.
    const std::optional<std::string> resolved = fs.resolve(path);
    std::string target = resolved ? *resolved : path;
    if (!resolved) {
        // A link to a file that does not exist yet: the new file goes where
        // it points, and the link stays.
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
        if (n > 0) {
            const std::string to(buf, static_cast<std::size_t>(n));
            target = to.front() == '/' ? to : directoryOf(path) + to;
        }
    }
    FileStatus old;
    const bool existed = fs.stat(target, old);
    if (existed && !old.isRegular()) {
        result.error = SaveError::NotRegular;
        return result;
    }

    // Other names of the file must see the new text: it is written in place.
    if (existed && old.links > 1) return writeInPlace(target, old, content, opts, fs);
    std::string temp;
    const int fd = createTemporary(target, fs, temp);
    if (fd < 0) {
        // A directory that refuses new files: a file the user may write is
        // written in place.
        const int why = errno;
        if (existed && (why == EACCES || why == EPERM) &&
            fs.mayWrite(target))
            return writeInPlace(target, old, content, opts, fs);
        result.error = SaveError::Create;
        return result;
    }
    bool ok = true;
    {
        BufferedOut out(fd, fs);
        ok = content([&out](std::string_view s) { return out.put(s); }) && out.flush();
    }
    if (ok && existed) {
        // Ownership only comes back where the system allows it (root, or the
        // same user); the permission bits always do.
        fs.chown(fd, old.uid, old.gid);
        ok = fs.chmod(fd, old.mode & 07777);
    }
    ok = ok && fs.sync(fd);
    ok = fs.close(fd) && ok;

    std::string backup;
    bool backupByRename = false;
    if (ok && existed && opts.keepBackup) {
        backup = backupName(target);
        fs.unlink(backup);
        // A second name for the old contents keeps the original in place
        // until the rename; where links fail, the original moves aside.
        if (!fs.link(target, backup)) backupByRename = fs.rename(target, backup);
    }
    if (ok && !fs.rename(temp, target)) {
        ok = false;
        if (backupByRename) fs.rename(backup, target);
    }
    if (!ok) {
        fs.unlink(temp);
        notePendingTemporary({});
        result.error = SaveError::Write;
        return result;
    }
    notePendingTemporary({});
    // The directory entry itself reaches the disk too (errors are harmless here).
    const std::string dir = directoryOf(target);
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    FileStatus now;
    if (fs.stat(target, now)) {
        result.time = now.time;
        result.size = now.size;
    }
    return result;
}

void removeSaveTemporary() {
    if (!gPendingTemporary.set) return;
    gPendingTemporary.set = 0;
    ::unlink(gPendingTemporary.path);
}

}  // namespace editor
