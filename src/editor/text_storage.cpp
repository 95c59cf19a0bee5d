/*
 * Keeps a text as a vector of line records and edits the cursor line in a fixed buffer, so that
 * line's record can be older than what lineText() returns. Character edits work on the buffer;
 * splits, joins and block edits work on records, with the buffer stored before and loaded again
 * after. Both report to the undo history while it records, and a pending buffer change is closed
 * before a record change so that steps stay in order. Undo and redo use the restore functions,
 * which change records without reporting them.
 */
#include "text/utf8.h"
#include "editor/text_storage.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "editor/line_text.h"
#include "editor/undo_history.h"
#include "editor/utf8.h"

namespace editor {

namespace {

// Width of bytes drawn from column `from` (tabs depend on where they start).
Column widthFrom(std::string_view bytes, Column from, int tabSize) {
    // The column is carried along because a tab's width depends on it: with tab size 8, a tab
    // starting at column 3 is 5 wide, at column 0 it is 8.
    Column col = from;
    for (std::size_t i = 0; i < bytes.size();) {
        const CharSpan c = charAt(bytes, ByteOffset{static_cast<std::int32_t>(i)}, col, tabSize);
        col += c.width;
        i += static_cast<std::size_t>(c.length.value());
    }
    return col - from;
}

std::size_t sz(ByteOffset b) { return static_cast<std::size_t>(b.value()); }
std::size_t sz(LineIndex l) { return static_cast<std::size_t>(l.value()); }

}  // namespace

TextStorage::TextStorage(TextStorageOwner& owner) : owner_(owner) {
    // setCurLine() indexes the last record when its argument is too large, so there must be at
    // least one from the start.
    lines_.emplace_back();
}

void TextStorage::markChanged() {
    modified_ = true;
    ++changeCount_;
    owner_.textChanged();
}

void TextStorage::reportOutOfMemory() const {
    owner_.outOfMemory();
}

bool TextStorage::allocate(LineRecord& rec, std::string_view bytes) {
    // An empty line is not put to refuseAllocation(). Failure is reported here, so callers just
    // return; they pass a fresh record, which leaves the line they meant to replace intact.
    if ((!bytes.empty() && owner_.refuseAllocation(bytes.size())) ||
        !rec.assign(bytes)) {
        reportOutOfMemory();
        return false;
    }
    return true;
}

// --- the whole text ---

void TextStorage::assign(LineChain&& chain) {
    // The history describes lines that are about to disappear, so it is emptied before they are
    // replaced.
    if (history_) history_->clear();
    std::vector<LineRecord> fresh = std::move(chain.lines);
    if (fresh.empty()) fresh.emplace_back();
    lines_ = std::move(fresh);
    noteLineChanged(0);
    // Borrowed records point into these buffers, so they are released after the old records have
    // been replaced. The new chain's buffer is then kept for the same reason.
    buffers_.clear();
    if (chain.buffer) buffers_.push_back(std::move(chain.buffer));
    lastEndedWithLf_ = chain.lastEndedWithLf;
    // New lines take the ending most lines have; a tie goes to the first line's.
    usualCrLf_ = chain.crlfLines > chain.lfLines ||
                 (chain.crlfLines == chain.lfLines && chain.crlfLines > 0 && lines_.front().end() == LineEnd::CrLf);
    curLine_ = LineIndex{0};
    lineCount_ = LineIndex{1};
    modified_ = false;
    setCurLine(LineIndex{0});
    // The cap keeps the count within 32 bits; setTextBounds() then lowers it to kMaxLines. Records
    // beyond that stay in lines_ but cannot be reached by the cursor.
    setTextBounds(kMaxColumns, LineIndex{static_cast<std::int32_t>(std::min<std::size_t>(lines_.size(), 0x7FFFFFFF))});
}

void TextStorage::assignText(std::string_view bytes) { assign(splitLines(bytes)); }

std::string_view TextStorage::lineEndOf(std::size_t i) const {
    const LineEnd end = i < lines_.size() ? lines_[i].end() : LineEnd::Usual;
    const bool crlf = end == LineEnd::CrLf || (end == LineEnd::Usual && usualCrLf_);
    return crlf ? "\r\n" : "\n";
}

std::string TextStorage::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        // The cursor line comes from the buffer, since its record may be stale. Line feeds go
        // between lines, so three lines give two of them.
        out += i == sz(curLine_) ? curText() : lines_[i].text();
    }
    return out;
}

