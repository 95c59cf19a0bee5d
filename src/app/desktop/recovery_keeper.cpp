#include "app/desktop/recovery_keeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>

#include "app/ide_application.h"
#include "asmtools/edit_window.h"
#include "editor/file_io.h"
#include "editor/recovery_store.h"
#include "editor/text_editor.h"
#include "text/fill_in.h"
#include "tv/message_box.h"

namespace app {

namespace {

constexpr std::int64_t kPauseMs = 1000;     // typing has paused this long
constexpr std::int64_t kIntervalMs = 3000;  // at most one copy of a text this often
constexpr std::uint64_t kNotSeen = ~std::uint64_t{0};

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Signal handlers reach only process-wide state: the one keeper and the
// handlers it stands in front of (the terminal's, which give the terminal back).
RecoveryKeeper* gKeeper = nullptr;
struct sigaction gPrevious[std::size(kSignals)];

void onSignal(int sig) {
    // A save cut short leaves no temporary file beside the user's; the
    // file itself is still whole.
    editor::removeSaveTemporary();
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

std::int64_t fileTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

}  // namespace

RecoveryKeeper::RecoveryKeeper(IdeApplication& app)
    : app_(app), ctx_(app.records().editorContext), owner_(editor::currentRecoveryOwner()),
      slots_(std::make_unique<Slot[]>(kSlots)) {
    std::string problem;
    dir_ = editor::recoveryDirectory(&problem);
    if (dir_.empty()) {
        if (!problem.empty()) directoryUnusable(problem);
        return;
    }
    const std::string owner = editor::ownerLine(owner_);
    std::memcpy(ownerLine_, owner.c_str(), std::min(owner.size(), kPathRoom - 1));
    leftCopies_ = editor::recoveryCopyPaths(dir_);
    installSignals();
    ctx_.textWatch = this;
    // Files opened and texts changed before the keeper came (those of the
    // command line and the desktop).
    for (asmtools::EditWindow* w : app_.fileWindows()) {
        editor::TextEditor* ed = w ? w->editor() : nullptr;
        if (!ed) continue;
        if (!ed->fileName.empty() && !ed->madeUpName) fileOpened(*ed);
        if (ed->modified()) textChanged(*ed);
    }
}

RecoveryKeeper::~RecoveryKeeper() {
    removeSignals();
    if (ctx_.textWatch == this) ctx_.textWatch = nullptr;
    // A normal end: the copies of texts saved or given up by choice have
    // gone; a text still modified (the terminal went away) keeps its copy.
    for (std::size_t i = 0; i < kSlots; ++i) {
        Slot& s = slots_[i];
        if (!s.open) continue;
        const editor::TextStorage& text = *s.text;
        if (text.modified()) {
            if (!s.written || s.writtenAt != text.changeCount())
                editor::writeRecoveryCopy(s.copy, s.temp, s.name, s.untitled, ownerLine_, text, ::time(nullptr));
        } else if (s.written) {
            ::unlink(s.copy);
        }
        s.open = 0;
    }
}

void RecoveryKeeper::installSignals() {
    gKeeper = this;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &gPrevious[i]);
    signalsInstalled_ = true;
}

void RecoveryKeeper::removeSignals() {
    if (!signalsInstalled_) return;
    gKeeper = nullptr;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    signalsInstalled_ = false;
}

bool RecoveryKeeper::untitledText(const editor::TextEditor& ed) {
    // A new window's made-up name counts until a save gave it a file on disk.
    return ed.fileName.empty() || (ed.madeUpName && ed.fileTimeNs == 0);
}

std::string RecoveryKeeper::titleOf(const editor::TextEditor& ed) {
    const std::size_t slash = ed.fileName.rfind('/');
    const std::string name = slash == std::string::npos ? ed.fileName : ed.fileName.substr(slash + 1);
    return name.empty() ? std::string("Untitled") : name;
}

std::string RecoveryKeeper::freshCopyPath(const std::string& key) {
    for (;;) {
        const std::string made = key + "\n" + std::to_string(::getpid()) + " " + std::to_string(::time(nullptr)) +
                                 " " + std::to_string(++untitledSerial_);
        std::string path = editor::recoveryCopyPath(dir_, made);
        if (!exists(path)) return path;
    }
}

RecoveryKeeper::Slot* RecoveryKeeper::slotOf(const editor::TextEditor* ed) {
    for (std::size_t i = 0; i < kSlots; ++i)
        if (slots_[i].editor == ed) return &slots_[i];
    return nullptr;
}

RecoveryKeeper::Slot* RecoveryKeeper::openSlot(editor::TextEditor& ed, const std::string& copyPath) {
    Slot* s = slotOf(nullptr);
    if (!s) return nullptr;
    const bool untitled = untitledText(ed);
    // Every copy has a name of its own, made with this process's number:
    // another Zarn on the same file, or an earlier run's copy still waiting
    // to be offered, never shares it.
    std::string copy = copyPath;
    if (copy.empty()) copy = freshCopyPath(untitled ? std::string("untitled") : ed.fileName);
    const std::string temp = copy + ".tmp";
    const std::string name = untitled ? titleOf(ed) : ed.fileName;
    if (temp.size() >= kPathRoom || name.size() >= kPathRoom || name.find('\n') != std::string::npos)
        return nullptr;
    s->open = 0;
    fence();
    std::memcpy(s->copy, copy.c_str(), copy.size() + 1);
    std::memcpy(s->temp, temp.c_str(), temp.size() + 1);
    std::memcpy(s->name, name.c_str(), name.size() + 1);
    s->text = &ed.core().text();
    s->untitled = untitled;
    s->written = 0;
    s->writtenAt = 0;
    s->editor = &ed;
    s->file = ed.fileName;
    s->seenCount = kNotSeen;
    s->lastChangeMs = s->lastWriteMs = 0;
    fence();
    s->open = 1;
    return s;
}

void RecoveryKeeper::closeSlot(Slot& s, bool removeCopy) {
    s.open = 0;
    fence();
    if (removeCopy && s.written) ::unlink(s.copy);
    s.written = 0;
    s.text = nullptr;
    s.editor = nullptr;
    s.file.clear();
}

void RecoveryKeeper::textChanged(editor::TextEditor& ed) {
    if (dir_.empty() || ed.isClipboard()) return;
    Slot* s = slotOf(&ed);
    // Saved under a name, or under another one: the copy of the old name goes.
    if (s && (untitledText(ed) != s->untitled || (!s->untitled && ed.fileName != s->file))) {
        closeSlot(*s, true);
        s = nullptr;
    }
    if (!s) openSlot(ed);
}

void RecoveryKeeper::textGone(editor::TextEditor& ed) {
    // Closed without saving by choice (or saved): its copy goes.
    if (Slot* s = slotOf(&ed)) closeSlot(*s, true);
}

std::vector<const editor::TextStorage*> RecoveryKeeper::handlerTexts() const {
    std::vector<const editor::TextStorage*> out;
    for (std::size_t i = 0; i < kSlots; ++i)
        if (slots_[i].open) out.push_back(slots_[i].text);
    return out;
}

void RecoveryKeeper::tick(std::int64_t nowMs) {
    if (dir_.empty()) return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        Slot* s = &slots_[i];
        if (!s->open) continue;
        const editor::TextStorage& text = *s->text;
        if (text.changeCount() != s->seenCount) {
            s->seenCount = text.changeCount();
            s->lastChangeMs = nowMs;
        }
        if (!text.modified()) {
            if (s->written) ::unlink(s->copy);  // saved, or undone to the saved text
            s->written = 0;
            continue;
        }
        if (s->written && s->writtenAt == s->seenCount) continue;
        if (nowMs - s->lastChangeMs < kPauseMs || nowMs - s->lastWriteMs < kIntervalMs) continue;
        if (editor::writeRecoveryCopy(s->copy, s->temp, s->name, s->untitled, ownerLine_, text, ::time(nullptr))) {
            s->writtenAt = s->seenCount;
            s->written = 1;
        } else {
            directoryUnusable(dir_);
        }
        s->lastWriteMs = nowMs;
    }
}

