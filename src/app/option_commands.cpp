// The option dialogs, the run parameters, the Window List and the Colors
// dialog, run for their commands, and what their new settings set in the
// running program.
#include "app/colors_dialog.h"
#include "app/ide_application.h"
#include "app/option_dialogs.h"
#include "asmtools/edit_window.h"
#include "asmtools/processor_dialog.h"
#include "ui/command_codes.h"
#include "tv/desktop.h"

namespace app {

namespace {

std::vector<WindowListEntry> windowListEntries(const FileWindowTable& table) {
    std::vector<WindowListEntry> entries;
    for (int n = 1; n <= kMaxFileWindows; ++n)
        if (table.inUse(n)) entries.push_back({n, table.name(n)});
    return entries;
}

}  // namespace

void IdeApplication::optionCommand(tv::CommandCode c) {
    IdeSettings& s = records_.settings;
    switch (tv::value(c)) {
    case 123:
        runParametersBox(*this, s.runParameters);
        break;
    case 130:
        runDirectoriesDialog(*this, s.directories);
        break;
    case 140:
        runMouseOptionsDialog(*this, s.mouse);
        break;
    case 141:
        // After OK or either default the source colours follow the palette
        // and every view draws anew; the screen is refreshed in any case.
        if (runColorsDialog(*this, s.palette)) takeSettings();
        refreshDisplay();
        break;
    case 152: {
        runEditorOptionsDialog(*this, s.editor);
        const EditorWorkingValues v = settleEditorBlock(s.editor);
        takeSettings();
        if (desktop()) desktop()->setBackgroundChar(v.backgroundChar);
        break;
    }
    case 187:
        runHeuristicScanDialog(*this, s.heuristicScan);
        break;
    case tv::value(ui::cmOptionsProcessor):
        if (asmtools::runProcessorDialog(*this, records_.scheduler)) refreshDisplay();
        break;
    case 193: {
        const std::optional<WindowListChoice> choice = runWindowListDialog(*this, windowListEntries(records_.fileWindows));
        if (!choice || !selectWindowByNumber(choice->number)) break;
        if (choice->remove)
            for (EditWindow* w : fileWindows())
                if (w->number() == choice->number) {
                    tv::Event close = tv::Event::command(tv::cmClose);
                    w->handleEvent(close);
                    break;
                }
        break;
    }
    case 195: {
        const std::uint16_t before = s.preferences.screenSize;
        if (runPreferencesDialog(*this, s.preferences) && s.preferences.screenSize != before)
            applyScreenSizeOption(before);
        break;
    }
    default:
        break;
    }
}

}  // namespace app
