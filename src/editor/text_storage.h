// The text of one editor: its line records, the working copy of the cursor
// line, the limits, the block corners that edits keep on their text, and the
// primitives through which every change of the text passes.
//
// Change points (for anyone who records changes): the cursor line changes
// only in replaceInBuffer(); records change only in setRecord(),
// insertRecords() and eraseRecords().
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/columns.h"
#include "editor/line_reader.h"
#include "editor/line_record.h"
#include "editor/text_types.h"

namespace editor {

class UndoHistory;

// The selection. A stream block runs from start (inclusive) to end
// (exclusive) in reading order; a column block is the rectangle of lines
// start.line..end.line and columns start.col..end.col (end exclusive).
struct Block {
    TextPos start;
    TextPos end;
    bool shown = false;
    bool columnMode = false;
};

// Redraw requests, collected by the view and carried out once per command.
enum RedrawFlag : unsigned {
    kRedrawCursor = 1,    // only the cursor moved
    kRedrawLine = 2,      // the cursor line
    kRedrawBelow = 4,     // from the cursor line to the bottom
    kRedrawAll = 8,       // the whole view
};

// The limits an edit can run into.
enum class EditLimit { Columns, Lines };

// What the storage tells its owner (the editor core, or a test).
class TextStorageOwner {
public:
    virtual void refusedInsertion() = 0;             // the beep
    virtual void limitReached(EditLimit limit) = 0;  // after the beep: an edit passed a limit
    virtual void outOfMemory() = 0;                  // shows "Not enough memory."
    virtual void textChanged() = 0;                  // every change of the text
    virtual void redrawText(unsigned flags) = 0;     // RedrawFlag bits
    // True makes the allocation of `bytes` bytes fail, for tests of that path.
    virtual bool refuseAllocation(std::size_t bytes) {
        (void)bytes;
        return false;
    }

protected:
    ~TextStorageOwner() = default;
};

class TextStorage {
public:
    explicit TextStorage(TextStorageOwner& owner);
    TextStorage(const TextStorage&) = delete;
    TextStorage& operator=(const TextStorage&) = delete;

    // --- settings read at every call ---
    int tabSize = 8;
    bool compressOnStore = false;  // compress spaces to tabs when a modified line is stored
    bool overwrite = false;        // typed text replaces instead of inserting
    Block block;

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // Marks the text changed: modified, and the owner's build flags cleared.
    void markChanged();
    // Counts the changes of the text (also undo and redo); the recovery
    // copies compare it with the count they were written at.
    std::uint64_t changeCount() const { return changeCount_; }
    // The lowest line whose text changed since the last call (0 after a
    // new text, SIZE_MAX when none changed). Lines below a changed one may
    // have moved, so per-line state kept outside the storage (the source
    // editor's block-comment state) is valid only above it. One reader.
    std::size_t takeChangedFrom() { return std::exchange(changedFrom_, kNoLineChanged); }
    static constexpr std::size_t kNoLineChanged = static_cast<std::size_t>(-1);

    // --- the whole text ---
    // Replaces the text by the chain's lines (at least one line); the cursor
    // line becomes line 0. The chain's buffer is kept alive by the storage.
    void assign(LineChain&& chain);
    // Replaces the text by the given bytes split into lines.
    void assignText(std::string_view bytes);
    // The text as LF-separated lines (every record, also those past the
    // line limit); for tests and small texts.
    std::string text() const;

    LineIndex lineCount() const { return lineCount_; }   // lines reachable, at most 65,000
    std::size_t recordCount() const { return lines_.size(); }  // every line, also those past the limit
    Column maxColumns() const { return maxColumns_; }
    bool lastEndedWithLf() const { return lastEndedWithLf_; }
    // The terminator new lines take: the one most lines of the file had.
    std::string_view usualLineEnd() const { return usualCrLf_ ? "\r\n" : "\n"; }
    LineEnd recordEnd(std::size_t i) const { return lines_[i].end(); }
    // The terminator record i is saved with.
    std::string_view lineEndOf(std::size_t i) const;

    // The stored text of record i (the cursor line's record may be older
    // than the buffer: call storeCurLine() first, or use lineText()).
    std::string_view recordText(std::size_t i) const { return lines_[i].text(); }
    // False while the record still points into the read buffer (never edited).
    bool recordOwnsText(std::size_t i) const { return lines_[i].ownsText(); }
    // The current text of a line: the buffer for the cursor line.
    std::string_view lineText(LineIndex line) const;
    Column lineWidth(LineIndex line) const {
        return line == curLine_ && widthTabSize_ == tabSize ? curWidth_ : columnWidth(lineText(line), tabSize);
    }

    // --- the cursor line ---
    LineIndex curLine() const { return curLine_; }
    std::string_view curText() const { return {buf_.data(), curLen_}; }
    ByteOffset curLen() const { return ByteOffset{static_cast<std::int32_t>(curLen_)}; }
    Column curWidth() const { return curWidth_; }

