// Typing and the editing commands of one line or two: new lines, deletions,
// word case, smart tabs, macros.
#include <algorithm>
#include <fstream>

#include "editor/editor_core.h"
#include "editor/utf8.h"
#include "text/utf8.h"

namespace editor {

namespace {

// Only characters of one byte can be word characters here. A missing character, as past the end of
// the line, gives false, which is what ends the loops of the word deletions.
bool isWordAt(std::string_view s, std::optional<CharSpan> c) {
    return c && c->length == ByteOffset{1} && isWordChar(s[static_cast<std::size_t>(c->at.value())]);
}
// The same rule for blanks: a missing or longer character is not one.
bool isBlankAt(std::string_view s, std::optional<CharSpan> c) {
    return c && c->length == ByteOffset{1} && isBlank(s[static_cast<std::size_t>(c->at.value())]);
}

}  // namespace

void EditorCore::typeChar(std::string_view bytes) {
    const StepScope step(*this);
    history_.setNextKind(StepKind::Typing);
    if (bytes.empty()) return;
    const Column col = cursor_.col;
    const Column width = columnWidth(bytes, text_.tabSize);
    // A character may end exactly at the limit but not beyond it. The test comes before any
    // change, so a refusal leaves text and cursor alone.
    if (col + width > kMaxColumns) {
        text_.refuse(EditLimit::Columns);
        return;
    }
    // Typing on an empty line at the auto-indent column fills it with the
    // indentation above as it is written (tabs stay tabs), not with blanks.
    std::string indented;
    // `at` is where the bytes go in, `col` where the typed character is to stand. They differ only
    // when the indentation is inserted along with it, so the cursor is still reckoned from `col`.
    Column at = col;
    if (autoIndent_ && !text_.overwrite && text_.curText().empty() && col > Column{0}) {
        indented = indentTextOfLineAbove(cursor_.line);
        // The indentation is used only if it ends exactly at the cursor. With a tab size of 4 and
        // a line above that starts with one tab, typing x at column 4 inserts tab and x at column
        // 0; at column 6 the x is inserted by itself.
        if (columnWidth(indented, text_.tabSize) == col) {
            indented.append(bytes);
            // `bytes` now views `indented`, which therefore has to live until the insertion below.
            bytes = indented;
            at = Column{0};
        }
    }
    beginUpdate();
    if (text_.insertText(bytes, at)) {
        text_.trimLine();
        setCursorPos(col + width, cursor_.line, bmNone);
        keepCursorVisible(false);
    }
    endUpdate();
}

void EditorCore::typeTab() {
    const StepScope step(*this);
    const Column col = cursor_.col;
    const int tab = ctx_.settings.tabSize < 1 ? 1 : ctx_.settings.tabSize;
    // With auto-indent the tab goes to the next stop given by the text above, otherwise to the
    // next multiple of the tab size: from column 10 with size 8 it is 8 - 10 % 8 = 6 columns, to
    // column 16.
    Column n = autoIndent_ ? nextTabStop(cursor_.line, col) - col : Column{tab - col.value() % tab};
    // A tab advances by one column at least, even if the stop found is the cursor's own column.
    if (n < Column{1}) n = Column{1};
    if (col + n > kMaxColumns) {
        text_.refuse(EditLimit::Columns);
        return;
    }
    beginUpdate();
    // A real tab character is written only with its option on and auto-indent off. Being as wide
    // as the distance to the next multiple, it moves the cursor by the same `n` as the blanks
    // would.
    const bool ok = ctx_.settings.has(efTabCharacters) && !autoIndent_ ? text_.insertChars('\t', col, 1)
                                                                       : text_.insertChars(' ', col, n.value());
    if (ok) {
        text_.trimLine();
        setCursorPos(col + n, cursor_.line, bmNone);
        keepCursorVisible(false);
    }
    endUpdate();
}

// Builds the cursor line anew as head + paste + tail, splits that into records and puts them in
// the place of the old record.
void EditorCore::pasteText(std::string_view bytes) {
    const StepScope step(*this);
    // The pasted text goes between the cursor line's head and tail as it
    // stands, without auto-indent; overlong lines become pieces of the line
    // limit, as when a file is read.
    if (bytes.empty()) return;
    // The line's record is replaced below, so edits still in the cursor buffer have to reach it
    // first.
    text_.storeCurLine();
    const LineIndex line = cursor_.line;
    const std::string_view cur = text_.lineText(line);
    const SplitInfo info = splitInfo(cur, cursor_.col, text_.tabSize);
    try {
        std::string head(prefix(cur, info.head));
        // Blanks bridge the gap between the head's end and the cursor column, so that the paste
        // starts where the cursor stands.
        head.append(static_cast<std::size_t>(info.fill.value()), ' ');
        const std::string tail(suffixFrom(cur, info.head));
        // Terminals send the line breaks of a paste as CR (or CR LF): each
        // is one line break, as typed Enter would be.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r') {
                head += bytes[i];
                continue;
            }
            head += '\n';
            // The LF of a CR LF pair is skipped so that it does not count as a second line break.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        }
        // Head and paste are split once without the tail, just to learn where the cursor has to
        // go. Pasting "X", a break and "Y" into "abcd" at column 2 gives "abX" and "Y", so the
        // cursor lands one line down at column 1; the real lines become "abX" and "Ycd".
        LineChain before = splitLines(head);
        // A failed split is thrown into the same handler as an allocation that fails by itself.
        if (!before.ok()) throw std::bad_alloc();
        // Where the pasted text ends: the end of the last line of head + paste.
        const std::size_t lastIndex = before.lines.size() - 1;
        const Column endCol = columnWidth(before.lines[lastIndex].text(), text_.tabSize);
        LineChain merged = splitLines(head + tail);
        if (!merged.ok()) throw std::bad_alloc();
        const std::string whole = head + tail;
        // Line breaks alone would give one line more than there are breaks; any further line comes
        // from cutting an overlong one.
        const bool split = merged.lines.size() > static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n')) + 1;
        // One of the merged lines takes the place of the old one, so the text grows by one less
        // than their number.
        const std::size_t added = merged.lines.size() - 1;
        // The line limit is checked before any record is touched, so a refused paste leaves the
        // text as it was.
        if (!text_.roomForLines(added)) {
            text_.reload();
            return;
        }
        // The pasted lines are new: they take the text's usual end, and the
        // line's own end stays after its tail.
        for (LineRecord& rec : merged.lines) rec.setEnd(LineEnd::Usual);
        merged.lines.back().setEnd(text_.recordEnd(static_cast<std::size_t>(line.value())));
        // Insert first, so that a failure leaves the line where it was.
        text_.insertRecords(static_cast<std::size_t>(line.value()) + 1, std::move(merged.lines));
        // The new records went in behind the old one, so erasing the old one moves the first of
        // them to `line`.
        text_.eraseRecords(static_cast<std::size_t>(line.value()), 1);
        text_.adoptBuffer(std::move(merged.buffer));
        text_.refreshLineCount();
        Block& b = text_.block;
        const LineIndex shift{static_cast<std::int32_t>(added)};
        if (b.start.line > line) b.start.line += shift;
        if (b.end.line > line) b.end.line += shift;
        text_.reload();
        text_.markChanged();
        if (added > 0) shiftMarks(line + LineIndex{1}, static_cast<int>(added));
        LineIndex endLine = line + LineIndex{static_cast<std::int32_t>(lastIndex)};
        Column col = endCol;
        if (col >= kMaxColumns && endLine < lastLine()) {  // a full piece: go on at the next one
            col = Column{0};
            ++endLine;
        }
        setCursorPos(col, endLine, bmNone);
        if (split) ctx_.ask(DialogCode::PasteLinesSplit);
    } catch (const std::bad_alloc&) {
        text_.reportOutOfMemory();
        text_.reload();
    }
    clampBlockToText();
    requestRedraw(kRedrawAll);
    keepCursorVisible(false);
}

