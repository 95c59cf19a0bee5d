// What Assemble (124), Link (125), Make (183) and Run (122) decide for the
// file of the current edit window: which steps run, in which order, and how
// the build flags change. Running a step, showing boxes and starting the
// program are left to the caller's BuildActions.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "toolchain/build_flags.h"
#include "toolchain/build_step.h"
#include "toolchain/tool_definition.h"

namespace toolchain {

// The third assembler makes the program itself; Run never links with it.
inline constexpr int kSelfLinkingAssembler = 2;

struct BuildContext {
    std::string currentFile;  // full path; empty without an edit window
    bool isC = false;         // the window colours its text as C
    int selectedAssembler = 0;
    std::string objectDir;  // empty or ending in "/"
    std::string exeDir;
    std::string runParameters;
};

struct AssembleRequest {
    ToolKind kind;
    std::string source;
    bool wait;
    bool singleStep;
    // A project's step: its main file, the item's object directory and
    // switches, and the program the project build chose (empty: the tool's).
    bool inProject = false;
    std::string mainFile{};
    std::optional<std::string> objectDir{};
    std::string extraOptions{};
    std::string toolPath{};
};

struct LinkRequest {
    std::vector<std::string> objects;
    std::string executable;
    bool wait;
    std::vector<std::string> libraries{};  // a project's libraries
    std::string toolPath{};              // empty: the selected linker's program
};

struct AssembleResult {
    StepOutcome outcome;
    bool buildsExecutable = false;  // the tool's template names $EXEEDNAME_
};

class BuildActions {
public:
    virtual ~BuildActions() = default;
    // The program of the selected tool of `kind`, and whether it exists.
    virtual std::string toolProgram(ToolKind kind) = 0;
    virtual bool fileExists(const std::string& path);
    virtual std::optional<std::filesystem::file_time_type> modificationTime(const std::string& path);
    // A tool that writes the program itself may leave it without execute
    // permission (fasm does); this adds it where read permission is set.
    virtual void markExecutable(const std::string& path);
    virtual void showError(const std::string& text) = 0;
    // The error box text for a tool whose program `program` (a path, or
    // empty when none was found) does not exist.
    virtual std::string missingToolText(ToolKind kind, const std::string& program);
    virtual AssembleResult assemble(const AssembleRequest& request) = 0;
    // `failed` covers errors and warnings the user did not accept.
    virtual bool linkFailed(const LinkRequest& request) = 0;
    // Runs the program on the terminal; returns its exit code.
    virtual int startProgram(const std::string& command) = 0;
};

// (object directory or the source's directory) + name + ".o".
std::string objectFileFor(const std::string& source, const std::string& objectDir);
// (executables directory or the source's directory) + name; no extension.
std::string executableFor(const std::string& source, const std::string& exeDir);
// The program, quoted, then a space and the run parameters.
std::string programCommand(const std::string& source, const std::string& exeDir,
                           const std::string& runParameters);

std::string fileNotFoundText(const std::string& path);        // "File not found: ..."
std::string linkerNotFoundText(const std::string& path);      // "Linker error - " ...
std::string exitCodeText(int exitCode);                       // "Exitcode : ..."
// "File not found: " with the program (its path, else the name looked up on
// PATH) and how to get it: the package to install, or the path to set.
std::string missingProgramText(const std::string& program, const std::string& package);

void assembleCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait = true);
void linkCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait = true);
void makeCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions);
void runCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions);

}  // namespace toolchain
