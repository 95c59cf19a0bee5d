/*
 * Maps a tool kind and slot index to its settings in the record, and uses that lookup to fill a
 * copy of the tool tables.
 */
#include "app/settings/tool_user_settings.h"

#include <algorithm>

namespace app {

toolchain::ToolUserSettings& userSettingsOf(IdeSettings& settings, toolchain::ToolKind kind, int index) {
    // An index of -1 gives slot 0.
    ToolSlotSettings& slot = settings.toolSettings[static_cast<std::size_t>(std::clamp(index, 0, toolchain::kToolSlots - 1))];
    switch (kind) {
        case toolchain::ToolKind::Linker: return slot.linker;
        case toolchain::ToolKind::Compiler: return slot.compiler;
        case toolchain::ToolKind::Assembler: break;
    }
    return slot.assembler;
}

const toolchain::ToolUserSettings& userSettingsOf(const IdeSettings& settings, toolchain::ToolKind kind, int index) {
    // The non-const overload must only select, never write, since the record here may be a const
    // object.
    return userSettingsOf(const_cast<IdeSettings&>(settings), kind, index);
}

toolchain::ToolTables withUserSettings(const toolchain::ToolTables& tools, const IdeSettings& settings) {
    // Filling a copy leaves the caller's tables as they were.
    toolchain::ToolTables out = tools;
    for (toolchain::ToolKind kind : {toolchain::ToolKind::Assembler, toolchain::ToolKind::Linker, toolchain::ToolKind::Compiler}) {
        toolchain::ToolTable& table = out.of(kind);
        for (int i = 0; i < toolchain::kToolSlots; ++i)
            table.slots[static_cast<std::size_t>(i)].settings = userSettingsOf(settings, kind, i);
    }
    return out;
}

}  // namespace app
