// Where "open file at cursor" (Ctrl+Q O) finds the file named under the
// cursor: beside the source, in the assembler's include directories, in the
// current directory.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace asmtools {

// The include directories an assembler command line names: "-Idir",
// "-I dir", "-idir" and "-i dir" (nasm, yasm, gcc), in their order.
std::vector<std::string> includeDirsOfOptions(std::string_view options);

// The directories looked in, in order: the source's directory (empty for
// an untitled text), the include directories, the current directory.
std::vector<std::string> includeSearchDirs(const std::string& sourceFile, const std::vector<std::string>& includeDirs,
                                           const std::string& currentDir);

// The first regular file `name` in `dirs` (an absolute name stands for
// itself); nothing when it is nowhere.
std::optional<std::string> findIncludeFile(const std::string& name, const std::vector<std::string>& dirs);

// "Could not find NAME in the source's directory, the include paths or the current directory."
std::string includeNotFoundText(const std::string& name);

}  // namespace asmtools
