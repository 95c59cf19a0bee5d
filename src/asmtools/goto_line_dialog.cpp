/*
 * Runs the modal prompt for a line number and passes a valid answer to the editor. Each round
 * builds a new dialog from the text remembered in the editor's tools, and only empty text, a
 * number or a result other than OK ends the loop.
 */
#include "asmtools/goto_line_dialog.h"

#include "asmtools/asm_editor.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"

namespace asmtools {

std::unique_ptr<tv::Dialog> makeGotoLineDialog(const std::string& text, tv::InputLine*& input) {
    auto d = std::make_unique<tv::Dialog>(tv::Rect(0, 0, 40, 7), "Go to Line Number");
    d->options |= tv::ofCentered;
    // The dialog owns the input line; `input` is a plain pointer that is valid only while the
    // dialog lives.
    input = d->add(std::make_unique<tv::InputLine>(tv::Rect(25, 2, 32, 3),
                                                    static_cast<int>(GotoLineMemory::kMaxLength)));
    input->setData(text);
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 2, 24, 3), "~E~nter new line number ", input));
    d->add(std::make_unique<tv::Button>(tv::Rect(10, 4, 20, 6), "O~k~", tv::cmOK, tv::bfDefault));
    d->add(std::make_unique<tv::Button>(tv::Rect(22, 4, 32, 6), "Cancel", tv::cmCancel, tv::bfNormal));
    input->select();
    return d;
}

void gotoLineCommand(AsmEditor& editor) {
    tv::Program* program = editor.program();
    if (!program) return;
    GotoLineMemory& memory = editor.tools().gotoLine;
    while (true) {
        tv::InputLine* input = nullptr;
        auto dialog = makeGotoLineDialog(memory.lastText, input);
        if (program->execView(*dialog) != tv::cmOK) return;
        // Stored before parsing, so a rejected entry is shown again in the next round. Cancel has
        // returned by now and leaves the old text.
        memory.lastText = input->data();
        const ParsedLineNumber n = parseLineNumber(memory.lastText);
        if (n.kind == LineNumberInput::Empty) return;
        if (n.kind == LineNumberInput::Number) {
            editor.gotoLine(n.value);
            return;
        }
    }
}

}  // namespace asmtools