void RecoveryKeeper::writeAllNow() {
    const std::int64_t now = static_cast<std::int64_t>(::time(nullptr));
    for (std::size_t i = 0; i < kSlots; ++i) {
        Slot& s = slots_[i];
        if (!s.open) continue;
        fence();
        const editor::TextStorage& text = *s.text;
        if (!text.modified() || (s.written && s.writtenAt == text.changeCount())) continue;
        if (editor::writeRecoveryCopy(s.copy, s.temp, s.name, s.untitled, ownerLine_, text, now)) {
            s.writtenAt = text.changeCount();
            s.written = 1;
        }
    }
}

void RecoveryKeeper::directoryUnusable(const std::string& path) {
    if (warnedUnusable_) return;
    warnedUnusable_ = true;
    notices_.push_back(text::fillIn(app_.records().menus.messages[ui::MessageId::RecoveryUnusable], {path}));
}

void RecoveryKeeper::fileOpened(editor::TextEditor& ed) {
    if (dir_.empty() || ed.isClipboard()) return;
    for (const editor::RecoveryCopy& c : editor::listRecoveryCopies(dir_)) {
        if (c.untitled || c.filePath != ed.fileName || c.owner == owner_ || !editor::ownerMayRun(c.owner)) continue;
        notices_.push_back(text::fillIn(app_.records().menus.messages[ui::MessageId::EditedByAnotherZarn],
                                        {c.filePath, std::to_string(c.owner.pid)}));
        return;
    }
}

