// The DOS command box (a shell command typed by the user, run on the
// terminal's normal screen) and the texts shown around the DOS command and
// the DOS shell.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tv/dialog.h"
#include "tv/input_line.h"

namespace tv {
class Program;
}

namespace toolchain {

inline constexpr int kDosCommandMax = 79;
inline constexpr int kDosCommandWidth = 60, kDosCommandHeight = 8;
// The last DOS command before the box was ever used.
inline constexpr std::string_view kInitialDosCommand = " ";

// Written after the command has run, before the key wait.
inline constexpr std::string_view kPressAnyKeyText = "\r\nPress any key to return to Zarn...";
// Written before the shell starts. The arrow is the Enter key.
inline constexpr std::string_view kDosShellText = "Type exit\u25C4\u2500\u2518 to return to Zarn...\r\n";

struct DosCommandDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::InputLine* command = nullptr;
};

DosCommandDialog makeDosCommandDialog(const tv::Rect& bounds, const std::string& lastCommand);

// The box centred on the desktop, showing `lastCommand`; the edited text,
// or nothing on Cancel.
std::optional<std::string> askDosCommand(tv::Program& program, const std::string& lastCommand);

// An empty command, or a single space, runs nothing.
bool dosCommandRuns(std::string_view command);

}  // namespace toolchain
