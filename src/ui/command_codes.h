// The framework's code types as the menus, the status line and the language
// file use them; the command codes themselves are in tv/command_codes.h.
#pragma once
#include <cstdint>

#include "term/input_event.h"
#include "tv/command_codes.h"

namespace ui {

using tv::CommandCode;
using tv::HelpCtx;
using term::KeyCode;

constexpr HelpCtx hc(std::uint16_t v) { return HelpCtx{v}; }
constexpr KeyCode key(std::uint16_t v) { return KeyCode{v}; }
using tv::value;
using term::value;

}  // namespace ui
