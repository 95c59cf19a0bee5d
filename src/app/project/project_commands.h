// The command codes of the Project menu, the project window and the
// project build, by their names in the command table.
#pragma once
#include "tv/command_codes.h"

namespace app::projectcmd {

using cmd::BuildAll, cmd::CloseProject, cmd::Link, cmd::Make, cmd::OpenProject, cmd::RunFile, cmd::SaveProject,
    cmd::WindowCloseAll, cmd::WindowProject;
inline constexpr tv::CommandCode AddItem = cmd::ProjectAddItem, DeleteItem = cmd::ProjectDeleteItem,
                                 LocalOptions = cmd::ProjectLocalOptions, Description = cmd::ProjectDescription;

}  // namespace app::projectcmd
