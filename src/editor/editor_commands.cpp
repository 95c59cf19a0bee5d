// The key path and the command table of the editor, and the cursor commands.
#include "editor/editor_core.h"
#include "editor/utf8.h"
#include "text/utf8.h"

namespace editor {

// Tries the key as a command first, then as text, then as a macro key. The result tells the caller
// whether the editor used the key; a prefix key counts as used although it changes nothing yet.
bool EditorCore::processKey(const term::KeyInput& key) {
    const StepScope step(*this);
    const KeyMapping m = mapKey(key.code, key.mods, prefix_);
    if (m.kind == KeyMapping::Kind::Prefix) return true;
    if (m.kind == KeyMapping::Kind::Command) {
        // Read before the command runs, because the command itself may move the cursor or the
        // view.
        const bool wasVisible = cursorVisible();
        // Shift extends the block with the cursor commands only, so that a
        // typed capital or a clipboard key never shows a hidden block.
        const int mode = (key.mods & term::modShift) && isCursorCommand(m.command) ? chooseBlockMode() : bmNone;
        beginUpdate();
        const bool handled = executeCommand(m.command, mode);
        if (handled) keepCursorVisible(!wasVisible);
        endUpdate();
        return handled;
    }
    const std::uint8_t ch = term::charOf(key.code);
    // Tab has to be caught before the text tests: its code 9 is below 0x20, so neither of them
    // would accept it.
    if (ch == '\t') {
        typeTab();
        return true;
    }
    if (key.unicode >= 0x20 && key.unicode != 0x7F) {
        char bytes[4];
        // Gives 1 to 4 bytes, for example two for U+00E9. Zero means the value has no UTF-8 form,
        // and the key is reported as unused.
        const int n = text::encodeUtf8(key.unicode, bytes);
        if (n == 0) return false;
        typeChar(std::string_view(bytes, static_cast<std::size_t>(n)));
        return true;
    }
    // Keys that come without a Unicode value are typed as the single byte of their key code,
    // without conversion.
    if (key.unicode == 0 && ch >= 0x20) {
        const char byte = static_cast<char>(ch);
        typeChar(std::string_view(&byte, 1));
        return true;
    }
    // Reached by control characters that no command has claimed. The result is false even when
    // macros ran.
    if (ch != 0) runMacros(key.code);
    return false;
}

bool EditorCore::executeCommand(std::uint16_t command, int blockMode) {
    const StepScope step(*this);
    // Taken from the settings again for each command, so a changed tab size is in force before any
    // column is worked out.
    text_.tabSize = ctx_.settings.tabSize;
    if (isCursorCommand(command) || command == value(cmd::GoBlockStart) || command == value(cmd::GoBlockEnd)) {
        // The ten bookmark commands must have consecutive numbers: the distance from the first
        // one, 0 to 9, is the bookmark's number.
        if (command >= value(cmd::JumpToBookmark0) && command <= value(cmd::JumpToBookmark0) + 9) jumpToMark(command - value(cmd::JumpToBookmark0), blockMode);
        else cursorCommand(command, blockMode);
        return true;
    }
    if (command >= value(cmd::SearchPlaceBookmark0) && command <= value(cmd::SearchPlaceBookmark0) + 9) {
        placeMark(command - value(cmd::SearchPlaceBookmark0));
        return true;
    }
    return editCommand(command);
}

// Returns true for each command listed, even if it found nothing to do, such as a block command
// without a block. Only an unknown number gives false, which processKey passes on to its caller.
bool EditorCore::editCommand(std::uint16_t command) {
    switch (command) {
    case value(cmd::NewLine): newLine(); break;
    case value(cmd::OpenLine): openLineBelow(); break;
    case value(cmd::BackSpace):
        // The step kind has to be set before the delete, as it applies to the change that follows.
        history_.setNextKind(StepKind::DeletingLeft);
        deleteLeft(false);
        break;
    case value(cmd::DelChar):
        history_.setNextKind(StepKind::DeletingRight);
        deleteRight();
        break;
    case value(cmd::DelWordLeft): deleteWordLeft(); break;
    case value(cmd::DelWord): deleteWordRight(); break;
    case value(cmd::DelStart): deleteToLineStart(); break;
    case value(cmd::DelEnd): deleteToLineEnd(); break;
    case value(cmd::DelLine): deleteLine(); break;
    case value(cmd::DupChar): duplicateChar(); break;
    case value(cmd::UpperWord):
        // Past the end of the text there is no word under the cursor, so nothing is called there.
        if (cursor_.col < text_.curWidth()) changeWordCase(CaseMode::Upper);
        break;
    case value(cmd::LowerWord):
        if (cursor_.col < text_.curWidth()) changeWordCase(CaseMode::Lower);
        break;
    case value(cmd::CapitaliseWord): changeWordCase(CaseMode::Capitalise); break;
    case value(cmd::InsMode):
        text_.overwrite = !text_.overwrite;
        observer_.cursorShapeChanged();
        requestRedraw(kRedrawCursor);
        break;
    case value(cmd::IndentMode):
        autoIndent_ = !autoIndent_;
        requestRedraw(kRedrawCursor);
        break;
    case value(cmd::HideSelect):
        // Only the visibility flips; the corners keep their places, so a second use shows the same
        // block again.
        text_.block.shown = !text_.block.shown;
        requestRedraw(kRedrawAll);
        break;
    case value(cmd::ToggleColumn):
        toggleColumnMode();
        requestRedraw(kRedrawAll);
        break;
    case value(cmd::StartSelect): blockBegin(); break;
    case value(cmd::EndSelect): blockEnd(); break;
    case value(cmd::MarkWord): markWord(); break;
    case value(cmd::MarkLine): selectLine(); break;
    case value(cmd::SelectAll): selectAll(); break;
    // Copy and move within the editor use the same routine as the clipboard, with this editor as
    // both source and destination.
    case value(cmd::CopyBlock): insertFrom(*this, false, *this); break;
    case value(cmd::MoveBlock): insertFrom(*this, true, *this); break;
    case value(cmd::EditClear): deleteBlock(); break;
    case value(cmd::UpperBlock): changeBlockCase(true); break;
    case value(cmd::LowerBlock): changeBlockCase(false); break;
    case value(cmd::EditBlockComment): commentBlock(true); break;
    case value(cmd::EditBlockUncomment): commentBlock(false); break;
    case value(cmd::EditUndo): undo(); break;
    case value(cmd::EditRedo): redo(); break;
    // Bound in the key maps, without an action.
    case value(cmd::Nothing527):
    case value(cmd::Nothing528): break;
    default: return false;
    }
    return true;
}

// The cursor may stand past the end of its line, so the horizontal commands compare `col` with
// `width` before they look at the text. `mode` is handed to setCursorPos and decides whether the
// block follows.
void EditorCore::cursorCommand(std::uint16_t command, int mode) {
    const std::string_view s = text_.curText();
    const int tab = text_.tabSize;
    const Column col = cursor_.col;
    const LineIndex line = cursor_.line;
    const Column width = text_.curWidth();
    const LineIndex one{1};
    switch (command) {
    case value(cmd::CharLeft):
        if (col == Column{0}) return;
        // Beyond the text each step is one column. Within it the cursor goes to the start of the
        // character covering the column to its left: behind a leading tab of width 4 it goes from
        // 4 to 0. That character exists, because col - 1 is less than the width.
        if (col > width) setCursorPos(col - Column{1}, line, mode);
        else setCursorPos(charAtColumn(s, col - Column{1}, tab)->start, line, mode);
        return;
    case value(cmd::CharRight):
        if (col < text_.maxColumns() - Column{1}) setCursorPos(col + Column{1}, line, mode);
        return;
    case value(cmd::WordLeft): {
        if (col == Column{0}) {
            if (line > LineIndex{0}) setCursorPos(widthOfLine(line - one), line - one, mode);
            return;
        }
        if (col > width) {
            setCursorPos(width, line, mode);
            return;
        }
        // Skips back over non-word characters, then over the word: in "foo, bar" from column 5 the
        // first loop stops at byte 3 and the second at 0. The first loop steps by whole
        // characters, as columnOfByte needs a boundary.
        std::size_t i = static_cast<std::size_t>(byteAtColumn(s, col, tab).value());
        while (i > 0 && !isWordChar(s[i - 1])) i = text::boundaryAtOrBefore(s, i - 1);
        while (i > 0 && isWordChar(s[i - 1])) --i;
        setCursorPos(columnOfByte(s, ByteOffset{static_cast<std::int32_t>(i)}, tab), line, mode);
        return;
    }
    case value(cmd::WordRight): {
        // From the end of a line the cursor goes to the first word of the next, or to that line's
        // end if it has none. On the last line it stays.
        if (col >= width) {
            if (line >= lastLine()) return;
            const std::string_view next = text_.lineText(line + one);
            std::size_t i = 0;
            if (!next.empty() && !isWordChar(next[0]))
                while (i < next.size() && !isWordChar(next[i])) ++i;
            // Land on a character boundary even when non-word bytes are UTF-8.
            i = text::boundaryAtOrBefore(next, i);
            setCursorPos(columnOfByte(next, ByteOffset{static_cast<std::int32_t>(i)}, tab), line + one, mode);
            return;
        }
        // In "foo, bar" from column 0 the first loop ends at byte 3 and the second at 5, the start
        // of "bar". With no further word the cursor lands at the line's end.
        std::size_t i = static_cast<std::size_t>(byteAtColumn(s, col, tab).value());
        while (i < s.size() && isWordChar(s[i])) ++i;
        while (i < s.size() && !isWordChar(s[i])) ++i;
        setCursorPos(columnOfByte(s, ByteOffset{static_cast<std::int32_t>(i)}, tab), line, mode);
        return;
    }
    case value(cmd::LineStart): setCursorPos(Column{0}, line, mode); return;
    case value(cmd::LineEnd):
        // Trimming can shorten the line, so the width is read again afterwards instead of using
        // `width` from above.
        text_.trimLine();
        setCursorPos(text_.curWidth(), line, mode);
        return;
    case value(cmd::LineUp):
        if (line > LineIndex{0}) setCursorPos(col, line - one, mode);
        return;
    case value(cmd::LineDown):
        if (line < lastLine()) setCursorPos(col, line + one, mode);
        return;
    case value(cmd::PageUp):
    case value(cmd::PageDown): {
        const LineIndex page{command == value(cmd::PageUp) ? -viewHeight_ : viewHeight_};
        scrollView(scroll_.col, scroll_.line + page);
        setCursorPos(col, std::clamp(line + page, LineIndex{0}, lastLine()), mode);
        return;
    }
    case value(cmd::TextStart): setCursorPos(col, LineIndex{0}, mode); return;
    case value(cmd::TextEnd): setCursorPos(col, lastLine(), mode); return;
    case value(cmd::WindowTop): setCursorPos(col, scroll_.line, mode); return;
    case value(cmd::WindowBottom):
        setCursorPos(col, min(scroll_.line + LineIndex{viewHeight_ - 1}, lastLine()), mode);
        return;
    // Goes with bmNone whatever the mode, so that jumping to a corner does not alter the block it
    // belongs to.
    case value(cmd::GoBlockStart): setCursorPos(text_.block.start.col, text_.block.start.line, bmNone); return;
    case value(cmd::GoBlockEnd): setCursorPos(text_.block.end.col, text_.block.end.line, bmNone); return;
    default: return;
    }
}

}  // namespace editor
