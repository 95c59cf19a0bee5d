// The decorations of one source row in their drawing order: past the end,
// the line of a tool message, bookmarks, the cursor-line indicator, syntax
// colouring, the scheduler column and the block. The editor view supplies
// the block painting and the scheduler through RowHooks.
#pragma once
#include "asmtools/c_colouring.h"
#include "asmtools/source_kind.h"
#include "asmtools/syntax_colouring.h"

namespace asmtools {

// What the view knows about the row it draws.
struct SourceRowState {
    bool pastEnd = false;          // no text line: the row holds blanks
    bool errorLine = false;        // the pending error-line mark is on this line
    int bookmark = -1;             // lowest bookmark number on this line, -1 none
    bool breakpoint = false;       // a debugger breakpoint is on this line
    bool debugLine = false;        // the debugged program stands on this line
    bool cursorLine = false;
    bool cursorLineIndicator = false;
    int scrollColumn = 0;          // first visible display column
    bool schedulerOn = false;
    CLineStart cStart = CLineStart::Code;  // of a C line: inside a block comment or not
};

// The source settings the row is drawn with.
struct SourceRowStyle {
    SourceState source;
    const SyntaxColours* colours = nullptr;
    char commentDelimiter = ';';
};

class RowHooks {
public:
    virtual ~RowHooks() = default;
    // Gives the block's cells the selected-text attribute.
    virtual void markBlock(RowCells& row) = 0;
    // Fills in the scheduler column of an assembly row.
    virtual void schedule(RowCells& row, const AsmRowInfo& info) = 0;
};

// Decorates a row that the editor has expanded in the normal text colour.
void decorateSourceRow(RowCells& row, const SourceRowState& state, const SourceRowStyle& style,
                       ColourScratch& scratch, RowHooks& hooks);

}  // namespace asmtools
