// One build step without its screen: expand the tool's template, run it with
// the output captured, read its messages and judge the result. The progress
// box and the Errors/Warnings window are drawn by the caller around it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "toolchain/build_step.h"
#include "toolchain/command_runner.h"
#include "toolchain/command_template.h"
#include "toolchain/message_table.h"

namespace toolchain {

struct StepEnvironment {
    std::filesystem::path tempDir;     // the private temporary directory
    std::filesystem::path currentDir;  // Zarn's current directory
    std::string editFile;              // file of the current edit window
    std::string toolPath;              // the program to run
    CancelHook cancel;
};

struct StepResult {
    std::string commandLine;  // as run, redirection included
    RunResult run;
    std::filesystem::path messageFile;
    std::optional<MessageTable> messages;  // empty: the file could not be read
    StepOutcome outcome;
};

inline constexpr const char* kCaptureFileName = "error.lst";

// Both steps run the tool in the directory of the step's source (for a link
// the edit window's file), so relative includes and the relative names in
// the tool's messages mean what they mean on the command line there.
// An assemble step gets the include directories through the environment
// when its tool reads them from there (includeVariableEntry).
StepResult runAssembleStep(const ToolDefinition& def, const AsmTemplateInput& in, const StepEnvironment& env);
StepResult runLinkStep(const ToolDefinition& def, const LinkTemplateInput& in, const StepEnvironment& env);

// What the step would run with program `toolPath`, its environment entry
// included, without running it: the same text means the same output from
// the same files.
std::string assembleStepText(const ToolDefinition& def, const AsmTemplateInput& in, const std::string& toolPath);
std::string linkStepText(const ToolDefinition& def, const LinkTemplateInput& in, const std::string& toolPath);

}  // namespace toolchain
