// The key path and the command table of the editor, and the cursor commands.
#include "editor/editor_core.h"
#include "editor/utf8.h"
#include "text/utf8.h"

namespace editor {

bool EditorCore::processKey(const term::KeyInput& key) {
    const StepScope step(*this);
    const KeyMapping m = mapKey(key.code, key.mods, prefix_);
    if (m.kind == KeyMapping::Kind::Prefix) return true;
    if (m.kind == KeyMapping::Kind::Command) {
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
    if (ch == '\t') {
        typeTab();
        return true;
    }
    if (key.unicode >= 0x20 && key.unicode != 0x7F) {
        char bytes[4];
        const int n = text::encodeUtf8(key.unicode, bytes);
        if (n == 0) return false;
        typeChar(std::string_view(bytes, static_cast<std::size_t>(n)));
        return true;
    }
    if (key.unicode == 0 && ch >= 0x20) {
        const char byte = static_cast<char>(ch);
        typeChar(std::string_view(&byte, 1));
        return true;
    }
    if (ch != 0) runMacros(key.code);
    return false;
}

bool EditorCore::executeCommand(std::uint16_t command, int blockMode) {
    const StepScope step(*this);
    text_.tabSize = ctx_.settings.tabSize;
    if (isCursorCommand(command) || command == cmd::GoBlockStart || command == cmd::GoBlockEnd) {
        if (command >= cmd::JumpMark0 && command <= cmd::JumpMark0 + 9) jumpToMark(command - cmd::JumpMark0, blockMode);
        else cursorCommand(command, blockMode);
        return true;
    }
    if (command >= cmd::PlaceMark0 && command <= cmd::PlaceMark0 + 9) {
        placeMark(command - cmd::PlaceMark0);
        return true;
    }
    return editCommand(command);
}

bool EditorCore::editCommand(std::uint16_t command) {
    switch (command) {
    case cmd::NewLine: newLine(); break;
    case cmd::OpenLine: openLineBelow(); break;
    case cmd::BackSpace:
        history_.setNextKind(StepKind::DeletingLeft);
        deleteLeft(false);
        break;
    case cmd::DelChar:
        history_.setNextKind(StepKind::DeletingRight);
        deleteRight();
        break;
    case cmd::DelWordLeft: deleteWordLeft(); break;
    case cmd::DelWord: deleteWordRight(); break;
    case cmd::DelStart: deleteToLineStart(); break;
    case cmd::DelEnd: deleteToLineEnd(); break;
    case cmd::DelLine: deleteLine(); break;
    case cmd::DupChar: duplicateChar(); break;
    case cmd::UpperWord:
        if (cursor_.col < text_.curWidth()) changeWordCase(CaseMode::Upper);
        break;
    case cmd::LowerWord:
        if (cursor_.col < text_.curWidth()) changeWordCase(CaseMode::Lower);
        break;
    case cmd::CapitaliseWord: changeWordCase(CaseMode::Capitalise); break;
    case cmd::InsMode:
        text_.overwrite = !text_.overwrite;
        if (onCursorShapeChange) onCursorShapeChange();
        requestRedraw(kRedrawCursor);
        break;
    case cmd::IndentMode:
        autoIndent_ = !autoIndent_;
        requestRedraw(kRedrawCursor);
        break;
    case cmd::HideSelect:
        text_.block.shown = !text_.block.shown;
        requestRedraw(kRedrawAll);
        break;
    case cmd::ToggleColumn:
        toggleColumnMode();
        requestRedraw(kRedrawAll);
        break;
    case cmd::StartSelect: blockBegin(); break;
    case cmd::EndSelect: blockEnd(); break;
    case cmd::MarkWord: markWord(); break;
    case cmd::MarkLine: selectLine(); break;
    case cmd::SelectAll: selectAll(); break;
    case cmd::CopyBlock: insertFrom(*this, false, *this); break;
    case cmd::MoveBlock: insertFrom(*this, true, *this); break;
    case cmd::Clear: deleteBlock(); break;
    case cmd::UpperBlock: changeBlockCase(true); break;
    case cmd::LowerBlock: changeBlockCase(false); break;
    case cmd::BlockComment: commentBlock(true); break;
    case cmd::BlockUncomment: commentBlock(false); break;
    case cmd::Undo: undo(); break;
    case cmd::Redo: redo(); break;
    // Bound in the key maps, without an action.
    case cmd::Nothing527:
    case cmd::Nothing528: break;
    default: return false;
    }
    return true;
}

void EditorCore::cursorCommand(std::uint16_t command, int mode) {
    const std::string_view s = text_.curText();
    const int tab = text_.tabSize;
    const Column col = cursor_.col;
    const LineIndex line = cursor_.line;
    const Column width = text_.curWidth();
    const LineIndex one{1};
    switch (command) {
    case cmd::CharLeft:
        if (col == Column{0}) return;
        if (col > width) setCursorPos(col - Column{1}, line, mode);
        else setCursorPos(charAtColumn(s, col - Column{1}, tab)->start, line, mode);
        return;
    case cmd::CharRight:
        if (col < text_.maxColumns() - Column{1}) setCursorPos(col + Column{1}, line, mode);
        return;
    case cmd::WordLeft: {
        if (col == Column{0}) {
            if (line > LineIndex{0}) setCursorPos(widthOfLine(line - one), line - one, mode);
            return;
        }
        if (col > width) {
            setCursorPos(width, line, mode);
            return;
        }
        std::size_t i = static_cast<std::size_t>(byteAtColumn(s, col, tab).value());
        while (i > 0 && !isWordChar(s[i - 1])) i = text::boundaryAtOrBefore(s, i - 1);
        while (i > 0 && isWordChar(s[i - 1])) --i;
        setCursorPos(columnOfByte(s, ByteOffset{static_cast<std::int32_t>(i)}, tab), line, mode);
        return;
    }
    case cmd::WordRight: {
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
        std::size_t i = static_cast<std::size_t>(byteAtColumn(s, col, tab).value());
        while (i < s.size() && isWordChar(s[i])) ++i;
        while (i < s.size() && !isWordChar(s[i])) ++i;
        setCursorPos(columnOfByte(s, ByteOffset{static_cast<std::int32_t>(i)}, tab), line, mode);
        return;
    }
    case cmd::LineStart: setCursorPos(Column{0}, line, mode); return;
    case cmd::LineEnd:
        text_.trimLine();
        setCursorPos(text_.curWidth(), line, mode);
        return;
    case cmd::LineUp:
        if (line > LineIndex{0}) setCursorPos(col, line - one, mode);
        return;
    case cmd::LineDown:
        if (line < lastLine()) setCursorPos(col, line + one, mode);
        return;
    case cmd::PageUp:
    case cmd::PageDown: {
        const LineIndex page{command == cmd::PageUp ? -viewHeight_ : viewHeight_};
        scrollView(scroll_.col, scroll_.line + page);
        setCursorPos(col, std::clamp(line + page, LineIndex{0}, lastLine()), mode);
        return;
    }
    case cmd::TextStart: setCursorPos(col, LineIndex{0}, mode); return;
    case cmd::TextEnd: setCursorPos(col, lastLine(), mode); return;
    case cmd::WindowTop: setCursorPos(col, scroll_.line, mode); return;
    case cmd::WindowBottom:
        setCursorPos(col, min(scroll_.line + LineIndex{viewHeight_ - 1}, lastLine()), mode);
        return;
    case cmd::GoBlockStart: setCursorPos(text_.block.start.col, text_.block.start.line, bmNone); return;
    case cmd::GoBlockEnd: setCursorPos(text_.block.end.col, text_.block.end.line, bmNone); return;
    default: return;
    }
}

}  // namespace editor
