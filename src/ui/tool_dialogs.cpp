/*
 * Holds the Tools and Modify/New Tool dialogs as constant tables and has no behaviour of its own.
 * Each table row describes one control, and a layout joins a table with a title and outer bounds.
 * The two functions return references to these constants, which last for the whole program;
 * tools_dialog.cpp passes them to buildDialog to get live controls. Row positions matter, because
 * links and the dialog code address controls by index.
 */
#include "ui/tool_dialogs.h"

#include <array>

namespace ui {

namespace {

using K = ControlKind;

// linkTo counts rows from 0: the scroll bar and the label both point at the list box in row 1, the
// index kToolsList also uses. A row inserted above it shifts all of these.
constexpr ControlLayout kToolsControls[] = {
    {.kind = K::VScrollBar, .bounds = {25, 3, 26, 14}, .linkTo = 1},
    {.kind = K::ListBox, .bounds = {3, 3, 25, 14}},
    {.kind = K::Label, .bounds = {2, 2, 17, 3}, .text = "~P~rogram titles", .linkTo = 1},
    {.kind = K::Button, .bounds = {30, 3, 42, 5}, .text = "O~k~", .command = 10, .isDefault = true},
    {.kind = K::Button, .bounds = {30, 5, 42, 7}, .text = "~E~dit", .command = cmToolEdit},
    {.kind = K::Button, .bounds = {30, 7, 42, 9}, .text = "~N~ew", .command = cmToolNew},
    {.kind = K::Button, .bounds = {30, 9, 42, 11}, .text = "~D~elete", .command = cmToolDelete},
    {.kind = K::Button, .bounds = {30, 13, 42, 15}, .text = "Cancel", .command = 11},
};

// The position of a text is the hot key number stored in the tool, so the order must stay: 0 is
// unassigned and 10 is the last choice.
constexpr std::array<std::string_view, 11> kHotKeyChoices = {
    "~U~nassigned", "Shift+F~1~", "Shift+F~2~", "Shift+F~3~", "Shift+F~4~", "Shift+F~5~",
    "Shift+F~6~",   "Shift+F~7~", "Shift+F~8~", "Shift+F~9~", "Shift+F1~0~",
};

// The input lines and the radio buttons must stay in rows 0, 2, 4 and 6, since the labels' links
// and the kModify indices in tools_dialog.cpp name them by position.
constexpr ControlLayout kModifyControls[] = {
    {.kind = K::InputLine, .bounds = {3, 3, 38, 4}, .maxLength = 20},
    {.kind = K::Label, .bounds = {2, 2, 8, 3}, .text = "~T~itle", .linkTo = 0},
    {.kind = K::InputLine, .bounds = {3, 8, 38, 9}, .maxLength = 80},
    {.kind = K::Label, .bounds = {2, 7, 7, 8}, .text = "~P~ath", .linkTo = 2},
    {.kind = K::InputLine, .bounds = {3, 13, 38, 14}, .maxLength = 80, .helpCtx = 48},
    {.kind = K::Label, .bounds = {2, 12, 15, 13}, .text = "Command ~l~ine", .linkTo = 4},
    {.kind = K::RadioButtons, .bounds = {41, 3, 57, 14}, .items = kHotKeyChoices},
    {.kind = K::Label, .bounds = {40, 2, 48, 3}, .text = "Hot key", .linkTo = 6},
    {.kind = K::Button, .bounds = {18, 15, 28, 17}, .text = "O~k~", .command = 10, .isDefault = true},
    {.kind = K::Button, .bounds = {32, 15, 42, 17}, .text = "Cancel", .command = 11},
};

constexpr DialogLayout kTools{"Tools", {16, 2, 65, 20}, kToolsControls, 1};
constexpr DialogLayout kModify{"Modify/New Tool", {10, 2, 70, 20}, kModifyControls, 0};

}  // namespace

const DialogLayout& toolsDialogLayout() { return kTools; }
const DialogLayout& modifyToolDialogLayout() { return kModify; }

}  // namespace ui
