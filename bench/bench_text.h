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

// 65,000 lines of 990 characters: with `wordOnEveryLine`, each starts with
// TARGET (what replace-all benchmarks replace); otherwise NEEDLE ends the
// last line (what a search has to walk the whole text for).
inline std::string searchText(bool wordOnEveryLine) {
    std::string line;
    while (line.size() < 990) line += "        mov     ax,[bx+si+2]        ; load the word ";
    line.resize(990);
    std::string t;
    t.reserve(65000 * 1000);
    for (int i = 0; i < 65000; ++i) {
        if (i) t += '\n';
        t += wordOnEveryLine ? "TARGET " + line.substr(0, 980) : line;
    }
    if (!wordOnEveryLine) t += " NEEDLE";
    return t;
}
