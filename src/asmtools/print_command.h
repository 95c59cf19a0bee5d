// Print (command 108): the whole text, or the lines of a block that spans
// several lines, through the print spooler.
#pragma once
#include "asmtools/printing.h"

namespace editor {
class TextEditor;
}

namespace asmtools {

// Prints and reports a spooler that fails with "Printer write error!"; a
// spooler that cannot be started prints nothing and says nothing.
PrintStatus printFile(editor::TextEditor& editor, const Spooler& printer);

}  // namespace asmtools
