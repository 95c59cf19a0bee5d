// Pure rewrites of one line's bytes: trimming trailing blanks and turning
// runs of spaces that end at a tab stop into tabs.
#pragma once
#include <cstddef>
#include <string_view>

namespace editor {

// Length of the bytes without their trailing spaces and tabs.
std::size_t trimmedLength(std::string_view s);

// Replaces every run of two or more spaces that ends on the last column
// before a tab stop by one tab, in place; returns the new length. Lines not
// longer than the tab size stay as they are.
std::size_t compressSpaces(char* buf, std::size_t len, int tabSize);

}  // namespace editor
