/*
 * Runs the build's steps on the program's screen: it picks a tool, starts it with a cancel hook,
 * shows a progress box or the listing, then updates the error window and tells the host. assemble
 * and linkFailed share one path: select the definition, build the environment, run the step, show
 * counts and status, wait for a key, redraw, then deal with the messages. assembleAll runs several
 * sources at once with one box and one merged message table, or falls back to the base class.
 */
#include "toolchain/tool_build_actions.h"

#include "toolchain/interrupts_ignored.h"

#include "text/fill_in.h"
#include "toolchain/build_text.h"
#include "toolchain/command_template.h"
#include "toolchain/output_listing.h"
#include "toolchain/parallel_steps.h"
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
    // A blank ToolPath stands for the default program. "/usr/bin/ld" counts as plain ld;
    // "/usr/bin/gold" does not, because its last three characters are "old".
    std::string_view path = trimSpaces(def.settings.ToolPath);
    std::string_view program = path.empty() ? trimSpaces(def.DefaultProgram) : path;
    return program == "ld" || (program.size() > 3 && program.substr(program.size() - 3) == "/ld");
}

}  // namespace

// The jump callback holds the host by reference, so the host must outlive this object and whatever
// keeps the callback.
ToolBuildActions::ToolBuildActions(tv::Program& program, const ToolTables& tools, const BuildSettings& settings,
                                   ErrorWindowState& errorWindow, BuildPlace place, BuildStepHost& host)
    : program_(program),
      tools_(tools),
      settings_(settings),
      errorWindow_(errorWindow),
      place_(std::move(place)),
      host_(host),
      onJump_([&host](const JumpTarget& target) { host.jumpToMessage(target); }) {}

// A `slot` of 0 or more overrides the choice in the settings. The result points into the tool
// tables, so it must not be kept across a change of them; null means the index names no slot in
// use, and callers have to test for it.
const ToolDefinition* ToolBuildActions::selected(ToolKind kind, int slot) const {
    const ToolTable& t = tools_.of(kind);
    int index = slot >= 0                   ? slot
              : kind == ToolKind::Assembler ? settings_.selectedAssembler
              : kind == ToolKind::Linker    ? settings_.selectedLinker
                                            : settings_.selectedCompiler;
    if (index < 0 || index >= t.count) return nullptr;
    const ToolDefinition* def = &t.slots[static_cast<std::size_t>(index)];
    // For a C program plain ld gives way to the first linker slot whose default program is gcc,
    // even when the slot was asked for by number. Without a gcc slot ld stays selected.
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

// An object directory in the request replaces the one in the settings, even when it is empty.
AsmTemplateInput ToolBuildActions::templateInput(const AssembleRequest& request) const {
    return {request.source, request.objectDir.value_or(settings_.objectDir), settings_.exeDir, request.extraOptions,
            request.inProject};
}

// A path in the request wins; otherwise the tool's own path is worked out with the path variable.
// assemble, assembleAll and stepText all ask here, so the text names the program that runs. Empty
// means no tool is selected.
std::string ToolBuildActions::programOf(const AssembleRequest& request) {
    if (!request.toolPath.empty()) return request.toolPath;
    const ToolDefinition* def = selected(request.kind, request.toolSlot);
    return def ? effectiveToolPath(*def, place_.pathVariable) : std::string();
}

std::string ToolBuildActions::programFor(const AssembleRequest& request) { return programOf(request); }

std::string ToolBuildActions::stepText(const AssembleRequest& request) {
    const ToolDefinition* def = selected(request.kind, request.toolSlot);
    return def ? assembleStepText(*def, templateInput(request), programOf(request)) : std::string();
}

std::string ToolBuildActions::programFor(const LinkRequest& request) {
    if (!request.toolPath.empty()) return request.toolPath;
    const ToolDefinition* def = selected(ToolKind::Linker, request.toolSlot);
    return def ? effectiveToolPath(*def, place_.pathVariable) : std::string();
}

std::string ToolBuildActions::stepText(const LinkRequest& request) {
    const ToolDefinition* def = selected(ToolKind::Linker, request.toolSlot);
    if (!def) return {};
    const std::string program = programFor(request);
    // These are the values linkFailed gives to runLinkStep; a change on one side needs the same on
    // the other, or the text no longer describes the link.
    return linkStepText(*def, {request.objects, request.executable, std::nullopt, request.libraries}, program);
}

std::vector<std::string> ToolBuildActions::extraLinkInputs(const LinkRequest&) {
    const ToolDefinition* def = selected(ToolKind::Linker);
    std::vector<std::string> files;
    if (!def) return files;
    // The link runs in the edit file's directory; words that are switches,
    // directories or nothing on disk are not inputs to compare.
    const std::string dir = directoryOf(place_.editFile);
    // With the edit file in /home/u/, the list "-lc 'my.o' /lib/x.a" skips -lc, strips the quotes
    // and tests /home/u/my.o and /lib/x.a. Directory and word are joined with no separator, so
    // `dir` has to end in a slash.
    for (const std::string* list : {&def->settings.ExternalObjects, &def->settings.LibraryFiles}) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            std::string word(trimSpaces(rest.substr(0, space)));
            // Without the npos case `space + 1` would wrap to 0 and the last word would come round
            // for ever.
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
        // Reads on until nothing is waiting, so an Esc behind other keys is found at this poll.
        // The hook holds `this` and must not outlive the object.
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
        // A resize must still be handled, or the desktop would keep the old size. The size is
        // asked of the terminal, so several resizes in a row end at the latest one.
        if (in->kind != term::InputKind::Resize) continue;
        const term::ScreenSize size = program_.terminal().size();
        program_.changeBounds(tv::Rect(0, 0, size.cols, size.rows));
    }
}

