/*
 * Maps help commands to fixed context numbers.
 */
#include "utils/help_commands.h"

namespace utils {

std::optional<tv::HelpCtx> helpContextOfCommand(tv::CommandCode command) {
    switch (command) {
    // The help file must state these numbers itself, as automatic contexts start at 30000.
    case cmd::HelpOpcodes: return tv::HelpCtx{50};
    case cmd::HelpExtendedAscii: return tv::HelpCtx{189};
    case cmd::HelpKeyCodes: return tv::HelpCtx{190};
    case cmd::HelpScanCodes: return tv::HelpCtx{191};
    case cmd::HelpContents: return tv::HelpCtx{1};
    case cmd::HelpIndex: return tv::HelpCtx{2};
    default: return std::nullopt;
    }
}

}  // namespace utils
