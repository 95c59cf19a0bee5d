/*
 * Gathers a tool's include directories in a fixed order: its include path setting, then its option
 * switches, then its environment variable. The assembler variant first merges the user's settings
 * into the tool tables and picks the assembler for the source, then goes the same way.
 */
#include "app/build/include_dirs.h"

#include <cstdlib>

#include "app/settings/tool_user_settings.h"
#include "asmtools/include_search.h"
#include "toolchain/command_template.h"

namespace app {

std::vector<std::string> includeDirsFor(const toolchain::ToolDefinition& def, const std::string& source) {
    const std::string dir = toolchain::directoryOf(source);
    std::vector<std::string> dirs = toolchain::includePathDirs(def.settings.IncludePath, dir);
    // A relative directory is joined to the source's own: for /a/x.asm, "inc" becomes /a/inc,
    // while /usr/inc stays as it is.
    for (const std::string& d : asmtools::includeDirsOfOptions(toolchain::optionsText(def)))
        dirs.push_back(!d.empty() && d.front() == '/' ? d : dir + d);
    if (const char* env = def.IncludeVariable.empty() ? nullptr : std::getenv(def.IncludeVariable.c_str())) {
        for (const std::string& d : toolchain::includePathDirs(env, dir)) dirs.push_back(d);
    }
    return dirs;
}

std::vector<std::string> assemblerIncludeDirs(const toolchain::ToolTables& tools, const IdeSettings& settings,
                                              const std::string& source) {
    const toolchain::ToolTables withSettings = withUserSettings(tools, settings);
    const toolchain::ToolTable& asms = withSettings.assemblers;
    const int assembler = toolchain::assemblerForSource(asms, settings.selectedAssembler, source);
    if (assembler < 0 || assembler >= asms.count) return {};
    return includeDirsFor(asms.slots[static_cast<std::size_t>(assembler)], source);
}

}  // namespace app
