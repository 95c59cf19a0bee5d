/*
 * Decides which sources of a project are out of date, assembles or compiles them, then links a
 * program or packs a library, and can start the result. Tools and steps are reached through
 * BuildActions; the removal of an old archive is done here directly. Two kinds of state outlast a
 * build: the needsAssembling mark on each item, and the BuildFlags records kept by source path and
 * by target path. Items and their tools are matched by index, so both lists must keep the same
 * order. projectBuild makes its checks before the first step, and links only when no step failed.
 */
#include "app/project/project_build.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "text/strings.h"
#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"

namespace app {

namespace {

std::string assemblerNotFound(const std::string& path) { return "Assemble error -\nFile not found: " + path; }
std::string linkerNotFound(const std::string& path) { return "Linker error -\nFile not found: " + path; }

}  // namespace

// The directory and the name are joined as they are, so projectDir must end in "/": "/work/demo/"
// and "src/a.asm" give "/work/demo/src/a.asm". Absolute and empty names come back unchanged.
std::string projectItemPath(const std::string& projectDir, const ProjectItem& item) {
    if (item.fileName.empty() || item.fileName.front() == '/') return item.fileName;
    return projectDir + item.fileName;
}

// An item that is not built stands for itself. For a built one the item's own object directory
// wins over the project's, and a relative one starts at the project directory: "obj" under
// "/work/demo/" becomes "/work/demo/obj".
std::string projectItemObject(const ProjectBuildContext& ctx, const ProjectItem& item) {
    const std::string path = projectItemPath(ctx.projectDir, item);
    if (!isBuiltItem(item.type)) return path;
    std::string dir = item.objectDir;
    if (!dir.empty() && dir.front() != '/') dir = ctx.projectDir + dir;
    return toolchain::objectFileFor(path, dir.empty() ? ctx.objectDir : text::withSlash(dir));
}

// This path is both the output file and the key of the project's build state. A library named
// "util" or "libutil" ends up as "libutil.a" either way, as the prefix is added only when it is
// missing.
std::string projectTarget(const ProjectBuildContext& ctx) {
    if (!ctx.libraryTarget) return ctx.projectDir + ctx.projectName;
    const bool named = ctx.projectName.rfind("lib", 0) == 0;
    return ctx.projectDir + (named ? "" : "lib") + ctx.projectName + ".a";
}

// The tool list may be shorter than the item list; an item beyond its end gets the default tool.
ProjectItemTool projectItemTool(const ProjectBuildContext& ctx, std::size_t index) {
    return index < ctx.itemTools.size() ? ctx.itemTools[index] : ProjectItemTool{};
}

// The items must not be empty and index must lie within them, as neither is checked. The first
// item serves as the main file whatever its type.
toolchain::AssembleRequest projectAssembleRequest(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items,
                                                  std::size_t index) {
    const ProjectItem& item = items[index];
    const ProjectItemTool tool = projectItemTool(ctx, index);
    toolchain::AssembleRequest request{tool.kind, projectItemPath(ctx.projectDir, item), true, false};
    request.inProject = true;
    request.mainFile = projectItemPath(ctx.projectDir, items.front());
    // Taken from the same object path that the staleness test and the link use, so all three agree
    // on where the object lies.
    request.objectDir = toolchain::directoryOf(projectItemObject(ctx, item));
    request.extraOptions = item.localOptions;
    // The Programs dialog names the selected assembler's program only.
    if (tool.kind == toolchain::ToolKind::Assembler && tool.slot < 0) request.toolPath = ctx.assemblerPath;
    request.toolSlot = tool.slot;
    return request;
}

// The tests run from cheap to costly: the item's mark, the recorded outcome of the last step, the
// step's text, and last the files on disk. The flags are only looked up, so asking about a source
// creates no record for it.
bool projectItemNeedsAssembling(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items,
                                std::size_t index, const toolchain::BuildFlags& flags,
                                toolchain::BuildActions& actions) {
    const ProjectItem& item = items[index];
    if (!isBuiltItem(item.type)) return false;
    if (item.needsAssembling) return true;
    const toolchain::AssembleRequest request = projectAssembleRequest(ctx, items, index);
    if (const toolchain::FileBuildState* st = flags.find(request.source)) {
        if (st->AssembleFailed) return true;
        const std::string now = actions.stepText(request);
        // A changed command makes the object stale even when no file is newer: a step recorded as
        // "as -g a.s" that would now read "as a.s" runs again. An empty text on either side means
        // there is nothing to compare.
        if (!st->assembledWith.empty() && !now.empty() && st->assembledWith != now) return true;
    }
    const ProjectItemTool tool = projectItemTool(ctx, index);
    const toolchain::SourceIncludes includes = actions.includesOf(request.source, tool.includeDirs, tool.isC);
    std::vector<std::string> inputs{request.source};
    inputs.insert(inputs.end(), includes.files.begin(), includes.files.end());
    // With an incomplete include list an unseen header might have changed, so the item counts as
    // stale without a look at the object.
    return !includes.complete || toolchain::targetIsStale(projectItemObject(ctx, item), inputs, actions);
}

// Only sets marks and never clears them; projectBuild does that after a successful step. True
// means at least one mark is new, so a second call with nothing changed returns false. Items
// already marked are skipped before the costlier test.
bool markStaleItems(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items,
                    const toolchain::BuildFlags& flags, toolchain::BuildActions& actions) {
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].needsAssembling || !projectItemNeedsAssembling(ctx, items, i, flags, actions)) continue;
        items[i].needsAssembling = true;
        changed = true;
    }
    return changed;
}

