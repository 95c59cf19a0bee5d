/*
 * Builds the two dialogs from their layouts, fills them from the tools list and runs the loop that
 * edits that list. Each round of runToolsDialog shows a new Tools dialog, takes the closing
 * command and the focused line, and applies the list operation from user_tools. Edit and New then
 * open the Modify dialog on the chosen record, which is written back after OK.
 */
#include "ui/tools_dialog.h"

#include <algorithm>

#include "tv/program.h"
#include "ui/layout_dialog.h"
#include "ui/tool_dialogs.h"

namespace ui {

namespace {

// Layout indices of the controls the code reads.
constexpr std::size_t kToolsList = 1;
constexpr std::size_t kModifyTitle = 0, kModifyPath = 2, kModifyCommandLine = 4, kModifyHotKey = 6;
constexpr std::uint16_t kHotKeyChoices = 11;  // unassigned, Shift+F1 .. Shift+F10

}  // namespace

// The raw list pointer refers to a control of the dialog held by d.dialog, so it must not be used
// after that dialog is destroyed.
ToolsDialog makeToolsDialog(const std::vector<UserTool>& tools) {
    LaidOutDialog built = buildDialog(toolsDialogLayout());
    ToolsDialog d;
    d.list = built.control<tv::ListBox>(kToolsList);
    d.list->newList(toolListLines(tools));
    d.dialog = std::move(built.dialog);
    return d;
}

UserTool ModifyToolDialog::data() const {
    return UserTool{title->data(), path->data(), commandLine->data(), hotKey->value()};
}

ModifyToolDialog makeModifyToolDialog(const UserTool& tool) {
    LaidOutDialog built = buildDialog(modifyToolDialogLayout());
    ModifyToolDialog d;
    d.title = built.control<tv::InputLine>(kModifyTitle);
    d.path = built.control<tv::InputLine>(kModifyPath);
    d.commandLine = built.control<tv::InputLine>(kModifyCommandLine);
    d.hotKey = built.control<tv::RadioButtons>(kModifyHotKey);
    d.title->setData(tool.title);
    d.path->setData(tool.path);
    d.commandLine->setData(tool.commandLine);
    // A value outside the radio buttons' range falls back to 0, so 11 selects the unassigned
    // choice.
    d.hotKey->setValue(tool.hotKey < kHotKeyChoices ? tool.hotKey : 0);
    d.dialog = std::move(built.dialog);
    return d;
}

bool editTool(tv::Program& program, UserTool& tool) {
    ModifyToolDialog d = makeModifyToolDialog(tool);
    // Any other ending returns before the assignment, so the tool keeps its old fields.
    if (program.execView(*d.dialog) != tv::cmOK) return false;
    tool = d.data();
    return true;
}

void runToolsDialog(tv::Program& program, std::vector<UserTool>& tools) {
    // An empty list gets the placeholder first, so the dialog has a record to show and edit.
    if (tools.empty()) tools = defaultUserTools();
    for (;;) {
        ToolsDialog d = makeToolsDialog(tools);
        const tv::CommandCode c = program.execView(*d.dialog);
        // Read the focus before the dialog is reset, as the list goes with it. A negative focus
        // becomes 0, since the cast would otherwise turn it into a huge index.
        const auto selected = static_cast<std::size_t>(std::max(0, d.list->focused()));
        d.dialog.reset();  // the next round builds the dialog afresh
        switch (tv::value(c)) {
            case cmToolEdit:
                // The result of editTool is not needed: the next round rebuilds the list from the
                // tools either way.
                if (canEditTool(tools, selected)) editTool(program, tools[selected]);
                break;
            case cmToolNew:
                // Cancel in the Modify dialog leaves the empty tool in place.
                if (const auto at = insertNewTool(tools, selected)) editTool(program, tools[*at]);
                break;
            case cmToolDelete:
                deleteTool(tools, selected);
                break;
            default:
                return;  // OK, Cancel (and Esc)
        }
    }
}

}  // namespace ui
