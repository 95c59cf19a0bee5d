/*
 * Builds and runs two modal dialogs in turn: a picker for the tool of a kind, then an editor for
 * that tool's settings. runToolOptions drives both: it refuses an empty table, runs the picker,
 * stores the chosen slot, builds the second dialog from the tool's definition and settings, and
 * writes the values back on OK. The builders return structs that own the dialog and keep plain
 * pointers to controls inside it, so those pointers are good only while that dialog lives. Sizes
 * and rows follow from the numbers of tools, options and buttons, so the layout formulas must
 * change together.
 */
#include "toolchain/tool_options_dialog.h"

#include <algorithm>
#include <new>

#include "toolchain/tool_settings_codec.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace toolchain {

namespace {

// The input lengths of the stored strings are their fields in the record
// (tool_settings_codec.h); the include paths last for the session.
constexpr std::size_t kAsmIncludesMax = 161;

// Two clusters fit in a row: x runs 40, 58, and the next step, 76, lies past kClusterLastLeft and
// wraps. With a width of 17 the second one ends before column 75, inside the 78 columns of the
// dialog.
constexpr int kClusterLeft = 40, kClusterTop = 2, kClusterStep = 18, kClusterLastLeft = 62;

void addOkCancel(tv::Dialog& d, int okLeft, int cancelLeft, int top) {
    d.add(std::make_unique<tv::Button>(tv::Rect(okLeft, top, okLeft + 10, top + 2), "O~k~", tv::cmOK, tv::bfDefault));
    d.add(std::make_unique<tv::Button>(tv::Rect(cancelLeft, top, cancelLeft + 10, top + 2), "Cancel", tv::cmCancel,
                                       tv::bfNormal));
}

// An input line at row `row` + 1 with its label on `row`.
tv::InputLine* addLabelledInput(tv::Dialog& d, int row, const char* label, std::size_t maxLen,
                                const std::string& text) {
    // The input goes in first because the label needs a pointer to it.
    auto* input =
        d.add(std::make_unique<tv::InputLine>(tv::Rect(2, row + 1, 38, row + 2), static_cast<int>(maxLen)));
    d.add(std::make_unique<tv::Label>(tv::Rect(1, row, 38, row + 1), label, input));
    input->setData(text);
    return input;
}

std::vector<std::string> labelsOf(const std::vector<ToolSwitch>& switches) {
    std::vector<std::string> out;
    out.reserve(switches.size());
    for (const auto& s : switches) out.push_back(s.Label);
    return out;
}

}  // namespace

std::string toolKindName(ToolKind kind) {
    switch (kind) {
        case ToolKind::Assembler: return "Assembler";
        case ToolKind::Linker: return "Linker";
        case ToolKind::Compiler: return "Compiler";
    }
    return {};
}

std::string noToolsText(ToolKind kind) {
    switch (kind) {
        case ToolKind::Assembler: return "No assemblers defined !";
        case ToolKind::Linker: return "No linkers defined !";
        case ToolKind::Compiler: return "No compilers defined !";
    }
    return {};
}

ToolSelectionDialog makeToolSelectionDialog(const tv::Rect& bounds, const ToolTable& table, int selected) {
    ToolSelectionDialog d;
    const std::string kind = toolKindName(table.kind);
    d.dialog = std::make_unique<tv::Dialog>(bounds, kind + " options");
    std::vector<std::string> names;
    // Keeps the loop below within kToolSlots even when the table's count is larger; a negative
    // count is treated as none.
    const int count = std::clamp(table.count, 0, kToolSlots);
    for (int i = 0; i < count; ++i) names.push_back(table.slots[static_cast<std::size_t>(i)].Name);
    // One row per tool, then a blank row and the buttons.
    const int rows = std::max(1, count);
    d.tools = d.dialog->add(std::make_unique<tv::RadioButtons>(tv::Rect(3, 2, 47, 2 + rows), std::move(names)));
    d.dialog->add(std::make_unique<tv::Label>(tv::Rect(2, 1, 19, 2), kind, d.tools));
    addOkCancel(*d.dialog, 13, 25, 3 + rows);
    // With no tools the upper bound would be -1, below the lower one, which std::clamp does not
    // allow, so no button is set.
    if (count > 0) d.tools->setValue(static_cast<std::uint16_t>(std::clamp(selected, 0, count - 1)));
    d.tools->select();
    return d;
}

