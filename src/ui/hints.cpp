// The status-line hint for each help context; contexts not listed have none.
#include "ui/hints.h"

namespace ui {

namespace {

// Finds the status-line hint for a help context in a constant table of number and text pairs.
// hintFor is the way in: it unwraps the context, walks the rows from the top and hands back the
// text of the first match, or an empty view. The contexts are the numbers that the command name
// table gives its rows, so a hint belongs to a context and not to a command, and commands with the
// same context show the same hint.
struct HintRow {
    // Held as a plain number so that rows can be written as simple pairs; hintFor unwraps the
    // HelpCtx it is given before comparing. Each number should stand in one row only, since a
    // second row with it would never be reached.
    std::uint16_t context;
    // Points at a string literal, so the row owns nothing and the text outlives any caller.
    std::string_view text;
};

// The rows stand in ascending order of context, which helps when adding one, but the lookup does
// not depend on it. A context may serve several commands: 32 covers both EDITBLOCKCOMMENT and
// EDITBLOCKUNCOMMENT, and 1092 the bookmark commands, so a change to either text shows up for all
// of them.
constexpr HintRow kHints[] = {
    {1, "Show table of contents for online Help"},
    {2, "Show index for online Help"},
    {11, "System commands"},
    {12, "Show information about Zarn"},
    {13, "Redraw the screen"},
    {14, "File management commands (Open, New, Save, etc.)"},
    {15, "Locate and open an file in an Edit window"},
    {16, "Create a new file in a new Edit window"},
    {17, "Save the file in the active Edit window"},
    {18, "Save the current file under a different name/dir/drive"},
    {19, "Choose a new default directory"},
    {20, "Print the contents of the active Edit window"},
    {21, "Execute a DOS Command from the IDE"},
    {22, "Temporarily exit to DOS"},
    {23, "Exit Zarn"},
    {24, "Cut/paste and other editing commands"},
    {25, "Undos latest changes to Edit window"},
    {26, "Remove the selected text and put it in the Clipboard"},
    {27, "Copy the selected text into the Clipboard"},
    {28, "Insert selected text from the Clipboard to cursor"},
    {29, "Open the Clipboard window"},
    {30, "Delete the selected text"},
    {31, "Repeat any key X number of times"},
    {32, "Comment/uncomment the selected text"},
    {33, "Expand the tabs in the current Edit window to spaces"},
    {34, "Compress the spaces in the current Edit window to tabs"},
    {35, "Text search commands"},
    {36, "Search for text"},
    {37, "Search for text and replace it with new text"},
    {38, "Repeat the last Find or Replace command"},
    {39, "Move the cursor to a specified line number"},
    {40, "Assemble the file in the active Edit window"},
    {41, "Link target without reassembling"},
    {42, "Bring target up-to-date by assembling,linking as necessary"},
    {44, "Project management commands"},
    {45, "List with all procedures in current sourcefile"},
    {46, "List with all macros in current sourcefile"},
    {47, "Searches the current sourcefile for coding bugs"},
    {50, "Help on all assembler operation codes"},
    {189, "Extended ASCII table"},
    {190, "List of key codes"},
    {191, "List of scan codes"},
    {1002, "Open ASCII table window"},
    {1025, "Execute a program"},
    {1026, "Run the current program or project"},
    {1027, "Set command-line parameters to be passed to program"},
    {1028, "Assemble, make or build a program"},
    {1031, "Run EXETOBIN on .EXE-file of current sourcefile"},
    {1033, "Various editor tools and external programs"},
    {1034, "Run debugger specified in Options|Directories"},
    {1035, "Set defaults for assembler, linker, editor, etc."},
    {1036, "Set default assembler directives and conditional defines"},
    {1037, "Set path for source files, and paths for generated files"},
    {1038, "Open and arrange windows"},
    {1039, "Arrange windows on desktop by tiling"},
    {1040, "Arrange windows on desktop by cascading"},
    {1041, "Close/[Save] all windows on desktop"},
    {1042, "Change the size or position of the active window"},
    {1043, "Enlarge or restore the size of the active window"},
    {1044, "Make the next window active"},
    {1045, "Make the previous window active"},
    {1046, "Close the active window"},
    {1050, "Switch to the full-screen user output"},
    {1053, "Set linker options"},
    {1055, "Load a project file and its desktop"},
    {1056, "Close the current project"},
    {1057, "Specify mouse settings"},
    {1058, "Customize IDE colors for windows, menus, etc."},
    {1060, "Retrieve desktop from file previously saved"},
    {1061, "Save the desktop"},
    {1062, "Save all the settings in the Options menu"},
    {1063, "Load config file previously created with Save Config"},
    {1066, "Add an item to the current project"},
    {1067, "Delete an item from the current project"},
    {1068, "Set or view options for a project item"},
    {1069, "Specify editor settings"},
    {1070, "Open calculator window"},
    {1071, "Get online help"},
    {1073, "Run profiler specified in Options|Directories"},
    {1079, "Run the current program/project with exception handlers"},
    {1080, "Set which exceptions to trap in Run|Run/Debug"},
    {1082, "Open the Project Manager window"},
    {1084, "Rebuild all files"},
    {1086, "Set what to scan for in heuristic scan"},
    {1087, "Automatic lookup help on opcode on current line"},
    {1088, "Save the current project with the desktop"},
    {1089, "Show a list of all open windows"},
    {1090, "Set paths for assemblers,linkers,debuggers,profilers"},
    {1091, "Specify exit,startup and div. options"},
    {1092, "Mark current line (so you can jump to it later)"},
    {1093, "Jump to a mark previously set with Mark position"},
    {1094, "Clear a mark"},
    {1095, "Clear all marks set with Mark position"},
    {1100, "Redoes the change undone last"},
};

}  // namespace

// Takes any context, listed or not. For SAVEFILE the command name table gives context 17, and the
// result is "Save the file in the active Edit window". The view refers to constant storage, so it
// can be kept without copying.
std::string_view hintFor(HelpCtx context) {
    // value() yields the number inside the HelpCtx, which is what the rows hold.
    for (const auto& row : kHints)
        if (row.context == value(context)) return row.text;
    // Having no hint is a normal case, not an error: context 1009 of GETINFO has no row, nor has
    // the 0 given to unknown command names.
    return {};
}

}  // namespace ui
