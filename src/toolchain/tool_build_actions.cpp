#include "toolchain/tool_build_actions.h"

#include "toolchain/interrupts_ignored.h"

#include "text/fill_in.h"
#include "toolchain/build_text.h"
#include "toolchain/command_template.h"
#include "toolchain/output_listing.h"
#include "toolchain/progress_box.h"
#include "toolchain/tool_files.h"
#include "toolchain/tool_step.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace toolchain {
namespace {

// GNU ld as the user left it: links no C program.
bool plainLd(const ToolDefinition& def) {
    std::string_view path = trimSpaces(def.settings.ToolPath);
    std::string_view program = path.empty() ? trimSpaces(def.DefaultProgram) : path;
    return program == "ld" || (program.size() > 3 && program.substr(program.size() - 3) == "/ld");
}

}  // namespace

ToolBuildActions::ToolBuildActions(tv::Program& program, const ToolTables& tools, const BuildSettings& settings,
                                   ErrorWindowState& errorWindow, BuildPlace place, BuildStepHost& host)
    : program_(program),
      tools_(tools),
      settings_(settings),
      errorWindow_(errorWindow),
      place_(std::move(place)),
      host_(host),
      onJump_([&host](const JumpTarget& target) { host.jumpToMessage(target); }) {}

const ToolDefinition* ToolBuildActions::selected(ToolKind kind) const {
    const ToolTable& t = tools_.of(kind);
    int index = kind == ToolKind::Assembler ? settings_.selectedAssembler
              : kind == ToolKind::Linker    ? settings_.selectedLinker
                                            : settings_.selectedCompiler;
    if (index < 0 || index >= t.count) return nullptr;
    const ToolDefinition* def = &t.slots[static_cast<std::size_t>(index)];
    if (kind == ToolKind::Linker && settings_.cSource && plainLd(*def))
        for (int i = 0; i < t.count; ++i)
            if (trimSpaces(t.slots[static_cast<std::size_t>(i)].DefaultProgram) == "gcc")
                return &t.slots[static_cast<std::size_t>(i)];
    return def;
}

std::string ToolBuildActions::missingToolText(ToolKind kind, const std::string& program) {
    const ToolDefinition* def = selected(kind);
    std::string name = program;
    std::string package;
    if (def) {
        if (name.empty()) name = std::string(trimSpaces(def->settings.ToolPath));
        if (name.empty()) name = std::string(trimSpaces(def->DefaultProgram));
        package = def->Package.empty() ? std::string(trimSpaces(def->DefaultProgram)) : def->Package;
    }
    std::string text = missingProgramText(name, package, settings_.installHint, settings_.pathHint);
    return kind == ToolKind::Linker ? "Linker error - \n" + text : text;
}

AsmTemplateInput ToolBuildActions::templateInput(const AssembleRequest& request) const {
    return {request.source, request.objectDir.value_or(settings_.objectDir), settings_.exeDir, request.extraOptions,
            request.inProject};
}

std::string ToolBuildActions::programOf(const AssembleRequest& request) {
    return request.toolPath.empty() ? toolProgram(request.kind) : request.toolPath;
}

std::string ToolBuildActions::stepText(const AssembleRequest& request) {
    const ToolDefinition* def = selected(request.kind);
    return def ? assembleStepText(*def, templateInput(request), programOf(request)) : std::string();
}

std::string ToolBuildActions::stepText(const LinkRequest& request) {
    const ToolDefinition* def = selected(ToolKind::Linker);
    if (!def) return {};
    const std::string program = request.toolPath.empty() ? toolProgram(ToolKind::Linker) : request.toolPath;
    return linkStepText(*def, {request.objects, request.executable, std::nullopt, request.libraries}, program);
}

std::vector<std::string> ToolBuildActions::extraLinkInputs(const LinkRequest&) {
    const ToolDefinition* def = selected(ToolKind::Linker);
    std::vector<std::string> files;
    if (!def) return files;
    // The link runs in the edit file's directory; words that are switches,
    // directories or nothing on disk are not inputs to compare.
    const std::string dir = directoryOf(place_.editFile);
    for (const std::string* list : {&def->settings.ExternalObjects, &def->settings.LibraryFiles}) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            std::string word(trimSpaces(rest.substr(0, space)));
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            if (word.size() >= 2 && (word.front() == '"' || word.front() == '\'') && word.back() == word.front())
                word = word.substr(1, word.size() - 2);
            if (word.empty() || word.front() == '-') continue;
            const std::string path = word.front() == '/' ? word : dir + word;
            if (fileExists(path)) files.push_back(path);
        }
    }
    return files;
}

void ToolBuildActions::reportUpToDate(const std::string& program) {
    if (settings_.upToDateText.empty()) return;
    const std::string name = std::filesystem::path(program).filename().string();
    tv::messageBox(program_, text::fillIn(settings_.upToDateText, {name}), tv::mfInformation | tv::mfOKButton);
}

std::string ToolBuildActions::toolProgram(ToolKind kind) {
    const ToolDefinition* def = selected(kind);
    return def ? effectiveToolPath(*def, place_.pathVariable) : std::string();
}

void ToolBuildActions::showError(const std::string& text) {
    tv::messageBox(program_, text, tv::mfError | tv::mfOKButton);
}

// Ctrl+C or Esc while the box is up ends the tool. Other input that arrives
// meanwhile is dropped.
CancelHook ToolBuildActions::cancelHook() {
    return [this] {
        while (auto in = program_.terminal().read(0)) {
            if (in->kind != term::InputKind::Key) continue;
            if (in->key.code == term::kbEsc || in->key.code == term::kbCtrlC) return true;
        }
        return false;
    };
}

