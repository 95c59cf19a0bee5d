// The screen size option: 0 and 1 use the terminal as it is, 2 to 6 ask the
// terminal for a fixed size and fail when it does not take it.
#pragma once
#include <cstdint>
#include <optional>

#include "term/terminal.h"

namespace app {

constexpr const char* kCouldNotSetMode = "Could not set mode !";

// The columns and rows an option asks for; nothing for 0, 1 and unknown
// options (the terminal as it is).
std::optional<term::ScreenSize> screenSizeFor(std::uint16_t option);

// Applies `option`; on failure applies `fallback` and returns false (the
// caller shows kCouldNotSetMode and stores the fallback).
bool applyScreenSize(term::Terminal& terminal, std::uint16_t option, std::uint16_t fallback);

}  // namespace app
