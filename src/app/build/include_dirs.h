// Where a source's includes are looked for besides its own directory: the
// build's include directories and those of open file at cursor (Ctrl+Q O)
// come from here, so both find the same files.
#pragma once
#include <string>
#include <vector>

#include "app/settings/ide_settings.h"
#include "toolchain/tool_definition.h"

namespace app {

// The tool's include paths, its -I switches (both relative to the
// source's directory) and, for a tool that reads them from the
// environment, what that variable holds.
std::vector<std::string> includeDirsFor(const toolchain::ToolDefinition& def, const std::string& source);

// The include directories of the assembler that builds `source`, with the
// user's settings of that tool put in; none without an assembler.
std::vector<std::string> assemblerIncludeDirs(const toolchain::ToolTables& tools, const IdeSettings& settings,
                                              const std::string& source);

}  // namespace app
