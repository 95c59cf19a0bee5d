#include "app/project/project_build.h"

#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"

namespace app {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string assemblerNotFound(const std::string& path) { return "Assemble error -\nFile not found: " + path; }
std::string linkerNotFound(const std::string& path) { return "Linker error -\nFile not found: " + path; }

}  // namespace

std::string projectItemPath(const std::string& projectDir, const ProjectItem& item) {
    if (item.fileName.empty() || item.fileName.front() == '/') return item.fileName;
    return projectDir + item.fileName;
}

std::string projectItemObject(const ProjectBuildContext& ctx, const ProjectItem& item) {
    const std::string path = projectItemPath(ctx.projectDir, item);
    if (item.type != ProjectItemType::Source) return path;
    std::string dir = item.objectDir;
    if (!dir.empty() && dir.front() != '/') dir = ctx.projectDir + dir;
    return toolchain::objectFileFor(path, dir.empty() ? ctx.objectDir : withSlash(dir));
}

std::string projectTarget(const ProjectBuildContext& ctx) { return ctx.projectDir + ctx.projectName; }

bool projectItemNeedsAssembling(const ProjectBuildContext& ctx, const ProjectItem& item,
                                toolchain::BuildActions& actions) {
    if (item.type != ProjectItemType::Source) return false;
    if (item.needsAssembling) return true;
    const std::string object = projectItemObject(ctx, item);
    if (!actions.fileExists(object)) return true;
    const auto objectTime = actions.modificationTime(object);
    const auto sourceTime = actions.modificationTime(projectItemPath(ctx.projectDir, item));
    return !objectTime || (sourceTime && *sourceTime > *objectTime);
}

bool markStaleItems(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items,
                    toolchain::BuildActions& actions) {
    bool changed = false;
    for (ProjectItem& item : items) {
        if (item.needsAssembling || !projectItemNeedsAssembling(ctx, item, actions)) continue;
        item.needsAssembling = true;
        changed = true;
    }
    return changed;
}

ProjectLinkLists projectLinkLists(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items) {
    ProjectLinkLists lists;
    for (const ProjectItem& item : items) {
        if (item.type == ProjectItemType::Library) lists.libraries.push_back(projectItemPath(ctx.projectDir, item));
        else lists.objects.push_back(projectItemObject(ctx, item));
    }
    return lists;
}

std::string projectAssemblerPath(const toolchain::ProgramPaths& programs, int selectedAssembler) {
    if (selectedAssembler == 0) return programs[toolchain::ProgramSlot::Tasm];
    if (selectedAssembler == 1) return programs[toolchain::ProgramSlot::Masm];
    return {};
}

std::string projectLinkerPath(const toolchain::ProgramPaths& programs, int selectedLinker) {
    if (selectedLinker == 0) return programs[toolchain::ProgramSlot::Tlink];
    if (selectedLinker == 1) return programs[toolchain::ProgramSlot::MsLink];
    return {};
}

bool projectBuild(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items, ProjectBuildMode mode,
                  toolchain::BuildFlags& flags, toolchain::BuildActions& actions) {
    using toolchain::ToolKind;
    if (items.empty()) {
        actions.showError(std::string(kNoFilesInProject));
        return false;
    }
    const std::string assembler =
        ctx.assemblerPath.empty() ? actions.toolProgram(ToolKind::Assembler) : ctx.assemblerPath;
    if (!actions.fileExists(assembler)) {
        actions.showError(assemblerNotFound(assembler));
        return false;
    }
    const std::string linker = ctx.linkerPath.empty() ? actions.toolProgram(ToolKind::Linker) : ctx.linkerPath;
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
    const std::string mainFile = projectItemPath(ctx.projectDir, items.front());
    // The project's build state is kept under its program's name.
    toolchain::FileBuildState& state = flags.of(projectTarget(ctx));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ProjectItem& item = items[i];
        if (item.type != ProjectItemType::Source) continue;
        if (mode == ProjectBuildMode::Make && !projectItemNeedsAssembling(ctx, item, actions)) continue;
        const std::string source = projectItemPath(ctx.projectDir, item);
        toolchain::AssembleRequest request{ToolKind::Assembler, source, true, false};
        request.inProject = true;
        request.mainFile = mainFile;
        const std::string object = projectItemObject(ctx, item);
        request.objectDir = toolchain::directoryOf(object);
        request.extraOptions = item.localOptions;
        request.toolPath = assembler;
        state.Assembled = true;
        const toolchain::AssembleResult r = actions.assemble(request);
        if (r.outcome.failed) {
            state.AssembleFailed = true;
            return false;
        }
        for (ProjectItem& same : items)
            if (projectItemPath(ctx.projectDir, same) == source) same.needsAssembling = false;
    }
    state.AssembleFailed = false;
    const ProjectLinkLists lists = projectLinkLists(ctx, items);
    toolchain::LinkRequest link{lists.objects, projectTarget(ctx), true, lists.libraries, linker};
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
    // the new one.
    if (!projectBuild(ctx, items, ProjectBuildMode::Make, flags, actions)) return;
    const std::string command = toolchain::shellQuote(projectTarget(ctx)) + " " + ctx.runParameters;
    flags.lastExitCode = actions.startProgram(command);
}

}  // namespace app
