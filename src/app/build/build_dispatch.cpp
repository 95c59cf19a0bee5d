// The build commands of the application: the current file's context for
// the build layer, its on-screen actions, and the jump to a message's line.
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/build/build_controller.h"

#include <chrono>
#include "app/build/build_settings.h"
#include "app/build/include_dirs.h"
#include "app/screen/app_menus.h"
#include "editor/file_services.h"
#include "app/build/suspended_key_mode.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/include_search.h"
#include "editor/editor_context.h"
#include "editor/file_editor.h"
#include "editor/text_editor.h"
#include "text/fill_in.h"
#include "text/strings.h"
#include "toolchain/build_commands.h"
#include "toolchain/command_template.h"
#include "toolchain/tool_build_actions.h"
#include "tv/message_box.h"
#include "tv/status_line.h"

namespace app {

namespace {

// Every line of a box text centred.
std::string centredLines(const std::string& text) {
    std::string out = "\x03";
    for (char c : text) out += c == '\n' ? std::string("\n\x03") : std::string(1, c);
    return out;
}

// The tools read the file on disk, so the focused text must be saved
// first: at once with autosave, else after asking. An untitled text has no
// file to build. False: the build does not start.
bool currentTextSaved(tv::Program& program, const FilesController& files, int currentWindow, bool autosave,
                      const ui::MessageTexts& messages) {
    EditWindow* w = nullptr;
    for (EditWindow* f : files.fileWindows())
        if (f->number() == currentWindow) w = f;
    editor::TextEditor* ed = w ? w->editor() : nullptr;
    if (!ed) return true;
    const bool untitled = ed->fileName.empty();
    std::error_code ec;
    // A new window (NONAME01.ASM) has a name but nothing on disk yet.
    const bool onDisk = !untitled && std::filesystem::exists(ed->fileName, ec);
    if (onDisk && !ed->modified()) return true;
    if (!autosave) {
        using ui::MessageId;
        const MessageId id = untitled ? MessageId::SaveUntitledBeforeBuild
                           : onDisk   ? MessageId::SaveModifiedBeforeBuild
                                      : MessageId::SaveNewBeforeBuild;
        const std::string text =
            centredLines(text::fillIn(messages[id], {std::filesystem::path(ed->fileName).filename().string()}));
        const tv::CommandCode answer = tv::messageBox(
            program, text, tv::mfConfirmation | (onDisk ? tv::mfYesNoCancel : tv::mfYesButton | tv::mfCancelButton));
        if (answer == tv::cmNo) return onDisk;  // the user chose the copy on disk
        if (answer != tv::cmYes) return false;
    }
    // A new text's made-up name (NONAME01.ASM) is no name to build under:
    // Save As asks for one.
    const bool saved = ed->madeUpName && !onDisk ? editor::saveFileAs(*ed) : editor::saveFile(*ed);
    return saved && !ed->fileName.empty() && !ed->modified();
}

}  // namespace

void BuildController::buildCommand(tv::CommandCode c, bool forAnotherCommand) {
    // With a project open, make and run build the project.
    if ((c == cmd::Make || c == cmd::RunFile) && host_.buildProject(c)) return;
    const BuildRecords& r = r_;
    // Assemble, make and run work on saved sources when autosave is on.
    const bool savesFirst = c == cmd::AssembleOrCompileFile || c == cmd::Make || c == cmd::RunFile;
    if (r.sourceTools.autosave && savesFirst && !files_.saveModifiedWindows()) return;
    if (savesFirst && !currentTextSaved(program_, files_, r.fileWindows.current, r.sourceTools.autosave, r.messages))
        return;
    const IdeSettings& s = r.settings;
    std::string currentFile = r.fileWindows.name(r.fileWindows.current);
    // Save As (for a new text, above) names the file in its editor.
    for (EditWindow* f : files_.fileWindows())
        if (f->number() == r.fileWindows.current && f->editor() && !f->editor()->fileName.empty())
            currentFile = f->editor()->fileName;

    // A GNU as source (.s, .S) goes to the assembler that claims its ending.
    const int assembler = toolchain::assemblerForSource(r.tools.assemblers, s.selectedAssembler, currentFile);
    toolchain::BuildSettings settings = buildSettingsFrom(s, r.messages);
    settings.selectedAssembler = assembler;
    settings.cSource = r.sourceTools.source.kind == asmtools::SourceKind::C;
    settings.upToDateText = r.messages[ui::MessageId::MakeUpToDate];

    const toolchain::BuildPlace place = buildPlaceFor(r.tempDir, currentFile);

    // The steps read the tools' user settings from the record.
    const toolchain::ToolTables tools = withUserSettings(r.tools, s);
    toolchain::ToolBuildActions actions(program_, tools, settings, r.errorWindow, place, *this);

    toolchain::BuildContext ctx;
    ctx.currentFile = currentFile;
    ctx.isC = r.sourceTools.source.kind == asmtools::SourceKind::C;
    ctx.selectedAssembler = assembler;
    ctx.objectDir = settings.objectDir;
    ctx.exeDir = settings.exeDir;
    ctx.runParameters = s.runParameters;
    ctx.makeForAnotherCommand = forAnotherCommand;
    const toolchain::ToolTable& table = tools.of(ctx.isC ? toolchain::ToolKind::Compiler : toolchain::ToolKind::Assembler);
    const int selected = ctx.isC ? s.selectedCompiler : assembler;
    if (selected >= 0 && selected < table.count && !currentFile.empty())
        ctx.includeDirs = includeDirsFor(table.slots[static_cast<std::size_t>(selected)], currentFile);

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

void BuildController::stepSucceeded(toolchain::StepMode mode, const std::string& name) {
    auto* line = dynamic_cast<IdeStatusLine*>(program_.statusLine());
    if (!line) return;
    const ui::MessageId id =
        mode == toolchain::StepMode::Link ? ui::MessageId::LinkedClean : ui::MessageId::AssembledClean;
    // Long enough to be read, short enough not to hide the keys for good.
    constexpr std::chrono::seconds kShown{4};
    line->showNote(text::fillIn(r_.messages[id], {std::filesystem::path(name).filename().string()}),
                   std::chrono::steady_clock::now() + kShown);
}

void BuildController::showExitCode(int exitCode) {
    // On every screen size: the program's screen stays until a key, with
    // the exit code on its bottom row. Keys are keys (Ctrl+C too) before
    // the line that asks for one shows.
    const SuspendedKeyMode keyMode;
    program_.terminal().writeBottomLine(toolchain::exitCodeText(exitCode), program_.getColor(2));
    // The key that ends the wait is used up: it only says "back to Zarn",
    // and typed into the source it would change the file unasked.
    waitForKeySuspended();
}

void BuildController::jumpToMessage(const toolchain::JumpTarget& target) {
    // The mark is set first: the editor shows it as it takes the focus.
    auto& mark = r_.sourceTools.errorMark;
    mark = {};
    mark.pending = true;
    mark.line = target.line > 0 ? static_cast<std::int32_t>(target.line - 1) : 0;
    if (target.column > 0 && target.column < 0x10000) mark.byte = static_cast<std::int32_t>(target.column - 1);
    EditWindow* w = files_.showFile(target.file);
    if (!w) {
        mark = {};
        return;
    }
    // Already the focused window: nothing changed focus, so show it here.
    if (asmtools::AsmEditor* e = w->asmEditor()) e->serveErrorMark();
}

}  // namespace app
