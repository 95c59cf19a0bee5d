// Replacing what a search step found: by the new text, or by its upper- or
// lower-case form; and the replace command with its dialog.
#pragma once
#include "editor/search.h"

namespace editor {

// Changes the occurrence that the last search step marked as the block
// (on the cursor line) as settings.operation says, and sets searchPos after
// the result. False when the new line would not fit (nothing changes then).
bool replaceFound(EditorCore& core, SearchSettings& settings);

// The replace command: asks the replace dialog (hook code 9) and searches
// with replacing.
void replaceCommand(EditorCore& core, SearchSettings& settings, const SearchUi& ui = {});

}  // namespace editor
