// Tool definition files of any content: the reader must stay within its
// limits and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolchain/hot_keys.h"
#include "toolchain/tool_definition_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    toolchain::ToolDefinition def;
    toolchain::parseToolDefinition(std::string_view(reinterpret_cast<const char*>(data), size), def);
    if (def.Options.size() > 16 || def.RadioGroups.size() > 6) std::abort();
    for (const auto& g : def.RadioGroups)
        if (g.Buttons.size() > 8) std::abort();
    toolchain::addToolHotKeys(def);
    return 0;
}
