// Shortcut letters of control texts: the character between "~" marks,
// reached by Alt+letter, or by the plain letter where the caller allows it.
#pragma once
#include <string_view>

#include "tv/event.h"

namespace tv {

// The upper-cased first character after the first "~", 0 when none.
char hotKey(std::string_view text);
// True when `event` is a key press of Alt+`hot`, or (when `plain` is set) of
// the plain character `hot` in either case, without Ctrl or Alt.
bool isHotKey(const Event& event, char hot, bool plain);
// The text without its "~" marks.
std::string stripTildes(std::string_view text);

}  // namespace tv
