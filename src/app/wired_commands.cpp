// The commands that start outside programs on the terminal's normal screen
// (DOS command, DOS shell, Tools-menu entries), build all, and the option
// dialogs of the tools, the programs and the Tools menu.
#include <algorithm>
#include <cstdlib>

#include "app/ide_application.h"
#include "app/project_controller.h"
#include "app/tool_user_settings.h"
#include "editor/file_editor.h"
#include "text/strings.h"
#include "toolchain/command_template.h"
#include "toolchain/dos_command.h"
#include "toolchain/programs_dialog.h"
#include "toolchain/tool_options_dialog.h"
#include "tv/desktop.h"
#include "tv/message_box.h"

namespace app {

namespace {

// The result used when a hook in outside is not set, so that the callers take the same error path
// as for a program that failed to start.
toolchain::RunResult notStarted() {
    toolchain::RunResult r;
    r.started = false;
    return r;
}

}  // namespace

void IdeApplication::afterOutsideProgram() {
    if (!desktop()) return;
    // One message per window: an editor that answers the broadcast consumes
    // it, which would keep it from the windows behind.
    const std::vector<tv::View*> windows = desktop()->children();
    // The loop runs over a copy, and a window may be gone by the time its turn comes, so its
    // pointer is used only while the desktop still lists it.
    for (tv::View* w : windows) {
        const auto& now = desktop()->children();
        if (std::find(now.begin(), now.end(), w) != now.end()) editor::checkFileTimes(w);
    }
}

void IdeApplication::dosCommand() {
    const std::optional<std::string> text = toolchain::askDosCommand(*this, records_.lastDosCommand);
    if (!text) return;
    // Stored before the check below, so even a text that does not run is handed to the next
    // dialog.
    records_.lastDosCommand = *text;
    if (!toolchain::dosCommandRuns(*text)) return;
    suspend();
    const toolchain::RunResult r = outside.runCommand ? outside.runCommand(*text) : notStarted();
    // The key wait keeps the program's output readable before resume and redrawScreen cover it;
    // with nothing started there is no output to read.
    if (r.started) {
        if (outside.write) outside.write(toolchain::kPressAnyKeyText);
        waitForKeySuspended();
    }
    resume();
    redrawScreen();
    // The message needs the application's own screen, so it comes after resume and redrawScreen.
    if (!r.started) showError(toolchain::executeErrorText(*text));
    afterOutsideProgram();
}

void IdeApplication::dosShell() {
    const std::string shell = userShell();
    suspend();
    if (outside.write) outside.write(toolchain::kDosShellText);
    const toolchain::RunResult r = outside.runShell ? outside.runShell(shell) : notStarted();
    resume();
    // The shell may have left another screen size, so the preferred one is applied again before
    // the redraw.
    applyScreenSizeOption(records_.settings.preferences.screenSize);
    redrawScreen();
    if (!r.started) showError(toolchain::executeErrorText(shell));
    afterOutsideProgram();
}

void IdeApplication::buildAll() {
    if (records_.project.open) {
        projects_->build(projectcmd::BuildAll);
        return;
    }
    // Without a project there is nothing to build all of.
    tv::messageBox(*this, kNoFilesInProject, tv::mfError | tv::mfOKButton);
}

void IdeApplication::toolOptions(toolchain::ToolKind kind) {
    IdeSettings& s = records_.settings;
    // A reference to the stored field itself, not a copy; a kind other than Assembler and Linker
    // gets the compiler's.
    std::uint16_t& selected = kind == toolchain::ToolKind::Assembler ? s.selectedAssembler
                            : kind == toolchain::ToolKind::Linker    ? s.selectedLinker
                                                                 : s.selectedCompiler;
    toolchain::runToolOptions(*this, records_.tools.of(kind), selected,
                          [&s, kind](int index) -> toolchain::ToolUserSettings& { return userSettingsOf(s, kind, index); });
}

void IdeApplication::programsDialog() { toolchain::runProgramsDialog(*this, records_.programs); }

void IdeApplication::toolsDialog() { toolsMenu_.toolsDialog(*this); }

void IdeApplication::runUserTool(tv::CommandCode c) {
    if (toolsMenu_.runTool(*this, c)) afterOutsideProgram();
}

// The hooks capture this, so they must not outlive the application. They read the records when
// called, not when made, so a later change of window or directory counts.
ui::ToolRunHooks IdeApplication::toolRunHooks() {
    ui::ToolRunHooks hooks;
    hooks.expandParameters = [this](std::string_view templ) {
        const ProgramRecords& r = records_;
        toolchain::ToolsTemplateInput in;
        in.editFile = r.fileWindows.name(r.fileWindows.current);
        in.runParameters = r.settings.runParameters;
        if (!in.editFile.empty()) {
            // With bin as the executables directory and src/a.asm as the current file, the name
            // becomes a inside bin; with no directory set, it becomes a inside src.
            const std::string exeDir = text::withSlash(r.settings.directories.executablesDir);
            in.exeName = (exeDir.empty() ? toolchain::directoryOf(in.editFile) : exeDir) +
                         toolchain::nameWithoutExtension(in.editFile);
        }
        return toolchain::expandToolsTemplate(templ, in);
    };
    hooks.run = [this](const ui::ToolCommand& cmd) {
        const toolchain::CommandLine line = toolchain::makeCommandLine(cmd.program, cmd.parameters);
        const toolchain::RunResult r = outside.runCommand ? outside.runCommand(line.text()) : notStarted();
        ui::ToolRunOutcome out;
        out.started = r.started;
        // The message names the program alone, without its parameters.
        if (!r.started) out.errorText = toolchain::executeErrorText(cmd.program);
        return out;
    };
    return hooks;
}

}  // namespace app
