// The file system as the file editor uses it: time stamps with nanoseconds,
// and the safe replacement of a file (a temporary file in the same directory,
// flushed, given the original's permission bits and renamed over it; a file
// with other hard links, or in a directory that takes no new file, is
// written in place instead). Every system call of a save goes through
// FileSystem so that tests can make any one of them fail.
#pragma once
#include <sys/types.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// A file's modification time.
struct FileStamp {
    std::int64_t sec = 0;
    std::int64_t nsec = 0;
    friend constexpr auto operator<=>(const FileStamp&, const FileStamp&) = default;
};

struct FileStatus {
    mode_t mode = 0;  // type and permission bits
    uid_t uid = 0;
    gid_t gid = 0;
    FileStamp time;
    std::int64_t size = 0;
    std::uint64_t links = 1;  // hard links (names) of the file
    bool isRegular() const;
};

// The system calls behind loading and saving. The default implementation is
// plain POSIX; tests derive from it and fail the call they want to fail.
// Every call returns false (or -1) and leaves errno set on failure.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Follows symbolic links.
    virtual bool stat(const std::string& path, FileStatus& out) const;
    virtual int openRead(const std::string& path) const;
    // Creates a new file that did not exist (O_EXCL), mode 0666 less umask.
    virtual int createExclusive(const std::string& path) const;
    // Opens an existing file for writing over its bytes (no truncation).
    virtual int openWrite(const std::string& path) const;
    virtual bool write(int fd, const char* data, std::size_t n) const;
    // Makes room for `size` bytes on disk, so that writing them cannot run
    // out of space; true also where the file system cannot tell.
    virtual bool reserve(int fd, std::int64_t size) const;
    virtual bool truncate(int fd, std::int64_t size) const;
    virtual bool sync(int fd) const;
    virtual bool close(int fd) const;
    virtual bool chmod(int fd, mode_t mode) const;
    virtual bool chown(int fd, uid_t uid, gid_t gid) const;
    virtual bool rename(const std::string& from, const std::string& to) const;
    virtual bool link(const std::string& from, const std::string& to) const;
    virtual bool unlink(const std::string& path) const;
    // The user may write the file (the read-only question asks otherwise).
    virtual bool mayWrite(const std::string& path) const;
    // The path with every symbolic link resolved; nullopt when it does not
    // resolve (a missing file).
    virtual std::optional<std::string> resolve(const std::string& path) const;
    // A random suffix for temporary names.
    virtual std::string randomSuffix() const;
};

// The plain POSIX file system; stateless, shared by every program.
const FileSystem& posixFileSystem();

// The absolute, normalised form of a name (relative to the current
// directory); letters are never changed.
std::string fullPath(std::string_view name);
// The name without its directory.
std::string shortName(std::string_view path);
// The directory part with its final "/" ("" for a bare name).
std::string directoryOf(std::string_view path);
// The backup name: the extension replaced by ".BAK" (appended without one).
std::string backupName(std::string_view path);

// Where a save failed: creating the temporary file, or writing, flushing
// or renaming it; or the name is taken by something that is not a regular
// file (a directory, device, FIFO or socket), which is never replaced.
// InPlace: writing over the file itself failed part way: what it holds now
// is unsure, though its old bytes were written back as far as possible.
enum class SaveError { None, Create, Write, NotRegular, InPlace };

struct SaveOptions {
    bool keepBackup = false;  // leave the previous contents as the .BAK file
};

struct SaveResult {
    SaveError error = SaveError::None;
    FileStamp time;             // the new file's time after success
    std::int64_t size = 0;      // and its size
    bool ok() const { return error == SaveError::None; }
};

// Produces the file's bytes piece by piece through `emit`; returns false
// when emit failed (the write is then abandoned).
using ContentWriter = std::function<bool(const std::function<bool(std::string_view)>& emit)>;

// Writes the content into `path` safely: a symbolic link is followed and
// stays a link, the permission bits and owner of an existing file are kept,
// and on any failure the original is untouched and the temporary file gone.
// A file with other hard links keeps its identity: it is written in place,
// as is a file whose directory refuses the temporary file (room on disk is
// reserved first, and a failure writes the old bytes back).
SaveResult replaceFile(const std::string& path, const ContentWriter& content, const SaveOptions& opts,
                       const FileSystem& fs);

// Removes the temporary file of a save under way, if there is one; only
// system calls, for the handlers of the signals that end the program.
void removeSaveTemporary();

}  // namespace editor
