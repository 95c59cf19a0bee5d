// The colouring of C rows, and the one piece of state that passes from line
// to line: whether a line starts inside a /* ... */ comment or carries on a
// preprocessor line that ended in a backslash.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "asmtools/row_cells.h"
#include "asmtools/syntax_colours.h"
#include "editor/text_types.h"

namespace editor {
class TextStorage;
}

namespace asmtools {

enum class CLineStart : std::uint8_t { Code, InComment, InDirective };

// How the line after `line` starts, given how `line` starts: string and
// character literals and // comments are passed over, so a "/*" inside them
// opens nothing.
CLineStart cNextLineStart(std::string_view line, CLineStart start);

// Colours a C row in place with the C colours: comments (// and /* */, the
// latter also when the row starts inside one), preprocessor lines, string and
// character literals, numbers, operators, labels, and the words of the C
// tables. Any character that is not part of a word ends a word.
void colourCRow(RowCells& row, const CColours& colours, CLineStart start = CLineStart::Code);

// The start state of every line of one text, kept by its source editor.
// States are worked out forward from the last known one as rows are drawn
// and recomputed from the first changed line down, so a redraw reads only
// the lines that changed or were never drawn.
class CLineStates {
public:
    // Takes the first changed line from the text: the states from the line
    // after it on are worked out again when asked for.
    void follow(editor::TextStorage& text);
    // The start state of `line` (lines past the end start as code).
    CLineStart at(const editor::TextStorage& text, editor::LineIndex line);
    // True when the start state of `line`, worked out again, differs from
    // the one it had before: an edit above opened or closed a comment, so
    // the rows below need drawing too.
    bool changedAt(const editor::TextStorage& text, editor::LineIndex line);

private:
    void extendTo(const editor::TextStorage& text, std::size_t line);

    std::vector<CLineStart> starts_;  // of lines 0 .. size-1; below valid_ as they were last drawn
    std::size_t valid_ = 0;
    std::size_t differs_ = static_cast<std::size_t>(-1);  // the first line found changed, if any
};

}  // namespace asmtools
