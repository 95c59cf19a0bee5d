/*
 * Builds the debugging settings dialog, fills it from a DebugSettings and reads it back after OK.
 * The dialog owns its controls, while DebugSettingsDialog keeps plain pointers to the three that
 * data() reads. The check boxes and stopSignals share one bit order, that of kSignalNames.
 */
#include "debugger/debug_settings_dialog.h"

#include <new>

#include "tv/button.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace debugger {

namespace {

// Two columns of six signals each.
std::vector<std::string> signalItems(std::size_t from) {
    std::vector<std::string> items;
    for (std::size_t i = from; i < from + kSignalCount / 2; ++i) items.emplace_back(kSignalNames[i]);
    return items;
}

}  // namespace

// A control that was not set reads as no signals or an empty text, not as the defaults of
// DebugSettings.
DebugSettings DebugSettingsDialog::data() const {
    DebugSettings s;
    s.stopSignals = signals ? signals->value() : 0;
    if (arguments) s.arguments = arguments->data();
    if (directory) s.workingDir = directory->data();
    return s;
}

DebugSettingsDialog makeDebugSettingsDialog(const tv::Rect& bounds, const DebugSettings& s) {
    DebugSettingsDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Debugging");
    tv::Dialog& dlg = *d.dialog;
    // One cluster of twelve items in two columns: the framework lays out
    // the items column by column when the cluster is taller than one.
    std::vector<std::string> items = signalItems(0);
    for (std::string& i : signalItems(kSignalCount / 2)) items.push_back(std::move(i));
    // The height is six rows, half of the twelve signals, which is what makes the second column.
    auto* boxes = dlg.add(std::make_unique<tv::CheckBoxes>(tv::Rect(3, 3, 43, 3 + kSignalCount / 2), std::move(items)));
    dlg.add(std::make_unique<tv::Label>(tv::Rect(2, 2, 30, 3), "~S~top on signals", boxes));
    boxes->setValue(s.stopSignals);
    // Valid only as long as the dialog lives. Returning d moves the ownership but not the dialog
    // itself, so the pointer still holds.
    d.signals = boxes;

    // The same limit as in the settings file, so text that fits here is not cut when saved.
    auto* args = dlg.add(std::make_unique<tv::InputLine>(tv::Rect(3, 11, 57, 12), static_cast<int>(kSettingTextMax)));
    dlg.add(std::make_unique<tv::Label>(tv::Rect(2, 10, 30, 11), "~A~rguments", args));
    args->setData(s.arguments);
    d.arguments = args;

    auto* dir = dlg.add(std::make_unique<tv::InputLine>(tv::Rect(3, 13, 57, 14), static_cast<int>(kSettingTextMax)));
    dlg.add(std::make_unique<tv::Label>(tv::Rect(2, 12, 40, 13), "~W~orking directory", dir));
    dir->setData(s.workingDir);
    d.directory = dir;

    dlg.add(std::make_unique<tv::Button>(tv::Rect(17, 14, 27, 16), "O~k~", tv::cmOK, tv::bfDefault));
    dlg.add(std::make_unique<tv::Button>(tv::Rect(30, 14, 40, 16), "Cancel", tv::cmCancel, tv::bfNormal));
    boxes->select();
    return d;
}

bool runDebugSettingsDialog(tv::Program& program, DebugSettings& s) {
    try {
        DebugSettingsDialog d =
            makeDebugSettingsDialog(tv::centredOnDesktop(program, kDebugDialogWidth, kDebugDialogHeight), s);
        if (program.execView(*d.dialog) != tv::cmOK) return false;
        // Reached only after OK; on Cancel or when memory runs out, the caller's settings stay as
        // they were.
        s = d.data();
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

}  // namespace debugger
