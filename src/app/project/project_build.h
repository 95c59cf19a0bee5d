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

struct ProjectBuildContext {
    std::string projectDir;   // ends in "/"
    std::string projectName;  // the target's name
    std::string objectDir;    // the Directories setting: empty or ending in "/"
    std::string assemblerPath;
    std::string linkerPath;
    std::string runParameters;
};

enum class ProjectBuildMode { Make, BuildAll };

// The item's file as a full path: relative names are taken from the
// project file's directory.
std::string projectItemPath(const std::string& projectDir, const ProjectItem& item);
// The object a source item assembles to (its own object directory, else
// the Directories setting, else the source's directory); an object or
// library item is its own file.
std::string projectItemObject(const ProjectBuildContext& ctx, const ProjectItem& item);
// The program the link step builds: the project's directory and name.
std::string projectTarget(const ProjectBuildContext& ctx);

// A source needs assembling when its flag says so, and also when its
// object is missing or older than the source (a file saved outside, or
// after a failed step), so that a make never links a stale object.
bool projectItemNeedsAssembling(const ProjectBuildContext& ctx, const ProjectItem& item,
                                toolchain::BuildActions& actions);

// Sets the flag of every source that needs assembling by its files' times
// (saved since its last assembly); true when a flag changed.
bool markStaleItems(const ProjectBuildContext& ctx, std::vector<ProjectItem>& items,
                    toolchain::BuildActions& actions);

struct ProjectLinkLists {
    std::vector<std::string> objects;    // sources' objects and object items, in item order
    std::vector<std::string> libraries;  // library items
};
ProjectLinkLists projectLinkLists(const ProjectBuildContext& ctx, const std::vector<ProjectItem>& items);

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
