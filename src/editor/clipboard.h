// Copy, cut and paste through the program's clipboard editor: an ordinary
// editor that keeps everything ever copied into it, each entry after one
// empty line, and whose current block is what paste inserts.
#pragma once
#include "editor/editor_core.h"

namespace editor {

// Copies (or, with `move`, cuts) the source's block to the end of the
// clipboard, where it becomes the clipboard's block. Nothing happens when
// there is no clipboard, when the source is the clipboard, or without a block.
void copyToClipboard(EditorCore& source, EditorCore* clipboard, bool move = false);
inline void cutToClipboard(EditorCore& source, EditorCore* clipboard) { copyToClipboard(source, clipboard, true); }
// Inserts the clipboard's block at the target's cursor as the target's block.
void pasteFromClipboard(EditorCore& target, EditorCore* clipboard);

}  // namespace editor
