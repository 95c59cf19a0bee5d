/*
 * Connects the editor to the spooler: it takes the block and line count from the editor core, lets
 * printRange choose the lines, and feeds them to printLines through a callback that reads the text
 * storage line by line.
 */
#include "asmtools/print_command.h"

#include "editor/text_editor.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace asmtools {

PrintStatus printFile(editor::TextEditor& editor, const Spooler& printer) {
    const editor::EditorCore& core = editor.core();
    const editor::Block& b = core.block();
    const PrintRange range =
        printRange(core.hasBlock(), b.start.line.value(), b.end.line.value(), core.lineCount().value());
    const editor::TextStorage& text = core.text();
    const PrintStatus status = printLines(printer, range, [&text](std::int32_t line) {
        return text.lineText(editor::LineIndex{line});
    });
    // Only a write error is shown, and only if the editor belongs to a program that can display a
    // box; the status is returned either way.
    if (status == PrintStatus::WriteError)
        if (tv::Program* p = editor.program())
            tv::messageBox(*p, kPrinterWriteError, tv::mfError | tv::mfOKButton);
    return status;
}

}  // namespace asmtools
