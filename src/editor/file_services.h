// Connects the file, find and local-menu commands to every editor view of
// one program: fills the context's EditorServices with the operations of
// FileEditor, the search and the local menu, working on TextEditor's file
// identity.
#pragma once
#include <string>

#include "editor/editor_context.h"
#include "editor/search.h"

namespace editor {

class TextEditor;

// `search` is the program's one search record and must outlive the context.
void installEditorServices(EditorContext& context, SearchSettings& search);

// Loads a file into an editor view as FileEditor::loadTextFile does (one
// notice for split long lines, a missing file kept as a new one).
bool loadTextFileInto(TextEditor& editor, const std::string& name);

}  // namespace editor
