// Texts the editor benchmarks run on: `lines` lines of `width` characters of
// dense assembly, ended with CR LF.
#pragma once
#include <cstddef>
#include <string>

inline std::string makeText(int lines, int width) {
    std::string line;
    while (static_cast<int>(line.size()) < width) line += "        MOV     AX,[BX+SI+2]        ; load ";
    line.resize(static_cast<std::size_t>(width));
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * (static_cast<std::size_t>(width) + 2));
    for (int i = 0; i < lines; ++i) {
        text += line;
        text += "\r\n";
    }
    return text;
}
