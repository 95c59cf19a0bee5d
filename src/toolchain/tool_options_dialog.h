// The dialogs of Options|Assembler, Options|Linker and Options|C-Compiler:
// the choice of the active tool of a kind among the definitions read, then
// that tool's options dialog, built from its definition (check boxes for its
// options, one radio cluster per radio group) and filled from its user
// settings. Cancel changes nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolchain/tool_definition.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

namespace tv {
class Program;
}

namespace toolchain {

// "Assembler", "Linker" or "Compiler".
std::string toolKindName(ToolKind kind);
// "No assemblers defined !" and its linker and compiler kin.
std::string noToolsText(ToolKind kind);

// --- Tool selection ----------------------------------------------------------

inline constexpr int kSelectionWidth = 50;
// The selection dialog's height for this many tools: a row each, the
// buttons and the frame, no empty rows.
int toolSelectionHeight(int toolCount);

struct ToolSelectionDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::RadioButtons* tools = nullptr;  // one button per tool, in slot order
};

// The dialog at `bounds` with the button of `selected` pressed (the last
// tool when `selected` lies beyond it).
ToolSelectionDialog makeToolSelectionDialog(const tv::Rect& bounds, const ToolTable& table, int selected);

// --- Options of one tool -----------------------------------------------------

inline constexpr int kOptionsWidth = 78, kOptionsHeight = 23;
inline constexpr std::size_t kOptionsTitleMax = 67;
inline constexpr int kClusterWidth = 17;

// The row of the first input line's label: n + 2 for n options, one more
// while n is below 12 (linkers) or 16 (assemblers and compilers).
int firstInputRow(ToolKind kind, int optionCount);

// Where the radio cluster of each group stands: a grid from column 40,
// row 2, two clusters to a row, the next row two rows below the tallest
// cluster of the row before. Each cluster is as tall as its buttons.
std::vector<tv::Rect> radioClusterBounds(const std::vector<RadioGroup>& groups);

// The dialog's title: the tool's name without its "~" markers, cut to 67.
std::string toolOptionsTitle(const ToolDefinition& def);

struct ToolOptionsDialog {
    ToolKind kind = ToolKind::Assembler;
    std::unique_ptr<tv::Dialog> dialog;
    tv::InputLine* path = nullptr;
    tv::InputLine* defines = nullptr;
    tv::InputLine* includes = nullptr;         // assemblers and compilers only
    tv::InputLine* externalObjects = nullptr;  // linkers only
    tv::InputLine* libraryFiles = nullptr;     // linkers only
    tv::CheckBoxes* options = nullptr;         // null for a tool without options
    std::vector<tv::RadioButtons*> groups;     // one per radio group

    // The controls' values over `base` (the fields the dialog does not show
    // keep their value from `base`).
    ToolUserSettings data(const ToolUserSettings& base) const;
};

ToolOptionsDialog makeToolOptionsDialog(const tv::Rect& bounds, ToolKind kind, const ToolDefinition& def,
                                        const ToolUserSettings& settings);

// --- The command -------------------------------------------------------------

enum class ToolOptionsOutcome : std::uint8_t {
    NoTools,            // the error box was shown
    SelectionCancelled, // nothing changed
    OptionsCancelled,   // the new selection stands, the options are unchanged
    Saved,              // selection and options stored
};

// The user settings of the tool in slot `index` (0-based) of the kind.
using ToolSettingsOf = std::function<ToolUserSettings&(int index)>;

// Tool selection, then the options dialog of the chosen tool, both centred
// on the desktop. `selected` is the kind's selected index.
ToolOptionsOutcome runToolOptions(tv::Program& program, const ToolTable& table, std::uint16_t& selected,
                                  const ToolSettingsOf& settingsOf);

}  // namespace toolchain
