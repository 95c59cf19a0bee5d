// Reads a tool definition file (NAME=, PARAMETERS=, the pattern lines and
// the OPTIONS: and RADIO BUTTONS: blocks) into a ToolDefinition.
#pragma once
#include <filesystem>
#include <string_view>

#include "toolchain/tool_definition.h"

namespace toolchain {

// Replaces every definition field of `def` with what `text` sets; the user
// settings are kept. Unknown keys and malformed lines are ignored.
void parseToolDefinition(std::string_view text, ToolDefinition& def);

// Reads the file and parses it into `def`; false (and `def` unchanged) when
// the file cannot be opened.
bool readToolDefinitionFile(const std::filesystem::path& file, ToolDefinition& def);

}  // namespace toolchain
