// The one table of command codes, by the names the language file gives them
// (EXIT is cmd::Exit, SEARCHCLRALLBMARKS is cmd::SearchClearAllBookmarks).
// Menus, status lines, key maps, the editors, command enabling and the
// application's dispatch all name their commands from here. Codes 0 to 255
// can be disabled; the editor's own codes from 500 up are always enabled.
#pragma once
#include <cstdint>

#include "tv/commands.h"

namespace cmd {

using tv::CommandCode;

// A submenu entry carries no command.
inline constexpr CommandCode Submenu = tv::cmNone;

// File menu.
inline constexpr CommandCode Exit = tv::cmQuit;
inline constexpr CommandCode SaveFile{80}, SaveFileAs{81};
inline constexpr CommandCode OpenFile{103}, NewFile{104}, ChangeDir{107}, PrintFile{108},
    GetInfo{109}, DosShell{110}, DosCommand{155};

// Windows; the first six are the framework's own.
inline constexpr CommandCode Menu = tv::cmMenu;
inline constexpr CommandCode WindowClose = tv::cmClose, WindowZoom = tv::cmZoom,
    WindowSizeMove = tv::cmResize, WindowNext = tv::cmNext, WindowPrevious = tv::cmPrev;
inline constexpr CommandCode WindowTile = tv::cmTile, WindowCascade = tv::cmCascade;
inline constexpr CommandCode WindowRefreshDisplay{102}, WindowCloseAll{133}, DosScreen{134},
    WindowProject{182}, WindowList{193};

// Dialog answers that status keys and editor questions use.
inline constexpr CommandCode Cancel = tv::cmCancel;
inline constexpr CommandCode ReplaceAll{85};  // the "All" answer of the replace question

// Edit menu.
inline constexpr CommandCode EditCut = tv::cmCut, EditCopy = tv::cmCopy, EditPaste = tv::cmPaste,
    EditUndo = tv::cmUndo, EditClear = tv::cmClear;
inline constexpr CommandCode EditRedo{27};
inline constexpr CommandCode ShowClipboard{116}, EditRepeatKey{159}, EditBlockComment{166},
    EditBlockUncomment{167}, EditExpandTabs{168}, EditCompressSpaces{169};

// Search menu and bookmarks: place bookmark n is SearchPlaceBookmark0 + n,
// jump to bookmark n is JumpToBookmark0 + n (n from 0 to 9).
inline constexpr CommandCode SearchFind{82}, SearchReplace{83}, SearchAgain{84},
    SearchGotoLine{161};
// The next and previous line that the live check marked.
inline constexpr CommandCode SearchNextLiveMessage{118}, SearchPreviousLiveMessage{119};
inline constexpr CommandCode SearchPlaceBookmark0{196}, SearchPlaceBookmark9{205},
    SearchClearBookmark{206}, SearchClearAllBookmarks{207}, SearchSaveBookmarks{208};
inline constexpr CommandCode JumpToBookmark0{245};

// Run, assemble and tools menus.
inline constexpr CommandCode RunFile{122}, Parameters{123}, AssembleOrCompileFile{124}, Link{125},
    AssembleExeToCom{126}, RunDebugger{128}, RunProfiler{158}, RunDebug{174}, Make{183},
    BuildAll{184};
// The debugger's (Run/Debug is RunDebugger in the language file, RunDebug in
// the built-in menu; both start the program under gdb or continue it).
inline constexpr CommandCode RunStepInto{64}, RunStepOver{65}, RunToCursor{66}, RunFinish{67},
    RunStop{68}, RunRestart{69}, RunEndDebug{70}, RunToggleBreakpoint{71}, RunAddWatch{72},
    RunRegisters{73}, RunMemory{74}, RunWatches{75}, RunCallStack{76}, RunDisassembly{77},
    RunOutput{78}, RunLocals{79}, RunGdbCommand{112}, RunBreakpoints{113};
inline constexpr CommandCode AsciiTable{101}, Calculator{153}, ProcWorksheet{160},
    HeuristicScan{162}, JumpToDestination{172}, MacroWorksheet{173}, DataWorksheet{176};
// Tool i of the tools menu (1 to 15) is FirstTool + i - 1; codes up to
// LastTool reach the tool dispatch, those without a tool do nothing.
inline constexpr CommandCode FirstTool{213}, LastTool{227};

// Project menu and the project window's status line.
inline constexpr CommandCode OpenProject{138}, CloseProject{139}, ProjectAddItem{149},
    ProjectDeleteItem{150}, ProjectLocalOptions{151}, SaveProject{191}, ProjectDescription{192};

// Options menu.
inline constexpr CommandCode OptionsAssembler{129}, OptionsDirectories{130}, OptionsLinker{137},
    OptionsMouse{140}, OptionsColors{141}, OptionsSaveDesktop{143}, OptionsRetrieveDesktop{144},
    OptionsSaveConfig{145}, OptionsReadConfig{146}, OptionsEditor{152}, OptionsDebugging{175},
    OptionsHeuristicScan{187}, OptionsPrograms{194}, OptionsPreferences{195}, OptionsTools{209},
    OptionsCompiler{228}, OptionsProcessor{262};

// Help menu; Help is the F1 key of the status line.
inline constexpr CommandCode HelpAbout{100}, Help{111}, HelpOpcodes{170}, HelpExtendedAscii{171},
    HelpKeyCodes{177}, HelpScanCodes{178}, HelpContents{185}, HelpIndex{186}, HelpTopicSearch{189},
    HelpKeyTest{263};

// Commands without a menu entry.
inline constexpr CommandCode OpenFileAtCursor{188};  // the name the source editor took last
inline constexpr CommandCode HiddenF11{229}, HiddenF12{230};  // status keys that do nothing
inline constexpr CommandCode LocalMenu{232};                   // Alt+0 in the editor
// Recent file i (1 to 5) is FirstRecentFile + i - 1; codes up to
// LastRecentFile reach the recent-files dispatch.
inline constexpr CommandCode FirstRecentFile{233}, LastRecentFile{242};
inline constexpr CommandCode ToggleScheduler{243}, SchedulerResetMode{244};
// The machine-code column beside the source (Options menu).
inline constexpr CommandCode ToggleCodeColumn{255};
// A command name the language file's table lacks.
inline constexpr CommandCode UnknownName{154};

// Broadcasts between the application, the edit windows and their editors.
inline constexpr CommandCode SaveIfModified{231};  // before a build with autosave on
inline constexpr CommandCode TitleChanged{523};    // to the owner window after Save As
inline constexpr CommandCode WhichWindowEditsFile{566};  // infoPtr: FileWindowQuery
inline constexpr CommandCode FileWindowCloses{567};      // infoPtr: the closing EditWindow
// To an edit window when it becomes the focused window, and to all of them
// after every outside program Zarn ran.
inline constexpr CommandCode CheckFileTime{574};
inline constexpr CommandCode FileWindowGone{0x7F01};  // posted after a file window closed

// The editor's own commands, produced by its key maps.
inline constexpr CommandCode CharLeft{500}, CharRight{501}, WordLeft{502}, WordRight{503},
    LineStart{504}, LineEnd{505}, LineUp{506}, LineDown{507}, PageUp{508}, PageDown{509},
    TextStart{510}, TextEnd{511}, NewLine{512}, BackSpace{513}, DelChar{514}, DelWord{515},
    DelStart{516}, DelEnd{517}, DelLine{518}, InsMode{519}, StartSelect{520}, HideSelect{521},
    IndentMode{522}, EndSelect{524}, CopyBlock{525}, MoveBlock{526}, Nothing527{527},
    Nothing528{528}, UpperWord{529}, LowerWord{530}, CapitaliseWord{531}, MarkWord{533},
    MarkLine{534}, DupChar{535}, ReadBlock{556}, WriteBlock{557}, DelWordLeft{559},
    UpperBlock{561}, LowerBlock{562}, ToggleColumn{563}, GoBlockStart{564}, GoBlockEnd{565},
    WindowTop{570}, WindowBottom{571}, OpenLine{572}, SelectAll{573};

// Bookmark n (0 to 9), tool i (1 to 15) and recent file i (1 to 10).
constexpr CommandCode placeBookmark(int n) {
    return CommandCode(static_cast<std::uint16_t>(tv::value(SearchPlaceBookmark0) + n));
}
constexpr CommandCode jumpToBookmark(int n) {
    return CommandCode(static_cast<std::uint16_t>(tv::value(JumpToBookmark0) + n));
}
constexpr CommandCode tool(int i) {
    return CommandCode(static_cast<std::uint16_t>(tv::value(FirstTool) + i - 1));
}
constexpr CommandCode recentFile(int i) {
    return CommandCode(static_cast<std::uint16_t>(tv::value(FirstRecentFile) + i - 1));
}

}  // namespace cmd
