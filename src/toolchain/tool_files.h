// Finds and reads the definition files of one tool kind in the program
// directory, and finds the program a definition runs.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolchain/tool_definition.h"

namespace toolchain {

// "ASM.CFG", "LINK.CFG" or "COMPILE.CFG".
std::string_view singleFileName(ToolKind kind);
// "ASM", "LINK" or "COMPILE".
std::string_view subdirectoryName(ToolKind kind);

// The entry of `dir` whose name equals `name` ignoring ASCII case; the exact
// name is preferred when both exist.
std::optional<std::filesystem::path> findCaseInsensitive(const std::filesystem::path& dir,
                                                         std::string_view name);

// Fills `table` with the definitions of its kind: the single file in the
// program directory when it can be read, else the files FILELIST.TXT names
// in the kind's subdirectory, else every *.CFG there (sorted by name). At
// most 10; hot-key markers are added. The user settings of every slot are
// kept.
void readToolKind(const std::filesystem::path& programDir, ToolTable& table);

// Reads all three kinds.
void readAllTools(const std::filesystem::path& programDir, ToolTables& tables);

// The program a build step runs: the user's ToolPath when set, else the
// definition's default program looked up in `pathVariable` (a PATH value).
// Empty when neither gives a name.
std::string effectiveToolPath(const ToolDefinition& def, std::string_view pathVariable);

// A bare name looked up in the directories of `pathVariable`; a name that
// holds "/" is returned as it is. Empty when not found.
std::string searchPath(std::string_view program, std::string_view pathVariable);

}  // namespace toolchain
