// The command line of Zarn: switches, the usage text, the console texts of
// start-up, and the list of files the command line names.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

constexpr std::string_view kBanner = "Zarn Version 1.3 beta 1.1";
constexpr std::string_view kReadingConfig = "Reading config file...  ";  // the line goes on
constexpr std::string_view kReadingLanguage = "Reading language file...";
constexpr std::string_view kReadingTools = "Reading asm/link/compiler configuration files...";

// The usage text, one element per line (the first one empty).
const std::vector<std::string_view>& usageLines();

struct CommandLine {
    bool verbose = false;               // /V
    bool cleanup = false;               // /C: accepted, does nothing
    bool showUsage = false;             // then end with kUsageExitCode
    bool showVersion = false;           // --version: the banner, then end with 0
    std::vector<std::string> files;     // every word that is not a switch, in order
};

constexpr int kUsageExitCode = 1;

// Parses the words after the program name. Switches: /V /C /? /H in any
// case, and -v -c -h -? --help. A first word of at most two characters
// holding "?" or "h" also asks for the usage text.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// What the file expansion needs to know of the file system.
struct FileLister {
    // The names of the regular files in `dir` ("" = current directory).
    std::function<std::vector<std::string>(const std::string& dir)> regularFiles;
};
FileLister realFileLister();

constexpr std::size_t kMaxCommandLineFiles = 15;

// The names to open an edit window on, from the file words of the command
// line: a trailing "/" means every file of that directory, a name without an
// extension gets ".asm", wildcards list the matching files (sorted by name),
// a name that matches nothing opens as a new file; at most 15 in all.
std::vector<std::string> expandCommandLineFiles(const std::vector<std::string>& words,
                                                const FileLister& fs);

}  // namespace app