void EditorCore::runMacros(term::KeyCode key) {
    const StepScope step(*this);
    // Neither loop stops at the first match, so several macros on one key all run. Keystrokes go
    // to the observer one by one, while a text macro changes the text right here.
    for (const KeystrokeMacro& m : ctx_.keystrokeMacros)
        if (m.key == key) pushMacroKeys(m.keystrokes);
    // A key of value 0 starts no text macro.
    if (term::value(key) == 0) return;
    for (const TextMacro& m : ctx_.textMacros)
        if (m.key == key) insertMacroSection(ctx_.macroFileName, m.section);
}

void EditorCore::pushMacroKeys(const std::vector<term::KeyCode>& keys) {
    if (keys.empty()) return;
    // The run is registered before a key is pushed, and 0 means it was refused: then none of the
    // keys goes out.
    const std::uint32_t run = ctx_.macroRun.start(keys.size());
    if (run == 0) {  // the macro pushes itself: it stops here
        text_.beep();
        return;
    }
    endStep();  // the run's step starts from the state as it is now
    for (term::KeyCode k : keys) observer_.pushKey(k);
    // This has to follow the pushes, because the callback waits for the keys pushed so far; asked
    // for earlier, it could end the run before its keys were handled.
    observer_.whenKeysHandled(ctx_.macroRun.ender(run));
}

