// What the settings record sets in the running program: the editors'
// settings, the source kinds and colours, the palette the framework draws
// with and the tool choices within the tools read. Applied after start-up
// and after every "Read config".
#pragma once
#include "app/settings/ide_settings.h"
#include "asmtools/scheduler_column.h"
#include "asmtools/source_tools_context.h"
#include "toolchain/tool_definition.h"
#include "editor/editor_context.h"
#include "tv/program.h"

namespace app {

// A tab size field ("8") as a number from 1 to 99, else `fallback`.
int tabSizeOf(const std::string& text, int fallback);

// The editor block into the editors' shared settings and the source tools'
// kind settings; the palette's source entries into the source colours; the
// system clipboard switch and the undo bound from the Preferences.
void applyEditorSettings(const IdeSettings& settings, editor::EditorSettings& editorSettings,
                         asmtools::SourceToolsContext& sourceTools);

// The processor the instruction scheduler models, from the record.
void applySchedulerSettings(const IdeSettings& settings, asmtools::SchedulerRecord& scheduler);

// The palette as the framework holds it.
tv::AppPalette appPaletteOf(const Palette& palette);

// A selected tool beyond the last one read falls back to the last one.
void clampSelectedTools(IdeSettings& settings, const toolchain::ToolTables& tools);

}  // namespace app
