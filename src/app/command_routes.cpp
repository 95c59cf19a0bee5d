/*
 * Holds a fixed table that says which part of the program takes which command codes, and answers
 * lookups in it. The table sits in the unnamed namespace, so callers reach it through two
 * functions: one hands out the whole table as a read-only view, the other walks it from the top
 * and returns the first row whose range holds a code. Nothing here carries a command out or
 * enables it; a row just names the receiver and describes the action in a few words. The data is
 * built at compile time and does not change, so no set-up call is needed before a lookup.
 */
#include "app/command_routes.h"

#include "tv/command_codes.h"

namespace app {

namespace {

using R = CommandRoute;

// Each row covers the codes from `first` to `last`, both ends included, by their numeric values; a
// row for a single command repeats its code. A command later given a number inside an existing
// range therefore takes that row's route without an edit here, while one outside the ranges needs
// its own row. `first` must not be greater than `last`, or the row matches nothing. Where ranges
// overlap, the upper row wins, so a special case has to stand above the wider range.
constexpr RouteRow kRoutes[] = {
    {cmd::Submenu, cmd::Submenu, R::MenuBar, "submenu titles"},
    {cmd::Exit, cmd::Exit, R::Application, "quit"},
    {cmd::WindowClose, cmd::WindowPrevious, R::Window, "close, zoom, size/move, next, previous window"},
    {cmd::EditCut, cmd::EditPaste, R::Editor, "cut, copy, paste"},
    {cmd::EditUndo, cmd::EditUndo, R::Editor, "undo"},
    {cmd::EditClear, cmd::EditClear, R::Editor, "clear"},
    {cmd::WindowTile, cmd::WindowCascade, R::Application, "tile, cascade"},
    {cmd::RunStepInto, cmd::RunLocals, R::Application, "debugger: steps, run to cursor, stop, restart, end, breakpoint, watch, windows"},
    {cmd::RunGdbCommand, cmd::RunBreakpoints, R::Application, "debugger: gdb command line, breakpoints list"},
    {cmd::EditRedo, cmd::EditRedo, R::Editor, "redo"},
    {cmd::SaveFile, cmd::SearchAgain, R::Editor, "save, save as, find, replace, search again"},
    {cmd::SearchNextLiveMessage, cmd::SearchPreviousLiveMessage, R::Application, "next, previous line the live check marked"},
    {cmd::HelpAbout, cmd::HelpAbout, R::Application, "About box"},
    {cmd::AsciiTable, cmd::AsciiTable, R::Application, "ASCII table window"},
    {cmd::WindowRefreshDisplay, cmd::WindowRefreshDisplay, R::Application, "refresh display"},
    {cmd::OpenFile, cmd::NewFile, R::Application, "open file, new file"},
    {cmd::ChangeDir, cmd::ChangeDir, R::Application, "change-directory dialog"},
    {cmd::PrintFile, cmd::PrintFile, R::Editor, "print file"},
    {cmd::GetInfo, cmd::GetInfo, R::NoAction, "get info"},
    {cmd::DosShell, cmd::DosShell, R::Application, "DOS shell"},
    {cmd::Help, cmd::Help, R::Application, "help viewer (opened by the event intake)"},
    {cmd::ShowClipboard, cmd::ShowClipboard, R::Application, "show clipboard"},
    {cmd::RunFile, cmd::RunFile, R::Application, "run"},
    {cmd::Parameters, cmd::Parameters, R::Application, "run-parameters dialog"},
    {cmd::AssembleOrCompileFile, cmd::Link, R::Application, "assemble or compile, link"},
    {cmd::AssembleExeToCom, cmd::AssembleExeToCom, R::NoAction, "EXE to COM"},
    {cmd::RunDebugger, cmd::RunDebugger, R::Application, "debugger: run or continue"},
    {cmd::OptionsAssembler, cmd::OptionsAssembler, R::Application, "assembler options dialog"},
    {cmd::OptionsDirectories, cmd::OptionsDirectories, R::Application, "Directories dialog"},
    {cmd::WindowCloseAll, cmd::WindowCloseAll, R::Editor, "close all"},
    {cmd::DosScreen, cmd::DosScreen, R::Application, "DOS screen"},
    {cmd::OptionsLinker, cmd::OptionsLinker, R::Application, "linker options dialog"},
    {cmd::OpenProject, cmd::CloseProject, R::Application, "open project, close project"},
    {cmd::OptionsMouse, cmd::OptionsMouse, R::Application, "mouse options dialog"},
    {cmd::OptionsColors, cmd::OptionsColors, R::Application, "colours dialog"},
    {cmd::OptionsSaveDesktop, cmd::OptionsRetrieveDesktop, R::Application, "save desktop, retrieve desktop"},
    {cmd::OptionsSaveConfig, cmd::OptionsReadConfig, R::Application, "save config, read config"},
    {cmd::ProjectAddItem, cmd::ProjectLocalOptions, R::Application, "project window: add, delete, local options"},
    {cmd::OptionsEditor, cmd::OptionsEditor, R::Application, "Editor options dialog"},
    {cmd::Calculator, cmd::Calculator, R::Application, "calculator window"},
    {cmd::DosCommand, cmd::DosCommand, R::Application, "DOS command"},
    {cmd::RunProfiler, cmd::RunProfiler, R::NoAction, "profiler"},
    {cmd::EditRepeatKey, cmd::HeuristicScan, R::Editor, "repeat key, procedure worksheet, go to line, heuristic scan"},
    {cmd::EditBlockComment, cmd::EditCompressSpaces, R::Editor, "block comment, uncomment, expand tabs, compress spaces"},
    {cmd::HelpOpcodes, cmd::HelpExtendedAscii, R::Application, "help viewer: opcodes, extended ASCII"},
    {cmd::MacroWorksheet, cmd::MacroWorksheet, R::Editor, "macro worksheet"},
    {cmd::RunDebug, cmd::OptionsDebugging, R::Application, "Run/Debug, debugging options"},
    {cmd::DataWorksheet, cmd::DataWorksheet, R::Editor, "data worksheet"},
    {cmd::HelpKeyCodes, cmd::HelpScanCodes, R::Application, "help viewer: key codes, scan codes"},
    {cmd::HelpKeyTest, cmd::HelpKeyTest, R::Application, "key test"},
    {cmd::WindowProject, cmd::WindowProject, R::Application, "project window"},
    {cmd::Make, cmd::Make, R::Application, "make"},
    {cmd::BuildAll, cmd::BuildAll, R::Application, "build all of the project (without one: the error box)"},
    {cmd::HelpContents, cmd::HelpIndex, R::Application, "help viewer: contents, index"},
    {cmd::OptionsHeuristicScan, cmd::OptionsHeuristicScan, R::Application, "heuristic scan options dialog"},
    {cmd::OptionsProcessor, cmd::OptionsProcessor, R::Application, "processor of the instruction scheduler"},
    {cmd::OpenFileAtCursor, cmd::OpenFileAtCursor, R::Application, "open the file name taken from under the cursor"},
    {cmd::HelpTopicSearch, cmd::HelpTopicSearch, R::Editor, "topic search"},
    {cmd::SaveProject, cmd::SaveProject, R::Application, "save project"},
    {cmd::ProjectDescription, cmd::ProjectDescription, R::Application, "project item description"},
    {cmd::WindowList, cmd::WindowList, R::Application, "window list dialog"},
    {cmd::OptionsPrograms, cmd::OptionsPrograms, R::Application, "Programs dialog"},
    {cmd::OptionsPreferences, cmd::OptionsPreferences, R::Application, "Preferences dialog"},
    {cmd::SearchPlaceBookmark0, cmd::SearchClearAllBookmarks, R::Editor, "place bookmarks 0 to 9, clear mark, clear all marks"},
    {cmd::SearchSaveBookmarks, cmd::SearchSaveBookmarks, R::NoAction, "save bookmarks"},
    {cmd::OptionsTools, cmd::OptionsTools, R::Application, "Tools dialog, then the menu is rebuilt"},
    {cmd::FirstTool, cmd::LastTool, R::Application, "run user tool"},
    {cmd::OptionsCompiler, cmd::OptionsCompiler, R::Application, "compiler options dialog"},
    {cmd::HiddenF11, cmd::HiddenF12, R::NoAction, "F11, F12"},
    {cmd::LocalMenu, cmd::LocalMenu, R::Editor, "local menu"},
    {cmd::FirstRecentFile, cmd::LastRecentFile, R::Application, "open a recent file"},
    {cmd::ToggleScheduler, cmd::ToggleScheduler, R::Editor, "instruction scheduler display"},
    {cmd::ToggleCodeColumn, cmd::ToggleCodeColumn, R::Application, "machine-code column"},
    {cmd::JumpToBookmark0, cmd::jumpToBookmark(9), R::Editor, "jump to bookmark 0 to 9"},
};

}  // namespace

// The view points straight at the static table, so it stays valid for the whole run and costs no
// copy. Its order is the order in which findRoute tries the rows.
std::span<const RouteRow> commandRoutes() { return kRoutes; }

// The returned pointer refers to a table row: the caller must not free it and may keep it. A row
// with the route NoAction is still a match, so a caller has to tell "known, but nothing carries it
// out" apart from null, which means that no range holds the code.
const RouteRow* findRoute(tv::CommandCode code) {
    // The code is turned into its number once, because the range test needs an ordering and not
    // just equality.
    const auto v = tv::value(code);
    // A linear search is enough for a table of this size and does not need the rows sorted by
    // code. For a row from 20 to 25, the codes 20 and 25 both match, and 26 goes on to the next
    // row.
    for (const auto& r : kRoutes)
        if (v >= tv::value(r.first) && v <= tv::value(r.last)) return &r;
    // Reached when the code lies in no row, so callers must test the result before they read a
    // route from it.
    return nullptr;
}

}  // namespace app
