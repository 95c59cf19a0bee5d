// Command codes and help contexts as the menus, the status line and the
// language file use them; the types are the framework's own.
#pragma once
#include <cstdint>

#include "term/input_event.h"
#include "tv/commands.h"

namespace ui {

using tv::CommandCode;
using tv::HelpCtx;
using term::KeyCode;

constexpr CommandCode cmd(std::uint16_t v) { return CommandCode{v}; }
constexpr HelpCtx hc(std::uint16_t v) { return HelpCtx{v}; }
constexpr KeyCode key(std::uint16_t v) { return KeyCode{v}; }
using tv::value;
using term::value;

// Commands the menus and status line name by number.
constexpr CommandCode cmUnknownName{154};   // a command name the table lacks
constexpr CommandCode cmFirstTool{213};     // tool i is 212 + i
constexpr CommandCode cmLastToolRange{227}; // the dispatcher routes 213..227 to tools
constexpr CommandCode cmFirstRecentFile{233};  // slot i is 232 + i
constexpr CommandCode cmLastRecentRange{242};  // the dispatcher routes 233..242 here
constexpr CommandCode cmOptionsProcessor{262}; // the scheduler's processor

}  // namespace ui
