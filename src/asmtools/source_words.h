// The words of an assembly line as the source tools read them: up to the
// comment, blanks and commas between them, a string one word.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace asmtools {

struct Words {
    std::vector<std::string> list;     // upper-cased (strings as written)
    std::vector<std::size_t> starts;   // byte where each starts
};

// `delimiter` starts a comment, as does "//"; "#" followed by a blank at
// the line's start is one too (GNU as, and the C preprocessor in ".S" files).
Words wordsOf(std::string_view line, char delimiter);

// ASCII letters upper-cased.
std::string upperAscii(std::string_view s);

}  // namespace asmtools
