/*
 * Runs one assemble or link step and gathers what came of it in a StepResult. Both public run
 * functions expand their template and hand over to runStep, which clears the old capture, picks
 * the working directory, runs the command and only then parses and judges the messages. The two
 * text functions build the same tool command line without running anything.
 */
#include "toolchain/tool_step.h"

#include <cstdlib>

namespace toolchain {
namespace {

// An unset variable is passed on as an empty string, since getenv returns null for it. An empty
// result means the tool gets no extra variable.
std::vector<std::string> assembleEnvironment(const ToolDefinition& def, const AsmTemplateInput& in) {
    const char* inherited = def.IncludeVariable.empty() ? nullptr : std::getenv(def.IncludeVariable.c_str());
    std::string entry = includeVariableEntry(def, directoryOf(in.source), inherited ? inherited : "");
    if (entry.empty()) return {};
    return {std::move(entry)};
}

StepResult runStep(const ToolDefinition& def, StepMode mode, std::string parameters,
                   const std::string& sourceFile, const StepEnvironment& env,
                   const std::vector<std::string>& environment = {}) {
    StepResult r;
    const std::filesystem::path capture = env.tempDir / kCaptureFileName;
    // The previous step's messages must never be taken for this one's.
    std::error_code ec;
    std::filesystem::remove(capture, ec);
    std::filesystem::path toolDir = sourceFile.empty() ? env.currentDir : std::filesystem::path(directoryOf(sourceFile));
    // The tool needs an existing directory to run in, so a source without one falls back to the
    // current directory.
    if (toolDir.empty() || !std::filesystem::is_directory(toolDir, ec)) toolDir = env.currentDir;
    CommandLine cmd = makeCommandLine(env.toolPath, std::move(parameters));
    // A response file in "the current directory" goes where the tool runs.
    r.commandLine = prepareCommand(cmd, def.CallType, env.tempDir, toolDir, capture);
    r.messageFile = messageFileLocation(def, mode, sourceFile, env.toolPath, toolDir, capture);
    r.run = runCaptured(r.commandLine, env.cancel, 20, toolDir.string(), environment);
    // A tool that did not start has written nothing, so `messages` stays empty and no exit code is
    // judged.
    if (!r.run.started) {
        r.outcome = {StepStatus::NotReadable, true};
        return r;
    }
    r.messages = parseMessageFile(r.messageFile, def, mode, {env.currentDir, env.editFile, toolDir});
    r.outcome = evaluateStep(mode, r.messages, def.ErrorType, r.run.exitCode, r.run.cancelled);
    return r;
}

}  // namespace

StepResult runAssembleStep(const ToolDefinition& def, const AsmTemplateInput& in, const StepEnvironment& env) {
    return runStep(def, StepMode::Assemble, expandAssemblerTemplate(def, in), in.source, env,
                   assembleEnvironment(def, in));
}

StepResult runLinkStep(const ToolDefinition& def, const LinkTemplateInput& in, const StepEnvironment& env) {
    // A link has no single source, so the edit window's file sets the directory, and no
    // environment entry is passed.
    return runStep(def, StepMode::Link, expandLinkerTemplate(def, in), env.editFile, env);
}

// Leaves out prepareCommand, so the text holds no redirection. The environment entry is appended
// because a changed include path can change the output while the command line stays the same.
std::string assembleStepText(const ToolDefinition& def, const AsmTemplateInput& in, const std::string& toolPath) {
    std::string text = makeCommandLine(toolPath, expandAssemblerTemplate(def, in)).text();
    for (const std::string& e : assembleEnvironment(def, in)) text += "\n" + e;
    return text;
}

std::string linkStepText(const ToolDefinition& def, const LinkTemplateInput& in, const std::string& toolPath) {
    return makeCommandLine(toolPath, expandLinkerTemplate(def, in)).text();
}

}  // namespace toolchain
