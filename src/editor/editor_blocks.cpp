// Block operations: setting the block from the keyboard, copying and moving
// it (within one editor or between two), deleting it, changing its case and
// commenting its lines.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_core.h"

namespace editor {

namespace {

std::size_t sz(ByteOffset b) { return static_cast<std::size_t>(b.value()); }
std::size_t sz(LineIndex l) { return static_cast<std::size_t>(l.value()); }

// The bytes [from, to) of a line that lie wholly inside the columns
// [left, right): characters that straddle an edge stay outside.
struct Slice {
    ByteOffset from, to;
    Column leftPad;  // columns between `left` and the first whole character
};
// The left edge rounds up to the next whole character and the right edge rounds down. With
// "\tabc", tab size 4 and columns 2 to 6, the tab ends at 4, so the slice is "ab" with a leftPad
// of 2. When one character covers both edges, `to` would fall before `from`; the max makes the
// slice empty instead.
Slice columnSlice(std::string_view s, Column left, Column right, int tab) {
    Slice r;
    r.from = bytesForWidth(s, left, tab);
    r.to = max(r.from, byteAtColumn(s, right, tab));
    r.leftPad = min(columnOfByte(s, r.from, tab), right) - left;
    // On a line that ends before `left` the subtraction goes negative; such a line has no padding
    // of its own here, and columnPiece fills the whole span with spaces.
    if (r.leftPad < Column{0}) r.leftPad = Column{0};
    return r;
}

// The piece of a column block on one line, exactly `span` columns wide:
// spaces where the line is short or a character straddles an edge.
std::string columnPiece(std::string_view s, Column left, Column span, int tab) {
    const Slice sl = columnSlice(s, left, left + span, tab);
    // The padding stands in for the part of a straddling character that lies inside the block, so
    // the text after it keeps its distance from the block's left edge.
    std::string piece(static_cast<std::size_t>(sl.leftPad.value()), ' ');
    piece.append(s.substr(sz(sl.from), sz(sl.to - sl.from)));
    Column w = sl.leftPad + columnWidth(s.substr(sz(sl.from), sz(sl.to - sl.from)), tab);
    if (w < span) piece.append(static_cast<std::size_t>((span - w).value()), ' ');
    return piece;
}

// The limit itself is still allowed. Callers test a joined line with this before they store it.
bool fits(std::size_t bytes) { return bytes <= static_cast<std::size_t>(kMaxLineBytes); }

}  // namespace

void EditorCore::markWord() {
    const std::string_view s = text_.curText();
    const auto ch = charAtColumn(s, cursor_.col, text_.tabSize);
    // Past the end of the line there is no character, and a character of several bytes is not a
    // word character; in both cases the present block stays as it is.
    if (!ch || ch->length != ByteOffset{1} || !isWordChar(s[sz(ch->at)])) return;
    std::size_t a = sz(ch->at), e = a;
    while (a > 0 && isWordChar(s[a - 1])) --a;
    while (e < s.size() && isWordChar(s[e])) ++e;
    const int tab = text_.tabSize;
    // The end column is the one just after the word: in "foo bar" with the cursor on column 5, a
    // is 4 and e is 7, which marks columns 4 to 7.
    setBlock(columnOfByte(s, ByteOffset{static_cast<std::int32_t>(a)}, tab), cursor_.line,
             columnOfByte(s, ByteOffset{static_cast<std::int32_t>(e)}, tab), cursor_.line, text_.block.columnMode, true);
}

void EditorCore::blockBegin() {
    Block& b = text_.block;
    b.shown = true;
    // Taken before the corners change, so it describes the old block. In a rectangle or a one-line
    // block the two columns bound the same lines and must stay in order; in a longer stream block
    // they belong to different lines and are independent.
    const bool oneLine = b.start.line == b.end.line;
    b.start.col = cursor_.col;
    // With a block on one line from column 2 to 6 and the cursor there at column 9, both columns
    // become 9: the block is empty rather than reversed.
    if (b.columnMode || oneLine) b.end.col = max(cursor_.col, b.end.col);
    b.start.line = cursor_.line;
    b.end.line = max(cursor_.line, b.end.line);
    if (!b.columnMode && b.end < b.start) b.end = b.start;
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

// Mirror of blockBegin: the end goes to the cursor and the start gives way where it would lie
// after it. A cursor above the old block thus leaves an empty block at the cursor.
void EditorCore::blockEnd() {
    Block& b = text_.block;
    b.shown = true;
    const bool oneLine = b.start.line == b.end.line;
    b.end.col = cursor_.col;
    if (b.columnMode || oneLine) b.start.col = min(cursor_.col, b.start.col);
    b.end.line = cursor_.line;
    b.start.line = min(cursor_.line, b.start.line);
    if (!b.columnMode && b.end < b.start) b.start = b.end;
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

// The end is given as the line after the last one at the largest column, so the request covers the
// last line whatever its width. Column mode is switched off, as a rectangle would not follow the
// text.
void EditorCore::selectAll() { setBlock(Column{0}, LineIndex{0}, kMaxColumns, lineCount(), false, true); }

// --- copy and move ---

void EditorCore::insertFrom(EditorCore& dest, bool move, EditorCore& src) {
    const StepScope destStep(dest), srcStep(src);
    if (!src.hasBlock()) return;
    // A copy, because the helpers below overwrite the block of the source or, within one editor,
    // the block they are reading from.
    const Block b = src.text_.block;
    const bool same = &dest == &src;
    // A block on one line splits no lines, so it takes the rectangle path even in stream mode.
    // This also means that moveBlockStream gets blocks of two lines or more.
    const bool rect = b.columnMode || b.start.line == b.end.line;
    if (move && same) {
        const TextPos c = dest.cursor_;
        // Moving a block into itself does nothing.
        if (!rect && c >= b.start && c <= b.end) return;
        // The column tests are strict: with columns 2 to 6 a cursor at 4 lies inside and ends the
        // move, while at 2 or 6 it goes on.
        if (rect && c.line >= b.start.line && c.line <= b.end.line && c.col > b.start.col && c.col < b.end.col) return;
    }
    dest.beginUpdate();
    if (!same) src.beginUpdate();
    // The helpers read and write stored records, not the line being edited, so the current line of
    // both editors is stored first and reloaded afterwards.
    dest.text_.storeCurLine();
    if (!same) src.text_.storeCurLine();
    if (rect) dest.moveBlockRect(src, move);
    else dest.moveBlockStream(src, move);
    dest.text_.reload();
    // The helpers assign cursor_ directly; passing the same position through setCursorPos lets the
    // editor's own cursor handling catch up with it.
    dest.setCursorPos(dest.cursor_.col, dest.cursor_.line, bmNone);
    dest.requestRedraw(kRedrawAll);
    if (!same) {
        src.text_.reload();
        src.setCursorPos(src.cursor_.col, src.cursor_.line, bmNone);
        src.requestRedraw(kRedrawAll);
        src.endUpdate();
    }
    dest.endUpdate();
}

// Runs on the destination. It builds the cut-out pieces, the source lines without them and the
// finished destination lines as plain strings, then writes them. Until the writing starts, a
// refusal or a failed allocation leaves both texts as they were.
void EditorCore::moveBlockRect(EditorCore& src, bool move) {
    EditorCore& dest = *this;
    const bool same = &dest == &src;
    const Block b = src.text_.block;
    // The destination's tab size measures the source lines too, so that both sides of the copy
    // count columns in the same way.
    const int tab = text_.tabSize;
    const Column span = b.end.col - b.start.col;
    const std::size_t n = sz(b.end.line - b.start.line) + 1;
    const std::size_t first = sz(b.start.line);
    TextPos c = dest.cursor_;
    try {
        // Everything is worked out before anything changes.
        std::vector<std::string> pieces, removed;
        pieces.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            pieces.push_back(columnPiece(src.text_.recordText(first + k), b.start.col, span, tab));
        if (move) {
            removed.reserve(n);
            for (std::size_t k = 0; k < n; ++k) {
                const std::string_view s = src.text_.recordText(first + k);
                // A line that ends at or before the block's left edge loses nothing. It still
                // needs its entry, since removed[k] must match source line first + k.
                if (columnWidth(s, tab) <= b.start.col) {
                    removed.emplace_back(s);
                    continue;
                }
                const Slice sl = columnSlice(s, b.start.col, b.end.col, tab);
                std::string rest(prefix(s, sl.from));
                rest.append(suffixFrom(s, sl.to));
                removed.push_back(std::move(rest));
            }
            // Text right of the block moves left on the lines it shares with the cursor.
            if (same && c.col >= b.end.col && c.line >= b.start.line && c.line <= b.end.line) c.col -= span;
        }
        // Gives destination lines as they will be after the cut. When a rectangle moves within its
        // own text, source and destination lines may overlap, and reading the records here would
        // bring the moved text back. Lines past the end read as empty.
        const auto destText = [&](std::size_t line) -> std::string_view {
            if (move && same && line >= first && line < first + n) return removed[line - first];
            return line < dest.text_.recordCount() ? dest.text_.recordText(line) : std::string_view{};
        };
        std::vector<std::string> joined;
        joined.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view s = destText(sz(c.line) + k);
            // A character that straddles the cursor column goes after the piece.
            const ByteOffset at = byteAtColumn(s, c.col, tab);
            const Column atCol = columnOfByte(s, at, tab);
            std::string line(prefix(s, at));
            // Fills up to the cursor column: "ab" with the cursor at column 5 gets 3 spaces.
            // Inside a tab, atCol is the tab's start, so the spaces and the piece go in front of
            // it.
            line.append(static_cast<std::size_t>((c.col - atCol).value()), ' ');
            line.append(pieces[k]);
            line.append(suffixFrom(s, at));
            if (!fits(line.size())) {
                text_.refuse(EditLimit::Columns);  // a line would grow past the line limit
                return;
            }
            joined.push_back(std::move(line));
        }
        if (move) {
            // The cut is written before the joined lines. On shared lines joined[k] already
            // contains the cut, so the other order would overwrite the inserted pieces. Lines the
            // cut did not alter are not stored again.
            for (std::size_t k = 0; k < n; ++k)
                if (removed[k] != src.text_.recordText(first + k) && !src.text_.setRecord(first + k, removed[k])) return;
            src.text_.markChanged();
        }
        // Empty lines where the rectangle reaches past the last line.
        if (sz(c.line) + n > dest.text_.recordCount() &&
            !dest.text_.roomForLines(sz(c.line) + n - dest.text_.recordCount()))
            return;
        if (sz(c.line) + n > dest.text_.recordCount()) {
            std::vector<LineRecord> extra(sz(c.line) + n - dest.text_.recordCount());
            dest.text_.insertRecords(dest.text_.recordCount(), std::move(extra));
            dest.text_.refreshLineCount();
        }
        for (std::size_t k = 0; k < n; ++k)
            if (!dest.text_.setRecord(sz(c.line) + k, joined[k])) break;
    } catch (const std::bad_alloc&) {
        text_.reportOutOfMemory();
        return;
    }
    dest.text_.markChanged();
    if (move && !same) {
        // The cut text is gone from the source, so its cursor goes to where the block began and
        // its block shrinks to nothing there.
        src.cursor_ = b.start;
        src.text_.reload();
        src.text_.block.start = src.text_.block.end = b.start;
    }
    const LineIndex endLine = c.line + LineIndex{static_cast<std::int32_t>(n) - 1};
    dest.cursor_ = c;
    dest.text_.reload();
    // The pasted rectangle becomes the block. The source's mode is kept, so a one-line stream
    // block that came this way stays a stream block.
    dest.text_.block = {c, {c.col + span, endLine}, true, b.columnMode};
    dest.clampBlockToText();
}

void EditorCore::moveBlockStream(EditorCore& src, bool move) {
    EditorCore& dest = *this;
    const bool same = &dest == &src;
    const Block b = src.text_.block;
    const int tab = text_.tabSize;
    const std::size_t sl = sz(b.start.line), el = sz(b.end.line);
    // At least 2 here, because insertFrom sends one-line blocks to moveBlockRect. The unsigned n -
    // 2 below depends on it and would wrap around for a single line.
    const std::size_t n = el - sl + 1;
    TextStorage& st = src.text_;

    const std::string_view first = st.recordText(sl), last = st.recordText(el);
    // Unlike a rectangle, a stream block takes in characters that straddle its corners: a start
    // inside a tab includes the whole tab, and an end inside one does too.
    const ByteOffset a = byteAtColumn(first, b.start.col, tab);
    const ByteOffset e = min(byteCount(last), bytesForWidth(last, b.end.col, tab));
    // Moving within one text adds no lines; copying or moving into another does.
    if (!(move && same) && !dest.text_.roomForLines(n - 1)) return;
    try {
        // Copied into strings, because `first` and `last` are views of records that are replaced
        // or erased further down.
        const std::string firstPart(suffixFrom(first, a));
        const std::string lastPart(prefix(last, e));
        std::string joinedSource;
        if (move) {
            // What remains of the source when the block is gone: the text before it and the text
            // after it, on one line.
            joinedSource.assign(prefix(first, a));
            joinedSource.append(suffixFrom(last, e));
            if (!fits(joinedSource.size())) {
                text_.refuse(EditLimit::Columns);
                return;
            }
        }
        TextPos c = dest.cursor_;
        // Where the cursor stands once a block of this editor has left its place.
        if (move && same && c > b.end) {
            if (c.line == b.end.line) {
                const Column tailCol = columnOfByte(last, e, tab);
                c.col = columnOfByte(first, a, tab) + max(Column{0}, c.col - tailCol);
                c.line = b.start.line;
            } else {
                c.line -= LineIndex{static_cast<std::int32_t>(n - 1)};
            }
        }
        // The destination cursor line as it will be once the source is cut.
        const std::size_t cl = sz(c.line);
        // (Below a moved block the old index still names the cursor line's record.)
        const std::string destLine = move && same && cl == sl
                                         ? joinedSource
                                         : std::string(dest.text_.recordText(sz(dest.cursor_.line)));
        // The cursor line is cut in two around the block: "ab" and "cd" inserted at column 2 of
        // "wxyz" give "wxab" and "cdyz", with the inner lines in between.
        const SplitInfo info = splitInfo(destLine, c.col, tab);
        std::string headLine(prefix(destLine, info.head));
        headLine.append(static_cast<std::size_t>(info.fill.value()), ' ');
        headLine.append(firstPart);
        std::string tailLine(lastPart);
        tailLine.append(suffixFrom(destLine, info.head));
        if (!fits(headLine.size()) || !fits(tailLine.size())) {
            text_.refuse(EditLimit::Columns);
            return;
        }
        LineRecord headRec, tailRec;
        // Both new records are allocated before the source is cut, so running out of room here
        // loses no text.
        if (!dest.text_.allocate(headRec, headLine) || !dest.text_.allocate(tailRec, tailLine)) return;
        std::vector<LineRecord> middle;
        if (move) {
            // The inner lines leave the source; its first line takes the joined text.
            middle = st.takeRecords(sl + 1, n - 2, !same);
            // On failure the inner lines go back to where they came from, which restores the
            // source because its first and last lines are still untouched.
            if (!st.setRecord(sl, joinedSource)) {
                st.insertRecords(sl + 1, std::move(middle));
                return;
            }
            // With the inner lines taken out, the block's old last line has moved up to sl + 1.
            // Its remaining text is already in joinedSource.
            st.eraseRecords(sl + 1, 1);
            st.refreshLineCount();
            st.markChanged();
        } else {
            middle = same ? st.copyRecords(sl + 1, n - 2) : st.copyRecordsOwned(sl + 1, n - 2);
        }
        middle.push_back(std::move(tailRec));
        dest.text_.insertRecords(cl + 1, std::move(middle));
        std::vector<LineRecord> one;
        one.push_back(std::move(headRec));
        dest.text_.insertRecords(cl, std::move(one));
        dest.text_.eraseRecords(cl + 1, 1);
        dest.text_.refreshLineCount();
        dest.text_.markChanged();
        if (move && !same) {
            src.cursor_ = b.start;
            src.text_.reload();
            src.text_.block.start = src.text_.block.end = b.start;
            src.clampBlockToText();
        }
        dest.cursor_ = c;
        dest.text_.reload();
        // The last line of the block starts at column 0, so the width of lastPart is also the
        // block's end column.
        dest.text_.block = {c, {columnWidth(lastPart, tab), c.line + LineIndex{static_cast<std::int32_t>(n - 1)}},
                            true, false};
        dest.clampBlockToText();
    } catch (const std::bad_alloc&) {
        text_.reportOutOfMemory();
    }
}

// --- delete, case, comment ---

void EditorCore::deleteBlock() {
    if (!hasBlock()) return;
    text_.storeCurLine();
    const Block b = text_.block;
    const int tab = text_.tabSize;
    const std::size_t sl = sz(b.start.line), el = sz(b.end.line);
    if (b.columnMode) {
        for (std::size_t line = sl; line <= el; ++line) {
            const std::string_view s = text_.recordText(line);
            // Lines that do not reach the rectangle stay as they are. This branch removes no
            // lines, so no bookmarks need shifting.
            if (columnWidth(s, tab) <= b.start.col) continue;
            const Slice cut = columnSlice(s, b.start.col, b.end.col, tab);
            std::string rest(prefix(s, cut.from));
            rest.append(suffixFrom(s, cut.to));
            if (!text_.setRecord(line, rest)) break;
        }
    } else {
        const std::string_view first = text_.recordText(sl), last = text_.recordText(el);
        const ByteOffset a = byteAtColumn(first, b.start.col, tab);
        const ByteOffset e = min(byteCount(last), bytesForWidth(last, b.end.col, tab));
        std::string joined(prefix(first, a));
        joined.append(suffixFrom(last, e));
        // Tested before the first change, so a refused delete leaves the text and the block alone.
        if (!fits(joined.size())) {
            text_.refuse(EditLimit::Columns);
            return;
        }
        if (!text_.setRecord(sl, joined)) return;
        text_.eraseRecords(sl + 1, el - sl);
        text_.refreshLineCount();
        if (el > sl) shiftMarks(b.end.line + LineIndex{1}, -static_cast<int>(el - sl));
    }
    text_.markChanged();
    // The old cursor line may have been erased, so the cursor goes to the block's start before the
    // current line is reloaded.
    cursor_ = b.start;
    text_.reload();
    setCursorPos(b.start.col, b.start.line, bmNone);
    text_.block.start = text_.block.end = cursor_;
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

void EditorCore::changeBlockCase(bool upper) {
    if (!hasBlock()) return;
    beginUpdate();
    text_.storeCurLine();
    const Block b = text_.block;
    const int tab = text_.tabSize;
    bool changed = false;
    for (LineIndex line = b.start.line; line <= b.end.line; ++line) {
        const std::string_view s = text_.recordText(sz(line));
        ByteOffset from{0}, to = byteCount(s);
        // A rectangle or one-line block limits both ends on each line. In a stream block only the
        // first line has a left limit and only the last a right one; lines in between change from
        // end to end.
        if (b.columnMode || b.start.line == b.end.line) {
            from = byteAtColumn(s, b.start.col, tab);
            to = max(from, min(to, bytesForWidth(s, b.end.col, tab)));
        } else if (line == b.start.line) {
            from = byteAtColumn(s, b.start.col, tab);
        } else if (line == b.end.line) {
            to = min(to, bytesForWidth(s, b.end.col, tab));
        }
        std::string t(s);
        for (std::size_t i = sz(from); i < sz(to); ++i) {
            char& ch = t[i];
            // ASCII letters of the two cases are 32 apart. Bytes of multi-byte UTF-8 characters
            // fall outside both ranges, and no line changes its length, so the block's corners
            // stay valid.
            if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
            else if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
        }
        if (t != s) {
            if (!text_.setRecord(sz(line), t)) break;
            changed = true;
        }
    }
    text_.reload();
    if (changed) text_.markChanged();
    requestRedraw(kRedrawAll);
    endUpdate();
}

void EditorCore::commentBlock(bool comment) {
    if (isClipboard_ || !hasBlock()) return;
    text_.storeCurLine();
    const Block b = text_.block;
    const bool c = ctx_.settings.sourceKind == 1;
    const std::string mark = c ? std::string("//") : std::string(1, ctx_.settings.commentDelimiter);
    // The live block, whose corners move as lines change, while the copy `b` keeps the loop's
    // bounds fixed.
    Block& blk = text_.block;
    for (LineIndex line = b.start.line; line <= b.end.line; ++line) {
        const std::string_view s = text_.recordText(sz(line));
        std::string t;
        if (comment) {
            if (!fits(s.size() + mark.size())) {
                text_.refuse(EditLimit::Columns);
                // Only the line that would grow too long is left out; the loop goes on with the
                // rest of the block.
                continue;
            }
            t = mark;
            t.append(s);
        } else {
            t.assign(s);
            const char lead = c ? '/' : mark[0];
            // Marks are looked for at the very start of the line, so one behind an indent stays.
            for (int i = 0; i < (c ? 2 : 1) && !t.empty() && t[0] == lead; ++i) t.erase(0, 1);
        }
        if (t == s) continue;
        if (!text_.setRecord(sz(line), t)) break;
        // A stream block keeps its corners on their text, as with typing at column 0.
        if (!blk.columnMode) {
            // Only the size of `s` is used here, since the record it viewed has just been
            // replaced. Adding "//" gives +2 and removing it gives -2.
            const Column delta{static_cast<std::int32_t>(t.size()) - static_cast<std::int32_t>(s.size())};
            // A corner at column 0 does not move, so a new mark falls inside the block. A start at
            // column 4 goes to 6; when a mark is removed, column 1 stops at 0 instead of going to
            // -1.
            if (line == blk.start.line && blk.start.col > Column{0}) blk.start.col = max(Column{0}, blk.start.col + delta);
            if (line == blk.end.line && blk.end.col > Column{0}) blk.end.col = max(Column{0}, blk.end.col + delta);
        }
    }
    text_.reload();
    setCursorPos(cursor_.col, cursor_.line, bmNone);
    clampBlockToText();
    text_.markChanged();
    requestRedraw(kRedrawAll);
}

}  // namespace editor
