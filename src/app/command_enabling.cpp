/*
 * Keeps the set of enabled commands in step with what is open. One function sets the state at
 * startup, and the others each answer an event: a file opened or closed, a project opened, closed
 * or shown. They change only the commands their event concerns, so the result depends on what
 * earlier events left in the set.
 */
#include "app/command_enabling.h"

#include "app/files/file_window_table.h"

namespace app {

// Both ends of a range are included. The counter is wider than the 16-bit codes, so a range that
// ends at 65535 still stops instead of wrapping round to 0.
void setCommands(tv::CommandSet& set, std::initializer_list<CodeRange> ranges, bool enable) {
    for (const CodeRange& r : ranges)
        for (unsigned c = tv::value(r.first); c <= tv::value(r.last); ++c) {
            if (enable) set.enable(tv::command(static_cast<std::uint16_t>(c)));
            else set.disable(tv::command(static_cast<std::uint16_t>(c)));
        }
}

// The ranges go by numeric code, so a new command numbered between two ends is switched off here
// as well.
void applyStartupCommands(tv::CommandSet& set) {
    set.enable(cmd::LocalMenu);
    setCommands(set,
                {{cmd::EditCut, cmd::EditRedo},
                 {cmd::SaveFile, cmd::SearchAgain},
                 {cmd::PrintFile, cmd::GetInfo},
                 cmd::RunFile,
                 {cmd::AssembleOrCompileFile, cmd::AssembleExeToCom},
                 cmd::WindowCloseAll,
                 cmd::CloseProject,
                 {cmd::ProjectAddItem, cmd::ProjectLocalOptions},
                 {cmd::EditRepeatKey, cmd::HeuristicScan},
                 {cmd::EditBlockComment, cmd::EditCompressSpaces},
                 {cmd::MacroWorksheet, cmd::DataWorksheet},
                 {cmd::WindowProject, cmd::BuildAll},
                 cmd::HelpTopicSearch,
                 cmd::SaveProject,
                 {cmd::SearchPlaceBookmark0, cmd::SearchSaveBookmarks}},
                false);
}

void onFileOpened(tv::CommandSet& set) { setCommands(set, {{cmd::AssembleOrCompileFile, cmd::Link}}, true); }

void onNewFile(tv::CommandSet& set) {
    setCommands(set, {{cmd::AssembleOrCompileFile, cmd::Link}, cmd::Make}, true);
}

// At kMaxFileWindows open windows both commands go off; one window fewer turns them on again.
void onFileWindowCount(tv::CommandSet& set, int open) {
    const bool room = open < kMaxFileWindows;
    setCommands(set, {{cmd::OpenFile, cmd::NewFile}}, room);
}

// While other file windows remain, only the open and new commands are updated. After the last one
// closes, Link, Make and BuildAll stay as they were if a project is open, since they can work on
// it.
void onFileWindowClosed(tv::CommandSet& set, int open, bool projectOpen) {
    onFileWindowCount(set, open);
    if (open > 0) return;
    setCommands(set,
                {cmd::AssembleOrCompileFile, cmd::ProcWorksheet, cmd::HeuristicScan, cmd::MacroWorksheet,
                 cmd::DataWorksheet},
                false);
    if (!projectOpen) setCommands(set, {cmd::Link, cmd::Make, cmd::BuildAll}, false);
}

void onProjectOpened(tv::CommandSet& set, bool hasItems) {
    setCommands(set, {cmd::CloseProject, cmd::ProjectAddItem, cmd::WindowProject, cmd::SaveProject}, true);
    // For an empty project these commands are left as they were, not switched off.
    if (hasItems)
        setCommands(set,
                    {cmd::RunFile, cmd::Link, {cmd::ProjectDeleteItem, cmd::ProjectLocalOptions},
                     {cmd::Make, cmd::BuildAll}},
                    true);
}

void onProjectClosed(tv::CommandSet& set, int open) {
    set.enable(cmd::OpenProject);
    setCommands(set,
                {cmd::CloseProject, {cmd::ProjectAddItem, cmd::ProjectLocalOptions}, cmd::WindowProject,
                 cmd::SaveProject},
                false);
    // With a file window still open these are left alone, as they can serve that file.
    if (open == 0) setCommands(set, {cmd::Link, {cmd::Make, cmd::BuildAll}}, false);
}

void onProjectWindowShown(tv::CommandSet& set) {
    setCommands(set, {{cmd::ProjectAddItem, cmd::ProjectLocalOptions}}, true);
}

}  // namespace app
