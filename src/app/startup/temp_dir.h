// The temporary directory for capture and response files: a private
// directory made inside the first usable candidate, removed at exit.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct TempDirCandidates {
    std::string directoriesSetting;  // Options|Directories, may be empty
    std::string tempEnv;             // $TEMP, may be empty
    std::string tmpdirEnv;           // $TMPDIR, may be empty
    std::string programDir;
    std::string runtimeEnv = {};     // $XDG_RUNTIME_DIR, may be empty
    std::string lastResort = "/tmp";
    // An installed program's data directory is shared and read-only: it is
    // never tried, so a normal start warns of nothing.
    bool programDirShared = false;
};

// Makes a private directory inside `parent` (which ends in "/"); the full
// path of the new directory, or nothing when it cannot be made.
using MakePrivateDir = std::function<std::optional<std::string>(const std::string& parent)>;
// mkdtemp with "zarnXXXXXX"; the directory holds the owner's mark (process
// id and host) so that a later start can tell a stale one.
MakePrivateDir realMakePrivateDir();

// Removes the private directories inside `parent` that Zarn processes on
// this host left behind when they ended without removing them (the process
// is gone). Directories of running processes, of other users and without
// the mark stay. Returns how many were removed.
int removeStaleTempDirs(const std::string& parent);

// Removes `path` (a private temporary directory, flat) when the program is
// ended by SIGHUP, SIGTERM, SIGINT or SIGQUIT, then ends as the signal
// would. An empty path removes nothing. Only one directory is watched.
void removeTempDirOnSignals(const std::string& path);

struct TempDirChoice {
    std::string parent;      // the chosen candidate, ending in "/"
    std::string path;        // the private directory, ending in "/"; empty when none
    bool failed = false;     // no candidate could be used: wait for a key
    std::vector<std::string> consoleLines;  // what start-up writes, in order

    // Where temporary files go: the private directory, or the candidate
    // itself when none could be made. Only `path` may be removed at exit.
    const std::string& directory() const { return path.empty() ? parent : path; }
};

// Tries the candidates in order: the Directories setting, TEMP, TMPDIR, the
// program directory (unless shared), XDG_RUNTIME_DIR, /tmp. Each failure is
// reported and the next one tried; when even the last one fails, the
// explanation is written and that candidate stays the (unusable) choice.
TempDirChoice chooseTempDir(const TempDirCandidates& in, bool verbose,
                            const MakePrivateDir& makeDir);

// Owns the private temporary directory and removes it with its files.
class TempDirGuard {
public:
    TempDirGuard() = default;
    explicit TempDirGuard(std::string path) : path_(std::move(path)) {}
    TempDirGuard(const TempDirGuard&) = delete;
    TempDirGuard& operator=(const TempDirGuard&) = delete;
    TempDirGuard(TempDirGuard&& o) noexcept : path_(std::move(o.path_)) { o.path_.clear(); }
    TempDirGuard& operator=(TempDirGuard&& o) noexcept;
    ~TempDirGuard();

    const std::string& path() const { return path_; }
    void remove();  // removes now; nothing on later calls

private:
    std::string path_;
};

}  // namespace app
