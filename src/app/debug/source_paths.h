// Source file names as the debugger compares them: gdb's full names and
// the edit windows' names meet through their canonical form.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace app {

// `path` with symbolic links and "." and ".." resolved; the name itself
// when it cannot be resolved.
inline std::string canonicalPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

inline bool sameFile(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && canonicalPath(a) == canonicalPath(b);
}

}  // namespace app
