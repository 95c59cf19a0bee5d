#include "editor/clipboard.h"

namespace editor {

namespace {

// Puts the clipboard's cursor on a fresh line at its end, one empty line
// after the previous contents.
void openEntry(EditorCore& board) {
    TextStorage& text = board.text();
    auto toLastLine = [&] { board.setCursorPos(Column{0}, board.lineCount() - LineIndex{1}, bmNone); };
    toLastLine();
    if (!text.curText().empty()) {
        text.splitLine(board.cursor().line, text.curWidth());
        toLastLine();
    }
    if (board.cursor().line > LineIndex{0}) {
        text.splitLine(board.cursor().line, text.curWidth());
        toLastLine();
    }
}

}  // namespace

void copyToClipboard(EditorCore& source, EditorCore* clipboard, bool move) {
    if (!clipboard || clipboard == &source || !source.hasBlock()) return;
    clipboard->setIsClipboard(true);  // the clipboard keeps no undo history
    clipboard->beginUpdate();
    openEntry(*clipboard);
    EditorCore::insertFrom(*clipboard, move, source);
    clipboard->keepCursorVisible(false);
    clipboard->endUpdate();
}

void pasteFromClipboard(EditorCore& target, EditorCore* clipboard) {
    if (!clipboard || clipboard == &target || !clipboard->hasBlock()) return;
    target.beginUpdate();
    EditorCore::insertFrom(target, false, *clipboard);
    target.endUpdate();
}

}  // namespace editor
