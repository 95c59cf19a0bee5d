// The file, find and local-menu commands of an editor view: the operations
// of FileEditor, the search and the local menu, working on TextEditor's file
// identity and the context's search settings.
#pragma once
#include <string>

#include "editor/editor_context.h"
#include "tv/geometry.h"

namespace editor {

class TextEditor;

bool saveFile(TextEditor& editor);                // 80
bool saveFileAs(TextEditor& editor);              // 81
void findText(TextEditor& editor);                // 82
void replaceText(TextEditor& editor);             // 83
void searchAgain(TextEditor& editor);             // 84
void readBlockFile(TextEditor& editor);           // 556
void writeBlockFile(TextEditor& editor);          // 557
void checkFileTime(TextEditor& editor);           // broadcast 574
// Before an edit: true when the file changed on disk and was reloaded (the
// edit is then dropped).
bool fileReloadedBeforeEdit(TextEditor& editor);
// The local menu (232, double click); atMouse false means at the cursor.
void openLocalMenu(TextEditor& editor, bool atMouse, tv::Point where);

// Loads a file into an editor view as FileEditor::loadTextFile does (one
// notice for split long lines, a missing file kept as a new one).
bool loadTextFileInto(TextEditor& editor, const std::string& name);

}  // namespace editor
