// The program-wide record that every editor of one program shares: the
// editor settings, the dialog hook through which editors show messages, the
// clipboard, the pending jump, the keyboard macros and the services that the
// file, find and local-menu parts provide. One per program; tests make their
// own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "editor/macro_run.h"
#include "term/input_event.h"
#include "tv/commands.h"
#include "tv/geometry.h"

namespace editor {

class TextEditor;
class TextWatch;
struct FindDialogRecord;
struct ReplaceDialogRecord;

// Bits of the editor flags word.
enum EditorFlag : std::uint32_t {
    efBackupFiles = 1u << 0,
    efInsertMode = 1u << 1,
    efAutoIndent = 1u << 2,
    efTabCharacters = 1u << 3,
    efBackspaceUnindents = 1u << 5,
    efFindWordAtCursor = 1u << 6,
    efCompressSpaces = 1u << 8,
};

struct EditorSettings {
    int tabSize = 8;
    std::uint32_t flags = efInsertMode | efAutoIndent | efFindWordAtCursor;
    bool cursorLineIndicator = false;  // cursor line in bright white, whole view redrawn
    int sourceKind = 0;                // 0 assembly, 1 C
    bool schedulerShown = false;       // scheduler column shown for an assembly source
    int schedulerTextWidth = 0;        // text columns left beside it
    char commentDelimiter = ';';       // assembly comment start
    std::size_t undoLimit = std::size_t{64} << 20;  // bytes of undo history per text
    bool systemClipboard = true;       // copy and cut also reach the system clipboard
    bool has(EditorFlag f) const { return (flags & f) != 0; }
};

// Codes of the editor dialog hook.
enum class DialogCode : std::uint16_t {
    OutOfMemory = 0,
    ReadError = 1,
    WriteError = 2,
    CreateError = 3,
    SaveModified = 4,
    SaveUntitled = 5,
    SaveAs = 6,
    Find = 7,
    SearchFailed = 8,
    Replace = 9,
    ReplacePrompt = 10,
    WriteBlock = 11,
    ReadBlock = 12,
    FileNotFound = 13,
    FileExists = 14,
    FileTooLarge = 15,
    ReadOnly = 16,
    SystemFile = 17,
    InvalidName = 18,
    LongLinesSplit = 19,
    FileTimeChanged = 20,  // Yes/No
    ReplacementsDone = 21,
    NotRegularFile = 22,   // a save would replace a file that is not a regular file
    ColumnLimit = 23,      // an edit would pass the 1,000-column line limit
    LineLimit = 24,        // an edit would pass the 65,000-line limit
    PasteLinesSplit = 25,  // pasted lines over the line limit were split
    ReplacementsRefused = 26,  // the count of places replace left as they were
};

// What a message or dialog is about, by code:
//   nothing         OutOfMemory, SaveUntitled, SearchFailed, FileTooLarge,
//                   ColumnLimit, LineLimit, PasteLinesSplit
//   std::string     the file name a message shows (the error, overwrite,
//                   save, date and not-regular-file messages)
//   std::string*    the name a file dialog starts with and fills in (SaveAs,
//                   WriteBlock, ReadBlock)
//   int             the count of ReplacementsDone and ReplacementsRefused
//   tv::Point       the cursor on the screen, for ReplacePrompt's place
//   a record        the find or replace dialog's fields, filled in
using DialogArgument = std::variant<std::monostate, std::string, std::string*, int, tv::Point, FindDialogRecord*,
                                    ReplaceDialogRecord*>;

// Shows a message or a dialog and returns cmYes, cmNo, cmCancel or cmOK.
using EditorDialog = std::function<tv::CommandCode(DialogCode, const DialogArgument&)>;

// The default hook: OK to every message, No to the overwrite questions and
// Cancel to the save questions and the file and find dialogs, so that no text
// is lost or overwritten without a real answer.
tv::CommandCode defaultEditorDialog(DialogCode code, const DialogArgument& arg);

// A place that another window asks the next editor to show.
struct PendingJump {
    bool set = false;
    std::int32_t column = 0;
    std::int32_t line = 1;  // counted from 1
};

struct KeystrokeMacro {
    term::KeyCode key;
    std::vector<term::KeyCode> keystrokes;  // up to 10
};

struct TextMacro {
    term::KeyCode key;
    std::string section;  // a line of the macro file that starts the section
};

// Operations of other parts of the editor that the event handler calls.
// Every member may be empty: the command then does nothing.
struct EditorServices {
    std::function<bool(TextEditor&)> save;          // 80
    std::function<bool(TextEditor&)> saveAs;        // 81
    std::function<void(TextEditor&)> find;          // 82
    std::function<void(TextEditor&)> replace;       // 83
    std::function<void(TextEditor&)> searchAgain;   // 84
    std::function<void(TextEditor&)> readBlock;     // 556
    std::function<void(TextEditor&)> writeBlock;    // 557
    std::function<void(TextEditor&)> checkFileTime; // broadcast 574
    // Before an edit: true when the file changed on disk and was reloaded
    // (the edit is then dropped).
    std::function<bool(TextEditor&)> checkBeforeEdit;
    // Opens the local menu; atMouse false means at the cursor.
    std::function<void(TextEditor&, bool atMouse, int x, int y)> localMenu;  // 232, double click
    // The system clipboard's outside programs (wl-copy, xclip, xsel); never waits.
    std::function<void(const std::string&)> systemCopy;
    std::function<void(TextEditor&)> closeAll;      // 133
};

struct EditorContext {
    EditorSettings settings;
    EditorDialog dialog = defaultEditorDialog;
    EditorServices services;
    TextEditor* clipboard = nullptr;
    PendingJump pendingJump;
    std::vector<KeystrokeMacro> keystrokeMacros;
    std::vector<TextMacro> textMacros;
    std::string macroFileName;
    // The keystroke macro running now, if any.
    MacroRun macroRun;
    // Told when an editor's text changes and when the editor goes (the
    // recovery copies); null when nobody watches.
    TextWatch* textWatch = nullptr;
    // Clears the two build-state flags (assembled and linked since the last
    // change); called on every change of a text.
    std::function<void()> clearBuildFlags;
    // Sounds the short beep of a refused insertion.
    std::function<void()> beep;
    // True while a project is open: the editor leaves Make, Link and Run alone.
    bool projectOpen = false;

    tv::CommandCode ask(DialogCode code, const DialogArgument& arg = {}) const {
        return dialog ? dialog(code, arg) : defaultEditorDialog(code, arg);
    }
};

}  // namespace editor
