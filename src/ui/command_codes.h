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

// The debugger's commands. Run/Debug has two codes: the built-in menu's and
// the language file's name for it.
constexpr CommandCode cmDebugger{128};       // start the program under the debugger, or go on
constexpr CommandCode cmRunDebug{174};       // the same, from the built-in Run menu
constexpr CommandCode cmDebugOptions{175};   // "De~b~ugging..."
constexpr CommandCode cmStepInto{85};
constexpr CommandCode cmStepOver{86};
constexpr CommandCode cmRunToCursor{87};
constexpr CommandCode cmFinishFunction{88};
constexpr CommandCode cmStopProgram{89};     // interrupt the running program
constexpr CommandCode cmRestartProgram{90};
constexpr CommandCode cmEndDebugging{91};
constexpr CommandCode cmToggleBreakpoint{92};
constexpr CommandCode cmAddWatch{93};
constexpr CommandCode cmRegistersWindow{94};
constexpr CommandCode cmMemoryWindow{95};
constexpr CommandCode cmWatchWindow{96};
constexpr CommandCode cmStackWindow{97};
constexpr CommandCode cmCodeWindow{98};
constexpr CommandCode cmOutputWindow{99};

}  // namespace ui
