// The user settings of the tools (path, defines, ticked options, radio
// choices) have one home: the settings record, which ZARN.CFG keeps and the
// options dialogs edit. The tool tables hold the definitions read at start;
// their own `settings` field is not kept up to date: a build takes a copy of
// the tables with the record's settings put in (withUserSettings).
#pragma once
#include "app/settings/ide_settings.h"
#include "toolchain/tool_definition.h"

namespace app {

// The record's settings of tool `index` (0-based slot) of `kind`; an index
// beyond the slots gives the last slot's.
toolchain::ToolUserSettings& userSettingsOf(IdeSettings& settings, toolchain::ToolKind kind, int index);
const toolchain::ToolUserSettings& userSettingsOf(const IdeSettings& settings, toolchain::ToolKind kind, int index);

// The definitions of `tools` with every slot's settings taken from the record.
toolchain::ToolTables withUserSettings(const toolchain::ToolTables& tools, const IdeSettings& settings);

}  // namespace app
