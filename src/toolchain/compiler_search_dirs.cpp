/*
 * Finds out which directories a C compiler searches for headers and remembers the answer per
 * program. The compiler runs in verbose preprocess mode on empty input, its standard error goes to
 * a temporary listing, and the parser picks the directories out of that text.
 */
#include "toolchain/compiler_search_dirs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "toolchain/command_runner.h"
#include "toolchain/shell_quote.h"

namespace toolchain {

std::vector<std::string> parseCompilerSearchDirs(std::string_view out) {
    std::vector<std::string> dirs;
    bool inList = false;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t nl = out.find('\n', at);
        std::string_view line = out.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        at = nl == std::string_view::npos ? out.size() : nl + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.starts_with("#include ") && line.ends_with("search starts here:")) {
            inList = true;
        } else if (line == "End of search list.") {
            inList = false;
        } else if (inList && line.starts_with(' ')) {
            // Trailing spaces were cut above, so a line that still starts with a space also holds
            // another character and the search cannot come back empty.
            line.remove_prefix(line.find_first_not_of(' '));
            if (line.ends_with(" (framework directory)")) continue;
            std::string dir(line);
            // A directory listed twice keeps its first place, so the search order is preserved.
            if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(std::move(dir));
        }
    }
    return dirs;
}

const std::vector<std::string>& CompilerSearchDirs::of(const std::string& program, const std::string& tempDir) {
    if (auto it = known_.find(program); it != known_.end()) return it->second;
    // The entry is made before the run, so a compiler that fails is remembered with an empty list
    // and not run again. Later insertions into a std::map do not move it, so returned references
    // stay valid.
    std::vector<std::string>& dirs = known_[program];
    if (program.empty()) return dirs;
    // The process id keeps two programs sharing /tmp from reading each other's list.
    const std::filesystem::path listing = std::filesystem::path(tempDir.empty() ? "/tmp" : tempDir) /
                                          ("cc-search-" + std::to_string(::getpid()) + ".lst");
    const std::string command = shellQuote(program) + " -xc -E -v /dev/null >/dev/null 2>" + shellQuote(listing.string());
    const RunResult r = runCaptured(command);
    if (r.started) {
        std::ifstream in(listing, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        dirs = parseCompilerSearchDirs(text.str());
    }
    std::error_code ec;
    std::filesystem::remove(listing, ec);
    return dirs;
}

}  // namespace toolchain
