#include "app/command_enabling.h"

#include "app/file_window_table.h"

namespace app {

void setCommands(tv::CommandSet& set, std::initializer_list<CodeRange> ranges, bool enable) {
    for (const CodeRange& r : ranges)
        for (unsigned c = r.first; c <= r.last; ++c) {
            if (enable) set.enable(tv::command(static_cast<std::uint16_t>(c)));
            else set.disable(tv::command(static_cast<std::uint16_t>(c)));
        }
}

void applyStartupCommands(tv::CommandSet& set) {
    set.enable(cmd::LocalMenu);
    setCommands(set,
                {{138, 138}, {20, 27}, {80, 84}, {108, 109}, {122, 122}, {124, 126}, {133, 133},
                 {139, 139}, {149, 151}, {159, 162}, {166, 169}, {173, 176}, {182, 184},
                 {189, 189}, {191, 191}, {196, 208}},
                false);
}

void onFileOpened(tv::CommandSet& set) { setCommands(set, {{124, 125}}, true); }

void onNewFile(tv::CommandSet& set) { setCommands(set, {{124, 125}, {183, 183}}, true); }

void onFileWindowCount(tv::CommandSet& set, int open) {
    const bool room = open < kMaxFileWindows;
    setCommands(set, {{103, 104}}, room);
}

void onFileWindowClosed(tv::CommandSet& set, int open, bool projectOpen) {
    onFileWindowCount(set, open);
    if (open > 0) return;
    setCommands(set, {{124, 124}, {160, 160}, {162, 162}, {173, 173}, {176, 176}}, false);
    if (!projectOpen) setCommands(set, {{125, 125}, {183, 183}}, false);
}

void onProjectOpened(tv::CommandSet& set, bool hasItems) {
    setCommands(set, {{139, 139}, {149, 149}, {182, 182}, {191, 191}}, true);
    if (hasItems) setCommands(set, {{122, 122}, {125, 125}, {150, 151}, {183, 184}}, true);
}

void onProjectClosed(tv::CommandSet& set, int open) {
    set.enable(cmd::OpenProject);
    setCommands(set, {{139, 139}, {149, 151}, {182, 182}, {191, 191}}, false);
    if (open == 0) setCommands(set, {{125, 125}, {183, 184}}, false);
}

void onProjectWindowShown(tv::CommandSet& set) { setCommands(set, {{149, 151}}, true); }

}  // namespace app
