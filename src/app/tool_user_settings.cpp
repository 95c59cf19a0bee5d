/*
 * Finds the settings a user stored for one tool slot and lays them over a copy of the tool tables,
 * the same lookup serving reads and writes.
 */
#include "app/tool_user_settings.h"

#include <algorithm>

namespace app {

build::ToolUserSettings& userSettingsOf(IdeSettings& settings, build::ToolKind kind, int index) {
    // An index of -1 gives the first slot and one that is too large the last.
    ToolSlotSettings& slot = settings.toolSettings[static_cast<std::size_t>(std::clamp(index, 0, build::kToolSlots - 1))];
    switch (kind) {
        case build::ToolKind::Linker: return slot.linker;
        case build::ToolKind::Compiler: return slot.compiler;
        case build::ToolKind::Assembler: break;
    }
    return slot.assembler;
}

const build::ToolUserSettings& userSettingsOf(const IdeSettings& settings, build::ToolKind kind, int index) {
    // This picks the overload above; the result goes back out as const, so the cast lets callers
    // write nothing.
    return userSettingsOf(const_cast<IdeSettings&>(settings), kind, index);
}

build::ToolTables withUserSettings(const build::ToolTables& tools, const IdeSettings& settings) {
    build::ToolTables out = tools;
    for (build::ToolKind kind : {build::ToolKind::Assembler, build::ToolKind::Linker, build::ToolKind::Compiler}) {
        build::ToolTable& table = out.of(kind);
        for (int i = 0; i < build::kToolSlots; ++i)
            table.slots[static_cast<std::size_t>(i)].settings = userSettingsOf(settings, kind, i);
    }
    return out;
}

}  // namespace app
