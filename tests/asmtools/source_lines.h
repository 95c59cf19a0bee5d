// The lines of a text (split at LF) as the scanners take them: views into
// strings the helper owns.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace asmtest {

struct Lines {
    std::vector<std::string> owned;
    std::vector<std::string_view> views;
    explicit Lines(const std::string& text) {
        std::size_t at = 0;
        for (;;) {
            const std::size_t nl = text.find('\n', at);
            owned.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        for (const auto& s : owned) views.emplace_back(s);
    }
};

}  // namespace asmtest
