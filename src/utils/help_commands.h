// The help commands and the topic each opens.
#pragma once
#include <optional>

#include "tv/command_codes.h"

namespace utils {

// The help context that a help command (opcodes, extended ASCII, key codes,
// scan codes, contents, index) opens; nothing for any other code, cmd::Help
// included (its context is the focused view's).
std::optional<tv::HelpCtx> helpContextOfCommand(tv::CommandCode command);

}  // namespace utils
