// The line decorations of a source row that are not token colours: the
// line of a tool message jumped to, bookmarked lines and the cursor-line
// indicator. Columns here are display columns.
#pragma once
#include "asmtools/row_cells.h"

namespace asmtools {

// Total display columns of a row.
int rowColumns(const RowCells& row);

// The whole row in white on red.
void markErrorLine(RowCells& row);

// The whole row in the colour of the debugger's current line (white on
// green) or of a breakpoint line (yellow on red).
void markDebugLine(RowCells& row, bool current);

// The row in yellow on cyan with the bookmark digit and a colon, white on
// cyan, in its last two columns. A wide character under them is split into
// blanks first, so the row keeps its width.
void markBookmarkLine(RowCells& row, int digit);

// The cells from `firstVisibleColumn` on become white on black.
void markCursorLine(RowCells& row, int firstVisibleColumn);

}  // namespace asmtools
