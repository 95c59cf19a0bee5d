// Small text helpers that every layer uses: ASCII case, blanks, directory
// names.
#pragma once
#include <string>
#include <string_view>

namespace text {

// ASCII upper case; every other byte unchanged.
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upper(std::string_view s);

// `s` without the leading and trailing bytes that are in `blanks`.
std::string_view trim(std::string_view s, std::string_view blanks = " \t");

// A directory name that ends in '/'; an empty name stays empty.
std::string withSlash(std::string dir);

// The working directory; empty when it cannot be read.
std::string currentDirectory();

}  // namespace text
