// Which commands are enabled: the set in force at start-up and the changes
// that opening and closing files, windows and projects make to it.
#pragma once
#include <initializer_list>

#include "tv/command_codes.h"

namespace app {

// One code, or the codes from `first` to `last`.
struct CodeRange {
    CodeRange(tv::CommandCode code) : first(code), last(code) {}
    CodeRange(tv::CommandCode from, tv::CommandCode to) : first(from), last(to) {}
    tv::CommandCode first, last;
};
// Enables or disables every code of the ranges.
void setCommands(tv::CommandSet& set, std::initializer_list<CodeRange> ranges, bool enable);

// The set the menu bar starts with.
void applyStartupCommands(tv::CommandSet& set);

// Open file chose a file: assemble and link become possible.
void onFileOpened(tv::CommandSet& set);
// New file made a window.
void onNewFile(tv::CommandSet& set);
// After a file window was added or closed, with the number now open.
void onFileWindowCount(tv::CommandSet& set, int openFileWindows);
// A file window closed; `projectOpen` keeps link and make.
void onFileWindowClosed(tv::CommandSet& set, int openFileWindows, bool projectOpen);
void onProjectOpened(tv::CommandSet& set, bool projectHasItems);
void onProjectClosed(tv::CommandSet& set, int openFileWindows);
void onProjectWindowShown(tv::CommandSet& set);

}  // namespace app