// Covers the whole project, not just what was rebuilt, and keeps the item order within each list.
// Everything that is not a library goes in as an object, including ready-made ones under their own
// path.
ProjectLinkLists projectLinkLists(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items) {
    ProjectLinkLists lists;
    for (const ProjectItem& item : items) {
        if (item.type == ProjectItemType::Library) lists.libraries.push_back(projectItemPath(ctx.projectDir, item));
        else lists.objects.push_back(projectItemObject(ctx, item));
    }
    return lists;
}

// A jobs value of 0 means that no number is stored; projectJobs then picks one.
ProjectOptions projectOptionsOf(const ProjectImage& image) {
    return {(image.options.flags & kProjectLibraryTarget) != 0, image.reserved[kProjectJobsByte]};
}

// The job count has to fit one byte. The range is tested first, so a refused call leaves the image
// untouched, and the other option flags keep their values in either case.
bool setProjectOptions(ProjectImage& image, const ProjectOptions& options) {
    if (options.jobs < 0 || options.jobs > 255) return false;
    image.reserved[kProjectJobsByte] = static_cast<std::uint8_t>(options.jobs);
    if (options.library) image.options.flags |= kProjectLibraryTarget;
    else image.options.flags &= static_cast<std::uint16_t>(~kProjectLibraryTarget);
    return true;
}

// A stored number wins. With 0 stored, 16 cores give 16 jobs and 300 give 255;
// hardware_concurrency may return 0 when the count is unknown, which gives 1.
int projectJobs(const ProjectImage& image) {
    if (image.reserved[kProjectJobsByte] != 0) return image.reserved[kProjectJobsByte];
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 255u));
}

// Each name is followed by a space, the last one too; no objects give an empty string.
std::string projectLinkNames(const std::vector<std::string>& objects) {
    std::string names;
    for (const std::string& o : objects) names += toolchain::nameWithoutExtension(o) + " ";
    return names;
}

std::string projectAssemblerPath(const toolchain::ProgramPaths& programs, int selectedAssembler) {
    if (selectedAssembler == 0) return programs[toolchain::ProgramSlot::Tasm];
    if (selectedAssembler == 1) return programs[toolchain::ProgramSlot::Masm];
    return {};
}

// Only the first two linkers have a path in the Programs dialog. Any other choice gives an empty
// path, and an empty linkerPath in the context makes projectBuild ask the actions for the linker
// instead.
std::string projectLinkerPath(const toolchain::ProgramPaths& programs, int selectedLinker) {
    if (selectedLinker == 0) return programs[toolchain::ProgramSlot::Tlink];
    if (selectedLinker == 1) return programs[toolchain::ProgramSlot::MsLink];
    return {};
}

