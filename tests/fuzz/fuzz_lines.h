// The fuzzers' input text cut into lines at each '\n' (the line ends left
// out; a text ending in one has an empty last line), as an editor's lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

inline std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return lines;
}

}  // namespace fuzzsupport
