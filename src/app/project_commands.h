// The command codes of the Project menu, the project window and the
// project build.
#pragma once
#include "tv/commands.h"

namespace app::projectcmd {

inline constexpr tv::CommandCode OpenProject{138}, CloseProject{139}, AddItem{149}, DeleteItem{150},
    LocalOptions{151}, RunFile{122}, Link{125}, WindowCloseAll{133}, WindowProject{182}, Make{183}, BuildAll{184},
    SaveProject{191}, Description{192};

}  // namespace app::projectcmd
