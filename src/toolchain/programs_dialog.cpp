/*
 * Lets the user edit the program paths in a modal dialog. runProgramsDialog fills the fields from
 * the caller's record, runs the dialog and copies the fields back on OK. The fields are stored in
 * ProgramSlot order but stand on screen in kRows order, so the slot value links the two.
 */
#include "toolchain/programs_dialog.h"

#include <new>

#include "tv/button.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace toolchain {

namespace {

// The tildes in a label mark its shortcut letter.
struct ProgramRow {
    ProgramSlot slot;
    const char* label;
    int row;
};

// Top to bottom, which is also the Tab order.
constexpr ProgramRow kRows[] = {
    {ProgramSlot::Tasm, "~T~asm", 3},         {ProgramSlot::Tlink, "T~l~ink", 4},
    {ProgramSlot::Masm, "~M~asm", 6},         {ProgramSlot::MsLink, "M~S~ link", 7},
    {ProgramSlot::A86, "~A~86", 9},           {ProgramSlot::Dlink, "Dlin~k~", 11},
    {ProgramSlot::Debugger, "~D~ebugger", 13}, {ProgramSlot::Profiler, "~P~rofiler", 14},
};

}  // namespace

ProgramPaths defaultProgramPaths() {
    ProgramPaths p;
    p[ProgramSlot::Tlink] = "/usr/bin/ld";
    p[ProgramSlot::Masm] = "/usr/bin/yasm";
    p[ProgramSlot::MsLink] = "/usr/bin/gcc";
    p[ProgramSlot::A86] = " ";
    p[ProgramSlot::Dlink] = "";
    p[ProgramSlot::Debugger] = "/usr/bin/gdb";
    p[ProgramSlot::Profiler] = "/usr/bin/gprof";
    p[ProgramSlot::Tasm] = "/usr/bin/nasm";
    return p;
}

ProgramPaths ProgramsDialog::data() const {
    ProgramPaths p;
    // A slot without an input line gives an empty path.
    for (std::size_t i = 0; i < kProgramSlots; ++i)
        if (lines[i]) p.paths[i] = lines[i]->data();
    return p;
}

// The dialog owns the input lines; the pointers in `lines` are borrowed and valid only as long as
// `dialog` lives.
ProgramsDialog makeProgramsDialog(const tv::Rect& bounds, const ProgramPaths& paths) {
    ProgramsDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Programs");
    tv::Dialog& dlg = *d.dialog;
    dlg.add(std::make_unique<tv::StaticText>(tv::Rect(3, 1, 40, 2), "Full Filename to EXE files"));
    for (const ProgramRow& r : kRows) {
        // The record index, not the row's position: Tasm is the first row but has index 7.
        const auto i = static_cast<std::size_t>(r.slot);
        // Made before its label, which needs the pointer to link to.
        auto* line = dlg.add(std::make_unique<tv::InputLine>(tv::Rect(16, r.row, 68, r.row + 1), kProgramPathMax));
        dlg.add(std::make_unique<tv::Label>(tv::Rect(2, r.row, 15, r.row + 1), r.label, line));
        line->setData(paths.paths[i]);
        d.lines[i] = line;
    }
    dlg.add(std::make_unique<tv::Button>(tv::Rect(26, 17, 36, 19), "O~k~", tv::cmOK, tv::bfDefault));
    dlg.add(std::make_unique<tv::Button>(tv::Rect(38, 17, 48, 19), "Cancel", tv::cmCancel, tv::bfNormal));
    // Starts in the top row. Going through the slot matters, since lines[0] is Tlink, the second
    // row.
    d.lines[static_cast<std::size_t>(kRows[0].slot)]->select();
    return d;
}

// On Cancel or when memory runs out, `paths` keeps its old values; false covers both cases.
bool runProgramsDialog(tv::Program& program, ProgramPaths& paths) {
    try {
        ProgramsDialog d = makeProgramsDialog(tv::centredOnDesktop(program, kProgramsWidth, kProgramsHeight), paths);
        if (program.execView(*d.dialog) != tv::cmOK) return false;
        paths = d.data();
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

}  // namespace toolchain
