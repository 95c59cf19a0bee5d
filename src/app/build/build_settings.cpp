/*
 * Turns the user's settings record into the plain values a build's steps work with, and gathers
 * the place they run in. Both functions fill a fresh struct, so a field not assigned here keeps
 * its default until the caller sets it.
 */
#include "app/build/build_settings.h"

#include <cstdlib>

#include "text/strings.h"

namespace app {

toolchain::BuildSettings buildSettingsFrom(const IdeSettings& s, const ui::MessageTexts& messages) {
    toolchain::BuildSettings settings;
    settings.selectedAssembler = s.selectedAssembler;
    settings.selectedLinker = s.selectedLinker;
    settings.selectedCompiler = s.selectedCompiler;
    settings.objectDir = text::withSlash(s.directories.objectDir);
    settings.exeDir = text::withSlash(s.directories.executablesDir);
    settings.showOutput = (s.preferences.flags & prefShowToolOutput) != 0;
    settings.keypressAtWindow = (s.editor.flags & edKeypressAtAsmWindow) != 0;
    settings.swallowKey = (s.editor.flags & edSwallowKeyAtAsmWindow) != 0;
    settings.installHint = messages[ui::MessageId::ToolInstallHint];
    settings.pathHint = messages[ui::MessageId::ToolPathHint];
    return settings;
}

toolchain::BuildPlace buildPlaceFor(const std::string& tempDir, const std::string& editFile) {
    toolchain::BuildPlace place;
    place.tempDir = tempDir;
    // getenv gives null when PATH is unset, and a std::string must not be assigned from null, so
    // pathVariable then keeps its default.
    if (const char* path = std::getenv("PATH")) place.pathVariable = path;
    place.editFile = editFile;
    return place;
}

}  // namespace app
