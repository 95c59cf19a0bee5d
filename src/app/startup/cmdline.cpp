/*
 * Turns the argument words into switches and file words, then the file words into the names to
 * open. parseCommandLine fills a CommandLine, and its files are the input of
 * expandCommandLineFiles, which adds extensions and resolves wildcards. The expansion reads
 * directories only through the FileLister it is given; realFileLister supplies the one that works
 * on the disk.
 */
#include "app/startup/cmdline.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text/strings.h"
#include "text/wildcard.h"

namespace app {

namespace {

enum class Switch { None, Verbose, Cleanup, Help };

// Compares in upper case, so "-v" and "/V" are the same. An unknown switch such as "/X" is None
// and ends up among the files.
Switch switchOf(std::string_view word) {
    const std::string u = text::upper(word);
    if (u == "/V" || u == "-V") return Switch::Verbose;
    if (u == "/C" || u == "-C") return Switch::Cleanup;
    if (u == "/?" || u == "/H" || u == "-?" || u == "-H" || u == "--HELP") return Switch::Help;
    return Switch::None;
}

// Keeps the slash, so dirPart + namePart gives back the whole: "src/a.asm" splits into "src/" and
// "a.asm".
std::string dirPart(const std::string& s) {
    const auto slash = s.rfind('/');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

std::string namePart(const std::string& s) {
    const auto slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace

const std::vector<std::string_view>& usageLines() {
    static const std::vector<std::string_view> lines = {
        "",
        "Usage    : zarn [file(s)] [/V] [/?]",
        "",
        "file(s)  : file(s) to load immediately.",
        "/V       : Verbose, display status info during loading.",
        "/H,/?    : Help, command line parameters to Zarn",
        "--version: The version of Zarn",
    };
    return lines;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    if (args.empty()) return cl;
    const std::string first = text::upper(args.front());
    // Only the first word gets this loose test: "ah" in front asks for the usage text, while after
    // another word it is a file name.
    if (first.size() <= 2 && first.find_first_of("?H") != std::string::npos) {
        cl.showUsage = true;
        return cl;
    }
    for (const auto& word : args) {
        // The Linux programs' common switch: the banner alone, exit 0.
        if (word == "--version") {
            cl.showVersion = true;
            return cl;
        }
        switch (switchOf(word)) {
            case Switch::Verbose: cl.verbose = true; break;
            case Switch::Cleanup: break;
            case Switch::Help:
                cl.showUsage = true;
                // Asked for in the long Linux spelling, the help is what the
                // user wanted: no failure.
                if (word == "--help") cl.usageExitCode = 0;
                return cl;
            case Switch::None: cl.files.push_back(word); break;
        }
    }
    return cl;
}

FileLister realFileLister() {
    FileLister fs;
    fs.regularFiles = [](const std::string& dir) {
        std::vector<std::string> names;
        std::error_code ec;
        // An empty path cannot be iterated, so the current directory is spelled out.
        const std::filesystem::path p = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir);
        for (std::filesystem::directory_iterator it(p, ec), end; !ec && it != end;
             it.increment(ec)) {
            // A separate error code, so that an entry whose type cannot be read is skipped without
            // ending the loop.
            std::error_code fec;
            if (it->is_regular_file(fec)) names.push_back(it->path().filename().string());
        }
        return names;
    };
    return fs;
}

std::vector<std::string> expandCommandLineFiles(const std::vector<std::string>& words,
                                                const FileLister& fs) {
    std::vector<std::string> out;
    for (std::string name : words) {
        if (out.size() >= kMaxCommandLineFiles) break;
        if (name.empty()) continue;
        if (name.back() == '/') name += "*.*";
        else if (namePart(name).find('.') == std::string::npos) name += ".asm";
        if (!text::hasWildcard(name)) {
            // An existing file or a new one under that name.
            out.push_back(name);
            continue;
        }
        const std::string dir = dirPart(name);
        const std::string mask = namePart(name);
        if (text::hasWildcard(dir)) continue;  // wildcards name files, not directories
        std::vector<std::string> found;
        for (auto& f : fs.regularFiles(dir))
            if (text::wildcardMatch(mask, f)) found.push_back(std::move(f));
        // Directory order is unspecified; sorting before the cut below makes the names that are
        // kept predictable.
        std::sort(found.begin(), found.end());
        for (const auto& f : found) {
            // The limit can be reached inside one pattern: with 14 names in the list, five matches
            // add only the first.
            if (out.size() >= kMaxCommandLineFiles) break;
            out.push_back(dir + f);
        }
    }
    return out;
}

}  // namespace app
