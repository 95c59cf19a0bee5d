// How the Tools-menu entries expand their parameters and start their
// programs.
#include <cstdlib>

#include "app/ide_application.h"
#include "text/strings.h"
#include "toolchain/command_template.h"

namespace app {

// The tree passed in is not used; the whole menu bar is rebuilt instead.
void IdeApplication::showMenus(const ui::MenuTree&) { rebuildMenuBar(); }

std::string IdeApplication::expandToolParameters(std::string_view templ) {
    const ProgramRecords& r = records_;
    toolchain::ToolsTemplateInput in;
    in.editFile = r.fileWindows.name(r.fileWindows.current);
    in.runParameters = r.settings.runParameters;
    // Without a current file exeName stays unset, as there is no name to build it from.
    if (!in.editFile.empty()) {
        const std::string exeDir = text::withSlash(r.settings.directories.executablesDir);
        // For /a/x.asm the name is /a/x without an executables directory, and /out/x when that is
        // /out.
        in.exeName = (exeDir.empty() ? toolchain::directoryOf(in.editFile) : exeDir) +
                     toolchain::nameWithoutExtension(in.editFile);
    }
    return toolchain::expandToolsTemplate(templ, in);
}

// Reports only whether the program started; the error text names the program without its
// parameters.
ui::ToolRunOutcome IdeApplication::runToolCommand(const ui::ToolCommand& cmd) {
    const toolchain::CommandLine line = toolchain::makeCommandLine(cmd.program, cmd.parameters);
    const toolchain::RunResult r = environment_.runCommand(line.text());
    ui::ToolRunOutcome out;
    out.started = r.started;
    if (!r.started) out.errorText = toolchain::executeErrorText(cmd.program);
    return out;
}

}  // namespace app
