/*
 * Looks up a file by name, first exactly as written, then by scanning the directory for a regular
 * file whose name differs only in ASCII letter case.
 */
#include "asmtools/own_file.h"

#include <system_error>

namespace asmtools {

std::optional<std::filesystem::path> findOwnFile(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    const auto exact = dir / std::string(name);
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    const auto sameLetters = [name](const std::string& s) {
        if (s.size() != name.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
            if (up(s[i]) != up(name[i])) return false;
        }
        return true;
    };
    // The error_code overloads keep an unreadable directory from throwing: the iterator then
    // equals the end iterator and the result is nullopt.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (sameLetters(it->path().filename().string()) && it->is_regular_file(ec)) return it->path();
    return std::nullopt;
}

}  // namespace asmtools