    void setCurLine(LineIndex line);  // loads the line into the buffer, trimmed
    bool storeCurLine();              // writes the buffer back; false after "Not enough memory."

    // Character-level edits of the cursor line. Columns are display columns.
    bool insertText(std::string_view bytes, Column col);
    bool insertChars(char c, Column col, int count);
    void deleteChars(Column col, Column count);
    void padLine(Column col);
    void trimLine();
    // Replaces the bytes [at, at+remove) of the buffer by `insert`; the one
    // place where the cursor line's bytes change. False when the result would
    // not fit the line limit (nothing changes then).
    bool replaceInBuffer(ByteOffset at, ByteOffset remove, std::string_view insert);

    // --- line-level edits ---
    bool splitLine(LineIndex line, Column col);
    bool joinLine(LineIndex line, Column col);
    void setTextBounds(Column columns, LineIndex lines);

    // --- record-level change points for block operations ---
    // The cursor line is stored before and reloaded after by the caller
    // (use flush()/reload()).
    bool setRecord(std::size_t i, std::string_view bytes);
    // Copies of records [first, first+n) that may live in this storage
    // (borrowed text is shared, owned text copied). Throws std::bad_alloc.
    std::vector<LineRecord> copyRecords(std::size_t first, std::size_t n) const;
    // Copies with text of their own, for another storage. Throws std::bad_alloc.
    std::vector<LineRecord> copyRecordsOwned(std::size_t first, std::size_t n) const;
    // Moves records out; borrowed text is copied when `forOtherStorage`.
    // Throws std::bad_alloc before anything is taken.
    std::vector<LineRecord> takeRecords(std::size_t first, std::size_t n, bool forOtherStorage);
    // Throws std::bad_alloc before anything changes.
    void insertRecords(std::size_t at, std::vector<LineRecord>&& recs);
    void eraseRecords(std::size_t first, std::size_t n);
    // One record; throws std::bad_alloc before anything changes.
    void insertRecord(std::size_t at, LineRecord&& rec);
    // Adopts the buffer of a chain whose records are inserted with insertRecords.
    void adoptBuffer(TextBuffer buffer);

    bool flush() { return storeCurLine(); }
    void reload() { setCurLine(curLine_); }
    // Recomputes the reachable line count after records were added or removed.
    void refreshLineCount();

    // Allocation through the one routine that can be told to fail; reports
    // "Not enough memory." itself.
    bool allocate(LineRecord& rec, std::string_view bytes);
    void reportOutOfMemory() const;
    void beep() const { owner_.refusedInsertion(); }
    // An edit that would pass a limit is refused: the beep, then the owner is told.
    void refuse(EditLimit limit) const {
        beep();
        owner_.limitReached(limit);
    }
    // True when `more` lines can be added under the line limit; refuses otherwise.
    bool roomForLines(std::size_t more) const;
    void requestRedraw(unsigned flags) const { owner_.redrawText(flags); }

    // Debug check of the invariants; true when they hold.
    bool invariantsHold() const;

    // --- the undo history, which the change points report to ---
    void setHistory(UndoHistory* history) { history_ = history; }
    // Reports a finished change of the cursor line's buffer to the history.
    void finishBufferChange();
    // Undo and redo: the buffer is stored as it stands, the records change
    // without being reported, then the cursor line is loaded again.
    void beginRestore();
    void restoreLine(std::size_t i, std::string_view bytes);
    struct RestoredLine {
        std::string_view text;
        LineEnd end;
    };
    void restoreInsert(std::size_t at, const std::vector<RestoredLine>& texts);
    void restoreErase(std::size_t at, std::size_t n);
    void endRestore(LineIndex cursorLine, bool modified);

private:
    bool recording() const;
    void noteBufferChange();
    void noteLineChanged(std::size_t i) { changedFrom_ = std::min(changedFrom_, i); }
    void eraseUnreported(std::size_t first, std::size_t n);
    void recomputeWidth();
    void adjustBlockForInsert(Column col, ByteOffset insertedEnd);
    void adjustBlockForDelete(Column col, Column count, ByteOffset deletedEnd);
    void adjustBlockForSplit(LineIndex line, Column col);
    void adjustBlockForJoin(LineIndex line, Column col);

    TextStorageOwner& owner_;
    UndoHistory* history_ = nullptr;
    std::vector<LineRecord> lines_;
    std::vector<TextBuffer> buffers_;  // read buffers the borrowed records point into
    std::array<char, kMaxLineBytes> buf_{};
    std::size_t curLen_ = 0;
    Column curWidth_{0};
    int widthTabSize_ = 8;  // the tab size curWidth_ was measured with
    bool bufferAsLoaded_ = false;  // the buffer is its record less trailing blanks, unchanged since
    LineIndex curLine_{0};
    LineIndex lineCount_{1};
    Column maxColumns_ = kMaxColumns;
    bool modified_ = false;
    std::uint64_t changeCount_ = 0;
    std::size_t changedFrom_ = 0;
    bool lastEndedWithLf_ = false;
    bool usualCrLf_ = false;
};

}  // namespace editor
