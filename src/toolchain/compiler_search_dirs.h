// The directories a C compiler searches on its own for the headers a
// source includes (its system directories), as `CC -xc -E -v /dev/null`
// lists them. Asked once per compiler program and kept.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toolchain {

// The directories listed between "#include "..." search starts here:" (or
// "#include <...> search starts here:") and "End of search list.", in
// their order. Framework lines (" (framework directory)") are left out.
std::vector<std::string> parseCompilerSearchDirs(std::string_view verboseOutput);

class CompilerSearchDirs {
public:
    // The system directories of `program` (a path or a name on PATH); runs
    // it once, its output going through a file in `tempDir`. Empty when the
    // program does not run or lists none.
    const std::vector<std::string>& of(const std::string& program, const std::string& tempDir);

private:
    std::map<std::string, std::vector<std::string>> known_;
};

}  // namespace toolchain
