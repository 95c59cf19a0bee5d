/*
 * Lets the user pick the scheduler model and keeps the views in step with the analysis results.
 * The dialog lists the dual-pipe entry first and the processors reported by llvm-mca after it, and
 * stores the choice in the SchedulerRecord. The idle routine reads that same record: an empty cpu
 * means the dual-pipe model and leaves it nothing to do.
 */
#include "asmtools/processor_dialog.h"
#include "asmtools/source_tools_host.h"

#include <algorithm>
#include <new>

#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/mca_runner.h"
#include "asmtools/scheduler_column.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace asmtools {

std::vector<std::string> mcaProcessors(const std::string& program) {
    const std::optional<std::string> help = runForOutput(program, {"-mcpu=help"}, "");
    return help ? parseCpuList(*help) : std::vector<std::string>{};
}

bool runProcessorDialog(tv::Program& program, SchedulerRecord& sched) {
    std::vector<std::string> names{std::string(kDualPipeProcessor)};
    const std::vector<std::string> cpus = mcaProcessors(sched.mcaProgram);
    // The dialog still opens after this warning, with the dual-pipe entry as its only choice.
    if (cpus.empty()) tv::messageBox(program, kMcaMissingText, tv::mfWarning | tv::mfOKButton);
    names.insert(names.end(), cpus.begin(), cpus.end());
    try {
        using tv::Rect;
        tv::Dialog dlg(Rect(20, 3, 60, 20), "Processor");
        auto* bar = dlg.add(std::make_unique<tv::ScrollBar>(Rect(26, 3, 27, 15)));
        auto* list = dlg.add(std::make_unique<tv::ListBox>(Rect(3, 3, 26, 15), 1, bar));
        list->newList(names);
        dlg.add(std::make_unique<tv::Label>(Rect(2, 2, 24, 3), "~S~cheduler models", list));
        dlg.add(std::make_unique<tv::Button>(Rect(28, 3, 38, 5), "O~K~", tv::cmOK, tv::bfDefault));
        dlg.add(std::make_unique<tv::Button>(Rect(28, 6, 38, 8), "Cancel", tv::cmCancel, tv::bfNormal));
        const auto at = std::find(names.begin(), names.end(), sched.cpu);
        // A stored processor that is not in the list puts the focus on entry 0. Confirming with OK
        // then clears sched.cpu and counts as a change.
        list->focusItemNum(sched.cpu.empty() || at == names.end() ? 0 : static_cast<int>(at - names.begin()));
        list->select();
        if (program.execView(dlg) != tv::cmOK) return false;
        const int i = list->focused();
        if (i < 0 || i >= static_cast<int>(names.size())) return false;
        // Entry 0 is stored as an empty string, not under its display name, because the empty cpu
        // is what selects the dual-pipe model elsewhere.
        const std::string chosen = i == 0 ? std::string() : names[static_cast<std::size_t>(i)];
        if (chosen == sched.cpu) return false;
        sched.cpu = chosen;
        // A new choice may report its own failure once, even if the previous processor's failure
        // was already shown.
        sched.mcaFailureShown = false;
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

void serviceModernScheduler(tv::Program& program, SchedulerRecord& sched, SourceToolsHost& host) {
    if (sched.cpu.empty()) return;
    // New results only trigger redraws in this call. A failure among them is reported by a later
    // call that finds nothing new to take.
    if (takeModernResults(sched) && program.desktop()) {
        for (tv::View* v : program.desktop()->children())
            if (auto* w = dynamic_cast<EditWindow*>(v))
                if (AsmEditor* e = w->asmEditor(); e && e->tools().schedulerOn) {
                    e->beginUpdate();
                    e->requestRedraw(editor::kRedrawAll);
                    e->endUpdate();
                }
        return;
    }
    if (sched.modern.outcome.state == McaOutcome::State::Failed && !sched.mcaFailureShown) {
        // Set before the message is shown, so that a call arriving while the message is up does
        // not show it again.
        sched.mcaFailureShown = true;
        host.showMessage(sched.modern.outcome.message, tv::mfError | tv::mfOKButton);
    }
}

}  // namespace asmtools
