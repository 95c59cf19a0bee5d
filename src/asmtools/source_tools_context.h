// The program-wide state of the source tools: the source kind and colours of
// the window focused last, the settings they are chosen by, the pending
// error-line mark, the remembered go-to-line text, the printer, the
// worksheets, the words that start a function and the scheduler. One per program; tests make their own.
#pragma once
#include <cstdint>
#include <string>

#include "asmtools/function_words.h"
#include "asmtools/goto_line.h"
#include "asmtools/printing.h"
#include "asmtools/scheduler_record.h"
#include "asmtools/sheets_context.h"
#include "asmtools/source_kind.h"
#include "asmtools/syntax_colouring.h"
#include "asmtools/syntax_colours.h"

namespace editor {
class TextEditor;
class TextStorage;
}

namespace asmtools {

class AsmEditor;

// The line of a tool message that the user jumped to: shown in white on red
// by the editor that serves it, until the next key press or mouse click.
struct ErrorLineMark {
    bool pending = false;
    std::int32_t line = 0;               // 0-based
    std::int32_t byte = -1;              // of the line where the cursor goes, 0-based; -1: column 0
    // The editor that shows it; null until the editor that receives the next
    // event serves it (the one the jump brought forward).
    const editor::TextEditor* editor = nullptr;
    bool shown = false;                  // served: waiting for a key or a click
};

// The line the debugged program stands on: the editor of that file shows
// it in the debugger's colour. Empty file: none.
struct DebugLineMark {
    std::string file;        // the edit window's full name
    std::int32_t line = -1;  // 0-based
};

enum class WorksheetKind : std::uint8_t { Procedures, Functions, Macros, Data };

// Where a row handed to the scheduler lies: scheduling runs from the view's
// top row down and starts afresh at the first row of a drawing.
struct ScheduledRowPlace {
    bool firstOfDrawing = false;  // the first row of this drawing
    bool topRow = false;          // the view's top row: it shows the heading
    int rowsDrawn = 0;            // rows this drawing covers
    bool bookmarked = false;
    int viewWidth = 0;            // columns
    int scrollColumn = 0;         // first visible text column (row cells start at column 0)
    // For the modern scheduler: the text, the row's line, the cursor's line
    // and the marked block (lines, when one is shown).
    const editor::TextStorage* text = nullptr;
    std::int32_t line = 0;
    std::int32_t cursorLine = 0;
    bool blockShown = false;
    std::int32_t blockFirst = 0;
    std::int32_t blockLast = -1;
    bool att = false;             // the source is GNU as in AT&T syntax
    // The assembler that translates the block (none: the block is translated
    // by hand), and the text's file name.
    const McaAssembler* assembler = nullptr;
    std::string_view fileName = {};
    const FunctionWords* functionWords = nullptr;  // what starts a function, for the block around the cursor
};

struct SourceToolsContext {
    SourceState source;            // of the edit window focused last
    SourceKindSettings kinds;
    SyntaxColours colours;
    bool autosave = false;         // save before Run, Assemble and Make
    bool schedulerOn = false;
    ErrorLineMark errorMark;
    DebugLineMark debugLine;
    GotoLineMemory gotoLine;
    Spooler printer = Spooler::fromEnvironment();
    SheetsContext sheets;          // worksheets, heuristic scan, name at the cursor
    SchedulerRecord scheduler;     // pipelining table, reset mode, running count
    FunctionWords functionWords = defaultFunctionWords();  // FUNCTIONS.INI: the words that start a function

    // The number of the file window focused last (0 none); the desktop and
    // the source tools find the current file by it.
    int currentWindow = 0;
};

}  // namespace asmtools
