// Keeps recovery copies of the modified texts of the file windows: written
// when typing has paused for a second and at most every three seconds, and
// at once on SIGHUP, SIGTERM, SIGINT and fatal signals (before the terminal
// is given back). Copies go when their text is saved or closed without
// saving. At start it offers the copies left by an earlier run.
#pragma once
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {
class TextEditor;
}

namespace app {

class IdeApplication;

class RecoveryKeeper {
public:
    explicit RecoveryKeeper(IdeApplication& app);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // Asks about each copy left: recover it, discard it or keep it for later.
    void offerAtStart();
    // From the idle loop: writes and removes copies as the texts stand.
    void tick(std::int64_t nowMs);
    // Writes every modified text now; only system calls (signal handlers).
    void writeAllNow();

private:
    struct Entry {
        editor::TextEditor* editor = nullptr;
        std::string file, copy, temp;
        std::uint64_t writtenAt = 0;     // change count the copy holds
        std::uint64_t seenCount = 0;     // change count at the last tick
        std::int64_t lastChangeMs = 0;
        std::int64_t lastWriteMs = 0;
        bool written = false;
        bool modified = false;
    };
    Entry& entryFor(editor::TextEditor* ed, const std::string& file, std::int64_t nowMs);
    void installSignals();
    void removeSignals();

    IdeApplication& app_;
    std::string dir_;
    std::vector<Entry> entries_;
    bool signalsInstalled_ = false;
};

}  // namespace app
