// The help commands and the topic each opens.
#pragma once
#include <cstdint>
#include <optional>

#include "tv/commands.h"

namespace utils {

inline constexpr std::uint16_t kContextHelpCommand = 111;  // F1

// The help context that a help command (170, 171, 177, 178, 185, 186)
// opens; nothing for any other code, 111 included (its context is the
// focused view's).
std::optional<tv::HelpCtx> helpContextOfCommand(std::uint16_t command);

}  // namespace utils
