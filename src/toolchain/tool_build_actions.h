// The build steps on the screen: the progress box (or the output listing),
// the key waits, the Errors/Warnings window and running the user's program,
// for the build commands to call.
#pragma once
#include <filesystem>
#include <string>

#include "toolchain/build_commands.h"
#include "toolchain/command_runner.h"
#include "toolchain/command_template.h"
#include "toolchain/error_window.h"
#include "toolchain/tool_definition.h"

namespace tv {
class Program;
}

namespace toolchain {

// The settings the steps read (taken from the program's settings record).
struct BuildSettings {
    int selectedAssembler = 0;
    int selectedLinker = 0;
    int selectedCompiler = 0;
    std::string objectDir;  // empty or ending in "/"
    std::string exeDir;
    bool showOutput = false;        // "Show asm/link/compiler output"
    bool keypressAtWindow = false;  // "Keypress at asm/link window"
    bool swallowKey = false;        // "Swallow key at asm/link window"
    // The step's source is C: with GNU ld selected (which cannot link the C
    // library) the link goes through the GCC linker definition.
    bool cSource = false;
    // Texts of the language file ("%s": the package, the program).
    std::string installHint;   // how to get a missing tool
    std::string pathHint;      // the same when its package is not known
    std::string upToDateText;  // Make found nothing to do
};

struct BuildPlace {
    std::filesystem::path tempDir;  // the private temporary directory
    std::string pathVariable;       // PATH, for tools named by their program
    std::string editFile;           // the current edit window's file
};

// What the build steps need from the program above them: the jump to a
// message's line (from the Errors/Warnings window) and the screen after the
// user's program.
class BuildStepHost {
public:
    virtual void jumpToMessage(const JumpTarget& target) = 0;
    // Runs after the user's program ended, while its screen still shows.
    virtual void programEnded(int exitCode) = 0;
    // A step ended clean (no message, no failure): `name` is the source
    // assembled or the program linked.
    virtual void stepSucceeded(StepMode mode, const std::string& name) {
        (void)mode;
        (void)name;
    }

protected:
    ~BuildStepHost() = default;
};

class ToolBuildActions : public BuildActions {
public:
    // The host outlives the Errors/Warnings windows the steps open.
    ToolBuildActions(tv::Program& program, const ToolTables& tools, const BuildSettings& settings,
                     ErrorWindowState& errorWindow, BuildPlace place, BuildStepHost& host);

    std::string toolProgram(ToolKind kind) override;
    void showError(const std::string& text) override;
    std::string missingToolText(ToolKind kind, const std::string& program) override;
    AssembleResult assemble(const AssembleRequest& request) override;
    bool linkFailed(const LinkRequest& request) override;
    int startProgram(const std::string& command) override;
    std::string stepText(const AssembleRequest& request) override;
    std::string stepText(const LinkRequest& request) override;
    std::vector<std::string> extraLinkInputs(const LinkRequest& request) override;
    void reportUpToDate(const std::string& program) override;
    std::string programFor(const AssembleRequest& request) override;
    std::string programFor(const LinkRequest& request) override;
    // Up to `jobs` steps at once under one progress box ("n of N" and the
    // files in work), their messages in one Errors/Warnings window in the
    // steps' order; Esc stops them all. One step, one job, the output
    // listing or a tool that takes a response file run one by one.
    std::vector<std::optional<AssembleResult>> assembleAll(const std::vector<AssembleRequest>& requests,
                                                           int jobs) override;

private:
    tv::Program& program_;
    const ToolTables& tools_;
    const BuildSettings& settings_;
    ErrorWindowState& errorWindow_;
    BuildPlace place_;
    BuildStepHost& host_;
    JumpHandler onJump_;

    // The selected definition of `kind`, or the one in `slot` when that is
    // not -1.
    const ToolDefinition* selected(ToolKind kind, int slot = -1) const;
    AsmTemplateInput templateInput(const AssembleRequest& request) const;
    std::string programOf(const AssembleRequest& request);
    CancelHook cancelHook();
    void dropTypedAhead();
};

}  // namespace toolchain
