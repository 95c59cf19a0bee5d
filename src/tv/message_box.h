// Message boxes: a dialog titled "Warning", "Error", "Information" or
// "Confirm" with a text ("\r" or "\n" break its lines; a leading "\x03"
// centres one) and a row of buttons; the first button is the default. The
// box runs modally on the desktop and returns the command that ended it
// (cmOK, cmYes, cmNo or cmCancel; Esc gives cmCancel).
#pragma once
#include <cstdint>
#include <string_view>

#include "tv/commands.h"
#include "tv/geometry.h"

namespace tv {

class Program;

enum MessageBoxFlag : std::uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,

    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,

    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
    mfYesNo = mfYesButton | mfNoButton,
};

// The standard box: 40 x 9, centred on the desktop.
CommandCode messageBox(Program& program, std::string_view text, std::uint16_t flags);
// A box of the given bounds in desktop coordinates.
CommandCode messageBoxRect(Program& program, const Rect& bounds, std::string_view text, std::uint16_t flags);
// A rectangle of `width` x `height` centred on the desktop.
Rect centredOnDesktop(const Program& program, int width, int height);

// The framework's report of a failed allocation: an error box with OK.
inline constexpr std::string_view kOutOfMemoryText = "Not enough memory available to complete operation.";
void showOutOfMemory(Program& program);

}  // namespace tv
