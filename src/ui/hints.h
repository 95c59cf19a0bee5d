// Hints shown on the status line for the help context of the focused item.
#pragma once
#include <string_view>

#include "ui/command_codes.h"

namespace ui {

// The hint of a help context, empty when it has none.
std::string_view hintFor(HelpCtx context);

}  // namespace ui