std::string_view TextStorage::lineText(LineIndex line) const {
    if (line == curLine_) return curText();
    if (line < LineIndex{0} || sz(line) >= lines_.size()) return {};
    return lines_[sz(line)].text();
}

// --- the cursor line ---

void TextStorage::recomputeWidth() {
    curWidth_ = columnWidth(curText(), tabSize);
    // Remembered with the width so that trimLine() and lineWidth() notice when tabSize has changed
    // since the measurement.
    widthTabSize_ = tabSize;
}

void TextStorage::setCurLine(LineIndex line) {
    // The history needs the edited bytes of the old line, so this comes before the buffer is
    // overwritten. The buffer is not stored here: a caller that wants its edits kept calls
    // storeCurLine() first.
    finishBufferChange();
    if (line < LineIndex{0}) line = LineIndex{0};
    if (sz(line) >= lines_.size()) line = LineIndex{static_cast<std::int32_t>(lines_.size() - 1)};
    curLine_ = line;
    std::string_view t = lines_[sz(line)].text();
    assert(t.size() <= static_cast<std::size_t>(kMaxLineBytes));
    // With asserts off, a longer line is cut at a character boundary, so the copy fits buf_
    // without splitting a UTF-8 sequence.
    if (t.size() > static_cast<std::size_t>(kMaxLineBytes))
        t = t.substr(0, text::boundaryAtOrBefore(t, kMaxLineBytes));
    if (!t.empty()) std::memcpy(buf_.data(), t.data(), t.size());
    // Trailing blanks are left out of the buffer while the record still has them; bufferAsLoaded_
    // lets noteBufferChange() know about that difference.
    curLen_ = trimmedLength(t);
    bufferAsLoaded_ = true;
    recomputeWidth();
}

bool TextStorage::storeCurLine() {
    if (sz(curLine_) >= lines_.size()) return false;
    trimLine();
    // Compression waits for a modified text, so moving through a newly loaded file does not turn
    // its spaces into tabs.
    if (modified_ && compressOnStore) {
        noteBufferChange();
        curLen_ = compressSpaces(buf_.data(), curLen_, tabSize);
        recomputeWidth();
    }
    LineRecord& rec = lines_[sz(curLine_)];
    if (rec.text() == curText()) return true;  // unchanged: keep the record as it is
    LineRecord fresh;
    // On failure the old record and the buffer both stay as they were, and the edits are still in
    // the buffer.
    if (!allocate(fresh, curText())) return false;
    fresh.setEnd(rec.end());
    rec = std::move(fresh);
    return true;
}

void TextStorage::trimLine() {
    const std::size_t trimmed = trimmedLength(curText());
    // The tab size is tested too: even with nothing to cut, a new tabSize makes curWidth_ wrong. A
    // real cut is noted before curLen_ shrinks, while curText() still returns the old bytes.
    if (trimmed == curLen_ && widthTabSize_ == tabSize) return;  // nothing cut: the width still holds
    if (trimmed != curLen_) noteBufferChange();
    curLen_ = trimmed;
    recomputeWidth();
}

bool TextStorage::replaceInBuffer(ByteOffset at, ByteOffset remove, std::string_view insert) {
    const std::size_t a = sz(at), r = sz(remove);
    assert(a + r <= curLen_);
    // Tested before the history is told, so a refused replacement leaves no pending change.
    if (curLen_ - r + insert.size() > static_cast<std::size_t>(kMaxLineBytes)) return false;
    noteBufferChange();
    // The tail moves before the new bytes are written over its old place, and memmove allows the
    // overlap. In "abcdef", replacing 1 byte at 2 by "XY" shifts "def" from 3 to 4 and gives
    // "abXYdef".
    std::memmove(buf_.data() + a + insert.size(), buf_.data() + a + r, curLen_ - a - r);
    if (!insert.empty()) std::memcpy(buf_.data() + a, insert.data(), insert.size());
    curLen_ = curLen_ - r + insert.size();
    recomputeWidth();
    return true;
}

