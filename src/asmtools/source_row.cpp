#include "asmtools/source_row.h"

#include "asmtools/row_decorations.h"

namespace asmtools {
namespace {

std::string_view withoutBookmarkMark(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() >= 2 && text.back() == ':' && text[text.size() - 2] >= '0' && text[text.size() - 2] <= '9') {
        text.remove_suffix(2);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    }
    return text;
}

}  // namespace

void decorateSourceRow(RowCells& row, const SourceRowState& state, const SourceRowStyle& style,
                       ColourScratch& scratch, RowHooks& hooks) {
    if (state.pastEnd) {
        hooks.markBlock(row);
        return;
    }
    if (state.errorLine) {  // no colouring, no block
        markErrorLine(row);
        return;
    }
    if (state.debugLine || state.breakpoint) {  // as plain as the error line
        markDebugLine(row, state.debugLine);
        hooks.markBlock(row);
        return;
    }
    if (state.bookmark >= 0) {
        markBookmarkLine(row, state.bookmark);
        hooks.markBlock(row);
        // The scheduler sees every line, so only then is the row coloured.
        if (!state.schedulerOn) return;
    } else if (state.cursorLine && state.cursorLineIndicator) {
        markCursorLine(row, state.scrollColumn);
    }
    AsmRowInfo info;
    const bool isAsm = style.source.kind == SourceKind::Assembly;
    if (style.source.colouring && style.colours) {
        if (isAsm)
            info = colourAsmRow(row, style.colours->asmColours, style.source.att ? '#' : style.commentDelimiter,
                                scratch, style.source.att ? AsmSyntax::Att : AsmSyntax::Intel);
        else colourCRow(row, style.colours->cColours, state.cStart);
    }
    // The bookmark's digit and colon at the row's end are no operand text.
    if (state.bookmark >= 0) info.afterOpcode = withoutBookmarkMark(info.afterOpcode);
    if (state.schedulerOn && isAsm) hooks.schedule(row, info);
    hooks.markBlock(row);
}

}  // namespace asmtools
