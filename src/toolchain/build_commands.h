// What Assemble (124), Link (125), Make (183) and Run (122) decide for the
// file of the current edit window: which steps run, in which order, and how
// the build flags change. Running a step, showing boxes and starting the
// program are left to the caller's BuildActions.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolchain/build_flags.h"
#include "toolchain/build_step.h"
#include "toolchain/source_includes.h"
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
    // Where the source's includes are looked for besides its own directory
    // (full paths): the tool's include paths and -I switches.
    std::vector<std::string> includeDirs{};
    // Make for another command (the debugger's build): nothing is said when
    // all is current, and a file whose build this session has no record of
    // is built again, since the switches it was built with are not known.
    bool makeForAnotherCommand = false;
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
    // The definition of `kind` that builds the file: -1 the selected one
    // (a project's .s item goes to the assembler that claims its ending).
    int toolSlot = -1;
};

struct LinkRequest {
    std::vector<std::string> objects;
    std::string executable;
    bool wait;
    std::vector<std::string> libraries{};  // a project's libraries
    std::string toolPath{};              // empty: the selected linker's program
    // What the progress box shows as the objects; empty: the objects' names.
    std::string shownObjects{};
    // The linker definition to use: -1 the selected one.
    int toolSlot = -1;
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
    // What the step would run now, environment included; empty: not known.
    virtual std::string stepText(const AssembleRequest& request);
    virtual std::string stepText(const LinkRequest& request);
    // The files the link reads besides the objects it is given (the
    // linker's external objects and libraries that name files).
    virtual std::vector<std::string> extraLinkInputs(const LinkRequest& request);
    // Make found nothing to do for `program`.
    virtual void reportUpToDate(const std::string& program);
    // The program a step runs: its own path, else its tool's.
    virtual std::string programFor(const AssembleRequest& request);
    virtual std::string programFor(const LinkRequest& request);
    // The files `source` includes (scanIncludes).
    virtual SourceIncludes includesOf(const std::string& source, const std::vector<std::string>& includeDirs,
                                      bool cSource);
    // Runs the steps, up to `jobs` at a time, in their order; after a failed
    // step no further one starts. One result for each step that ran, at its
    // index; a step that did not run is left without one (nullopt).
    virtual std::vector<std::optional<AssembleResult>> assembleAll(const std::vector<AssembleRequest>& requests,
                                                                   int jobs);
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
// PATH) and how to get it: `installHint` with the package for its "%s", or
// `pathHint` when no package is known (texts of the language file).
std::string missingProgramText(const std::string& program, const std::string& package,
                               std::string_view installHint, std::string_view pathHint);

// Whether `target` must be built again from `inputs`: it is missing, or an
// input is missing or not older than it. An equal time counts as newer:
// the file system's clock is coarse, and a save and a build within one tick
// must not look built.
bool targetIsStale(const std::string& target, const std::vector<std::string>& inputs, BuildActions& actions);

// What Make of a single file runs (see makeCommand).
struct MakePlan {
    bool assemble = false;
    bool link = false;
    bool operator==(const MakePlan&) const = default;
};
MakePlan planMake(const BuildContext& ctx, const FileBuildState& state, BuildActions& actions);

void assembleCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait = true);
void linkCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait = true);
// Assembles when the object (the program, for the self-linking assembler)
// is missing or older than the source or a file it includes, when the last
// assemble failed, or when the command it would run differs from the one
// that built it; links when the program is missing or older than the
// objects, after an assemble, a failed link or with another link command.
// With nothing to do it says so.
void makeCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions);
void runCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions);

}  // namespace toolchain
