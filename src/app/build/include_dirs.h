// Where a source's includes are looked for besides its own directory, for
// telling whether its object is older than what it was built from.
#pragma once
#include <string>
#include <vector>

#include "toolchain/tool_definition.h"

namespace app {

// The tool's include paths, its -I switches and, for a tool that reads
// them from the environment, what that variable holds (full paths).
std::vector<std::string> includeDirsFor(const toolchain::ToolDefinition& def, const std::string& source);

}  // namespace app
