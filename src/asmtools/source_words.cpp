/*
 * Cuts an assembly line into words in one pass from left to right, adding each word's text and
 * start byte together, so equal indexes in the two lists belong together.
 */
#include "asmtools/source_words.h"

namespace asmtools {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

Words wordsOf(std::string_view s, char delimiter) {
    Words w;
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i < s.size() && s[i] == '#' && delimiter != '#') {
        // "#" at a line start is a comment of GNU as and of the C preprocessor in ".S" files
        const std::string_view rest = s.substr(i + 1);
        // A lone "#" or "# text" yields no words, while "#define" goes on and becomes "#DEFINE".
        if (rest.empty() || rest[0] == ' ' || rest[0] == '\t') return w;
    }
    for (; i < s.size();) {
        const char c = s[i];
        if (c == delimiter || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) break;
        if (isBlank(c) || c == ',') {
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = s.find(c, i + 1);
            // Without a closing quote the string takes the rest of the line, any comment delimiter
            // included.
            const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
            w.list.push_back(std::string(s.substr(i, end - i)));
            w.starts.push_back(i);
            i = end;
            continue;
        }
        // "//" is tested only where a word would start, so with ";" as delimiter "a//b" stays one
        // word, "A//B".
        std::size_t end = i;
        while (end < s.size() && !isBlank(s[end]) && s[end] != ',' && s[end] != delimiter) ++end;
        w.list.push_back(upperAscii(s.substr(i, end - i)));
        w.starts.push_back(i);
        i = end;
    }
    return w;
}


}  // namespace asmtools
