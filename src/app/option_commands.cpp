// The Window List: the numbered file windows, one of which it selects or
// closes.
#include "app/ide_application.h"
#include "app/option_dialogs.h"
#include "asmtools/edit_window.h"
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

void IdeApplication::windowList() {
    const std::optional<WindowListChoice> choice = runWindowListDialog(*this, windowListEntries(records_.fileWindows));
    if (!choice || !selectWindowByNumber(choice->number)) return;
    if (!choice->remove) return;
    for (EditWindow* w : fileWindows())
        if (w->number() == choice->number) {
            tv::Event close = tv::Event::command(tv::cmClose);
            w->handleEvent(close);
            return;
        }
}

}  // namespace app
