// The undo and redo history of one text. The text storage reports every
// change at its change points; the history packs the changes of one command
// into a step (a byte string of line changes, insertions and removals, with
// the editor's cursor, block and bookmarks before and after) and applies
// steps backwards and forwards. A run of typed characters or deletions on
// one line joins one step, and so do all the changes of one group (a
// keystroke macro's run). The oldest steps go when the memory bound is
// passed, never the newest.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "editor/mark.h"
#include "editor/text_storage.h"

namespace editor {

// What an editor restores with a step besides the text.
struct EditorSnapshot {
    TextPos cursor;
    TextPos scroll;
    Block block;
    std::array<Mark, 10> marks{};
};

// Which run a change belongs to: typing and deleting on one line join the
// step before them when nothing else happened in between.
enum class StepKind : std::uint8_t { Other, Typing, DeletingLeft, DeletingRight };

inline constexpr std::size_t kDefaultUndoLimit = 64u << 20;  // bytes of history per text

class UndoHistory {
public:
    UndoHistory() = default;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setLimit(std::size_t bytes) { limit_ = bytes; trim(); }
    std::size_t limit() const { return limit_; }
    void clear();

    // --- step boundaries, from the editor ---
    // Ends the open step (its state afterwards is `now`) and takes `now` as
    // the state before whatever changes come next.
    void boundary(const EditorSnapshot& now);
    void setNextKind(StepKind kind) { nextKind_ = kind; }
    // The group the next boundaries belong to (0: none). While a group
    // lasts, its boundaries keep its step open and its state before stays
    // the one at the group's first boundary; a boundary in another group
    // (or in none) closes it.
    void setGroup(std::uint32_t group);
    std::uint32_t group() const { return group_; }
    // The text as it is now is the text on disk. An open step ends here:
    // what follows is no longer the saved text.
    void markSaved();
    bool atSavedText() const { return savedSerial_ == currentSerial_; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Undoes or redoes one step on `text`; the state to restore goes to
    // `state`. False when there is none.
    bool undo(TextStorage& text, EditorSnapshot& state);
    bool redo(TextStorage& text, EditorSnapshot& state);

    // --- change points, from the text storage ---
    bool recording() const { return enabled_ && !replaying_; }
    // The cursor line's buffer is about to change; `current` is its text.
    void bufferWillChange(LineIndex line, std::string_view current);
    bool bufferPending() const { return pending_; }
    // The cursor line's buffer change is complete; `current` is its text now.
    void finishBuffer(std::string_view current);
    void lineChanged(std::size_t line, std::string_view before, std::string_view after);
    // Lines [at, at+n) were inserted or are about to be erased; text(i) gives
    // the record of line at+i.
    template <class TextOf>
    void linesInserted(std::size_t at, std::size_t n, TextOf text) { lines(kInsert, at, n, text); }
    template <class TextOf>
    void linesErased(std::size_t at, std::size_t n, TextOf text) { lines(kErase, at, n, text); }

    // --- figures ---
    std::size_t memoryUsed() const { return used_; }
    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }

private:
    // kChangeBlanks: a change of a line that ends in blanks before or after.
    enum : std::uint8_t { kChange = 1, kInsert = 2, kErase = 3, kChangeBlanks = 4 };
    struct Step {
        std::uint32_t serial = 0;
        std::uint32_t group = 0;
        StepKind kind = StepKind::Other;
        bool oneLine = true;        // only changes of `line` so far
        LineIndex line{-1};
        EditorSnapshot before, after;
        std::string ops;
        std::size_t cost() const { return sizeof(Step) + ops.capacity(); }
    };

    Step& openStep();
    void closeStep(const EditorSnapshot& now);
    template <class TextOf>
    void lines(std::uint8_t kind, std::size_t at, std::size_t n, TextOf text) {
        if (!recording() || n == 0) return;
        Step& s = openStep();
        s.oneLine = false;
        used_ -= s.ops.capacity();
        s.ops.push_back(static_cast<char>(kind));
        putNumber(s.ops, at);
        putNumber(s.ops, n);
        for (std::size_t i = 0; i < n; ++i) {
            const LineRecord& rec = text(i);
            s.ops.push_back(static_cast<char>(rec.end()));
            putNumber(s.ops, rec.length());
            s.ops.append(rec.text());
        }
        used_ += s.ops.capacity();
    }
    static void putNumber(std::string& out, std::size_t v);
    void apply(TextStorage& text, const Step& step, bool backwards);
    void trim();

    bool enabled_ = true;
    bool replaying_ = false;
    std::size_t limit_ = kDefaultUndoLimit;
    std::size_t used_ = 0;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    bool open_ = false;          // undo_.back() takes the changes
    bool mergeable_ = false;     // undo_.back() was closed by the last boundary, no undo since
    StepKind nextKind_ = StepKind::Other;
    std::uint32_t group_ = 0;
    bool groupHeld_ = false;     // prospective_ is the state at the group's start
    EditorSnapshot prospective_;
    std::uint32_t nextSerial_ = 1;
    std::uint32_t currentSerial_ = 0;  // the step whose result is the text now (0: as loaded)
    std::uint32_t baseSerial_ = 0;     // the text before the oldest step kept
    std::uint32_t savedSerial_ = 0;
    bool pending_ = false;
    LineIndex pendingLine_{0};
    std::string pendingBefore_;
};

}  // namespace editor
