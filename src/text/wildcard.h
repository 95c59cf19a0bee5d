// File-name masks with "*" and "?", as the command line and the file
// dialogs take them. A name is matched character by character: a valid
// UTF-8 sequence is one character, any other byte is one of its own (as the
// screen counts them). "?" stands for one character, "*" for any run of
// them, empty included. ASCII letters match in either case, so "*.ASM" lists
// "hello.asm"; every other character matches only itself, byte for byte, as
// the file system compares names. "*.*" stands for every name, also one
// without a dot.
#pragma once
#include <string_view>

namespace text {

bool hasWildcard(std::string_view mask);

// Does `name` match `mask`? An empty mask matches only the empty name.
bool wildcardMatch(std::string_view mask, std::string_view name);

}  // namespace text