void TextStorage::padLine(Column col) {
    if (curWidth_ >= col) return;
    const std::size_t n = static_cast<std::size_t>((col - curWidth_).value());
    // Padding stops at the byte limit, so the line may end short of col. Within the limit, width 5
    // and col 9 add 4 blanks.
    const std::size_t room = static_cast<std::size_t>(kMaxLineBytes) - curLen_;
    if (room > 0) noteBufferChange();
    std::memset(buf_.data() + curLen_, ' ', std::min(n, room));
    curLen_ += std::min(n, room);
    recomputeWidth();
}

bool TextStorage::insertText(std::string_view bytes, Column col) {
    if (bytes.empty()) return true;
    const Column width = widthFrom(bytes, col, tabSize);
    // Blanks are needed only when col lies past the line's end: width 5 and col 8 give 3. In that
    // case overwriting has nothing to replace.
    const std::size_t pad = curWidth_ < col ? static_cast<std::size_t>((col - curWidth_).value()) : 0;
    std::size_t replaced = 0;
    if (overwrite && pad == 0) {
        const ByteOffset d = byteAtColumn(curText(), col, tabSize);
        replaced = sz(bytesForWidth(suffixFrom(curText(), d), width, tabSize));
    }
    // Refused with the beep: past the last column, or more bytes than a line holds.
    if (col + width > kMaxColumns || curLen_ + pad + bytes.size() - replaced > static_cast<std::size_t>(kMaxLineBytes)) {
        refuse(EditLimit::Columns);
        return false;
    }
    // The limits were checked with the padding included, so a refused insertion leaves no added
    // blanks behind.
    padLine(col);
    // Looked up again because padding may have lengthened the line. The block is adjusted after
    // the replacement, as it measures the text with the new bytes in place.
    const ByteOffset d = byteAtColumn(curText(), col, tabSize);
    replaceInBuffer(d, ByteOffset{static_cast<std::int32_t>(replaced)}, bytes);
    if (!overwrite) adjustBlockForInsert(col, d + byteCount(bytes));
    requestRedraw(kRedrawLine);
    markChanged();
    return true;
}

bool TextStorage::insertChars(char c, Column col, int count) {
    if (count <= 0) return true;
    // Tested before the run is filled: with col not negative, this bounds count by kMaxColumns,
    // which must not exceed kMaxLineBytes, the size of the array.
    if (col + Column{count} > kMaxColumns) {
        refuse(EditLimit::Columns);
        return false;
    }
    std::array<char, kMaxLineBytes> run;
    std::memset(run.data(), c, static_cast<std::size_t>(count));
    return insertText(std::string_view(run.data(), static_cast<std::size_t>(count)), col);
}

void TextStorage::deleteChars(Column col, Column count) {
    if (col >= curWidth_ || count <= Column{0}) return;
    // Deletion stops at the line's end: width 10, col 7 and count 5 leave a count of 3.
    if (col + count > curWidth_) count = curWidth_ - col;
    const ByteOffset d = byteAtColumn(curText(), col, tabSize);
    const ByteOffset e = bytesForWidth(suffixFrom(curText(), d), count, tabSize);
    if (e == ByteOffset{0}) return;
    // The corners move first, because the deleted width is measured on text that still contains
    // those bytes; insertText() needs the opposite order.
    adjustBlockForDelete(col, count, d + e);
    replaceInBuffer(d, e, {});
    requestRedraw(kRedrawLine);
    markChanged();
}

void TextStorage::adjustBlockForInsert(Column col, ByteOffset insertedEnd) {
    if (block.columnMode) return;
    // Raw bytes can join a neighbour into one UTF-8 character, so the text
    // after the insertion may even move left: the corners then stay.
    const Column delta = max(Column{0}, columnOfByte(curText(), insertedEnd, tabSize) - col);
    // Both corners follow their text; a one-line block moves as a whole.
    if (block.start.line == curLine_ && col < block.start.col) block.start.col += delta;
    // Both tests are strict, so a corner exactly at col stays. Inserting 3 columns at column 4
    // leaves a corner at 4 and moves one at 6 to 9; text added right at the block's end stays
    // outside it.
    if (block.end.line == curLine_ && col < block.end.col) block.end.col += delta;
}

