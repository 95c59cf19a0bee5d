/*
 * Builds the command box, runs it modally and returns the edited text. The dialog owns its
 * controls, so the `command` pointer is valid only while the dialog lives; askDosCommand therefore
 * reads the text before its local box goes away.
 */
#include "toolchain/dos_command.h"

#include <new>

#include "tv/button.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace toolchain {

DosCommandDialog makeDosCommandDialog(const tv::Rect& bounds, const std::string& lastCommand) {
    DosCommandDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Dos Command");
    tv::Dialog& dlg = *d.dialog;
    // The input line is made before its label, which needs the pointer to it.
    d.command = dlg.add(std::make_unique<tv::InputLine>(tv::Rect(16, 3, 58, 4), kDosCommandMax));
    dlg.add(std::make_unique<tv::Label>(tv::Rect(2, 3, 16, 4), "Dos command>", d.command));
    dlg.add(std::make_unique<tv::Button>(tv::Rect(26, 5, 36, 7), "O~k~", tv::cmOK, tv::bfDefault));
    dlg.add(std::make_unique<tv::Button>(tv::Rect(38, 5, 48, 7), "Cancel", tv::cmCancel, tv::bfNormal));
    d.command->setData(lastCommand);
    d.command->select();
    return d;
}

std::optional<std::string> askDosCommand(tv::Program& program, const std::string& lastCommand) {
    try {
        DosCommandDialog d =
            makeDosCommandDialog(tv::centredOnDesktop(program, kDosCommandWidth, kDosCommandHeight), lastCommand);
        if (program.execView(*d.dialog) != tv::cmOK) return std::nullopt;
        return d.command->data();
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported, then looks like Cancel to the caller.
        program.outOfMemory();
        return std::nullopt;
    }
}

// Two or more spaces still count as a command.
bool dosCommandRuns(std::string_view command) { return !command.empty() && command != " "; }

}  // namespace toolchain
