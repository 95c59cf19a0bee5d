// The debugger's messages, in one place.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace debugger::msg {

// The patterns here know no placeholder but "%s": format copies anything else, such as "%d", as it
// stands.
inline constexpr std::string_view kNoGdb = "Cannot start the debugger %s: not found. Set its path in Options|Programs.";
inline constexpr std::string_view kGdbFailed = "The debugger could not be started: %s";
inline constexpr std::string_view kGdbDied = "The debugger ended unexpectedly; debugging stopped.";
// The seconds must be passed first and as text, because format takes string views and fills by
// position.
inline constexpr std::string_view kTimeout = "The debugger did not answer within %s seconds (%s); debugging stopped.";
inline constexpr std::string_view kNoProgram = "No program to debug: %s was not built.";
inline constexpr std::string_view kNoDebugInfo =
    "%s has no debug information: stepping goes by instruction, the disassembly shows the place.";
inline constexpr std::string_view kExited = "Program ended. Exitcode : %s";
// Three arguments by position, the place last; rewording that reorders them means changing the
// callers too.
inline constexpr std::string_view kSignal = "Program received %s, %s at %s";
inline constexpr std::string_view kExitedBySignal = "Program ended by signal %s (%s)";
inline constexpr std::string_view kOutOfDate =
    "The source has changed: the program is out of date. Alt+L rebuilds and restarts it.";
inline constexpr std::string_view kWatchpointRefused = "Watchpoint on %s not set: %s";
inline constexpr std::string_view kNotInterrupted = "The program could not be stopped to change its breakpoints.";
// The ellipsis is one character but three bytes in UTF-8, so size() is two more than the
// characters shown.
inline constexpr std::string_view kRunningTitle = "Program output - Running…";
// Names the same key as kOutOfDate; if the key changes, both texts must follow.
inline constexpr std::string_view kOutOfDateTitle = "Program output - out of date (Alt+L)";
inline constexpr std::string_view kNotStopped = "The program is running: stop it first (Alt+I).";
inline constexpr std::string_view kNoSession = "No debugging session.";
inline constexpr std::string_view kNoFile = "No source file in the edit window.";
// The line number comes first, as text, then the reason.
inline constexpr std::string_view kBreakpointRefused = "Breakpoint at line %s not set: %s";
inline constexpr std::string_view kSettingsNotSaved = "Debugging settings could not be saved in %s.";
// Shown in the registers window's vector views.
inline constexpr std::string_view kNoXmm = "gdb gives no xmm registers";
inline constexpr std::string_view kNoYmm = "gdb gives no ymm registers";
// Differs from the two messages above: those say the registers do not exist, this one that no
// answer came.
inline constexpr std::string_view kNoVectorAnswer = "gdb did not give the vector registers";

// `pattern` with each "%s" replaced by the next argument.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace debugger::msg