void TextStorage::adjustBlockForDelete(Column col, Column, ByteOffset deletedEnd) {
    if (overwrite || block.columnMode) return;
    // Measured from the bytes being removed instead of the requested count, so a tab or wide
    // character counts with its full width.
    const Column endCol = columnOfByte(curText(), deletedEnd, tabSize);
    for (TextPos* p : {&block.start, &block.end}) {
        if (p->line != curLine_ || p->col <= col) continue;
        // A corner inside the deleted part falls back to col, one behind it moves left. Deleting
        // columns 4 to 7 (end exclusive) takes a corner at 6 to 4 and one at 10 to 7.
        p->col = p->col <= endCol ? col : p->col - (endCol - col);
    }
}

// --- line-level edits ---

bool TextStorage::roomForLines(std::size_t more) const {
    if (lines_.size() + more <= static_cast<std::size_t>(kMaxLines.value())) return true;
    refuse(EditLimit::Lines);
    return false;
}

bool TextStorage::splitLine(LineIndex line, Column col) {
    if (line < LineIndex{0} || sz(line) >= lines_.size()) return false;
    if (!roomForLines(1)) return false;
    // The line may be the cursor line, so its record has to be brought up to date before it is
    // read.
    flush();
    try {
        const LineRecord& rec = lines_[sz(line)];
        const std::string_view t = rec.text();
        const SplitInfo info = splitInfo(t, col, tabSize);
        const std::string_view head = prefix(t, info.head), tail = suffixFrom(t, info.head);
        LineRecord headRec, tailRec;
        // Owned text needs two new allocations, both made before any record changes. Borrowed text
        // is split into two views of the read buffer, which costs no copy.
        if (rec.ownsText()) {
            if (!allocate(tailRec, tail) || !allocate(headRec, head)) return false;
        } else {
            headRec = LineRecord::borrowed(head.data(), static_cast<std::uint32_t>(head.size()));
            tailRec = LineRecord::borrowed(tail.data(), static_cast<std::uint32_t>(tail.size()));
        }
        // The line keeps its end; the new line after it takes the usual one.
        headRec.setEnd(rec.end());
        // The insertion can reallocate lines_ and leave rec dangling, so its line end was copied
        // before. If it throws, the original line is still whole.
        insertRecord(sz(line) + 1, std::move(tailRec));
        // Reported before the assignment below, because t still views the text of the record that
        // gets replaced.
        if (recording()) history_->lineChanged(sz(line), t, headRec.text());
        lines_[sz(line)] = std::move(headRec);
        noteLineChanged(sz(line));
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        reload();
        return false;
    }
    refreshLineCount();
    if (!overwrite) adjustBlockForSplit(line, col);
    reload();
    markChanged();
    return true;
}

// Drops what follows col on the line and attaches the next line there. With "abc", col 5 and next
// line "xy", two fill blanks give "abc  xy". On the last line it just cuts the tail.
bool TextStorage::joinLine(LineIndex line, Column col) {
    if (line < LineIndex{0} || sz(line) >= lines_.size()) return false;
    flush();
    const std::string_view t = lines_[sz(line)].text();
    const bool hasNext = sz(line) + 1 < lines_.size();
    const SplitInfo info = splitInfo(t, col, tabSize);
    if (!hasNext && info.tail == ByteOffset{0}) return true;  // nothing to change
    const std::string_view next = hasNext ? lines_[sz(line) + 1].text() : std::string_view{};
    const std::size_t fill = hasNext ? static_cast<std::size_t>(info.fill.value()) : 0;
    const std::size_t total = sz(info.head) + fill + next.size();
    if (total > static_cast<std::size_t>(kMaxLineBytes)) {
        refuse(EditLimit::Columns);  // the joined line would not fit
        return false;
    }
    // Built in a separate array because t and next view existing records. setRecord() comes before
    // the erase, so a failed allocation leaves both lines in place.
    std::array<char, kMaxLineBytes> joined;
    if (info.head > ByteOffset{0}) std::memcpy(joined.data(), t.data(), sz(info.head));
    std::memset(joined.data() + sz(info.head), ' ', fill);
    if (!next.empty()) std::memcpy(joined.data() + sz(info.head) + fill, next.data(), next.size());
    if (!setRecord(sz(line), std::string_view(joined.data(), total))) {
        reload();
        return false;
    }
    if (hasNext) {
        eraseRecords(sz(line) + 1, 1);
        // Done before refreshLineCount(), which would pull a corner on the vanished last line up
        // without shifting its column.
        if (!overwrite) adjustBlockForJoin(line, col);
    }
    refreshLineCount();
    reload();
    markChanged();
    return true;
}

