// Jump to destination on a C source: from a call to the function's
// definition in the same file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "asmtools/jump_destination.h"
#include "asmtools/sheets_context.h"

namespace asmtools {

class AsmEditor;

// The function a C line calls at byte `at`: the name under the cursor when
// a "(" follows it, else the first name on the line that a "(" follows and
// that is no keyword. Empty when the line calls nothing. Literals and
// comments on the line are passed over.
std::string cCallAt(std::string_view line, std::size_t at);

// Moves the cursor to the definition of the function called on the cursor
// line; with several definitions of the name (under #if branches) they are
// listed in a worksheet to choose from; a name that is no function may be
// a macro, whose "#define" is then the place. NotAJump when the line calls
// nothing, NotFound when the file defines no such function or macro.
JumpResult jumpToCFunction(AsmEditor& editor, SheetsContext& sheets);

}  // namespace asmtools
