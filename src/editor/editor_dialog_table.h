// The editor dialog hook that the program installs: every message, question
// and dialog an editor asks for, drawn with the framework's message boxes and
// dialogs on the program's desktop.
#pragma once
#include <functional>
#include <string>

#include "editor/editor_context.h"

namespace tv {
class HistoryStore;
class Program;
}

namespace editor {

// The text a message code shows, with "%s" (or "%d") filled in; empty for
// the codes that open a dialog instead of a message box.
std::string editorMessageText(DialogCode code, const DialogArgument& arg = {});

// Where and how a message box of the table appears.
struct MessageBoxLayout {
    int width = 0;       // 0: the framework's standard box
    int height = 0;
    enum class Place { Standard, Centred, TopLeft, ReplacePrompt } place = Place::Standard;
    enum class Buttons { OK, YesNo, YesNoCancel } buttons = Buttons::OK;
    bool information = false;  // an information box instead of a warning
};
// The layout of a message code (codes with a dialog give the Standard place
// with no size).
MessageBoxLayout editorMessageLayout(DialogCode code);

// Bounds of the replace question's box on a desktop of the given size when
// the cursor stands at `cursor` (both in desktop coordinates): centred at the
// top, or near the bottom when the cursor would lie under it.
struct BoxBounds {
    int x, y, width, height;
};
BoxBounds replacePromptBounds(int desktopWidth, int desktopHeight, int cursorY);

// The hook for a program: message boxes and the file, find and replace
// dialogs run modally on its desktop. The history lists of the find texts
// (1) and the file names (2) live in `history`, which must outlive the hook.
EditorDialog makeEditorDialog(tv::Program& program, tv::HistoryStore& history);

}  // namespace editor
