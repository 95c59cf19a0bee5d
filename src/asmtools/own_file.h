// Finding one of Zarn's own data files in a directory.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace asmtools {

// The file `name` in `dir`, in any letter case (the exact name wins).
std::optional<std::filesystem::path> findOwnFile(const std::filesystem::path& dir, std::string_view name);

}  // namespace asmtools
