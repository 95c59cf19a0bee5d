// The program-wide record that every editor of one program shares: the
// editor settings, the dialog hook through which editors show messages, the
// search, the clipboard, the pending jump and the keyboard macros. One per
// program; tests make their own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "editor/search_settings.h"
#include "editor/system_clipboard.h"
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
    bool systemClipboard = true;       // copy and cut reach the system clipboard, paste reads it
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
    LinesPastLimit = 27,   // a file read has more lines than the editor shows
    InPlaceWriteError = 28,  // writing over the file itself failed part way
    SystemPasteTooLarge = 29,  // the system clipboard's text was not taken, and why
    SystemPasteNotText = 30,
    SystemPasteTooSlow = 31,
};

// What a message or dialog is about, by code:
//   nothing         OutOfMemory, SaveUntitled, SearchFailed, FileTooLarge,
//                   ColumnLimit, LineLimit, PasteLinesSplit, SystemPaste...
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

struct EditorContext {
    EditorSettings settings;
    EditorDialog dialog = defaultEditorDialog;
    SearchSettings search;  // search again repeats the last search in any editor
    TextEditor* clipboard = nullptr;
    // Paste's reader of the system clipboard and what copy last put there.
    SystemClipboard systemClipboard;
    PendingJump pendingJump;
    std::vector<KeystrokeMacro> keystrokeMacros;
    std::vector<TextMacro> textMacros;
    std::string macroFileName;
    // The keystroke macro running now, if any.
    MacroRun macroRun;
    // Told when an editor's text changes and when the editor goes (the
    // recovery copies); null when nobody watches.
    TextWatch* textWatch = nullptr;
    // True while a project is open: the editor leaves Make, Link and Run alone.
    bool projectOpen = false;

    tv::CommandCode ask(DialogCode code, const DialogArgument& arg = {}) const {
        return dialog ? dialog(code, arg) : defaultEditorDialog(code, arg);
    }
};

}  // namespace editor
