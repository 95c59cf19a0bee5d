// The build commands of the application: the current file's context for
// the build layer, its on-screen actions, and the jump to a message's line.
#include <cstdlib>

#include "app/build_controller.h"
#include "app/suspended_key_mode.h"
#include "app/tool_user_settings.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "editor/file_editor.h"
#include "editor/text_editor.h"
#include "text/strings.h"
#include "toolchain/build_commands.h"
#include "toolchain/tool_build_actions.h"

namespace app {

void BuildController::buildCommand(tv::CommandCode c) {
    const BuildRecords& r = r_;
    // Assemble, make and run work on saved sources when autosave is on.
    const bool savesFirst = c == cmd::AssembleOrCompileFile || c == cmd::Make || c == cmd::RunFile;
    if (r.sourceTools.autosave && savesFirst && !files_.saveModifiedWindows()) return;
    const IdeSettings& s = r.settings;
    const std::string currentFile = r.fileWindows.name(r.fileWindows.current);

    toolchain::BuildSettings settings;
    settings.selectedAssembler = s.selectedAssembler;
    settings.selectedLinker = s.selectedLinker;
    settings.selectedCompiler = s.selectedCompiler;
    settings.objectDir = text::withSlash(s.directories.objectDir);
    settings.exeDir = text::withSlash(s.directories.executablesDir);
    settings.showOutput = (s.preferences.flags & prefShowToolOutput) != 0;
    settings.keypressAtWindow = (s.editor.flags & edKeypressAtAsmWindow) != 0;
    settings.swallowKey = (s.editor.flags & edSwallowKeyAtAsmWindow) != 0;

    toolchain::BuildPlace place;
    place.tempDir = r.tempDir;
    if (const char* path = std::getenv("PATH")) place.pathVariable = path;
    place.editFile = currentFile;

    // The steps read the tools' user settings from the record.
    const toolchain::ToolTables tools = withUserSettings(r.tools, s);
    toolchain::ToolBuildActions actions(program_, tools, settings, r.errorWindow, place,
                                    [this](const toolchain::JumpTarget& t) { jumpToMessage(t); });
    actions.afterProgram = [this](int exitCode) { showExitCode(exitCode); };

    toolchain::BuildContext ctx;
    ctx.currentFile = currentFile;
    ctx.isC = r.sourceTools.source.kind == asmtools::SourceKind::C;
    ctx.selectedAssembler = s.selectedAssembler;
    ctx.objectDir = settings.objectDir;
    ctx.exeDir = settings.exeDir;
    ctx.runParameters = s.runParameters;

    switch (c) {
    case cmd::AssembleOrCompileFile: toolchain::assembleCommand(ctx, r.buildFlags, actions); break;
    case cmd::Link: toolchain::linkCommand(ctx, r.buildFlags, actions); break;
    case cmd::Make: toolchain::makeCommand(ctx, r.buildFlags, actions); break;
    case cmd::RunFile: toolchain::runCommand(ctx, r.buildFlags, actions); break;
    default: return;
    }
    // The tools (and the user's program) may have written the sources.
    afterOutsideProgram();
}

namespace {

// The SGR sequence of a text-mode attribute on the terminal's ANSI colours.
std::string sgrOf(std::uint8_t attr) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
    return "\033[0;" + std::to_string((fg & 8 ? 90 : 30) + ansi[fg & 7]) + ";" +
           std::to_string((bg & 8 ? 100 : 40) + ansi[bg & 7]) + "m";
}

}  // namespace

void BuildController::showExitCode(int exitCode) {
    // A screen of 26 rows or more leaves the program's output to Alt+F5.
    const int rows = program_.terminal().size().rows;
    if (rows >= 26 || !outside_.write) return;
    const std::string text = toolchain::exitCodeText(exitCode);
    outside_.write("\0337\033[" + std::to_string(rows) + ";1H" + sgrOf(program_.getColor(2)) + text + "\033[K\033[0m\0338");
    // The key that ends the wait is kept for the editor.
    const SuspendedKeyMode keyMode;
    for (;;) {
        const std::optional<term::InputEvent> in = program_.terminal().read(-1);
        if (!in) return;
        if (in->kind == term::InputKind::Key) {
            program_.putEvent(tv::Event::keyDown(in->key.code, in->key.mods, in->key.unicode));
            return;
        }
    }
}

void BuildController::jumpToMessage(const toolchain::JumpTarget& target) {
    // The mark is set first: the editor shows it as it takes the focus.
    auto& mark = r_.sourceTools.errorMark;
    mark = {};
    mark.pending = true;
    mark.line = target.line > 0 ? static_cast<std::int32_t>(target.line - 1) : 0;
    EditWindow* w = files_.showFile(target.file);
    if (!w) {
        mark = {};
        return;
    }
    // Already the focused window: nothing changed focus, so show it here.
    if (asmtools::AsmEditor* e = w->asmEditor()) e->serveErrorMark();
}

}  // namespace app
