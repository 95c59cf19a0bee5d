#include "toolchain/build_commands.h"

#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"

namespace fs = std::filesystem;

namespace toolchain {

bool BuildActions::fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<fs::file_time_type> BuildActions::modificationTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return t;
}

void BuildActions::markExecutable(const std::string& path) {
    std::error_code ec;
    auto perms = fs::status(path, ec).permissions();
    if (ec) return;
    fs::perms add = fs::perms::none;
    if ((perms & fs::perms::owner_read) != fs::perms::none) add |= fs::perms::owner_exec;
    if ((perms & fs::perms::group_read) != fs::perms::none) add |= fs::perms::group_exec;
    if ((perms & fs::perms::others_read) != fs::perms::none) add |= fs::perms::others_exec;
    fs::permissions(path, add, fs::perm_options::add, ec);
}

std::string objectFileFor(const std::string& source, const std::string& objectDir) {
    return (objectDir.empty() ? directoryOf(source) : objectDir) + nameWithoutExtension(source) + ".o";
}

std::string executableFor(const std::string& source, const std::string& exeDir) {
    return (exeDir.empty() ? directoryOf(source) : exeDir) + nameWithoutExtension(source);
}

std::string programCommand(const std::string& source, const std::string& exeDir,
                           const std::string& runParameters) {
    return shellQuote(executableFor(source, exeDir)) + " " + runParameters;
}

std::string fileNotFoundText(const std::string& path) { return "File not found: " + path; }

std::string BuildActions::missingToolText(ToolKind kind, const std::string& program) {
    return kind == ToolKind::Linker ? linkerNotFoundText(program) : fileNotFoundText(program);
}
std::string linkerNotFoundText(const std::string& path) {
    return "Linker error - \n" + fileNotFoundText(path);
}
std::string missingProgramText(const std::string& program, const std::string& package) {
    std::string text = fileNotFoundText(program);
    if (!package.empty()) text += "\nInstall it (apt install " + package + ")";
    return text + "\nor set its path in Options.";
}
std::string exitCodeText(int exitCode) { return "Exitcode : " + std::to_string(exitCode); }

void assembleCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait) {
    if (ctx.currentFile.empty()) return;
    FileBuildState& st = flags.of(ctx.currentFile);
    ToolKind kind = ctx.isC ? ToolKind::Compiler : ToolKind::Assembler;
    std::string program = actions.toolProgram(kind);
    if (!actions.fileExists(program)) {
        actions.showError(actions.missingToolText(kind, program));
        // Nothing was built, so Make and Run must not go on to link or start
        // an old program.
        st.AssembleFailed = true;
        return;
    }
    st.Assembled = true;
    st.AssembleFailed = false;
    AssembleResult r = actions.assemble({kind, ctx.currentFile, wait, true});
    if (r.outcome.failed) st.AssembleFailed = true;
    if (r.outcome.status == StepStatus::Success && r.buildsExecutable) {
        st.ExecutableUpToDate = true;
        st.LinkFailed = false;
        actions.markExecutable(executableFor(ctx.currentFile, ctx.exeDir));
    }
}

void linkCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait) {
    if (ctx.currentFile.empty()) return;
    FileBuildState& st = flags.of(ctx.currentFile);
    st.ExecutableUpToDate = true;
    std::string program = actions.toolProgram(ToolKind::Linker);
    if (!actions.fileExists(program)) {
        actions.showError(actions.missingToolText(ToolKind::Linker, program));
        st.LinkFailed = true;
        return;
    }
    st.LinkFailed = false;
    LinkRequest request{{objectFileFor(ctx.currentFile, ctx.objectDir)},
                        executableFor(ctx.currentFile, ctx.exeDir), wait};
    if (actions.linkFailed(request)) st.LinkFailed = true;
}

void makeCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    if (ctx.currentFile.empty()) return;
    assembleCommand(ctx, flags, actions, false);
    if (!flags.of(ctx.currentFile).AssembleFailed) linkCommand(ctx, flags, actions, true);
}

namespace {

void startProgram(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    flags.lastExitCode = actions.startProgram(programCommand(ctx.currentFile, ctx.exeDir, ctx.runParameters));
}

// The flags say nothing about changes made outside Zarn: a program that is
// gone, or older than its source, is built again.
bool programIsCurrent(const BuildContext& ctx, BuildActions& actions) {
    std::string exe = executableFor(ctx.currentFile, ctx.exeDir);
    if (!actions.fileExists(exe)) return false;
    auto exeTime = actions.modificationTime(exe);
    auto srcTime = actions.modificationTime(ctx.currentFile);
    return !(exeTime && srcTime && *srcTime > *exeTime);
}

}  // namespace

void runCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    if (ctx.currentFile.empty()) return;
    const bool selfLinking = ctx.selectedAssembler == kSelfLinkingAssembler && !ctx.isC;
    FileBuildState& st = flags.of(ctx.currentFile);
    if (st.ExecutableUpToDate && !programIsCurrent(ctx, actions)) st.Assembled = st.ExecutableUpToDate = false;

    if (st.ExecutableUpToDate) {
        if (!st.LinkFailed || selfLinking) {
            startProgram(ctx, flags, actions);
            return;
        }
        assembleCommand(ctx, flags, actions, false);
    } else if (!st.Assembled) {
        assembleCommand(ctx, flags, actions, false);
    }
    if (st.AssembleFailed) return;
    if (!selfLinking) linkCommand(ctx, flags, actions, false);
    if (!st.LinkFailed || selfLinking) startProgram(ctx, flags, actions);
}

}  // namespace toolchain
