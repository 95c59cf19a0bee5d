// Go to line (command 161): the Go to Line Number dialog with the
// remembered line-number text, and the move it makes.
#pragma once
#include <memory>
#include <string>

#include "tv/dialog.h"

namespace tv {
class InputLine;
}

namespace asmtools {

class AsmEditor;

// The 40 x 7 dialog, centred, showing `text` in its input line.
std::unique_ptr<tv::Dialog> makeGotoLineDialog(const std::string& text, tv::InputLine*& input);

// Asks for a line number until the text is empty or a number, then goes to
// that line. Cancel leaves the cursor where it was.
void gotoLineCommand(AsmEditor& editor);

}  // namespace asmtools