// Every return before the flags are first touched means that no step has run and no build state
// has changed. After that, false stands for a failed step or a failed link.
bool projectBuild(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items, ProjectBuildMode mode,
                  toolchain::BuildFlags& flags, toolchain::BuildActions& actions) {
    using toolchain::ToolKind;
    if (items.empty()) {
        actions.showError(std::string(kNoFilesInProject));
        return false;
    }
    // Each tool the items call for is there before the first step runs.
    std::vector<std::size_t> sources;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (isBuiltItem(items[i].type)) sources.push_back(i);
    // Programs already found, so ten sources sharing one assembler cause a single file check.
    std::vector<std::string> checked;
    for (std::size_t i : sources) {
        const toolchain::AssembleRequest request = projectAssembleRequest(ctx, items, i);
        const std::string program = actions.programFor(request);
        if (std::find(checked.begin(), checked.end(), program) != checked.end()) continue;
        if (!actions.fileExists(program)) {
            const bool designed = request.kind == ToolKind::Assembler && request.toolSlot < 0;
            actions.showError(designed ? assemblerNotFound(program) : actions.missingToolText(request.kind, program));
            return false;
        }
        checked.push_back(program);
    }
    // A negative slot means that no archiver is there to pack the library.
    if (ctx.libraryTarget && ctx.archiverSlot < 0) {
        actions.showError(linkerNotFound("ar"));
        return false;
    }
    // A request made only to ask which program the archiver is; the real one is filled in after
    // the assembly steps. For a library the context's linker path is not used.
    toolchain::LinkRequest archive{{}, {}, true};
    archive.toolSlot = ctx.archiverSlot;
    const std::string linker = ctx.libraryTarget        ? actions.programFor(archive)
                               : ctx.linkerPath.empty() ? actions.toolProgram(ToolKind::Linker)
                                                        : ctx.linkerPath;
    if (!actions.fileExists(linker)) {
        actions.showError(linkerNotFound(linker));
        return false;
    }
    // Every file is there before the first step runs: a moved source must
    // not leave half a build behind.
    for (const ProjectItem& item : items) {
        const std::string path = projectItemPath(ctx.projectDir, item);
        if (!actions.fileExists(path)) {
            actions.showError(toolchain::fileNotFoundText(path));
            return false;
        }
    }
    // The project's build state is kept under its program's name.
    toolchain::FileBuildState& state = flags.of(projectTarget(ctx));
    // The two lists run in parallel: commands[k] is the text of requests[k], kept to be recorded
    // if that step succeeds.
    std::vector<toolchain::AssembleRequest> requests;
    std::vector<std::string> commands;
    for (std::size_t i : sources) {
        // Make leaves out what is up to date; any other mode takes every source.
        if (mode == ProjectBuildMode::Make && !projectItemNeedsAssembling(ctx, items, i, flags, actions)) continue;
        requests.push_back(projectAssembleRequest(ctx, items, i));
        commands.push_back(actions.stepText(requests.back()));
    }
    if (!requests.empty()) state.Assembled = true;
    const auto results = actions.assembleAll(requests, std::max(1, ctx.jobs));
    bool failed = false;
    // Results are matched to requests by position. The loop goes on after a failure so that the
    // steps that did succeed are recorded and need not run again at the next Make. A missing
    // result counts as a failure but leaves that source's record as it was.
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (k >= results.size() || !results[k]) {
            failed = true;
            continue;
        }
        toolchain::FileBuildState& item = flags.of(requests[k].source);
        if (results[k]->outcome.failed) {
            item.AssembleFailed = true;
            item.assembledWith.clear();
            failed = true;
            continue;
        }
        item.AssembleFailed = false;
        item.assembledWith = commands[k];
        // The same source may be listed more than once, so the mark is cleared on every item with
        // this path.
        for (ProjectItem& same : items)
            if (projectItemPath(ctx.projectDir, same) == requests[k].source) same.needsAssembling = false;
    }
    if (failed) {
        state.AssembleFailed = true;
        return false;
    }
    state.AssembleFailed = false;
    const ProjectLinkLists lists = projectLinkLists(ctx, items);
    toolchain::LinkRequest link{lists.objects, projectTarget(ctx), true, lists.libraries, linker};
    link.shownObjects = projectLinkNames(lists.objects);
    if (ctx.libraryTarget) {
        // ar adds to an archive: the old one goes first, so that a deleted
        // item leaves no member behind.
        link.toolSlot = ctx.archiverSlot;
        link.libraries.clear();
        // The error code keeps remove from throwing. A missing archive, as on a first build, is
        // not an error.
        std::error_code ec;
        std::filesystem::remove(link.executable, ec);
    }
    // This call performs the link itself; true means that it failed.
    if (actions.linkFailed(link)) {
        state.LinkFailed = true;
        return false;
    }
    state.LinkFailed = false;
    state.ExecutableUpToDate = true;
    return true;
}

void projectRun(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items, toolchain::BuildFlags& flags,
                toolchain::BuildActions& actions) {
    // A failed build leaves no program to start: an old one would look like
    // the new one. A library is built, not started.
    if (!projectBuild(ctx, items, ProjectBuildMode::Make, flags, actions) || ctx.libraryTarget) return;
    // The target is quoted so that a space in its path does not split it. The parameters are added
    // unquoted, so they can still form several arguments.
    const std::string command = toolchain::shellQuote(projectTarget(ctx)) + " " + ctx.runParameters;
    flags.lastExitCode = actions.startProgram(command);
}

}  // namespace app
