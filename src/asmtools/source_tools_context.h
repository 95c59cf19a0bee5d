// The program-wide state of the source tools: the source kind and colours of
// the window focused last, the settings they are chosen by, the pending
// error-line mark, the remembered go-to-line text, the printer, and the
// operations of the source tools that other parts supply. One per program;
// tests make their own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "asmtools/goto_line.h"
#include "asmtools/printing.h"
#include "asmtools/source_kind.h"
#include "asmtools/syntax_colouring.h"
#include "asmtools/syntax_colours.h"

namespace editor {
class TextEditor;
}

namespace asmtools {

class AsmEditor;

// The line of a tool message that the user jumped to: shown in white on red
// by the editor that serves it, until the next key press or mouse click.
struct ErrorLineMark {
    bool pending = false;
    std::int32_t line = 0;               // 0-based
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
};

// Operations of the source tools built elsewhere. Every member may be
// empty: the command then does nothing.
struct SourceToolServices {
    std::function<void(AsmEditor&, WorksheetKind)> worksheet;   // 160, 173, 176
    std::function<void(AsmEditor&)> heuristicScan;              // 162
    std::function<void(AsmEditor&)> jumpToDestination;          // 172
    std::function<void(AsmEditor&)> storeFileNameAtCursor;      // 188
    std::function<void(AsmEditor&)> topicSearch;                // 189
    std::function<void(AsmEditor&)> toggleScheduler;            // 243
    std::function<void(AsmEditor&)> stepSchedulerReset;         // 244
    // Fills in the scheduler column of an assembly row (the row's cells,
    // what the colouring found on it and where the row lies).
    std::function<void(RowCells&, const AsmRowInfo&, const ScheduledRowPlace&)> scheduleRow;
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
    SourceToolServices services;

    // The number of the file window focused last (0 none); the desktop and
    // the source tools find the current file by it.
    int currentWindow = 0;
    std::function<void(int)> onCurrentWindow;
    // Clears what the desktop state keeps for a window slot (its bookmark
    // lines and position) when that window closes.
    std::function<void(int)> clearWindowSlot;
};

}  // namespace asmtools
