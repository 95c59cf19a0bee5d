// The key macros of the settings (a trigger key and up to ten keys it
// pushes) as the editors' keystroke-macro table.
#pragma once
#include <vector>

#include "app/settings/ide_settings.h"
#include "editor/editor_context.h"

namespace app {

// Entries without a trigger or without keys are left out; a count above
// the ten keys a macro holds is cut to ten.
std::vector<editor::KeystrokeMacro> keystrokeMacrosOf(const std::vector<KeyMacro>& macros);

}  // namespace app
