/*
 * Chooses the assembler slot for a source by its name's ending, the user's selection going before
 * the other slots.
 */
#include "toolchain/tool_definition.h"

#include <algorithm>

namespace toolchain {

namespace {

bool claims(const ToolDefinition& def, std::string_view fileName) {
    return std::any_of(def.SourceExtensions.begin(), def.SourceExtensions.end(), [&](const std::string& ext) {
        // The strict comparison asks for something before the ending: "a.s" matches ".s", a file
        // named just ".s" does not.
        return fileName.size() > ext.size() && fileName.substr(fileName.size() - ext.size()) == ext;
    });
}

}  // namespace

int assemblerForSource(const ToolTable& assemblers, int selected, std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const int count = std::min<int>(assemblers.count, static_cast<int>(assemblers.slots.size()));
    if (selected >= 0 && selected < count && claims(assemblers.slots[static_cast<std::size_t>(selected)], fileName))
        return selected;
    for (int i = 0; i < count; ++i)
        if (claims(assemblers.slots[static_cast<std::size_t>(i)], fileName)) return i;
    // Nobody claims the name: the selected index goes back as given, even when out of range.
    return selected;
}

}  // namespace toolchain
