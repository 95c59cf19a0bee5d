// Which commands are enabled: the set in force at start-up and the changes
// that opening and closing files, windows and projects make to it.
#pragma once
#include <initializer_list>

#include "tv/commands.h"

namespace app {

// Command codes by their language-file names, where the enabling rules and
// the application's handlers speak of them.
namespace cmd {
constexpr tv::CommandCode Exit{1}, EditCut{20}, WindowTile{25}, WindowCascade{26}, SaveFile{80},
    HelpAbout{100}, AsciiTable{101}, RefreshDisplay{102}, OpenFile{103}, NewFile{104},
    ChangeDir{107}, PrintFile{108}, GetInfo{109}, Help{111}, ShowClipboard{116}, RunFile{122},
    AssembleOrCompile{124}, Link{125}, AssembleExeToCom{126}, WindowCloseAll{133}, DosScreen{134},
    OpenProject{138}, CloseProject{139}, ProjectAddItem{149}, ProjectDeleteItem{150},
    ProjectLocalOptions{151}, Calculator{153}, ProcWorksheet{160}, HeuristicScan{162},
    HelpOpcodes{170}, HelpExtendedAscii{171}, MacroWorksheet{173}, DataWorksheet{176},
    HelpKeyCodes{177}, HelpScanCodes{178}, WindowProject{182}, Make{183}, BuildAll{184},
    HelpContents{185}, HelpIndex{186}, SaveProject{191}, LocalMenu{232};
}  // namespace cmd

// Enables or disables every code of the ranges [first, last].
struct CodeRange {
    std::uint16_t first, last;
};
void setCommands(tv::CommandSet& set, std::initializer_list<CodeRange> ranges, bool enable);

// The set the menu bar starts with.
void applyStartupCommands(tv::CommandSet& set);

// Open file (103) chose a file: assemble and link become possible.
void onFileOpened(tv::CommandSet& set);
// New file (104) made a window.
void onNewFile(tv::CommandSet& set);
// After a file window was added or closed, with the number now open.
void onFileWindowCount(tv::CommandSet& set, int openFileWindows);
// A file window closed; `projectOpen` keeps link and make.
void onFileWindowClosed(tv::CommandSet& set, int openFileWindows, bool projectOpen);
void onProjectOpened(tv::CommandSet& set, bool projectHasItems);
void onProjectClosed(tv::CommandSet& set, int openFileWindows);
void onProjectWindowShown(tv::CommandSet& set);

}  // namespace app
