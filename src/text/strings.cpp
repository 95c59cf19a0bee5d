/*
 * Plain helpers for case, trimming and directory names, with no shared state.
 */
#include "text/strings.h"

#include <filesystem>
#include <system_error>

namespace text {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

// The result points into `s`, so it must not outlive those bytes.
std::string_view trim(std::string_view s, std::string_view blanks) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // A non-blank byte exists by now, so the backward search cannot fail.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string currentDirectory() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

}  // namespace text