// Must match the layout above: with 1 tool the list takes row 2, row 3 is blank, OK and Cancel
// take rows 4 and 5 and the frame row 6, so the height is 7.
int toolSelectionHeight(int toolCount) { return std::clamp(toolCount, 1, kToolSlots) + 6; }

// Options fill rows 2 to n + 1, so n + 2 is the first free row; the extra 1 is a blank row,
// dropped when space runs short. A linker with 11 options and one with 12 both start at 14, which
// puts the lowest input on row 21, just above the bottom frame.
int firstInputRow(ToolKind kind, int optionCount) {
    const int roomy = kind == ToolKind::Linker ? 12 : 16;
    return optionCount + 2 + (optionCount < roomy ? 1 : 0);
}

std::vector<tv::Rect> radioClusterBounds(const std::vector<RadioGroup>& groups) {
    std::vector<tv::Rect> out;
    int x = kClusterLeft, y = kClusterTop, tallest = 0;
    for (const RadioGroup& g : groups) {
        if (x > kClusterLastLeft) {
            x = kClusterLeft;
            // The 2 makes room for a gap and for the next cluster's title, which stands one row
            // above it. After clusters of 3 and 5 buttons the next ones start at 2 + 5 + 2 = 9,
            // with their titles on row 8.
            y += tallest + 2;
            tallest = 0;
        }
        // A group without buttons still keeps its place in the data.
        const int h = std::max<int>(1, static_cast<int>(g.Buttons.size()));
        out.emplace_back(x, y, x + kClusterWidth, y + h);
        tallest = std::max(tallest, h);
        x += kClusterStep;
    }
    return out;
}

std::string toolOptionsTitle(const ToolDefinition& def) {
    std::string t;
    for (char c : def.Name)
        if (c != '~') t += c;
    if (t.size() > kOptionsTitleMax) t.resize(kOptionsTitleMax);
    return t;
}

// A null control pointer means the dialog has no such field, so the value from base survives; for
// a linker that is the include path. Stored choices beyond the clusters shown stay as they were
// too.
ToolUserSettings ToolOptionsDialog::data(const ToolUserSettings& base) const {
    ToolUserSettings s = base;
    if (path) s.ToolPath = path->data();
    if (defines) s.Defines = defines->data();
    if (includes) s.IncludePath = includes->data();
    if (externalObjects) s.ExternalObjects = externalObjects->data();
    if (libraryFiles) s.LibraryFiles = libraryFiles->data();
    if (options) s.OptionBits = options->value();
    for (std::size_t g = 0; g < groups.size() && g < s.RadioChoice.size(); ++g) s.RadioChoice[g] = groups[g]->value();
    return s;
}

