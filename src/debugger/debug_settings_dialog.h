// The "Debugging" dialog: the signals to stop on, the program's arguments
// and its working directory.
#pragma once
#include <memory>

#include "debugger/debug_settings.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

namespace tv {
class Program;
}

namespace debugger {

inline constexpr int kDebugDialogWidth = 60, kDebugDialogHeight = 17;

struct DebugSettingsDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::CheckBoxes* signals = nullptr;
    tv::InputLine* arguments = nullptr;
    tv::InputLine* directory = nullptr;
    DebugSettings data() const;
};

DebugSettingsDialog makeDebugSettingsDialog(const tv::Rect& bounds, const DebugSettings& s);

// Runs the dialog centred on the desktop; OK stores the fields. True on OK.
bool runDebugSettingsDialog(tv::Program& program, DebugSettings& s);

}  // namespace debugger