// Inserts the lines that follow the line equal to `section`, up to "[END]" or the end of the file.
// A file that cannot be opened or a section that is not found changes nothing.
void EditorCore::insertMacroSection(const std::string& fileName, const std::string& section) {
    const StepScope step(*this);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return;
    std::string line;
    const auto readLine = [&] {
        if (!std::getline(in, line)) return false;
        // The file is read in binary mode, so a CR LF ending leaves its CR on the line; it would
        // spoil the comparison with the section name and "[END]".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    bool found = false;
    while (readLine())
        if (line == section) { found = true; break; }
    if (!found) return;
    beginUpdate();
    // The section's lines keep their own indentation, and the text after the
    // cursor stays after the inserted text.
    const bool indent = autoIndent_;
    autoIndent_ = false;
    while (readLine() && line != "[END]") {
        // An overlong line is cut at a character boundary, so no multi-byte character is torn
        // apart.
        if (line.size() > static_cast<std::size_t>(kMaxLineBytes)) line.resize(text::boundaryAtOrBefore(line, kMaxLineBytes));
        // Byte position and padding are measured before the insertion, which changes the text they
        // are measured on.
        const ByteOffset at = bytesForWidth(text_.curText(), cursor_.col, text_.tabSize);
        const Column pad = max(Column{0}, cursor_.col - text_.curWidth());
        if (text_.insertText(line, cursor_.col)) {
            // The padding blanks count as one byte each. With "abc", the cursor at column 5 and
            // "xy" to insert, the end is byte 3 + 2 + 2 = 7, right behind the y.
            const ByteOffset end = at + ByteOffset{pad.value()} + byteCount(line);
            setCursorPos(columnOfByte(text_.curText(), end, text_.tabSize), cursor_.line, bmNone);
        }
        // Each inserted line is followed by a new line, the last one too, so in insert mode the
        // text after the cursor ends up on a line of its own.
        newLine();
        setCursorPos(Column{0}, cursor_.line, bmNone);
    }
    autoIndent_ = indent;
    keepCursorVisible(false);
    endUpdate();
}

// --- tab stops from the line above ---

namespace {

std::string_view recordOf(const TextStorage& t, LineIndex l) {
    return t.recordText(static_cast<std::size_t>(l.value()));
}

// The nearest line above `line` whose record is not empty. Records, not the
// cursor buffer: a line just split keeps its blanks in the record until the
// cursor leaves it.
LineIndex lineAbove(const TextStorage& t, LineIndex line) {
    for (LineIndex l = line - LineIndex{1}; l >= LineIndex{0}; --l)
        if (!recordOf(t, l).empty()) return l;
    // -1 stands for no such line; the indentation functions turn it into no indentation, the tab
    // stop functions into the first line.
    return LineIndex{-1};
}

}  // namespace

// A line above that holds nothing but blanks counts as well: its record is not empty, and its
// whole width is the indentation.
Column EditorCore::indentOfLineAbove(LineIndex line) const {
    const LineIndex above = lineAbove(text_, line);
    if (above < LineIndex{0}) return Column{0};
    const std::string_view s = recordOf(text_, above);
    return columnOfByte(s, countBlanks(s, true), text_.tabSize);
}

// Covers the same blanks as indentOfLineAbove, so the returned text is as wide as the column given
// there.
std::string EditorCore::indentTextOfLineAbove(LineIndex line) const {
    const LineIndex above = lineAbove(text_, line);
    if (above < LineIndex{0}) return {};
    const std::string_view s = recordOf(text_, above);
    return std::string(prefix(s, countBlanks(s, true)));
}

Column EditorCore::nextTabStop(LineIndex line, Column col) const {
    LineIndex above = lineAbove(text_, line);
    if (above < LineIndex{0}) above = LineIndex{0};
    // `above` equals `line` only on the first line, which then serves as its own model. It is the
    // line being edited, so its text is taken through lineText instead of from the record.
    const std::string_view s = above == line ? text_.lineText(above) : recordOf(text_, above);
    const int tab = text_.tabSize < 1 ? 1 : text_.tabSize;
    // Within the width of the model line the stop is where skipWord lands from the character at
    // `col`; at or beyond its end the fixed grid takes over.
    if (col < columnWidth(s, text_.tabSize)) {
        const ByteOffset b = byteAtColumn(s, col, text_.tabSize);
        return columnOfByte(s, b + skipWord(suffixFrom(s, b)), text_.tabSize);
    }
    // Always beyond `col`: with size 8, column 10 gives (10 / 8 + 1) * 8 = 16, and column 16 gives
    // 24.
    return Column{(col.value() / tab + 1) * tab};
}

Column EditorCore::previousTabStop(LineIndex line, Column col) const {
    LineIndex above = lineAbove(text_, line);
    if (above < LineIndex{0}) above = LineIndex{0};
    const std::string_view s = above == line ? text_.lineText(above) : recordOf(text_, above);
    const Column width = columnWidth(s, text_.tabSize);
    // A cursor beyond the end of the model line goes back to that end first: width 6 and column 10
    // give 6.
    if (width < col) return width;
    Column last{0};
    ByteOffset b{0};
    while (b < byteCount(s)) {
        b += skipWord(suffixFrom(s, b));
        const Column start = columnOfByte(s, b, text_.tabSize);
        // Stops at or right of `col` are not taken, so for a column above 0 the result is always
        // smaller than it.
        if (start >= col) break;
        last = start;
    }
    return last;
}

// --- new lines ---

void EditorCore::newLine() {
    text_.storeCurLine();
    const LineIndex line = cursor_.line;
    Column col = cursor_.col;
    {
        const std::string_view s = text_.curText();
        const ByteOffset lead = countBlanks(s, true);
        const Column leadCol = columnOfByte(s, lead, text_.tabSize);
        // A cursor inside the indentation splits at the first non-blank instead: in "    foo" with
        // the cursor at column 2 the split is at column 4. The blanks all stay on the upper line
        // and do not add to the indentation the new line gets.
        if (lead < byteCount(s) && col < leadCol) col = leadCol;
    }
    const std::size_t before = text_.recordCount();
    // A refused split (the line limit, no memory) leaves text and cursor.
    if (!text_.overwrite && !text_.splitLine(line, col)) return;
    else if (line == lastLine() && !text_.splitLine(line, text_.curWidth())) return;
    // In overwrite mode Enter only moves the cursor down, except on the last line, where an empty
    // line is appended. The record count tells whether there is a new line for the marks to make
    // room for.
    const bool inserted = text_.recordCount() > before;
    const LineIndex next = line + LineIndex{1};
    // The indentation is taken before the line left behind loses its trailing blanks.
    const Column indent = autoIndent_ && !text_.overwrite ? indentOfLineAbove(next) : Column{0};
    const std::string indentBytes = autoIndent_ && !text_.overwrite ? indentTextOfLineAbove(next) : std::string{};
    setCursorPos(Column{0}, next, bmNone);
    if (cursor_.line == next && autoIndent_) {
        if (text_.overwrite) {
            // In overwrite mode the next line keeps its text, and the cursor goes to its first
            // non-blank.
            const std::string_view s = text_.curText();
            setCursorPos(columnOfByte(s, countBlanks(s, true), text_.tabSize), next, bmNone);
        } else {
            // The new line takes the indentation's own characters, tabs included.
            if (!text_.curText().empty()) text_.insertText(indentBytes, Column{0});
            // An empty new line gets no blanks: the cursor merely stands at the indentation's
            // column, and typeChar writes the indentation with the first character.
            setCursorPos(indent, next, bmNone);
        }
    }
    requestRedrawFrom(line);  // nothing above the split line changed
    if (inserted) shiftMarks(line, +1);
}

void EditorCore::openLineBelow() {
    text_.storeCurLine();
    const LineIndex line = cursor_.line;
    // The split is at the line's end, not at the cursor, so the current line keeps all its text.
    if (!text_.splitLine(line, text_.curWidth())) return;
    const LineIndex next = line + LineIndex{1};
    setCursorPos(Column{0}, next, bmNone);
    // The cursor takes the indentation from above whether auto-indent is on or not; no blanks are
    // written.
    setCursorPos(indentOfLineAbove(next), next, bmNone);
    requestRedraw(kRedrawBelow);
}

// --- deletions ---

void EditorCore::deleteLeft(bool centre) {
    const Column c = cursor_.col;
    const LineIndex line = cursor_.line;
    if (c > Column{0} && ctx_.settings.has(efBackspaceUnindents)) {
        text_.storeCurLine();
        const std::string_view s = text_.curText();
        const ByteOffset lead = countBlanks(s, true);
        const auto under = charAtColumn(s, c, text_.tabSize);
        // Unindenting applies only with the cursor on the first non-blank, or on an empty line.
        // Anywhere else one character is deleted as usual.
        const bool onFirstNonBlank = under && under->at == lead && lead < byteCount(s);
        if (s.empty() || onFirstNonBlank) {
            // With "abcd" above and the cursor at column 8 on the first non-blank, the stop is 4,
            // so columns 4 to 7 go at once.
            const Column p = previousTabStop(line, c);
            if (p < c) text_.deleteChars(p, c - p);
            setCursorPos(p, line, bmNone);
            keepCursorVisible(centre);
            requestRedraw(kRedrawLine);
            return;
        }
    }
    if (c > Column{0}) {
        // Beyond the line's end there is nothing to delete; the cursor only steps left.
        if (c > text_.curWidth()) {
            setCursorPos(c - Column{1}, line, bmNone);
            return;
        }
        // The column left of the cursor may lie inside a tab. With size 8, a tab at column 0 and
        // the cursor at column 8, column 7 finds the tab, and its start 0 and width 8 delete it
        // whole.
        const auto ch = charAtColumn(text_.curText(), c - Column{1}, text_.tabSize);
        if (!ch) return;
        text_.deleteChars(ch->start, ch->width);
        setCursorPos(ch->start, line, bmNone);
        return;
    }
    if (line == LineIndex{0}) return;
    const LineIndex prev = line - LineIndex{1};
    // Measured before the join, because afterwards the old end of the upper line, where the cursor
    // belongs, can no longer be told from its width.
    const Column end = widthOfLine(prev);
    setCursorPos(end, prev, bmNone);
    if (!text_.joinLine(prev, end)) {
        // A refused join puts the cursor back to where it was.
        setCursorPos(Column{0}, line, bmNone);
        return;
    }
    setCursorPos(end, prev, bmNone);
    requestRedraw(kRedrawBelow);
    shiftMarks(line, -1);
}

void EditorCore::deleteRight() {
    const Column c = cursor_.col;
    if (c < text_.curWidth()) {
        text_.deleteChars(c, Column{1});
        setCursorPos(c, cursor_.line, bmNone);
        return;
    }
    // At or beyond the line's end the next line is joined at the cursor column. The marks move
    // only if the record count shows that a line really went.
    const std::size_t before = text_.recordCount();
    text_.storeCurLine();
    text_.joinLine(cursor_.line, c);
    setCursorPos(c, cursor_.line, bmNone);
    requestRedraw(kRedrawBelow);
    if (text_.recordCount() < before) shiftMarks(cursor_.line + LineIndex{1}, -1);
}

void EditorCore::deleteWordLeft() {
    const Column c = cursor_.col;
    const LineIndex line = cursor_.line;
    if (c == Column{0}) {
        if (line == LineIndex{0}) return;
        const LineIndex prev = line - LineIndex{1};
        const Column end = widthOfLine(prev);
        setCursorPos(end, prev, bmNone);
        if (!text_.joinLine(prev, end)) setCursorPos(Column{0}, line, bmNone);
        else setCursorPos(end, prev, bmNone);
        requestRedraw(kRedrawBelow);
        return;
    }
    // From beyond the end the first press only brings the cursor back to the end of the text.
    if (c > text_.curWidth()) {
        setCursorPos(text_.curWidth(), line, bmNone);
        return;
    }
    const std::string_view s = text_.curText();
    const int tab = text_.tabSize;
    auto ch = charAtColumn(s, c - Column{1}, tab);
    if (!ch) return;
    Column start = ch->start;
    // A run is of one kind, word characters or blanks, set by the character left of the cursor;
    // any other character goes alone. In "foo  bar" with the cursor at the end, the first call
    // removes "bar", the second the two blanks, the third "foo".
    if (isWordAt(s, ch) || isBlankAt(s, ch)) {
        const bool word = isWordAt(s, ch);
        while (start > Column{0}) {
            auto prev = charAtColumn(s, start - Column{1}, tab);
            if (!(word ? isWordAt(s, prev) : isBlankAt(s, prev))) break;
            start = prev->start;
        }
    }
    text_.deleteChars(start, c - start);
    setCursorPos(start, line, bmNone);
}

void EditorCore::deleteWordRight() {
    const Column c = cursor_.col;
    if (c < text_.curWidth()) {
        const std::string_view s = text_.curText();
        const int tab = text_.tabSize;
        auto ch = charAtColumn(s, c, tab);
        Column end = ch->end();
        // The same runs to the right: from the start of "foo  bar" the first call leaves "  bar",
        // the second "bar".
        if (isWordAt(s, ch) || isBlankAt(s, ch)) {
            const bool word = isWordAt(s, ch);
            for (auto next = charAtColumn(s, end, tab); next && (word ? isWordAt(s, next) : isBlankAt(s, next));
                 next = charAtColumn(s, end, tab))
                end = next->end();
        }
        text_.deleteChars(c, end - c);
        setCursorPos(c, cursor_.line, bmNone);
        return;
    }
    // At the end of the line this becomes a join with the next one, including the shift of the
    // marks.
    deleteRight();
}

void EditorCore::deleteToLineStart() {
    text_.deleteChars(Column{0}, cursor_.col);
    setCursorPos(Column{0}, cursor_.line, bmNone);
}

void EditorCore::deleteToLineEnd() {
    // The test keeps the width positive: with the cursor at or beyond the end nothing happens.
    if (cursor_.col < text_.curWidth()) text_.deleteChars(cursor_.col, text_.curWidth() - cursor_.col);
}

void EditorCore::deleteLine() {
    const std::size_t before = text_.recordCount();
    text_.storeCurLine();
    // Joining at column 0 keeps nothing of this line and pulls the next one up into its place.
    text_.joinLine(cursor_.line, Column{0});
    setCursorPos(cursor_.col, cursor_.line, bmNone);
    // When no record went, the lines below have not moved, and the marks stay too.
    if (text_.recordCount() < before) shiftMarks(cursor_.line, -1);
    requestRedraw(kRedrawBelow);
}

void EditorCore::duplicateChar() {
    const Column c = cursor_.col;
    const auto ch = charAtColumn(text_.curText(), c, text_.tabSize);
    if (!ch) return;
    // A copy, since the insertion changes the buffer that the view points into.
    const std::string bytes(text_.curText().substr(static_cast<std::size_t>(ch->at.value()),
                                                   static_cast<std::size_t>(ch->length.value())));
    if (text_.insertText(bytes, c)) setCursorPos(c + Column{1}, cursor_.line, bmNone);
}

void EditorCore::changeWordCase(CaseMode mode) {
    const std::string_view s = text_.curText();
    const int tab = text_.tabSize;
    auto ch = charAtColumn(s, cursor_.col, tab);
    // The cursor has to stand on the word itself; right behind its last letter nothing happens.
    if (!isWordAt(s, ch)) return;
    std::size_t start = static_cast<std::size_t>(ch->at.value());
    while (start > 0 && isWordChar(s[start - 1])) --start;
    std::size_t end = start;
    while (end < s.size() && isWordChar(s[end])) ++end;
    std::string word(s.substr(start, end - start));
    for (std::size_t i = 0; i < word.size(); ++i) {
        char& c = word[i];
        // Capitalise raises the first letter and lowers the rest, so "hELLO" becomes "Hello".
        const bool upper = mode == CaseMode::Upper || (mode == CaseMode::Capitalise && i == 0);
        // Upper and lower case of the ASCII letters lie 32 apart ('a' is 97, 'A' is 65). Other
        // characters stay as they are, and the word keeps its length, so the cursor need not move.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        else if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    // A word already in the wanted case does not count as a change of the text.
    if (word == s.substr(start, end - start)) return;
    const ByteOffset at{static_cast<std::int32_t>(start)};
    text_.replaceInBuffer(at, byteCount(word), word);
    text_.markChanged();
    requestRedraw(kRedrawLine);
}

}  // namespace editor
