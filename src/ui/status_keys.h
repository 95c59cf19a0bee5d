// The key texts and key codes that the language file gives the status line.
#pragma once
#include <string>

#include "ui/command_codes.h"

namespace ui {

struct StatusKey {
    std::string hotKeyText;  // up to 30 characters
    KeyCode keyCode{0};
    bool operator==(const StatusKey&) const = default;
};

// Filled while the language file is read; the last entry line naming the
// command wins.
struct StatusKeys {
    StatusKey save;      // SAVEFILE
    StatusKey open;      // OPENFILE
    StatusKey assemble;  // ASSEMBLEORCOMPILEFILE
    StatusKey link;      // LINK
    KeyCode projectLocalOptions{0};  // PROJECTLOCALOPTIONS, key code only
    KeyCode windowSizeMove{0};       // WINDOWSIZEMOVE, key code only
    bool operator==(const StatusKeys&) const = default;
};

}  // namespace ui
