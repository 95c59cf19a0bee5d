// The files a source pulls in, for telling whether its object is older than
// what it was built from: the include and binary-include lines of nasm,
// yasm, fasm, GNU as and the C preprocessor, followed into the files they
// name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolchain {

// A name one line includes; `system` for the C form <name>, `binary` for
// data the source takes in as bytes (not scanned further).
struct IncludedName {
    std::string name;
    bool system = false;
    bool binary = false;
    bool operator==(const IncludedName&) const = default;
};

// What the line includes: nothing when it is no include line; an empty name
// when it is one whose name cannot be read without running the tool (a
// macro, an environment variable). C sources have only "#include".
std::optional<IncludedName> includedName(std::string_view line, bool cSource);

// A file only ever included (".inc", ".ash", ".mac"; with `cHeaders` ".h"
// too): no program of its own, never assembled alone.
bool isIncludeFileName(std::string_view name, bool cHeaders);

struct SourceIncludes {
    // Every file a name may stand for: the tools look in different places
    // (the including file's directory, the source's, the include
    // directories), so each existing candidate counts.
    std::vector<std::string> files;
    // False: a file could not be read, a name was found nowhere or could not
    // be read, or there were more files than the scan follows. The object
    // then counts as stale.
    bool complete = true;
};

// Follows the includes of `source` (a full path) and of the files it
// includes. `includeDirs` are full paths. A <name> found in none of them is
// a system header and not followed.
SourceIncludes scanIncludes(const std::string& source, const std::vector<std::string>& includeDirs, bool cSource);

}  // namespace toolchain
