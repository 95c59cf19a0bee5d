// Make, build all and run of the open project: which items are assembled,
// with which object names, what the linker is given and where the target
// goes. Running the steps is left to the build layer's BuildActions.
#pragma once
#include <string>
#include <vector>

#include "app/project/project_file.h"
#include "toolchain/build_commands.h"
#include "toolchain/build_flags.h"
#include "toolchain/programs_dialog.h"

namespace app {

inline constexpr std::string_view kNoFilesInProject = "No files in project!";

// How one item is built: the kind of tool its file calls for, which
// definition of that kind, and where its includes are looked for.
struct ProjectItemTool {
    toolchain::ToolKind kind = toolchain::ToolKind::Assembler;
    int slot = -1;  // -1: the selected tool of that kind
    bool isC = false;
    std::vector<std::string> includeDirs{};
};

struct ProjectBuildContext {
    std::string projectDir;   // ends in "/"
    std::string projectName;  // the target's name
    std::string objectDir;    // the Directories setting: empty or ending in "/"
    std::string assemblerPath;  // the selected assembler's program (Programs dialog)
    std::string linkerPath;
    std::string runParameters;
    // One entry per item (by index); an item without one goes to the
    // selected assembler.
    std::vector<ProjectItemTool> itemTools{};
    // How many steps of a build may run at once.
    int jobs = 1;
    // The output is a static library, linked by the linker definition in
    // `archiverSlot` (ar).
    bool libraryTarget = false;
    int archiverSlot = -1;
};

// How many steps of the project's build run at once: the jobs byte of the
// project block, or the number of cores when it is 0 (a new project).
int projectJobs(const ProjectImage& image);

// The project's own options, as the Project options dialog shows them.
struct ProjectOptions {
    bool library = false;  // build lib<name>.a instead of a program
    int jobs = 0;          // steps at once; 0: one per core
    bool operator==(const ProjectOptions&) const = default;
};
ProjectOptions projectOptionsOf(const ProjectImage& image);
// False when a value is out of its range (jobs 0 to 255).
bool setProjectOptions(ProjectImage& image, const ProjectOptions& options);

enum class ProjectBuildMode { Make, BuildAll };

// The item's file as a full path: relative names are taken from the
// project file's directory.
std::string projectItemPath(const std::string& projectDir, const ProjectItem& item);
// The object a source item assembles to (its own object directory, else
// the Directories setting, else the source's directory); an object or
// library item is its own file.
std::string projectItemObject(const ProjectBuildContext& ctx, const ProjectItem& item);
// What the link step builds in the project's directory: the program of the
// project's name, or the library lib<name>.a ("libfoo" stays "libfoo.a").
std::string projectTarget(const ProjectBuildContext& ctx);

// The tool entry of item `index` (the selected assembler when none).
ProjectItemTool projectItemTool(const ProjectBuildContext& ctx, std::size_t index);
// The step that assembles (or compiles) item `index`.
toolchain::AssembleRequest projectAssembleRequest(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items,
                                                  std::size_t index);

// A source needs assembling by the rules of a single file's make: its flag
// is set, its last step failed or ran another command, or its object is
// missing or not newer than the source and every file it includes.
bool projectItemNeedsAssembling(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items,
                                std::size_t index, const toolchain::BuildFlags& flags,
                                toolchain::BuildActions& actions);

// Sets the flag of every source that needs assembling (saved, or a file it
// includes saved, since its last assembly); true when a flag changed.
bool markStaleItems(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items,
                    const toolchain::BuildFlags& flags, toolchain::BuildActions& actions);

struct ProjectLinkLists {
    std::vector<std::string> objects;    // sources' objects and object items, in item order
    std::vector<std::string> libraries;  // library items
};
ProjectLinkLists projectLinkLists(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items);
// The objects as the link box shows them: each name without directory and
// extension, followed by a space ("main print ").
std::string projectLinkNames(const std::vector<std::string>& objects);

// The assembler and linker programs of the Programs record for the
// selected tools: the first assembler runs the Tasm path, the second the
// Masm path; the first linker the Tlink path, the second the MS link path.
// Other choices keep the tool's own program (empty here).
std::string projectAssemblerPath(const toolchain::ProgramPaths& programs, int selectedAssembler);
std::string projectLinkerPath(const toolchain::ProgramPaths& programs, int selectedLinker);

// Make or build all. True when the target was linked. A successful
// assemble step clears the flag of every item of that source file.
bool projectBuild(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items, ProjectBuildMode mode,
                  toolchain::BuildFlags& flags, toolchain::BuildActions& actions);
// Make, then run the target with the run parameters.
void projectRun(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items, toolchain::BuildFlags& flags,
                toolchain::BuildActions& actions);

}  // namespace app
