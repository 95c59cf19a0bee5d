// The Tools dialog (the list of user tools with Edit, New and Delete) and
// the Modify/New Tool dialog, and the loop that edits the tools list with
// them until OK or Cancel.
#pragma once
#include <memory>
#include <vector>

#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "ui/user_tools.h"

namespace tv {
class Program;
}

namespace ui {

struct ToolsDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::ListBox* list = nullptr;  // tool titles and the blank "new tool" line
};

// The dialog on the current list, the selection on the first line.
ToolsDialog makeToolsDialog(const std::vector<UserTool>& tools);

struct ModifyToolDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::InputLine* title = nullptr;
    tv::InputLine* path = nullptr;
    tv::InputLine* commandLine = nullptr;
    tv::RadioButtons* hotKey = nullptr;

    // The fields as a tool record.
    UserTool data() const;
};

// The dialog showing `tool`; a hot key beyond 10 shows as unassigned.
ModifyToolDialog makeModifyToolDialog(const UserTool& tool);

// Runs the Modify/New Tool dialog on `tool`; OK stores the fields into it.
// True when OK ended the dialog.
bool editTool(tv::Program& program, UserTool& tool);

// The Tools dialog loop. Edits take effect at once: Cancel does not undo
// what earlier rounds of the loop changed.
void runToolsDialog(tv::Program& program, std::vector<UserTool>& tools);

}  // namespace ui
