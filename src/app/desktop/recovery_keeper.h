// Keeps recovery copies of the modified texts of the file windows, untitled
// ones (new windows never saved) included: written when typing has paused
// for a second and at most every three seconds, and at once on SIGHUP,
// SIGTERM, SIGINT and fatal signals (before the terminal is given back).
// Copies go when their text is saved (an untitled one under a name too) or
// its window is closed without saving. At start it offers the copies left
// by an earlier run; a copy whose owner (the Zarn that wrote it) still runs
// is neither offered nor removed, and opening a file that such a Zarn edits
// says so. When the copies' directory cannot be used the user is told once.
//
// The signal handler reads only a table of fixed slots: each holds the
// text, the copy's paths and its name in fixed buffers, built beforehand.
// The table follows the editors as they change (the first change of a text
// takes a slot, a new name renews it) and as they go (an editor's slot is
// closed before the editor is destroyed), so the handler never reads a text
// whose window has closed. A slot is filled while closed and opened last,
// so the handler sees it whole or not at all.
#pragma once
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/recovery_store.h"
#include "editor/text_watch.h"

namespace editor {
struct EditorContext;
class TextEditor;
class TextStorage;
}  // namespace editor

namespace app {

class IdeApplication;

class RecoveryKeeper : public editor::TextWatch {
public:
    explicit RecoveryKeeper(IdeApplication& app);
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // Asks about each copy left: recover it, discard it or keep it for later.
    void offerAtStart();
    // From the idle loop: writes and removes copies as the texts stand.
    void tick(std::int64_t nowMs);
    // Writes every modified text now; only system calls (signal handlers).
    void writeAllNow();

    void textChanged(editor::TextEditor& editor) override;
    void textGone(editor::TextEditor& editor) override;
    void fileOpened(editor::TextEditor& editor) override;
    // Shows the notices that came up since (from the idle loop).
    void showNotices();

    // The texts the signal handler would write now (tests).
    std::vector<const editor::TextStorage*> handlerTexts() const;
    const std::string& directory() const { return dir_; }

    static constexpr std::size_t kSlots = 32;        // texts covered at once
    static constexpr std::size_t kPathRoom = 4352;   // a path's bytes and a little more

private:
    struct Slot {
        // What the handler reads: `open` set last, cleared first.
        volatile std::sig_atomic_t open = 0;
        const editor::TextStorage* text = nullptr;
        bool untitled = false;
        volatile std::sig_atomic_t written = 0;  // the copy on disk is ours
        std::uint64_t writtenAt = 0;             // the change count it holds
        char copy[kPathRoom] = {};
        char temp[kPathRoom] = {};
        char name[kPathRoom] = {};               // the file's path or the window's title
        // The main loop's side.
        editor::TextEditor* editor = nullptr;
        std::string file;                         // the file name the slot was made for
        std::uint64_t seenCount = 0;              // change count at the last tick
        std::int64_t lastChangeMs = 0;
        std::int64_t lastWriteMs = 0;
    };
    Slot* slotOf(const editor::TextEditor* editor);
    // Takes a free slot for `editor`; `copyPath` when the copy has a name
    // already (a recovered text keeps its copy). Null when none is free or a
    // path does not fit.
    Slot* openSlot(editor::TextEditor& editor, const std::string& copyPath = {});
    // Closes the slot; its copy goes when `removeCopy`.
    void closeSlot(Slot& slot, bool removeCopy);
    static bool untitledText(const editor::TextEditor& editor);
    // Once per run: the copies' directory took no copy.
    void directoryUnusable(const std::string& path);
    static std::string titleOf(const editor::TextEditor& editor);
    // A name for a copy no earlier run left (or kept for later), from `key`.
    std::string freshCopyPath(const std::string& key);
    void installSignals();
    void removeSignals();

    IdeApplication& app_;
    editor::EditorContext& ctx_;  // outlives the application's windows
    std::string dir_;
    editor::RecoveryOwner owner_;  // this process
    char ownerLine_[kPathRoom] = {};
    std::unique_ptr<Slot[]> slots_;
    bool warnedUnusable_ = false;
    std::vector<std::string> notices_;  // to show at the next idle pass
    std::uint32_t untitledSerial_ = 0;
    // The copies an earlier run left, until they have been offered: this
    // run writes its copies of those files under other names meanwhile.
    std::vector<std::string> leftCopies_;
    bool signalsInstalled_ = false;
};

}  // namespace app
