/*
 * Decides from the file system and the environment's values where data is read and where files are
 * written. programPlaces runs first: its userDir stays empty for a build tree, and the later
 * functions take an empty userDir to mean that no per-user place exists. Reads are settled per
 * file name, writes by whether the target directory is writable.
 */
#include "app/settings/user_config_dir.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "text/strings.h"
#include "toolchain/tool_files.h"

namespace app {

namespace fs = std::filesystem;

std::string userConfigDirectory(const char* xdgConfigHome, const char* home) {
    // The XDG rules ignore a relative value.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return text::withSlash(xdgConfigHome) + "zarn/";
    if (home && home[0] == '/') return text::withSlash(home) + ".config/zarn/";
    return {};
}

ProgramPlaces programPlaces(const std::string& exeDir, const char* xdgConfigHome, const char* home) {
    ProgramPlaces places;
    places.programDir = text::withSlash(exeDir);
    // The language file marks a data directory; a build tree has it beside
    // the executable.
    if (toolchain::findCaseInsensitive(exeDir, "ZARN.LNG")) return places;
    std::error_code ec;
    // From "/usr/bin" the search goes to "/usr/share/zarn".
    fs::path bin(exeDir);
    // Without this step the parent of "/usr/bin/" would be "/usr/bin", and the search would go to
    // "/usr/bin/share/zarn".
    if (!bin.has_filename()) bin = bin.parent_path();  // "…/bin/" names "…/bin"
    const fs::path shared = bin.parent_path() / "share" / "zarn";
    if (!toolchain::findCaseInsensitive(shared, "ZARN.LNG")) return places;
    places.programDir = text::withSlash(fs::weakly_canonical(shared, ec).string());
    // If the path cannot be resolved, the unresolved one is used.
    if (ec) places.programDir = text::withSlash(shared.string());
    places.userDir = userConfigDirectory(xdgConfigHome, home);
    return places;
}

std::string dataDirFor(const std::string& userDir, const std::string& programDir, std::string_view name) {
    if (!userDir.empty() && toolchain::findCaseInsensitive(userDir, name)) return userDir;
    return programDir;
}

bool directoryWritable(const std::string& dir) {
    // Creating an entry in a directory needs both write and search permission.
    return ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
}

bool makeUserDir(const std::string& userDir) {
    std::error_code ec;
    fs::create_directories(userDir, ec);
    // The directory's existence decides, not the creation's result, so one that was already there
    // counts as success.
    return fs::is_directory(userDir, ec);
}

std::string writablePlace(const std::string& preferred, const std::string& userDir) {
    if (userDir.empty()) return preferred;
    const fs::path p(preferred);
    std::string dir = p.parent_path().string();
    // A bare file name has no parent path and means the current directory.
    if (dir.empty()) dir = ".";
    if (directoryWritable(dir)) return preferred;
    makeUserDir(userDir);
    return userDir + p.filename().string();
}

std::string configSavePlace(const ConfigFileState& state, const std::string& currentDir,
                            const std::string& programDir, const std::string& userDir) {
    if (userDir.empty() || directoryWritable(programDir)) return configSaveDefault(state, currentDir);
    if (!state.fileName.empty()) return writablePlace(state.fileName, userDir);
    makeUserDir(userDir);
    return userDir + std::string(kConfigFileName);
}

}  // namespace app