AssembleResult ToolBuildActions::assemble(const AssembleRequest& request) {
    AssembleResult result;
    const ToolDefinition* def = selected(request.kind, request.toolSlot);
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
        // The program owns the box from here; `box` only points to it and is valid until
        // program_.destroy.
        box = program_.add(std::move(owned));
        // Drawn now because runAssembleStep keeps this thread busy until the tool ends.
        program_.render();
    }

    StepEnvironment env{place_.tempDir, std::filesystem::current_path(), place_.editFile, programOf(request),
                        cancelHook()};
    StepResult step = runAssembleStep(*def, templateInput(request), env);
    result.outcome = step.outcome;
    // Read from the parameter template, not from what the tool did, so it can be set for a failed
    // step too.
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

    // A step that failed without messages leaves the window as it is; only one that did not fail
    // takes away messages left from before.
    if (!step.outcome.failed && (!step.messages || step.messages->entries.empty()))
        closeStaleErrorWindow(errorWindow_, StepMode::Assemble, request.source);
    if (step.messages && !step.messages->entries.empty() && program_.desktop()) {
        openErrorWindow(*program_.desktop(), screen, errorWindow_, *step.messages, StepMode::Assemble,
                        request.source,
                        errorWindowFirstLine(StepMode::Assemble, compiling, request.source),
                        env.currentDir, onJump_);
    }
    // One warning is enough to keep the host from being told, even when the step did not fail.
    if (step.run.started && !step.outcome.failed && step.outcome.status == StepStatus::Success && errors == 0 &&
        warnings == 0)
        host_.stepSucceeded(StepMode::Assemble, request.source);
    return result;
}

