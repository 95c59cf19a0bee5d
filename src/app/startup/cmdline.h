// The command line of Zarn: switches, the usage text, the console texts of
// start-up, and the list of files the command line names.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The version, defined once by the build (CMakeLists.txt, ZARN_VERSION).
constexpr std::string_view kBanner = "Zarn Version " ZARN_VERSION;
constexpr std::string_view kReadingConfig = "Reading config file...  ";  // the line goes on
constexpr std::string_view kReadingLanguage = "Reading language file...";
constexpr std::string_view kReadingTools = "Reading asm/link/compiler configuration files...";

// The usage text, one element per line (the first one empty).
const std::vector<std::string_view>& usageLines();

constexpr int kUsageExitCode = 1;

struct CommandLine {
    bool verbose = false;               // /V
    bool showUsage = false;             // then end with usageExitCode
    int usageExitCode = kUsageExitCode; // 0 when asked for with --help
    bool showVersion = false;           // --version: the banner, then end with 0
    std::vector<std::string> files;     // every word that is not a switch, in order
};

// Parses the words after the program name. Switches: /V /? /H in any case,
// and -v -h -? --help; /C and -c, which once cleaned up the program
// directory, are still taken as switches and do nothing. A first word of at
// most two characters holding "?" or "h" also asks for the usage text.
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
