// The program-wide record of the worksheets, the heuristic scan and the
// jump commands.
#pragma once
#include <string>
#include <vector>

#include "asmtools/worksheet_scan.h"

namespace asmtools {

class WorksheetWindow;

// Program-wide state of the worksheets, the heuristic scan and the jump
// commands. One per program; tests make their own.
struct SheetsContext {
    std::vector<WorksheetRow> rows;     // of the last worksheet, kept after it closes
    WorksheetWindow* open = nullptr;    // the one open worksheet, owned by the desktop
    int lastChosenRow = 0;              // row number chosen last with Space, 0 none
    std::string fileNameAtCursor;       // stored by Ctrl+Q O for command 188, at most 255 bytes
};

}  // namespace asmtools