void TextStorage::adjustBlockForSplit(LineIndex line, Column col) {
    if (block.columnMode) return;
    const LineIndex one{1};
    if (block.start.line > line) {
        block.start.line += one;
        block.end.line += one;
    } else if (block.start.line == line && block.start.col >= col) {
        // The block lies on the tail: both ends go down with it.
        if (block.end.line == line) block.end.col -= col;
        block.start.col -= col;
        block.start.line += one;
        block.end.line += one;
    } else if (block.end.line > line) {
        block.end.line += one;
    } else if (block.end.line == line && block.end.col > col) {
        // An end exactly at col stays on the first half: it is exclusive, so the block holds
        // nothing of the tail.
        block.end.col -= col;
        block.end.line += one;
    }
}

void TextStorage::adjustBlockForJoin(LineIndex line, Column col) {
    if (block.columnMode) return;
    const LineIndex next = line + LineIndex{1};
    for (TextPos* p : {&block.start, &block.end}) {
        if (p->line > next) {
            p->line -= LineIndex{1};
        } else if (p->line == next) {
            p->line = line;
            p->col += col;
        } else if (p->line == line && p->col > col) {
            p->col = col;
        }
    }
}

void TextStorage::setTextBounds(Column columns, LineIndex lines) {
    columns = std::clamp(columns, Column{1}, kMaxColumns);
    const LineIndex records{static_cast<std::int32_t>(std::min<std::size_t>(lines_.size(), 0x7FFFFFFF))};
    lines = std::clamp(lines, LineIndex{1}, min(kMaxLines, records));
    maxColumns_ = columns;
    lineCount_ = lines;
    // Callers store the cursor line before they change records, so the
    // buffer is not written back here: its record may be gone.
    const LineIndex last = lines - LineIndex{1};
    if (curLine_ > last) setCurLine(last);
    block.start.line = min(block.start.line, last);
    block.end.line = min(block.end.line, last);
    // The start names a column inside the block and stops at columns - 1; the exclusive end may
    // equal columns. If clamping puts a stream block's end before its start, the block becomes
    // empty.
    block.start.col = min(block.start.col, columns - Column{1});
    block.end.col = min(block.end.col, columns);
    if (!block.columnMode && block.end < block.start) block.end = block.start;
}

void TextStorage::refreshLineCount() {
    setTextBounds(maxColumns_, LineIndex{static_cast<std::int32_t>(std::min<std::size_t>(lines_.size(), 0x7FFFFFFF))});
}

// --- record-level change points ---

bool TextStorage::setRecord(std::size_t i, std::string_view bytes) {
    // An open buffer change is closed first so the history gets both changes in order. The index
    // is not checked: i must be below recordCount().
    finishBufferChange();
    LineRecord fresh;
    if (!allocate(fresh, bytes)) return false;
    // Reported after the allocation has succeeded, so a failure leaves no step, and before the
    // record is replaced, while its old text can be read.
    if (recording()) history_->lineChanged(i, lines_[i].text(), bytes);
    fresh.setEnd(lines_[i].end());
    lines_[i] = std::move(fresh);
    noteLineChanged(i);
    return true;
}

