// Finding and loading ZARN.LNG from the program directory.
#include <fstream>
#include <iterator>
#include <system_error>

#include "ui/language_file.h"
#include "ui/name_compare.h"

namespace ui {

namespace {

// Zarn's own files are found in any letter case; the exact name wins.
std::optional<std::filesystem::path> findOwnFile(const std::filesystem::path& dir,
                                                 std::string_view name) {
    std::error_code ec;
    const auto exact = dir / std::string(name);
    // The exact spelling is tried before the scan, so with both "ZARN.LNG" and "zarn.lng" present
    // the choice doesn't hang on the order in which the directory is listed.
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    // A directory that can't be listed sets ec, which ends the loop and gives the same empty
    // result as a missing file.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto file = it->path().filename().string();
        if (namesEqual(file, name) && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

LanguageReadResult readLanguageFile(const std::filesystem::path& programDir,
                                    const LanguageInputs& in) {
    const auto path = findOwnFile(programDir, kLanguageFileName);
    if (!path) return builtinLanguageMenus(in);
    std::ifstream f(*path, std::ios::binary);
    if (!f) return builtinLanguageMenus(in);
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // A read that broke off falls back to the built-in menus too, because a partial text could
    // look like a file without its "!END".
    if (f.bad()) return builtinLanguageMenus(in);
    return parseLanguageFile(bytes, in);
}

}  // namespace ui
