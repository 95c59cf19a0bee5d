#include "utils/help_commands.h"

namespace utils {

std::optional<tv::HelpCtx> helpContextOfCommand(std::uint16_t command) {
    switch (command) {
    case 170: return tv::HelpCtx{50};   // operation codes
    case 171: return tv::HelpCtx{189};  // extended ASCII
    case 177: return tv::HelpCtx{190};  // key codes
    case 178: return tv::HelpCtx{191};  // scan codes
    case 185: return tv::HelpCtx{1};    // contents
    case 186: return tv::HelpCtx{2};    // index
    default: return std::nullopt;
    }
}

}  // namespace utils
