// Whether the options changed since they were last read or saved, for
// "Auto~s~ave options" at quit. What the exit update writes by itself
// (bookmarks, recent files, the last directory) and what no file keeps
// (the mouse) are no options here.
#pragma once
#include "app/settings/ide_settings.h"

namespace app {

bool optionsDiffer(const IdeSettings& now, const IdeSettings& saved);

}  // namespace app
