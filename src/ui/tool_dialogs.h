// Layouts of the Tools dialog and the Modify/New Tool dialog.
#pragma once
#include "ui/dialog_layout.h"

namespace ui {

// Commands of the Tools dialog's buttons.
constexpr std::uint16_t cmToolEdit = 210;
constexpr std::uint16_t cmToolNew = 211;
constexpr std::uint16_t cmToolDelete = 212;

const DialogLayout& toolsDialogLayout();
// Data order: title, path, command line, hot key (0..10).
const DialogLayout& modifyToolDialogLayout();

}  // namespace ui
