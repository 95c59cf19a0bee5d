// Repeat key (command 159): asks how many times, waits for one key and
// inserts its character that many times at the cursor.
#pragma once
#include <memory>
#include <string>

#include "tv/dialog.h"

namespace tv {
class InputLine;
}

namespace asmtools {

class AsmEditor;

// The 30 x 8 dialog, centred, with an empty count.
std::unique_ptr<tv::Dialog> makeRepeatKeyDialog(tv::InputLine*& input);

// The bytes a key inserts: its character as UTF-8; nothing for a key without
// a printable character (cursor and function keys, Enter, Esc), so that no
// control bytes land in the text. A tab counts as printable.
std::string repeatKeyText(std::uint8_t charCode, char32_t unicode);

void repeatKey(AsmEditor& editor);

}  // namespace asmtools
