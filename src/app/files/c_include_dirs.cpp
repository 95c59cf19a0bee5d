/*
 * Gathers header directories from one compiler slot into a single list whose order is the order of
 * appending. User settings are merged into the tables first, so the slot is read as the user
 * configured it.
 */
#include "app/files/c_include_dirs.h"

#include <cstdlib>

#include "app/settings/ide_settings.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/include_search.h"
#include "toolchain/command_template.h"
#include "toolchain/tool_files.h"

namespace app {

std::vector<std::string> cIncludeDirs(const toolchain::ToolTables& tables, const IdeSettings& settings,
                                      toolchain::CompilerSearchDirs& searchDirs, const std::string& tempDir,
                                      const std::string& source) {
    const toolchain::ToolTables tools = withUserSettings(tables, settings);
    const toolchain::ToolTable& compilers = tools.compilers;
    const int selected = settings.selectedCompiler;
    // An index outside the slots gives an empty list, which also keeps a negative one from the
    // cast below.
    if (selected < 0 || selected >= compilers.count) return {};
    const toolchain::ToolDefinition& def = compilers.slots[static_cast<std::size_t>(selected)];
    const std::string dir = toolchain::directoryOf(source);
    std::vector<std::string> dirs = toolchain::includePathDirs(def.settings.IncludePath, dir);
    // The join adds no separator: with dir "/p/src/", "inc" becomes "/p/src/inc", while "/usr/inc"
    // stays as it is.
    for (const std::string& d : asmtools::includeDirsOfOptions(toolchain::optionsText(def)))
        dirs.push_back(!d.empty() && d.front() == '/' ? d : dir + d);
    const char* path = std::getenv("PATH");
    // getenv gives null for an unset PATH, and a string must not be built from null.
    const std::string program = toolchain::effectiveToolPath(def, path ? path : "");
    for (const std::string& d : searchDirs.of(program, tempDir)) dirs.push_back(d);
    return dirs;
}

}  // namespace app
