/*
 * Pairs each named, open text with a recovery copy on disk and keeps the two in step by change
 * counts. The idle loop drives tick, which adds and drops entries and writes copies that are due.
 * A signal goes through the global keeper pointer to writeAllNow and is then passed to the handler
 * that was there before. offerAtStart turns an accepted copy into an ordinary entry, which tick
 * then looks after. With an empty directory name no handlers are installed, and tick and
 * offerAtStart do nothing.
 */
#include "app/recovery_keeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "app/ide_application.h"
#include "asmtools/edit_window.h"
#include "editor/recovery_store.h"
#include "editor/text_editor.h"
#include "tv/message_box.h"

namespace app {

namespace {

constexpr std::int64_t kPauseMs = 1000;     // typing has paused this long
constexpr std::int64_t kIntervalMs = 3000;  // at most one copy of a text this often

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Signal handlers reach only process-wide state: the one keeper and the
// handlers it stands in front of (the terminal's, which give the terminal back).
RecoveryKeeper* gKeeper = nullptr;
struct sigaction gPrevious[std::size(kSignals)];

// The pointer is cleared first, so another signal during the writing does not start it again. The
// signal is blocked while its handler runs, so the raised one arrives after the return and meets
// the restored handler.
void onSignal(int sig) {
    if (RecoveryKeeper* k = gKeeper) {
        gKeeper = nullptr;
        k->writeAllNow();
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == sig) ::sigaction(sig, &gPrevious[i], nullptr);
    ::raise(sig);
}

std::string timeText(std::int64_t secs) {
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// 0 stands for a file that cannot be examined; offerAtStart reports it as not on disk.
std::int64_t fileTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(IdeApplication& app) : app_(app), dir_(editor::recoveryDirectory()) {
    if (!dir_.empty()) installSignals();
}

RecoveryKeeper::~RecoveryKeeper() {
    // Comes first, so that no signal can reach the entries while they are being cleared up.
    removeSignals();
    // A normal end: the copies of texts saved or given up by choice go; a
    // text still modified (the terminal went away) keeps its copy.
    const std::vector<asmtools::EditWindow*> windows = app_.fileWindows();
    for (const Entry& e : entries_) {
        bool open = false;
        for (asmtools::EditWindow* w : windows) open = open || (w && w->editor() == e.editor);
        // The editor pointer is followed only if an open window still has that editor; otherwise
        // it may point to a destroyed object.
        if (open && e.editor->core().text().modified()) {
            // Writes only when the copy is behind the text.
            if (!e.written || e.writtenAt != e.editor->core().text().changeCount())
                editor::writeRecoveryCopy(e.copy.c_str(), e.temp.c_str(), e.file.c_str(), e.editor->core().text(),
                                          ::time(nullptr));
            continue;
        }
        if (e.written) ::unlink(e.copy.c_str());
    }
}

void RecoveryKeeper::installSignals() {
    // Set before the first handler is installed, so a signal arriving midway already finds the
    // keeper.
    gKeeper = this;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &gPrevious[i]);
    signalsInstalled_ = true;
}

void RecoveryKeeper::removeSignals() {
    // Without an installation the saved handlers were never filled in, and restoring them would
    // replace the real ones with zeroed entries.
    if (!signalsInstalled_) return;
    gKeeper = nullptr;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    signalsInstalled_ = false;
}

// An entry belongs to an editor and a file name together, so a text saved under another name gets
// a new entry and a new copy path. A new entry starts with the current change count, and its pause
// runs from nowMs.
RecoveryKeeper::Entry& RecoveryKeeper::entryFor(editor::TextEditor* ed, const std::string& file, std::int64_t nowMs) {
    for (Entry& e : entries_)
        if (e.editor == ed && e.file == file) return e;
    Entry e;
    e.editor = ed;
    e.file = file;
    e.copy = editor::recoveryCopyPath(dir_, file);
    e.temp = e.copy + ".tmp";
    e.seenCount = ed->core().text().changeCount();
    e.lastChangeMs = nowMs;
    entries_.push_back(std::move(e));
    return entries_.back();
}

void RecoveryKeeper::tick(std::int64_t nowMs) {
    if (dir_.empty()) return;
    std::vector<Entry*> live;
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        editor::TextEditor* ed = w ? w->editor() : nullptr;
        if (!ed || ed->fileName.empty()) continue;
        live.push_back(&entryFor(ed, ed->fileName, nowMs));
    }
    for (std::size_t i = 0; i < entries_.size();) {
        bool alive = false;
        for (const Entry* l : live) alive = alive || l == &entries_[i];
        if (alive) {
            ++i;
            continue;
        }
        // The window closed (or took another file): closed without saving by choice.
        if (entries_[i].written) ::unlink(entries_[i].copy.c_str());
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        live.clear();
        for (asmtools::EditWindow* w : app_.fileWindows()) {
            editor::TextEditor* ed = w ? w->editor() : nullptr;
            if (ed && !ed->fileName.empty()) live.push_back(&entryFor(ed, ed->fileName, nowMs));
        }
    }
    for (Entry& e : entries_) {
        const editor::TextStorage& text = e.editor->core().text();
        e.modified = text.modified();
        if (text.changeCount() != e.seenCount) {
            e.seenCount = text.changeCount();
            e.lastChangeMs = nowMs;
        }
        if (!e.modified) {
            if (e.written) ::unlink(e.copy.c_str());  // saved, or undone to the saved text
            e.written = false;
            continue;
        }
        // The copy already holds this state of the text.
        if (e.written && e.writtenAt == e.seenCount) continue;
        // Both waits must be over. With the last change seen at 5000 and the last write at 4500,
        // the pause ends at 6000 but the interval at 7500, so the first tick from 7500 on writes.
        if (nowMs - e.lastChangeMs < kPauseMs || nowMs - e.lastWriteMs < kIntervalMs) continue;
        if (editor::writeRecoveryCopy(e.copy.c_str(), e.temp.c_str(), e.file.c_str(), text, ::time(nullptr))) {
            e.written = true;
            e.writtenAt = e.seenCount;
        }
        // Set after a failed write too, so a disk that refuses is tried again only after the
        // interval.
        e.lastWriteMs = nowMs;
    }
}

void RecoveryKeeper::writeAllNow() {
    const std::int64_t now = static_cast<std::int64_t>(::time(nullptr));
    for (Entry& e : entries_) {
        const editor::TextStorage& text = e.editor->core().text();
        if (!text.modified() || (e.written && e.writtenAt == text.changeCount())) continue;
        if (editor::writeRecoveryCopy(e.copy.c_str(), e.temp.c_str(), e.file.c_str(), e.editor->core().text(), now))
            e.written = true;
    }
}

void RecoveryKeeper::offerAtStart() {
    if (dir_.empty()) return;
    for (const editor::RecoveryCopy& c : editor::listRecoveryCopies(dir_)) {
        const std::int64_t onDisk = fileTime(c.filePath);
        std::string text = "Unsaved changes of " + c.filePath + " were kept at " + timeText(c.written) + ".";
        text += onDisk ? " The file on disk is from " + timeText(onDisk) + "." : " The file is not on disk.";
        // A missing file has time 0 and so does not count as newer. A copy kept at 100 and a file
        // from 160 bring the warning.
        text += onDisk > c.written ? " It is NEWER." : "";
        text += "\n\nYes: recover, No: discard, Cancel: keep for later.";
        const tv::CommandCode answer = tv::messageBox(app_, text, tv::mfConfirmation | tv::mfYesNoCancel);
        if (answer == tv::cmNo) {
            ::unlink(c.copyPath.c_str());
            continue;
        }
        // Cancel leaves the copy on disk, so the next start offers it again. The same happens
        // below when no editor can be opened for the file.
        if (answer != tv::cmYes) continue;
        asmtools::EditWindow* w = app_.showFile(c.filePath);
        editor::TextEditor* ed = w ? w->editor() : nullptr;
        if (!ed) continue;
        ed->core().loadText(c.text);
        // Needed because tick deletes the written copy of any text that is not modified.
        ed->core().text().markChanged();  // modified until saved
        ed->drawView();
        Entry& e = entryFor(ed, ed->fileName, 0);
        e.written = true;  // the copy stays until the text is saved or given up
        // Taken after the load and the mark, so the counts match the text as it now stands and
        // tick sees no need to write it again.
        e.writtenAt = e.seenCount = ed->core().text().changeCount();
        e.modified = true;
    }
}

}  // namespace app
