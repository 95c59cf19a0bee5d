// Message patterns with "%s" places, filled in with names at run time.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

// `pattern` with each "%s" replaced by the next of `args` (by nothing once
// they run out). What is filled in is never scanned again.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace text