// True means the link counts as failed: no linker, a failed step, or messages that
// linkFailedByMessages judges so. Unlike in assemble, the key pressed at the box has a say:
// whether it was Enter is passed on to that judgement.
bool ToolBuildActions::linkFailed(const LinkRequest& request) {
    const ToolDefinition* def = selected(ToolKind::Linker, request.toolSlot);
    if (!def) return true;
    const tv::Point screen = program_.screenSize();
    std::string objects;
    for (const std::string& o : request.objects) objects += (objects.empty() ? "" : " ") + o;

    ProgressBox* box = nullptr;
    if (!settings_.showOutput) {
        const std::string& shown = request.shownObjects.empty() ? objects : request.shownObjects;
        box = program_.add(std::make_unique<ProgressBox>(screen, StepMode::Link, false, request.executable, shown));
        program_.render();
    }
    StepEnvironment env{place_.tempDir, std::filesystem::current_path(), place_.editFile, programFor(request),
                        cancelHook()};
    StepResult step = runLinkStep(*def, {request.objects, request.executable, std::nullopt, request.libraries}, env);
    if (!step.run.started) showError(executeErrorText(env.toolPath));
    const int warnings = step.messages ? step.messages->warnings : 0;
    const int errors = step.messages ? step.messages->errors : 0;

    LinkKeyAction action = linkKeyAction(request.wait, settings_.keypressAtWindow, warnings, errors);
    std::optional<term::KeyCode> key;
    if (box) {
        box->setCounts(warnings, errors);
        // With warnings and no errors the first status, "Linking", is kept; the warnings prompt,
        // when asked for, takes the whole row.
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

    // `key` is empty after a mouse button, after the listing, and when nothing was waited for, so
    // none of these counts as Enter.
    const bool enter = key && *key == term::kbEnter;
    const bool byMessages = linkFailedByMessages(step.messages, enter);
    if (!step.outcome.failed && (!step.messages || step.messages->entries.empty()))
        closeStaleErrorWindow(errorWindow_, StepMode::Link, place_.editFile);
    if (byMessages && program_.desktop()) {
        openErrorWindow(*program_.desktop(), screen, errorWindow_, *step.messages, StepMode::Link, place_.editFile,
                        errorWindowFirstLine(StepMode::Link, false, objects), env.currentDir, onJump_);
    }
    // Messages can fail a link whose tool step did not, so both are joined before the host is
    // told.
    const bool failed = step.outcome.failed || byMessages;
    if (step.run.started && !failed && step.outcome.status == StepStatus::Success && errors == 0 && warnings == 0)
        host_.stepSucceeded(StepMode::Link, request.executable);
    return failed;
}

std::vector<std::optional<AssembleResult>> ToolBuildActions::assembleAll(const std::vector<AssembleRequest>& requests,
                                                                         int jobs) {
    std::vector<ParallelStep> steps;
    for (const AssembleRequest& r : requests) {
        const ToolDefinition* def = selected(r.kind, r.toolSlot);
        // A tool with another CallType ends the gathering and leaves `steps` shorter than
        // `requests`, which sends the whole batch to the base class below. Of three requests with
        // such a tool in the second, `steps` holds 1, and 1 != 3.
        if (!def || def->CallType != 0) break;
        const AsmTemplateInput in = templateInput(r);
        steps.push_back({def, in, programOf(r), objectFileFor(in.source, in.objectDir)});
    }
    if (jobs <= 1 || requests.size() <= 1 || settings_.showOutput || steps.size() != requests.size())
        return BuildActions::assembleAll(requests, jobs);

    const tv::Point screen = program_.screenSize();
    const std::string& mainFile = requests.front().mainFile.empty() ? requests.front().source : requests.front().mainFile;
    ProgressBox* box = program_.add(std::make_unique<ProgressBox>(screen, StepMode::Assemble, false, mainFile, ""));
    // Tool path and cancel hook stay empty, as runStepsInParallel sets them for each job.
    StepEnvironment base{place_.tempDir, std::filesystem::current_path(), place_.editFile, {}, {}};
    bool stopped = false;
    // Called on this thread, so it may draw and read keys. `stopped` is never reset, so a later
    // call repeats the answer and the status below can tell a stop from a failure.
    const auto watch = [&](const ParallelProgress& p) {
        std::string inWork;
        for (std::size_t i : p.inWork) inWork += nameWithoutExtension(requests[i].source) + " ";
        // The first call can come before a worker has taken a step; the lower bound then shows "1
        // of 5", not "0 of 5".
        box->setProgress(std::max<std::size_t>(p.started, 1), p.total, inWork);
        program_.render();
        while (auto in = program_.terminal().read(0)) {
            if (in->kind == term::InputKind::Key && (in->key.code == term::kbEsc || in->key.code == term::kbCtrlC))
                stopped = true;
        }
        return stopped;
    };
    std::vector<std::optional<StepResult>> ran = runStepsInParallel(steps, jobs, base, watch);

    // The messages of every step in the steps' order, in one table.
    MessageTable all;
    std::string firstWithMessages;
    bool compiling = false;
    std::optional<StepStatus> failedStatus;
    std::vector<std::optional<AssembleResult>> results(requests.size());
    bool anyMessages = false;
    for (std::size_t i = 0; i < ran.size(); ++i) {
        if (!ran[i]) continue;
        const StepResult& step = *ran[i];
        if (!step.run.started) showError(executeErrorText(step.commandLine));
        AssembleResult r;
        r.outcome = step.outcome;
        r.buildsExecutable = steps[i].def->Parameters.find("$EXEEDNAME_") != std::string::npos;
        results[i] = r;
        // The first failure in the order of the steps gives the status, not the first in time.
        if (step.outcome.failed && !failedStatus) failedStatus = step.outcome.status;
        if (!step.messages) continue;
        all.warnings += step.messages->warnings;
        all.errors += step.messages->errors;
        if (step.messages->entries.empty()) {
            if (!step.outcome.failed) closeStaleErrorWindow(errorWindow_, StepMode::Assemble, requests[i].source);
            continue;
        }
        if (!anyMessages) {
            firstWithMessages = requests[i].source;
            compiling = requests[i].kind == ToolKind::Compiler;
        }
        anyMessages = true;
        // The table stops at kMaxMessages while the counts above go on adding, so the box can show
        // more than the window lists. `places` gets an entry for each message, an empty one if
        // need be, to keep both lists in step.
        for (std::size_t k = 0; k < step.messages->entries.size() && all.entries.size() < kMaxMessages; ++k) {
            all.entries.push_back(step.messages->entries[k]);
            all.places.push_back(k < step.messages->places.size() ? step.messages->places[k] : MessagePlace{});
        }
    }
    // A stop outranks a failure and a failure outranks warnings: with one failed step and three
    // warnings the box shows the failed step's status.
    const StepStatus status = stopped       ? StepStatus::Stopped
                              : failedStatus ? *failedStatus
                              : all.warnings ? StepStatus::Warnings
                                             : StepStatus::Success;
    const bool failed = stopped || failedStatus.has_value();
    const KeyWait keys = assembleKeyWait(true, true, false, failed, settings_.keypressAtWindow, status);
    box->setCounts(all.warnings, all.errors);
    box->setStatus(std::string(statusText(status)));
    if (keys.prompt) box->showKeyPrompt();
    program_.render();
    if (keys.wait) box->waitForKey(settings_.swallowKey);
    program_.destroy(box);
    program_.redrawAll();
    if (anyMessages && program_.desktop()) {
        openErrorWindow(*program_.desktop(), screen, errorWindow_, all, StepMode::Assemble, firstWithMessages,
                        errorWindowFirstLine(StepMode::Assemble, compiling, firstWithMessages), base.currentDir,
                        onJump_);
    }
    // A stopped step did not build its object.
    if (stopped)
        for (auto& r : results)
            if (r) r->outcome.failed = true;
    return results;
}

int ToolBuildActions::startProgram(const std::string& command) {
    // From the switch to the program's screen until the desktop is back,
    // also while the screen waits for a key after the program.
    const InterruptsIgnored interrupts;
    // The screen is given up before the program runs and taken back before the error box, which
    // needs the desktop to draw on.
    program_.suspend();
    RunResult r = runInteractive(command);
    // The host is told before the desktop returns, and only of a program that really ran.
    if (r.started) host_.programEnded(r.exitCode);
    program_.resume();
    if (!r.started) showError(executeErrorText(command));
    return r.exitCode;
}

}  // namespace toolchain