ToolOptionsDialog makeToolOptionsDialog(const tv::Rect& bounds, ToolKind kind, const ToolDefinition& def,
                                        const ToolUserSettings& settings) {
    ToolOptionsDialog d;
    d.kind = kind;
    d.dialog = std::make_unique<tv::Dialog>(bounds, toolOptionsTitle(def));
    tv::Dialog& dlg = *d.dialog;
    const int n = static_cast<int>(std::min<std::size_t>(def.Options.size(), kMaxOptions));
    const int v = firstInputRow(kind, n);

    if (kind == ToolKind::Linker) {
        // The limits are the field sizes of the stored record, whose encoder leaves a longer
        // string empty instead of cutting it.
        d.path = addLabelledInput(dlg, v + 6, "Path", kLinkToolPathMax, settings.ToolPath);
        d.defines = addLabelledInput(dlg, v + 4, "Conditional defines", kLinkDefinesMax, settings.Defines);
        d.externalObjects =
            addLabelledInput(dlg, v + 2, "External Object files", kLinkObjectsMax, settings.ExternalObjects);
        d.libraryFiles = addLabelledInput(dlg, v, "Library files", kLinkLibrariesMax, settings.LibraryFiles);
    } else {
        d.path = addLabelledInput(dlg, v + 2, "Path", kAsmToolPathMax, settings.ToolPath);
        d.defines = addLabelledInput(dlg, v, "Conditional defines", kAsmDefinesMax, settings.Defines);
        // Below the path while there is room, else beside the buttons.
        if (v + 5 < kOptionsHeight - 1) {
            d.includes = addLabelledInput(dlg, v + 4, "Include paths (;)", kAsmIncludesMax, settings.IncludePath);
        } else {
            d.includes =
                dlg.add(std::make_unique<tv::InputLine>(tv::Rect(40, 18, 76, 19), static_cast<int>(kAsmIncludesMax)));
            dlg.add(std::make_unique<tv::Label>(tv::Rect(39, 17, 76, 18), "Include paths (;)", d.includes));
            d.includes->setData(settings.IncludePath);
        }
    }

    if (n > 0) {
        std::vector<std::string> labels = labelsOf(def.Options);
        labels.resize(static_cast<std::size_t>(n));
        d.options = dlg.add(std::make_unique<tv::CheckBoxes>(tv::Rect(2, 2, 38, n + 2), std::move(labels)));
        dlg.add(std::make_unique<tv::Label>(tv::Rect(1, 1, 17, 2), "~M~iscellaneous", d.options));
        d.options->setValue(settings.OptionBits);
    }

    std::vector<RadioGroup> groups = def.RadioGroups;
    // Must precede the loop, which indexes RadioChoice by group without a bounds check of its own.
    if (groups.size() > static_cast<std::size_t>(kMaxRadioGroups)) groups.resize(kMaxRadioGroups);
    const std::vector<tv::Rect> places = radioClusterBounds(groups);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const tv::Rect& r = places[g];
        auto* cluster = dlg.add(std::make_unique<tv::RadioButtons>(r, labelsOf(groups[g].Buttons)));
        dlg.add(std::make_unique<tv::Label>(tv::Rect(r.a.x - 1, r.a.y - 1, r.b.x, r.a.y), groups[g].Title, cluster));
        // A stored choice beyond the group's buttons falls back to the first.
        const std::uint16_t choice = settings.RadioChoice[g];
        // An empty group has a count of 0, so it gets 0 whatever was stored.
        cluster->setValue(choice < cluster->count() ? choice : 0);
        d.groups.push_back(cluster);
    }

    addOkCancel(dlg, 54, 66, 20);
    // The first option cluster takes the focus: on Path, arrow keys and
    // Space would quietly edit the path.
    if (d.options) d.options->select();
    else if (!d.groups.empty()) d.groups.front()->select();
    else d.path->select();
    return d;
}

ToolOptionsOutcome runToolOptions(tv::Program& program, const ToolTable& table, std::uint16_t& selected,
                                  const ToolSettingsOf& settingsOf) {
    if (table.count <= 0) {
        tv::messageBox(program, noToolsText(table.kind), tv::mfError | tv::mfOKButton);
        return ToolOptionsOutcome::NoTools;
    }
    bool chose = false;
    try {
        int chosen = 0;
        {
            ToolSelectionDialog sel =
                makeToolSelectionDialog(tv::centredOnDesktop(program, kSelectionWidth, toolSelectionHeight(table.count)),
                                        table, selected);
            if (program.execView(*sel.dialog) != tv::cmOK) return ToolOptionsOutcome::SelectionCancelled;
            chosen = std::clamp<int>(sel.tools->value(), 0, table.count - 1);
        }
        // Stored before the second dialog is built, so cancelling that one or running out of
        // memory there does not undo the selection.
        selected = static_cast<std::uint16_t>(chosen);
        chose = true;

        ToolUserSettings& settings = settingsOf(chosen);
        ToolOptionsDialog opt = makeToolOptionsDialog(tv::centredOnDesktop(program, kOptionsWidth, kOptionsHeight),
                                                      table.kind, table.slots[static_cast<std::size_t>(chosen)], settings);
        if (program.execView(*opt.dialog) != tv::cmOK) return ToolOptionsOutcome::OptionsCancelled;
        // data() copies its argument before changing it, so the live settings can serve as the
        // base; they are written only after OK.
        settings = opt.data(settings);
        return ToolOptionsOutcome::Saved;
    } catch (const std::bad_alloc&) {
        // A dialog that cannot be built ends the command; what was chosen stands.
        program.outOfMemory();
        return chose ? ToolOptionsOutcome::OptionsCancelled : ToolOptionsOutcome::SelectionCancelled;
    }
}

}  // namespace toolchain
