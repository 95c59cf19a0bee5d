/*
 * Keeps the cursor, scroll position, block, marks and breakpoint lines of one editor in step with
 * its text storage. The storage reports changes, refusals and redraw needs through hooks set in
 * the constructor. Cursor moves go through setCursorPos, which also switches the storage's current
 * line and can extend the block. Block changes end in a clamp to the text. Redraw requests gather
 * as flag bits while an update lock is held and are handed over once when the outermost lock is
 * released, or at once without a lock.
 */
#include "editor/editor_core.h"

#include <algorithm>

namespace editor {

// The hooks capture this object and the storage keeps a pointer to its history, so the core must
// stay at one address. The insert and indent modes are taken from the settings only here, so each
// editor can then change its own; the tab size is read again in setCursorPos.
EditorCore::EditorCore(EditorContext& context) : ctx_(context) {
    StorageHooks hooks;
    hooks.beep = [this] {
        if (ctx_.beep) ctx_.beep();
    };
    hooks.outOfMemory = [this] { ctx_.ask(DialogCode::OutOfMemory); };
    hooks.textChanged = [this] {
        // A change that went through re-arms the limit notice, which is otherwise shown once for a
        // run of refusals.
        limitNoticeShown_ = false;
        if (ctx_.clearBuildFlags) ctx_.clearBuildFlags();
        if (onTextChanged) onTextChanged();
    };
    hooks.limitReached = [this](EditLimit limit) {
        if (limitNoticeShown_) return;
        limitNoticeShown_ = true;
        ctx_.ask(limit == EditLimit::Lines ? DialogCode::LineLimit : DialogCode::ColumnLimit);
    };
    hooks.redraw = [this](unsigned f) { requestRedraw(f); };
    text_.hooks() = std::move(hooks);
    text_.setHistory(&history_);
    history_.setLimit(ctx_.settings.undoLimit);
    text_.tabSize = ctx_.settings.tabSize;
    text_.compressOnStore = ctx_.settings.has(efCompressSpaces);
    text_.overwrite = !ctx_.settings.has(efInsertMode);
    autoIndent_ = ctx_.settings.has(efAutoIndent);
}

void EditorCore::loadText(std::string_view bytes) { loadChain(splitLines(bytes)); }

void EditorCore::loadChain(LineChain&& chain) {
    // Running out of memory is only reported: the chain is installed all the same.
    if (!chain.ok() && chain.status == ReadStatus::OutOfMemory) ctx_.ask(DialogCode::OutOfMemory);
    text_.block = {};
    text_.assign(std::move(chain));
    // Cursor, scroll, marks and breakpoints are positions in the old text and mean nothing in the
    // new one.
    cursor_ = {};
    scroll_ = {};
    for (Mark& m : marks_) m = {};
    breakpoints_.clear();
    requestRedraw(kRedrawAll);
}

void EditorCore::setViewSize(int width, int height) {
    // At least one column and row, so that the "width - 1" and "rows - 1" of keepCursorVisible
    // never go negative.
    viewWidth_ = std::max(1, width);
    viewHeight_ = std::max(1, height);
}

// --- redraw collection ---

void EditorCore::requestRedraw(unsigned flags) {
    redrawFlags_ |= flags;
    // With no lock held, endUpdate delivers the request at once; it leaves a depth of zero as it
    // is.
    if (lockDepth_ == 0) endUpdate();
}

void EditorCore::requestRedrawFrom(LineIndex line) {
    // Of several requests the topmost line wins. It is recorded before requestRedraw, which may
    // deliver immediately.
    belowFrom_ = belowFromSet_ ? min(belowFrom_, line) : line;
    belowFromSet_ = true;
    requestRedraw(kRedrawBelow);
}

void EditorCore::endUpdate() {
    if (lockDepth_ > 0) --lockDepth_;
    if (lockDepth_ > 0 || redrawFlags_ == 0) return;
    const unsigned flags = redrawFlags_;
    // Cleared before the callback, so that a request made while redrawing counts as new and these
    // flags are not delivered twice.
    redrawFlags_ = 0;
    belowFrom_ = belowFromSet_ ? min(belowFrom_, cursor_.line) : cursor_.line;
    belowFromSet_ = false;
    if (onRedraw) onRedraw(flags);
}

// --- cursor and scrolling ---

int EditorCore::textAreaWidth() const {
    // Only an assembly source gives up room to the scheduler: a text width of 60 leaves 59 columns
    // here. A width of 1 or less falls back to the whole view.
    if (ctx_.settings.schedulerShown && ctx_.settings.sourceKind == 0 && ctx_.settings.schedulerTextWidth > 1)
        return ctx_.settings.schedulerTextWidth - 1;
    return viewWidth_;
}

void EditorCore::setCursorPos(Column col, LineIndex line, int blockMode) {
    // The character edges worked out below depend on the tab size, so a changed setting is picked
    // up first.
    text_.tabSize = ctx_.settings.tabSize;
    col = std::clamp(col, Column{0}, text_.maxColumns() - Column{1});
    line = std::clamp(line, LineIndex{0}, lastLine());
    if (line != text_.curLine()) {
        // The line being left is stored before another becomes current.
        text_.storeCurLine();
        text_.setCurLine(line);
    }
    // Within the text the column moves to a character edge, as a tab covers several columns. Past
    // the end of the line it stays as asked, so the cursor may stand in empty space.
    if (col <= text_.curWidth()) {
        const Column end = columnReached(text_.curText(), col, text_.tabSize);
        // A character that reaches past the last column keeps the cursor at its start.
        if (end < text_.maxColumns()) col = end;
        else if (auto c = charAtColumn(text_.curText(), col, text_.tabSize)) col = c->start;
    }
    if (blockMode != bmNone) {
        // Must run while cursor_ still holds the old position, from which bmNew starts the block.
        extendBlock({col, line}, blockMode);
        requestRedraw(kRedrawCursor | kRedrawAll);
    } else {
        requestRedraw(kRedrawCursor);
    }
    cursor_ = {col, line};
    // The text may have shrunk under the view.
    if (scroll_.line > lastLine()) scrollView(scroll_.col, lastLine());
}

void EditorCore::keepCursorVisible(bool centre) {
    const int width = textAreaWidth();
    const int rows = viewHeight_;
    Column col;
    LineIndex line;
    if (centre) {
        // Centring applies to lines only; the column is put as far left as still shows the cursor.
        // Negative results are cut to 0 by scrollView.
        col = cursor_.col - Column{width - 1};
        line = cursor_.line - LineIndex{rows / 2};
    } else {
        col = max(cursor_.col - Column{width - 1}, min(scroll_.col, cursor_.col));
        line = max(cursor_.line - LineIndex{rows - 1}, min(scroll_.line, cursor_.line));
        if (col == scroll_.col && line == scroll_.line) return;
    }
    scrollView(col, line);
}

void EditorCore::scrollView(Column col, LineIndex line) {
    // The outer max comes last, so a view wider than the longest allowed line starts at column 0.
    col = max(Column{0}, min(col, text_.maxColumns() - Column{viewWidth_}));
    line = max(LineIndex{0}, min(line, lastLine()));
    if (col != scroll_.col || line != scroll_.line) {
        scroll_ = {col, line};
        requestRedraw(kRedrawAll);
    }
}

bool EditorCore::cursorVisible() const {
    // Tests lines only, not sideways scrolling.
    return cursor_.line >= scroll_.line && cursor_.line < scroll_.line + LineIndex{viewHeight_};
}

// --- the block ---

void EditorCore::setBlock(Column c1, LineIndex l1, Column c2, LineIndex l2, bool columnMode, bool shown) {
    Block& b = text_.block;
    b.shown = shown;
    b.columnMode = columnMode;
    b.start.line = std::clamp(min(l1, l2), LineIndex{0}, lastLine());
    b.end.line = std::clamp(max(l1, l2), LineIndex{0}, lastLine());
    // On one line, or in a column block, the columns are put in order. A stream block over several
    // lines keeps c1 for its first line and c2 for its last, since a start at column 30 and an end
    // at column 5 is valid there.
    if (columnMode || l1 == l2) {
        b.start.col = min(c1, c2);
        b.end.col = max(c1, c2);
    } else {
        b.start.col = c1;
        b.end.col = c2;
    }
    // The end is exclusive: it may stand after the last column.
    b.start.col = std::clamp(b.start.col, Column{0}, text_.maxColumns() - Column{1});
    b.end.col = std::clamp(b.end.col, Column{0}, text_.maxColumns());
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

void EditorCore::extendBlock(TextPos pos, int mode) {
    Block& b = text_.block;
    // Here pos is the new cursor position and cursor_ still the old one.
    if (mode == bmNew) {
        if (b.columnMode) {
            b.start = {min(cursor_.col, pos.col), min(cursor_.line, pos.line)};
            b.end = {max(cursor_.col, pos.col), max(cursor_.line, pos.line)};
        } else {
            b.start = std::min(cursor_, pos);
            b.end = std::max(cursor_, pos);
        }
    } else if (b.columnMode) {
        // Columns and lines are handled apart, and the mode names the moving corner. If it crosses
        // the fixed edge, the two swap: columns 4 to 10 with the start moved to 12 become 10 to
        // 12. The fixed edge must be read before it is overwritten.
        if (mode == bmStart || mode == bmStartColEndLine) {
            b.start.col = min(pos.col, b.end.col);
            b.end.col = max(pos.col, b.end.col);
        } else if (mode == bmEnd || mode == bmEndColStartLine) {
            b.end.col = max(pos.col, b.start.col);
            b.start.col = min(pos.col, b.start.col);
        }
        if (mode == bmStart || mode == bmEndColStartLine) {
            b.start.line = min(pos.line, b.end.line);
            b.end.line = max(pos.line, b.end.line);
        } else if (mode == bmEnd || mode == bmStartColEndLine) {
            b.end.line = max(pos.line, b.start.line);
            b.start.line = min(pos.line, b.start.line);
        }
    } else if (mode == bmStart) {
        // Past the fixed end the two ends change roles, so start never comes after end.
        if (pos < b.end) {
            b.start = pos;
        } else {
            b.start = b.end;
            b.end = pos;
        }
    } else if (mode == bmEnd) {
        if (pos > b.start) {
            b.end = pos;
        } else {
            b.end = b.start;
            b.start = pos;
        }
    }
    clampBlockToText();
}

void EditorCore::clampBlockToText() {
    Block& b = text_.block;
    b.start.line = std::clamp(b.start.line, LineIndex{0}, lastLine());
    b.end.line = std::clamp(b.end.line, LineIndex{0}, lastLine());
    // A column block may reach past the ends of its lines, so its columns are left alone.
    if (b.columnMode) return;
    b.start.col = min(b.start.col, widthOfLine(b.start.line));
    b.end.col = min(b.end.col, widthOfLine(b.end.line));
    // If the cut columns or lines put the end before the start, the block becomes empty at its
    // start.
    if (b.end < b.start) b.end = b.start;
}

bool EditorCore::hasBlock() const {
    const Block& b = text_.block;
    if (!b.shown) return false;
    // A column block on a single line is still a block, but one of zero width is not.
    if (b.columnMode) return b.start.line <= b.end.line && b.start.col < b.end.col;
    return b.start < b.end;
}

bool EditorCore::cursorInBlock() const {
    const Block& b = text_.block;
    if (b.columnMode)
        return cursor_.line >= b.start.line && cursor_.line <= b.end.line && cursor_.col >= b.start.col &&
               cursor_.col <= b.end.col;
    // Both ends count as inside, even the position just after the last character. Whether the
    // block is shown does not matter.
    return cursor_ >= b.start && cursor_ <= b.end;
}

void EditorCore::collapseBlock() {
    text_.block.start = text_.block.end = cursor_;
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

void EditorCore::toggleColumnMode() {
    text_.block.columnMode = !text_.block.columnMode;
    // A stream block must end within its lines, which a column block need not.
    clampBlockToText();
}

void EditorCore::selectLine() {
    const LineIndex line = cursor_.line;
    // Ending at column 0 of the next line takes in the line break. The last line has no next one,
    // and a column block must stay on its own line, so both end at the line's width.
    if (line == lastLine() || text_.block.columnMode)
        setBlock(Column{0}, line, widthOfLine(line), line, text_.block.columnMode, true);
    else
        setBlock(Column{0}, line, Column{0}, line + LineIndex{1}, false, true);
}

int EditorCore::chooseBlockMode() {
    text_.storeCurLine();
    Block& b = text_.block;
    int mode = bmNew;
    // Call this before the cursor moves: it compares the present position with the corners. A
    // hidden block is ignored, and a new one begins at the cursor.
    if (b.shown) {
        const Column width = widthOfLine(cursor_.line);
        const auto atCorner = [&](TextPos corner) {
            if (cursor_ == corner) return true;
            // Past the end of a line every column is the same place in the text.
            return !b.columnMode && cursor_.line == corner.line && cursor_.col >= width && corner.col >= width;
        };
        // The start is tried first, so a cursor on an empty block gives bmStart; extendBlock swaps
        // the ends when it then moves forward.
        if (atCorner(b.start)) mode = bmStart;
        else if (atCorner(b.end)) mode = bmEnd;
        else if (b.columnMode && cursor_ == TextPos{b.start.col, b.end.line}) mode = bmStartColEndLine;
        else if (b.columnMode && cursor_ == TextPos{b.end.col, b.start.line}) mode = bmEndColStartLine;
    }
    b.shown = true;
    return mode;
}

void EditorCore::stretchBlockTo(TextPos pos) {
    Block& b = text_.block;
    const LineIndex midLine{(b.start.line.value() + b.end.line.value()) / 2};
    if (pos.line < midLine) b.start.line = pos.line;
    else b.end.line = pos.line;
    // Tested after the line has moved, since that may have brought both ends onto one line, where
    // the nearer column decides.
    if (b.columnMode || b.start.line == b.end.line) {
        const Column midCol{(b.start.col.value() + b.end.col.value()) / 2};
        if (pos.col < midCol) b.start.col = pos.col;
        else b.end.col = pos.col;
    } else if (pos.line == b.start.line) {
        b.start.col = pos.col;
    } else {
        b.end.col = pos.col;
    }
    // A stream block turned into a column block can have its columns reversed. With 30 and 5 the
    // middle is 17; a click at 10 gives 10 and 5, swapped here to 5 and 10.
    if (b.columnMode && b.end.col < b.start.col) std::swap(b.start.col, b.end.col);
    clampBlockToText();
    requestRedraw(kRedrawAll);
}

// --- marks ---

void EditorCore::placeMark(int n) {
    if (n < 0 || n > 9) return;
    marks_[static_cast<std::size_t>(n)] = {cursor_, scroll_};
    requestRedraw(kRedrawAll);
}

void EditorCore::jumpToMark(int n, int blockMode) {
    if (n < 0 || n > 9 || !marks_[static_cast<std::size_t>(n)].isSet()) return;
    const Mark m = marks_[static_cast<std::size_t>(n)];
    // The mark's column is not used: the jump goes to the start of its line. The scroll follows
    // the cursor move, so that the saved top line has the last word.
    setCursorPos(Column{0}, m.cursor.line, blockMode);
    scrollView(Column{0}, m.scroll.line);
}

void EditorCore::shiftMarks(LineIndex from, int delta) {
    for (Mark& m : marks_) {
        // Marks above the changed lines stay. With from 10 and delta -3, a mark on 12 moves to 9.
        if (!m.isSet() || m.cursor.line < from) continue;
        m.cursor.line = max(LineIndex{0}, m.cursor.line + LineIndex{delta});
        m.scroll.line = max(LineIndex{0}, m.scroll.line + LineIndex{delta});
    }
    // Breakpoint lines move the same way; two that meet become one.
    for (LineIndex& b : breakpoints_)
        if (b >= from) b = max(LineIndex{0}, b + LineIndex{delta});
    // A negative shift can carry a line past one that stayed: 8 and 10 with from 10 and delta -3
    // become 8 and 7. Removing duplicates and the binary searches below both need sorted lines.
    std::sort(breakpoints_.begin(), breakpoints_.end());
    breakpoints_.erase(std::unique(breakpoints_.begin(), breakpoints_.end()), breakpoints_.end());
}

bool EditorCore::toggleBreakpointLine(LineIndex line) {
    // One search finds either the line itself or the place where inserting it keeps the list
    // sorted and free of duplicates.
    const auto at = std::lower_bound(breakpoints_.begin(), breakpoints_.end(), line);
    requestRedraw(kRedrawAll);
    if (at != breakpoints_.end() && *at == line) {
        breakpoints_.erase(at);
        return false;
    }
    breakpoints_.insert(at, line);
    return true;
}

bool EditorCore::hasBreakpointLine(LineIndex line) const {
    return std::binary_search(breakpoints_.begin(), breakpoints_.end(), line);
}

bool EditorCore::invariantsHold() const {
    if (!text_.invariantsHold()) return false;
    if (cursor_.line != text_.curLine()) return false;
    if (cursor_.col < Column{0} || cursor_.col >= text_.maxColumns()) return false;
    if (cursor_.line < LineIndex{0} || cursor_.line >= text_.lineCount()) return false;
    // The cursor never rests inside a character.
    if (cursor_.col < text_.curWidth()) {
        const auto c = charAtColumn(text_.curText(), cursor_.col, text_.tabSize);
        if (!c || c->start != cursor_.col) return false;
    }
    // The last line may be the top row, so the view can show space below the text.
    if (scroll_.line < LineIndex{0} || scroll_.line >= text_.lineCount() || scroll_.col < Column{0}) return false;
    const Block& b = text_.block;
    // Line order holds for both kinds of block. Column order is checked only for a stream block,
    // as toggleColumnMode can leave a column block reversed.
    if (b.start.line > b.end.line) return false;
    if (!b.columnMode && b.end < b.start) return false;
    return true;
}

}  // namespace editor