void RecoveryKeeper::showNotices() {
    // Taken first: a box may open a window whose file brings another notice.
    std::vector<std::string> now;
    now.swap(notices_);
    for (const std::string& text : now)
        tv::messageBoxRect(app_, tv::centredOnDesktop(app_, 64, 10), text, tv::mfWarning | tv::mfOKButton);
}

void RecoveryKeeper::offerAtStart() {
    if (dir_.empty()) return;
    // The copies kept for later go on keeping their names from this run's copies.
    std::vector<std::string> kept;
    for (const editor::RecoveryCopy& c : editor::listRecoveryCopies(dir_)) {
        // Only what an earlier run left: this run's own copies are no offer.
        if (std::find(leftCopies_.begin(), leftCopies_.end(), c.copyPath) == leftCopies_.end()) continue;
        // A Zarn still running keeps its copy: it is no leftover.
        if (c.owner != owner_ && editor::ownerMayRun(c.owner)) {
            kept.push_back(c.copyPath);
            continue;
        }
        using ui::MessageId;
        const ui::MessageTexts& says = app_.records().menus.messages;
        std::string text;
        if (c.untitled) {
            text = text::fillIn(says[MessageId::RecoveredUntitled], {c.title, timeText(c.written)});
        } else {
            const std::int64_t onDisk = fileTime(c.filePath);
            text = text::fillIn(says[MessageId::RecoveredFile], {c.filePath, timeText(c.written)}) + " ";
            text += onDisk ? text::fillIn(says[MessageId::RecoveredFileOnDisk], {timeText(onDisk)})
                           : says[MessageId::RecoveredFileGone];
            if (onDisk > c.written) text += " " + says[MessageId::RecoveredFileNewer];
        }
        text += "\n\n" + says[MessageId::RecoveryChoices];
        // Room for a long path, the times and the line that says what the buttons do.
        const tv::CommandCode answer = tv::messageBoxRect(app_, tv::centredOnDesktop(app_, 64, 12), text,
                                                          tv::mfConfirmation | tv::mfYesNoCancel);
        if (answer == tv::cmNo) {
            ::unlink(c.copyPath.c_str());
            continue;
        }
        if (answer != tv::cmYes) {
            kept.push_back(c.copyPath);
            continue;
        }
        // An untitled text comes back in a new untitled window.
        asmtools::EditWindow* w = c.untitled ? app_.openEditWindow(std::string()) : app_.showFile(c.filePath);
        editor::TextEditor* ed = w ? w->editor() : nullptr;
        if (!ed) {
            kept.push_back(c.copyPath);
            continue;
        }
        // The recovered text takes the copy over: it stays until the text is
        // saved or given up. What this run kept of the window before goes.
        if (Slot* old = slotOf(ed)) closeSlot(*old, c.copyPath != old->copy);
        Slot* s = openSlot(*ed, c.copyPath);
        ed->core().loadText(c.text);
        ed->core().text().markChanged();  // modified until saved
        ed->updateIndicator();            // and says so at once
        ed->drawView();
        if (s && s->editor == ed) {
            s->writtenAt = s->seenCount = ed->core().text().changeCount();
            s->written = 1;
        }
    }
    leftCopies_ = std::move(kept);
}

}  // namespace app
