// What a build's steps take from the user's settings (the selected tools,
// the directories, the tool output switches, the language file's hints)
// and where they run: the one-file build and the project build start from
// the same.
#pragma once
#include <string>

#include "app/settings/ide_settings.h"
#include "toolchain/tool_build_actions.h"
#include "ui/message_texts.h"

namespace app {

// The steps' settings from the record; the caller adds what is its own
// (the assembler for this source, C or not, the up-to-date text).
toolchain::BuildSettings buildSettingsFrom(const IdeSettings& settings, const ui::MessageTexts& messages);

// The private temporary directory, PATH as zarn has it and the edit file.
toolchain::BuildPlace buildPlaceFor(const std::string& tempDir, const std::string& editFile);

}  // namespace app
