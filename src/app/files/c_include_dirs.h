// Where "open file at cursor" looks for the header a C source includes:
// the selected compiler's include paths and -I switches, then the
// directories the compiler itself searches (asked once and kept).
#pragma once
#include <string>
#include <vector>

#include "toolchain/compiler_search_dirs.h"
#include "toolchain/tool_definition.h"

namespace app {

struct IdeSettings;

std::vector<std::string> cIncludeDirs(const toolchain::ToolTables& tables, const IdeSettings& settings,
                                      toolchain::CompilerSearchDirs& searchDirs, const std::string& tempDir,
                                      const std::string& source);

}  // namespace app