std::vector<LineRecord> TextStorage::copyRecords(std::size_t first, std::size_t n) const {
    std::vector<LineRecord> out;
    out.reserve(n);
    for (std::size_t i = first; i < first + n && i < lines_.size(); ++i) {
        const LineRecord& r = lines_[i];
        if (!r.ownsText()) {
            out.push_back(LineRecord::borrowed(r.text().data(), r.length()));
            continue;
        }
        LineRecord copy;
        if (!copy.assign(r.text())) throw std::bad_alloc();
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<LineRecord> TextStorage::copyRecordsOwned(std::size_t first, std::size_t n) const {
    std::vector<LineRecord> out;
    out.reserve(n);
    for (std::size_t i = first; i < first + n && i < lines_.size(); ++i) {
        LineRecord copy;
        if (!copy.assign(lines_[i].text())) throw std::bad_alloc();
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<LineRecord> TextStorage::takeRecords(std::size_t first, std::size_t n, bool forOtherStorage) {
    // Clamps without letting the subtraction wrap: of 10 records, first 8 and n 5 take 2, and
    // first 12 takes none.
    n = std::min(n, lines_.size() - std::min(first, lines_.size()));
    if (forOtherStorage) {
        std::vector<LineRecord> out = copyRecordsOwned(first, n);
        eraseRecords(first, n);
        return out;
    }
    std::vector<LineRecord> out;
    // Reserved up front, so moving the records out below cannot run out of memory halfway. The
    // history reads them before they are moved from.
    out.reserve(n);
    finishBufferChange();
    if (recording()) history_->linesErased(first, n, [&](std::size_t k) -> const LineRecord& { return lines_[first + k]; });
    for (std::size_t i = first; i < first + n; ++i) out.push_back(std::move(lines_[i]));
    eraseUnreported(first, n);
    return out;
}

void TextStorage::insertRecords(std::size_t at, std::vector<LineRecord>&& recs) {
    finishBufferChange();
    at = std::min(at, lines_.size());
    const std::size_t n = recs.size();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  std::make_move_iterator(recs.begin()), std::make_move_iterator(recs.end()));
    recs.clear();
    noteLineChanged(at);
    // Read from their new places in lines_, since recs has been emptied.
    if (recording()) history_->linesInserted(at, n, [&](std::size_t k) -> const LineRecord& { return lines_[at + k]; });
}

void TextStorage::insertRecord(std::size_t at, LineRecord&& rec) {
    finishBufferChange();
    at = std::min(at, lines_.size());
    lines_.emplace_back();  // may throw std::bad_alloc before anything changes
    // The empty record just added at the end gives the later records room to shift by one, which
    // frees position at.
    LineRecord::openGap(lines_.data() + at, lines_.data() + lines_.size(), 1);
    lines_[at] = std::move(rec);
    noteLineChanged(at);
    if (recording()) history_->linesInserted(at, 1, [&](std::size_t) -> const LineRecord& { return lines_[at]; });
}

void TextStorage::eraseRecords(std::size_t first, std::size_t n) {
    finishBufferChange();
    first = std::min(first, lines_.size());
    n = std::min(n, lines_.size() - first);
    // The history must read the records while they still exist, so the report comes before the
    // erase.
    if (recording()) history_->linesErased(first, n, [&](std::size_t k) -> const LineRecord& { return lines_[first + k]; });
    eraseUnreported(first, n);
}

void TextStorage::eraseUnreported(std::size_t first, std::size_t n) {
    noteLineChanged(first);
    LineRecord::eraseShift(lines_.data() + first, lines_.data() + lines_.size(), n);
    // eraseShift() has closed the gap, so the n surplus records are at the end and can be cut off.
    lines_.resize(lines_.size() - n);
    if (lines_.empty()) {
        // A text keeps one line; the history sees it come.
        lines_.emplace_back();
        if (recording()) history_->linesInserted(0, 1, [&](std::size_t) -> const LineRecord& { return lines_[0]; });
    }
}

// --- the undo history ---

bool TextStorage::recording() const { return history_ && history_->recording(); }

// Must be called before the buffer or curLen_ changes, because curText() is taken here as the text
// before the edit.
void TextStorage::noteBufferChange() {
    noteLineChanged(sz(curLine_));
    const bool asLoaded = bufferAsLoaded_;
    bufferAsLoaded_ = false;
    if (!recording()) return;
    // Until the line is stored its record keeps the trailing blanks the
    // buffer left out on loading: the history takes those bytes as they are.
    std::string_view now = curText();
    if (asLoaded && sz(curLine_) < lines_.size()) {
        const std::string_view rec = lines_[sz(curLine_)].text();
        // With record "ab   " and buffer "ab", the history gets all five bytes, so undo can bring
        // the blanks back. The prefix test makes sure the record really is the buffer plus a
        // remainder.
        if (rec.size() > now.size() && rec.substr(0, now.size()) == now) now = rec;
    }
    history_->bufferWillChange(curLine_, now);
}

void TextStorage::finishBufferChange() {
    // Takes curText() as the result of the edit, so it has to run before another line is loaded
    // into the buffer.
    if (history_ && history_->bufferPending()) history_->finishBuffer(curText());
}

void TextStorage::beginRestore() {
    finishBufferChange();
    // Stores the bytes without the trimming and compression of storeCurLine(), either of which
    // could make the line differ from what the history recorded.
    if (sz(curLine_) < lines_.size() && lines_[sz(curLine_)].text() != curText()) {
        LineRecord fresh;
        if (allocate(fresh, curText())) {
            fresh.setEnd(lines_[sz(curLine_)].end());
            lines_[sz(curLine_)] = std::move(fresh);
        }
    }
}

void TextStorage::restoreLine(std::size_t i, std::string_view bytes) {
    if (i >= lines_.size()) return;
    LineRecord fresh;
    // On failure the line keeps its present text and the error has been reported; the caller gets
    // no result to test.
    if (!allocate(fresh, bytes)) return;
    fresh.setEnd(lines_[i].end());
    lines_[i] = std::move(fresh);
    noteLineChanged(i);
}

void TextStorage::restoreInsert(std::size_t at, const std::vector<RestoredLine>& texts) {
    at = std::min(at, lines_.size());
    noteLineChanged(at);
    try {
        // All records are built aside first, so running out of memory while copying leaves lines_
        // unchanged.
        std::vector<LineRecord> recs(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (!recs[k].assign(texts[k].text)) throw std::bad_alloc();
            recs[k].setEnd(texts[k].end);
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(recs.begin()),
                      std::make_move_iterator(recs.end()));
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    }
}

void TextStorage::restoreErase(std::size_t at, std::size_t n) {
    at = std::min(at, lines_.size());
    n = std::min(n, lines_.size() - at);
    noteLineChanged(at);
    // The text may have no line for a moment: the next step puts one back.
    LineRecord::eraseShift(lines_.data() + at, lines_.data() + lines_.size(), n);
    lines_.resize(lines_.size() - n);
}

void TextStorage::endRestore(LineIndex cursorLine, bool modified) {
    if (lines_.empty()) lines_.emplace_back();
    curLine_ = LineIndex{0};
    refreshLineCount();
    setCurLine(cursorLine);
    // Taken from the caller, so undo can return to an unmodified text. markChanged() would force
    // the flag on, which is why its other two steps are repeated here.
    modified_ = modified;
    ++changeCount_;
    owner_.textChanged();
    requestRedraw(kRedrawAll);
}

void TextStorage::adoptBuffer(TextBuffer buffer) {
    if (buffer) buffers_.push_back(std::move(buffer));
}

bool TextStorage::invariantsHold() const {
    if (curLen_ > static_cast<std::size_t>(kMaxLineBytes)) return false;
    // Holds only if tabSize is unchanged since the width was measured, so a new tab size needs
    // trimLine() or a reload first.
    if (curWidth_ != columnWidth(curText(), tabSize)) return false;
    if (lines_.empty() || lineCount_ < LineIndex{1} || sz(lineCount_) > lines_.size()) return false;
    if (lineCount_ > kMaxLines) return false;
    if (curLine_ < LineIndex{0} || curLine_ >= lineCount_) return false;
    for (const LineRecord& r : lines_)
        if (r.length() > static_cast<std::uint32_t>(kMaxLineBytes)) return false;
    if (block.start.line >= lineCount_ || block.end.line >= lineCount_) return false;
    if (block.start.line < LineIndex{0} || block.start.col < Column{0}) return false;
    return true;
}

}  // namespace editor
