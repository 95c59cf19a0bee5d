/*
 * Recolours finished screen rows for error, debugger, bookmark and cursor lines. Each function
 * overwrites the attributes already in the row, so the one applied last wins where they overlap.
 * Cells may be wider than one column, so positions come from summing widths, not from indices.
 */
#include "asmtools/row_decorations.h"

#include "asmtools/syntax_colours.h"

namespace asmtools {
namespace {

// Writes `ch` into display column `column`, splitting a wide character there.
void putAtColumn(RowCells& row, int column, char32_t ch, std::uint8_t attr) {
    int c = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int w = row[i].width;
        if (column < c + w) {
            if (w > 1) {
                const RowCell blank{U' ', row[i].attr, 1};
                row[i] = blank;
                // The row keeps its total width: for a wide character on columns 4 and 5 and a
                // target of 5, two blanks replace it and i moves on by one to the second.
                row.insert(row.begin() + static_cast<std::ptrdiff_t>(i) + 1, static_cast<std::size_t>(w - 1), blank);
                i += static_cast<std::size_t>(column - c);
            }
            row[i] = RowCell{ch, attr, 1};
            return;
        }
        c += w;
    }
}

}  // namespace

int rowColumns(const RowCells& row) {
    int n = 0;
    for (const RowCell& cell : row) n += cell.width;
    return n;
}

void markErrorLine(RowCells& row) {
    for (RowCell& cell : row) cell.attr = kErrorLineAttr;
}

void markDebugLine(RowCells& row, bool current) {
    const std::uint8_t attr = current ? kDebugLineAttr : kBreakpointLineAttr;
    for (RowCell& cell : row) cell.attr = attr;
}

void markBookmarkLine(RowCells& row, int digit) {
    for (RowCell& cell : row) cell.attr = kBookmarkLineAttr;
    const int right = rowColumns(row);
    // A row narrower than two columns has no room for the digit and colon and is only recoloured.
    if (right < 2) return;
    putAtColumn(row, right - 2, static_cast<char32_t>(U'0' + digit), kBookmarkNumberAttr);
    putAtColumn(row, right - 1, U':', kBookmarkNumberAttr);
}

void markCursorLine(RowCells& row, int firstVisibleColumn) {
    int c = 0;
    for (RowCell& cell : row) {
        // A cell is judged by its first column, so a wide character starting just left of the
        // limit keeps its colour.
        if (c >= firstVisibleColumn) cell.attr = kCursorLineAttr;
        c += cell.width;
    }
}

}  // namespace asmtools
