/*
 * Decides which build steps a source file needs, runs them through BuildActions and keeps the
 * outcome in that file's FileBuildState. Make first plans from recorded commands and file times
 * and then carries the plan out, while Run goes by the flags after checking them against the files
 * on disk. Both use assembleCommand and linkCommand, which return nothing: a caller reads
 * AssembleFailed and LinkFailed afterwards. The references to one state stay valid across these
 * nested calls because a std::map does not move its entries. The default BuildActions methods,
 * which a caller may override, are here too.
 */
#include "toolchain/build_commands.h"

#include "text/fill_in.h"
#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"
#include "toolchain/source_includes.h"

namespace fs = std::filesystem;

namespace toolchain {

// A path that cannot be examined counts as absent instead of throwing, and so does a directory.
bool BuildActions::fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// An unreadable time comes back as nullopt, and the callers take it differently: targetIsStale
// builds again, programIsCurrent lets the program pass.
std::optional<fs::file_time_type> BuildActions::modificationTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return t;
}

// Each class of users that may read the file may then also execute it: mode 0640 becomes 0750.
// Permissions are only added, and a failure is ignored.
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

// The parts are joined without a separator, so a non-empty objectDir must end in "/": "/o/" with
// "/p/a.asm" gives "/o/a.o".
std::string objectFileFor(const std::string& source, const std::string& objectDir) {
    return (objectDir.empty() ? directoryOf(source) : objectDir) + nameWithoutExtension(source) + ".o";
}

std::string executableFor(const std::string& source, const std::string& exeDir) {
    return (exeDir.empty() ? directoryOf(source) : exeDir) + nameWithoutExtension(source);
}

// Only the path is quoted. The run parameters go in as typed, so a shell that gets this command
// still splits and expands them.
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
std::string missingProgramText(const std::string& program, const std::string& package,
                               std::string_view installHint, std::string_view pathHint) {
    std::string text = fileNotFoundText(program);
    // Without a package the install hint has nothing to name, so the PATH hint takes its place; an
    // empty hint adds no line at all.
    const std::string hint = package.empty() ? std::string(pathHint) : text::fillIn(installHint, {package});
    return hint.empty() ? text : text + "\n" + hint;
}

std::string BuildActions::stepText(const AssembleRequest&) { return {}; }
std::string BuildActions::stepText(const LinkRequest&) { return {}; }
std::vector<std::string> BuildActions::extraLinkInputs(const LinkRequest&) { return {}; }
void BuildActions::reportUpToDate(const std::string&) {}
std::string BuildActions::programFor(const AssembleRequest& request) {
    return request.toolPath.empty() ? toolProgram(request.kind) : request.toolPath;
}
std::string BuildActions::programFor(const LinkRequest& request) {
    return request.toolPath.empty() ? toolProgram(ToolKind::Linker) : request.toolPath;
}
SourceIncludes BuildActions::includesOf(const std::string& source, const std::vector<std::string>& includeDirs,
                                        bool cSource) {
    return scanIncludes(source, includeDirs, cSource);
}
// This default runs the steps one after another and ignores the job count. The failed step keeps
// its result: if the second of three fails, indexes 0 and 1 are filled and index 2 stays nullopt.
std::vector<std::optional<AssembleResult>> BuildActions::assembleAll(const std::vector<AssembleRequest>& requests,
                                                                     int) {
    std::vector<std::optional<AssembleResult>> results(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        results[i] = assemble(requests[i]);
        if (results[i]->outcome.failed) break;
    }
    return results;
}
std::string exitCodeText(int exitCode) { return "Exitcode : " + std::to_string(exitCode); }

namespace {

AssembleRequest assembleRequestFor(const BuildContext& ctx, bool wait) {
    return {ctx.isC ? ToolKind::Compiler : ToolKind::Assembler, ctx.currentFile, wait, true};
}

LinkRequest linkRequestFor(const BuildContext& ctx, bool wait) {
    return {{objectFileFor(ctx.currentFile, ctx.objectDir)}, executableFor(ctx.currentFile, ctx.exeDir), wait};
}

// A C file goes to the compiler whichever assembler is selected, so it still needs the link step.
bool isSelfLinking(const BuildContext& ctx) { return ctx.selectedAssembler == kSelfLinkingAssembler && !ctx.isC; }

// A record of the last build that differs from what would run now; no
// record counts only when the caller must know the switches.
bool builtOtherwise(const std::string& recorded, const std::string& now, const BuildContext& ctx) {
    // Actions that keep the default stepText record an empty text, so for them an ordinary Make
    // relies on the failure flags and file times alone.
    if (recorded.empty()) return ctx.makeForAnotherCommand;
    return recorded != now;
}

}  // namespace

void assembleCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait) {
    if (ctx.currentFile.empty()) return;
    FileBuildState& st = flags.of(ctx.currentFile);
    const AssembleRequest request = assembleRequestFor(ctx, wait);
    std::string program = actions.toolProgram(request.kind);
    // The old record goes before anything can fail, so that only a step that did not fail leaves
    // one behind.
    st.assembledWith.clear();
    if (!actions.fileExists(program)) {
        actions.showError(actions.missingToolText(request.kind, program));
        // Nothing was built, so Make and Run must not go on to link or start
        // an old program.
        st.AssembleFailed = true;
        return;
    }
    // Assembled means that the step was tried, not that it worked; runCommand therefore reads it
    // together with AssembleFailed.
    st.Assembled = true;
    st.AssembleFailed = false;
    const std::string text = actions.stepText(request);
    AssembleResult r = actions.assemble(request);
    if (r.outcome.failed) st.AssembleFailed = true;
    else st.assembledWith = text;
    // A tool that wrote the program itself has done the link's work too. An old LinkFailed must
    // go, or runCommand would build again instead of starting the program.
    if (r.outcome.status == StepStatus::Success && r.buildsExecutable) {
        st.ExecutableUpToDate = true;
        st.LinkFailed = false;
        actions.markExecutable(executableFor(ctx.currentFile, ctx.exeDir));
    }
}

void linkCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions, bool wait) {
    if (ctx.currentFile.empty()) return;
    FileBuildState& st = flags.of(ctx.currentFile);
    // Set even when the link fails below, so this flag alone does not promise a usable program;
    // LinkFailed has to be read with it.
    st.ExecutableUpToDate = true;
    st.linkedWith.clear();
    std::string program = actions.toolProgram(ToolKind::Linker);
    if (!actions.fileExists(program)) {
        actions.showError(actions.missingToolText(ToolKind::Linker, program));
        st.LinkFailed = true;
        return;
    }
    st.LinkFailed = false;
    const LinkRequest request = linkRequestFor(ctx, wait);
    const std::string text = actions.stepText(request);
    if (actions.linkFailed(request)) st.LinkFailed = true;
    else st.linkedWith = text;
}

// One input is enough to make the target stale: with a target of time 100, inputs of 90 and 100
// give true because of the second. With no inputs, an existing target with a readable time is
// current.
bool targetIsStale(const std::string& target, const std::vector<std::string>& inputs, BuildActions& actions) {
    if (!actions.fileExists(target)) return true;
    const auto targetTime = actions.modificationTime(target);
    if (!targetTime) return true;
    for (const std::string& input : inputs) {
        const auto t = actions.modificationTime(input);
        if (!t || *t >= *targetTime) return true;
    }
    return false;
}

// The flags and recorded commands are checked first, and the source is scanned for includes only
// when they do not already call for an assemble.
MakePlan planMake(const BuildContext& ctx, const FileBuildState& st, BuildActions& actions) {
    MakePlan plan;
    const bool self = isSelfLinking(ctx);
    const std::string exe = executableFor(ctx.currentFile, ctx.exeDir);
    const std::string object = objectFileFor(ctx.currentFile, ctx.objectDir);
    // The wait values here and in the link request below are the ones makeCommand passes on, so
    // the step text is asked for with the same request that will run.
    const AssembleRequest assemble = assembleRequestFor(ctx, false);
    plan.assemble = st.AssembleFailed || builtOtherwise(st.assembledWith, actions.stepText(assemble), ctx);
    if (!plan.assemble) {
        const SourceIncludes includes = scanIncludes(ctx.currentFile, ctx.includeDirs, ctx.isC);
        std::vector<std::string> inputs{ctx.currentFile};
        inputs.insert(inputs.end(), includes.files.begin(), includes.files.end());
        // An incomplete scan may have missed a changed include, so file times cannot prove the
        // result current. The self-linking assembler is judged by its program, as it goes through
        // no separate link.
        plan.assemble = !includes.complete || targetIsStale(self ? exe : object, inputs, actions);
    }
    if (self) return plan;
    const LinkRequest link = linkRequestFor(ctx, true);
    // A fresh assemble always brings a link with it, since the program would otherwise still hold
    // the old object.
    plan.link = plan.assemble || st.LinkFailed || builtOtherwise(st.linkedWith, actions.stepText(link), ctx);
    if (!plan.link) {
        std::vector<std::string> inputs = link.objects;
        const std::vector<std::string> extra = actions.extraLinkInputs(link);
        inputs.insert(inputs.end(), extra.begin(), extra.end());
        plan.link = targetIsStale(exe, inputs, actions);
    }
    return plan;
}

void makeCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    if (ctx.currentFile.empty()) return;
    FileBuildState& st = flags.of(ctx.currentFile);
    // The plan is made before any step runs, because the steps change the very flags and records
    // it is based on.
    const MakePlan plan = planMake(ctx, st, actions);
    if (plan.assemble) {
        assembleCommand(ctx, flags, actions, false);
        if (st.AssembleFailed) return;
    } else {
        // Lets a later Run skip the assemble. AssembleFailed is already false here, as planMake
        // would otherwise have asked for one.
        st.Assembled = true;
    }
    if (plan.link) {
        linkCommand(ctx, flags, actions, true);
    } else {
        // The program is current, or the self-linking assembler wrote it.
        st.ExecutableUpToDate = true;
        st.LinkFailed = false;
    }
    if (!plan.assemble && !plan.link && !ctx.makeForAnotherCommand)
        actions.reportUpToDate(executableFor(ctx.currentFile, ctx.exeDir));
}

namespace {

void startProgram(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    flags.lastExitCode = actions.startProgram(programCommand(ctx.currentFile, ctx.exeDir, ctx.runParameters));
}

// The flags say nothing about changes made outside Zarn: a program that is
// gone, or older than its source, is built again.
bool programIsCurrent(const BuildContext& ctx, BuildActions& actions) {
    // Only a source strictly newer than the program counts against it; equal times pass here,
    // unlike in targetIsStale. Included files are not looked at.
    std::string exe = executableFor(ctx.currentFile, ctx.exeDir);
    if (!actions.fileExists(exe)) return false;
    auto exeTime = actions.modificationTime(exe);
    auto srcTime = actions.modificationTime(ctx.currentFile);
    return !(exeTime && srcTime && *srcTime > *exeTime);
}

}  // namespace

// A current program with no failed link starts at once. One whose link failed is assembled and
// linked again, and a source that is assembled but not linked gets only the link. The self-linking
// assembler skips the link in each case.
void runCommand(const BuildContext& ctx, BuildFlags& flags, BuildActions& actions) {
    if (ctx.currentFile.empty()) return;
    const bool selfLinking = isSelfLinking(ctx);
    FileBuildState& st = flags.of(ctx.currentFile);
    // Both flags are cleared, since clearing only ExecutableUpToDate would link the old object
    // again without assembling the changed source.
    if (st.ExecutableUpToDate && !programIsCurrent(ctx, actions)) st.Assembled = st.ExecutableUpToDate = false;

    if (st.ExecutableUpToDate) {
        // LinkFailed says nothing about a program the assembler writes itself, so it does not hold
        // that program back.
        if (!st.LinkFailed || selfLinking) {
            startProgram(ctx, flags, actions);
            return;
        }
        assembleCommand(ctx, flags, actions, false);
    } else if (!st.Assembled || st.AssembleFailed) {
        // A failed step stands for nothing: what it read (a header fixed
        // outside Zarn) may have changed since, so it runs again and its
        // messages say why when it fails once more.
        assembleCommand(ctx, flags, actions, false);
    }
    if (st.AssembleFailed) return;
    if (!selfLinking) linkCommand(ctx, flags, actions, false);
    if (!st.LinkFailed || selfLinking) startProgram(ctx, flags, actions);
}

}  // namespace toolchain
