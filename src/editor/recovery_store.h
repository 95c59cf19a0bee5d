// Recovery copies of modified texts: one file per text in the user's private
// state directory ($XDG_STATE_HOME/zarn/recovery, else
// ~/.local/state/zarn/recovery, mode 0700), never beside the user's file.
// A copy is "ZARN RECOVERY 2", the file's full path, the time written
// (seconds), its owner (the writing process: "pid start host", the start
// in clock ticks after boot), each on a line of its own, then the text with
// each line's own line end. A copy of an untitled text (a new window never
// saved) starts with "ZARN RECOVERY UNTITLED 2" and holds the window's
// title where a copy of a file holds its path. Copies of version 1 (no
// owner line, LF line ends) are still read; their owner is unknown.
// Copies are written to a temporary name and renamed, so a copy is whole or
// absent; writing uses only system calls, so a signal handler can run it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class TextStorage;

// The directory, created when missing; empty when there is no home or it
// cannot be made (`problem` then names the path that failed, if any).
std::string recoveryDirectory(std::string* problem = nullptr);

// The process that wrote a copy.
struct RecoveryOwner {
    long pid = 0;              // 0: unknown (a copy of version 1)
    std::uint64_t start = 0;   // the process's start, clock ticks after boot
    std::string host;
    bool operator==(const RecoveryOwner&) const = default;
};
// A process on this host as a copy names it; this process by default.
RecoveryOwner recoveryOwnerOf(long pid);
RecoveryOwner currentRecoveryOwner();
// The owner line as written into a copy (without the line end).
std::string ownerLine(const RecoveryOwner& owner);
// True while the owner may still run: the same process (same host, pid and
// start) is alive, or it ran on another host, where nothing can tell.
bool ownerMayRun(const RecoveryOwner& owner);
// The copy's path for a text's file (untitled texts pass a made-up name).
std::string recoveryCopyPath(const std::string& directory, const std::string& filePath);
// Writes the copy atomically; false on any failure (nothing is left then).
// `copyPath`, `tempPath` and `owner` (ownerLine()) must be built beforehand,
// outside a signal handler. `name` is the file's full path, or the title of
// an untitled text.
bool writeRecoveryCopy(const char* copyPath, const char* tempPath, const char* name, bool untitled,
                       const char* owner, const TextStorage& text, std::int64_t now);

struct RecoveryCopy {
    std::string copyPath;
    std::string filePath;  // empty for an untitled text
    std::string title;     // an untitled text's window title
    bool untitled = false;
    std::int64_t written = 0;
    RecoveryOwner owner;
    std::string text;
};
// Reads a copy; nothing when the file is not a whole recovery copy.
std::optional<RecoveryCopy> readRecoveryCopy(const std::string& copyPath);
std::vector<RecoveryCopy> listRecoveryCopies(const std::string& directory);
// The paths of the copies in the directory, without reading them.
std::vector<std::string> recoveryCopyPaths(const std::string& directory);

}  // namespace editor