// Keys pressed while the listing went by turned its pages; the ones still
// waiting are not meant for the text.
void ToolBuildActions::dropTypedAhead() {
    while (auto in = program_.terminal().read(0)) {
        if (in->kind != term::InputKind::Resize) continue;
        const term::ScreenSize size = program_.terminal().size();
        program_.changeBounds(tv::Rect(0, 0, size.cols, size.rows));
    }
}

AssembleResult ToolBuildActions::assemble(const AssembleRequest& request) {
    AssembleResult result;
    const ToolDefinition* def = selected(request.kind);
    if (!def) {
        result.outcome = {StepStatus::NotReadable, true};
        return result;
    }
    const bool compiling = request.kind == ToolKind::Compiler;
    const tv::Point screen = program_.screenSize();

    std::unique_ptr<ProgressBox> owned;
    ProgressBox* box = nullptr;
    if (!settings_.showOutput) {
        const std::string& mainFile = request.mainFile.empty() ? request.source : request.mainFile;
        owned = std::make_unique<ProgressBox>(screen, StepMode::Assemble, compiling, mainFile, request.source);
        box = program_.add(std::move(owned));
        program_.render();
    }

    StepEnvironment env{place_.tempDir, std::filesystem::current_path(), place_.editFile, programOf(request),
                        cancelHook()};
    StepResult step = runAssembleStep(*def, templateInput(request), env);
    result.outcome = step.outcome;
    result.buildsExecutable = def->Parameters.find("$EXEEDNAME_") != std::string::npos;
    if (!step.run.started) showError(executeErrorText(env.toolPath));

    const int warnings = step.messages ? step.messages->warnings : 0;
    const int errors = step.messages ? step.messages->errors : 0;
    KeyWait keys = assembleKeyWait(request.wait, request.inProject, request.singleStep, step.outcome.failed,
                                   settings_.keypressAtWindow, step.outcome.status);
    if (box) {
        box->setCounts(warnings, errors);
        box->setStatus(std::string(statusText(step.outcome.status)));
        if (keys.prompt) box->showKeyPrompt();
        program_.render();
        if (keys.wait) box->waitForKey(settings_.swallowKey);
        program_.destroy(box);
    } else {
        OutputListing listing(screen, listingLines(step.commandLine, env.tempDir / kCaptureFileName, errors,
                                                   warnings, step.outcome.status));
        listing.run(program_, request.wait);
        dropTypedAhead();
    }
    program_.redrawAll();

    if (step.messages && !step.messages->entries.empty() && program_.desktop()) {
        openErrorWindow(*program_.desktop(), screen, errorWindow_, *step.messages, StepMode::Assemble,
                        request.source,
                        errorWindowFirstLine(StepMode::Assemble, compiling, request.source),
                        env.currentDir, onJump_);
    }
    return result;
}

bool ToolBuildActions::linkFailed(const LinkRequest& request) {
    const ToolDefinition* def = selected(ToolKind::Linker);
    if (!def) return true;
    const tv::Point screen = program_.screenSize();
    std::string objects;
    for (const std::string& o : request.objects) objects += (objects.empty() ? "" : " ") + o;

    ProgressBox* box = nullptr;
    if (!settings_.showOutput) {
        box = program_.add(std::make_unique<ProgressBox>(screen, StepMode::Link, false, request.executable, objects));
        program_.render();
    }
    StepEnvironment env{place_.tempDir, std::filesystem::current_path(), place_.editFile,
                        request.toolPath.empty() ? toolProgram(ToolKind::Linker) : request.toolPath, cancelHook()};
    StepResult step = runLinkStep(*def, {request.objects, request.executable, std::nullopt, request.libraries}, env);
    if (!step.run.started) showError(executeErrorText(env.toolPath));
    const int warnings = step.messages ? step.messages->warnings : 0;
    const int errors = step.messages ? step.messages->errors : 0;

    LinkKeyAction action = linkKeyAction(request.wait, settings_.keypressAtWindow, warnings, errors);
    std::optional<term::KeyCode> key;
    if (box) {
        box->setCounts(warnings, errors);
        if (!(warnings > 0 && errors == 0)) box->setStatus(std::string(statusText(step.outcome.status)));
        if (action == LinkKeyAction::PromptAndWait) box->showKeyPrompt();
        if (action == LinkKeyAction::WarningsEnterToRun) box->showLinkWarningsPrompt();
        program_.render();
        if (action != LinkKeyAction::None) key = box->waitForKey(settings_.swallowKey);
        program_.destroy(box);
    } else {
        OutputListing listing(screen, listingLines(step.commandLine, env.tempDir / kCaptureFileName, errors,
                                                   warnings, step.outcome.status));
        listing.run(program_, action != LinkKeyAction::None);
        dropTypedAhead();
    }
    program_.redrawAll();

    const bool enter = key && *key == term::kbEnter;
    const bool byMessages = linkFailedByMessages(step.messages, enter);
    if (byMessages && program_.desktop()) {
        openErrorWindow(*program_.desktop(), screen, errorWindow_, *step.messages, StepMode::Link, place_.editFile,
                        errorWindowFirstLine(StepMode::Link, false, objects), env.currentDir, onJump_);
    }
    return step.outcome.failed || byMessages;
}

int ToolBuildActions::startProgram(const std::string& command) {
    // From the switch to the program's screen until the desktop is back,
    // also while the screen waits for a key after the program.
    const InterruptsIgnored interrupts;
    program_.suspend();
    RunResult r = runInteractive(command);
    if (r.started) host_.programEnded(r.exitCode);
    program_.resume();
    if (!r.started) showError(executeErrorText(command));
    return r.exitCode;
}

}  // namespace toolchain
