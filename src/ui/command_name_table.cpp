// Command names of the language file with their command codes and help
// contexts, and the entry the built-in menus show for each (text and hot-key
// text; empty where the built-in menus have none). Lookups ignore case.
#include "ui/command_name_table.h"

#include "ui/name_compare.h"

namespace ui {

namespace {

// Row order matters only where a code occurs in several rows, because helpContextOfCommand() takes
// the first that fits. Names are the lookup keys and should stay unique. A hot-key text is both
// shown and translated to a key by exact comparison, so changing its spelling can leave the entry
// without a key. Texts such as "(etc...) Ctrl+Q 3" are for display, and the built-in menus list
// those entries as answering to no key. Rows with empty menu text, such as HELPABOUT, still
// resolve by name. Help contexts may be shared: the bookmark rows all use 1092.
constexpr CommandNameRow kRows[] = {
    {"FILEMENU", cmd::Submenu, 14, "~F~ile", ""},
    {"OPENFILE", cmd::OpenFile, 15, "~O~pen...", "F3"},
    {"NEWFILE", cmd::NewFile, 16, "~N~ew", "Shift+F8"},
    {"SAVEFILE", cmd::SaveFile, 17, "~S~ave", "F2"},
    {"SAVEFILEAS", cmd::SaveFileAs, 18, "S~a~ve as...", ""},
    {"CHANGEDIR", cmd::ChangeDir, 19, "~C~hange dir...", ""},
    {"PRINTFILE", cmd::PrintFile, 20, "~P~rint", ""},
    {"GETINFO", cmd::GetInfo, 1009, "~G~et info...", ""},
    {"DOSCOMMAND", cmd::DosCommand, 21, "DOS Co~m~mand", "F7"},
    {"DOSSHELL", cmd::DosShell, 22, "~D~OS shell", "Alt+J"},
    {"EXIT", cmd::Exit, 23, "E~x~it", "Alt+X"},
    {"EDITMENU", cmd::Submenu, 24, "~E~dit", ""},
    {"EDITUNDO", cmd::EditUndo, 25, "~U~ndo", "Alt+BkSp"},
    {"EDITREDO", cmd::EditRedo, 1121, "~R~edo", "Ctrl+K Z"},
    {"EDITCUT", cmd::EditCut, 26, "Cu~t~", "Shift+Del"},
    {"EDITCOPY", cmd::EditCopy, 27, "~C~opy", "Ctrl+Ins"},
    {"EDITPASTE", cmd::EditPaste, 28, "~P~aste", "Shift+Ins"},
    {"SHOWCLIPBOARD", cmd::ShowClipboard, 29, "~S~how clipboard", "Ctrl+F6"},
    {"EDITCLEAR", cmd::EditClear, 30, "C~l~ear", "Ctrl+Del"},
    {"EDITREPEATKEY", cmd::EditRepeatKey, 31, "~R~epeat key", ""},
    {"EDITEXPANDTABS", cmd::EditExpandTabs, 33, "E~x~pand tabs to spaces", ""},
    {"EDITCOMPRESSSPACES", cmd::EditCompressSpaces, 34, "Co~m~press spaces to tabs", ""},
    {"EDITBLOCKCOMMENT", cmd::EditBlockComment, 32, "~B~lock comment", "Ctrl+K G"},
    {"EDITBLOCKUNCOMMENT", cmd::EditBlockUncomment, 32, "Block unc~o~mment", "Ctrl+K J"},
    {"SEARCHMENU", cmd::Submenu, 35, "~S~earch", ""},
    {"SEARCHFIND", cmd::SearchFind, 36, "~F~ind...", "Alt+F4"},
    {"SEARCHREPLACE", cmd::SearchReplace, 37, "~R~eplace...", ""},
    {"SEARCHAGAIN", cmd::SearchAgain, 38, "~S~earch again", "Alt+F6"},
    {"SEARCHGOTOLINE", cmd::SearchGotoLine, 39, "~G~o to line number...", ""},
    {"SEARCHNEXTMESSAGE", cmd::SearchNextLiveMessage, 1240, "~N~ext marked line", "Alt+F8"},
    {"SEARCHPREVMESSAGE", cmd::SearchPreviousLiveMessage, 1241, "Pre~v~ious marked line", "Alt+F7"},
    {"SEARCHPLACEBOOKMARK0", cmd::SearchPlaceBookmark0, 1092, "Place bookmark ~1~", "Ctrl+Q 1"},
    {"SEARCHPLACEBOOKMARK1", cmd::placeBookmark(1), 1092, "Place bookmark ~2~", "Ctrl+Q 2"},
    {"SEARCHPLACEBOOKMARK2", cmd::placeBookmark(2), 1092, "Place bookmark ~3~", "(etc...) Ctrl+Q 3"},
    {"SEARCHPLACEBOOKMARK3", cmd::placeBookmark(3), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK4", cmd::placeBookmark(4), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK5", cmd::placeBookmark(5), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK6", cmd::placeBookmark(6), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK7", cmd::placeBookmark(7), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK8", cmd::placeBookmark(8), 1092, "", ""},
    {"SEARCHPLACEBOOKMARK9", cmd::SearchPlaceBookmark9, 1092, "~J~ump to bookmark", "Ctrl+Q J <n>"},
    {"SEARCHJUMPTOBOOKMARK", cmd::SearchPlaceBookmark9, 1092, "~J~ump to bookmark", "Ctrl+Q J <n>"},
    {"SEARCHCLEARBOOKMARK", cmd::SearchClearBookmark, 1092, "C~l~ear bookmark", "Ctrl+Q M <n>"},
    {"SEARCHCLRALLBMARKS", cmd::SearchClearAllBookmarks, 1092, "~C~lr all bmarks (curr. win)", "Ctrl+Q M A"},
    {"SEARCHSAVEBMARKS", cmd::SearchSaveBookmarks, 1092, "S~a~ve bmarks (all windows)", "Ctrl+Q M S"},
    {"RUNMENU", cmd::Submenu, 1025, "~R~un", ""},
    {"RUNFILE", cmd::RunFile, 1026, "~R~un", "Ctrl+F9"},
    {"RUNRUNDEBUG", cmd::RunDebugger, 1079, "Run/~D~ebug", "Ctrl+F10"},
    {"RUNSTEPINTO", cmd::RunStepInto, 1100, "~S~tep into", "Ctrl+F7"},
    {"RUNSTEPOVER", cmd::RunStepOver, 1101, "Step ~o~ver", "Ctrl+F8"},
    {"RUNTOCURSOR", cmd::RunToCursor, 1102, "Run to ~c~ursor", "F4"},
    {"RUNFINISH", cmd::RunFinish, 1103, "~F~inish function", "Alt+U"},
    {"RUNSTOP", cmd::RunStop, 1104, "S~t~op program", "Alt+I"},
    {"RUNRESTART", cmd::RunRestart, 1105, "R~e~start", "Alt+L"},
    {"RUNENDDEBUG", cmd::RunEndDebug, 1106, "E~n~d debugging", "Alt+Q"},
    {"RUNTOGGLEBREAKPOINT", cmd::RunToggleBreakpoint, 1107, "Toggle ~b~reakpoint", "Alt+B"},
    {"RUNADDWATCH", cmd::RunAddWatch, 1108, "Add ~w~atch...", ""},
    {"RUNREGISTERS", cmd::RunRegisters, 1109, "Re~g~isters", ""},
    {"RUNMEMORY", cmd::RunMemory, 1110, "~M~emory", ""},
    {"RUNWATCHES", cmd::RunWatches, 1111, "W~a~tches", ""},
    {"RUNCALLSTACK", cmd::RunCallStack, 1112, "Call stac~k~", ""},
    {"RUNDISASSEMBLY", cmd::RunDisassembly, 1113, "D~i~sassembly", ""},
    {"RUNOUTPUT", cmd::RunOutput, 1114, "Program o~u~tput", ""},
    {"RUNLOCALS", cmd::RunLocals, 1115, "Local ~v~ariables", ""},
    {"RUNGDBCOMMAND", cmd::RunGdbCommand, 1116, "E~x~ecute gdb commands", ""},
    {"RUNBREAKPOINTS", cmd::RunBreakpoints, 1117, "Breakpoint ~l~ist", ""},
    {"PARAMETERS", cmd::Parameters, 1027, "~P~arameters...", ""},
    {"ASSEMBLEMENU", cmd::Submenu, 1028, "~A~ssemble", ""},
    {"ASSEMBLEORCOMPILEFILE", cmd::AssembleOrCompileFile, 40, "~A~ssemble", "Alt+F9"},
    {"MAKE", cmd::Make, 42, "~M~ake", "F8"},
    {"LINK", cmd::Link, 41, "~L~ink", "F9"},
    {"BUILDALL", cmd::BuildAll, 1084, "~B~uild all", ""},
    {"ASSEMBLEEXETOCOM", cmd::AssembleExeToCom, 1031, "~E~xe-to-Com", ""},
    {"TOOLSMENU", cmd::Submenu, 1033, "~T~ools", ""},
    {"RUNDEBUGGER", cmd::RunDebugger, 1034, "", ""},
    {"RUNPROFILER", cmd::RunProfiler, 1073, "", ""},
    {"ASCIITABLE", cmd::AsciiTable, 1002, "Ascii ~t~able", ""},
    {"CALCULATOR", cmd::Calculator, 1070, "~C~alculator", ""},
    {"PROCWORKSHEET", cmd::ProcWorksheet, 45, "~P~rocedure Worksheet", "Ctrl+F1"},
    {"MACROWORKSHEET", cmd::MacroWorksheet, 46, "~M~acro Worksheet", "Ctrl+F2"},
    {"DATAWORKSHEET", cmd::DataWorksheet, 1081, "~D~ata Worksheet", "Ctrl+F3"},
    {"HEURISTICSCAN", cmd::HeuristicScan, 47, "~H~euristic scan", "Ctrl+F4"},
    {"PROJECTMENU", cmd::Submenu, 44, "~P~roject", ""},
    {"OPENPROJECT", cmd::OpenProject, 1055, "~O~pen project...", ""},
    {"SAVEPROJECT", cmd::SaveProject, 1088, "~S~ave project...", ""},
    {"CLOSEPROJECT", cmd::CloseProject, 1056, "~C~lose project", ""},
    {"PROJECTADDITEM", cmd::ProjectAddItem, 1066, "~A~dd Item...", ""},
    {"PROJECTDELETEITEM", cmd::ProjectDeleteItem, 1067, "~D~elete Item...", ""},
    {"PROJECTLOCALOPTIONS", cmd::ProjectLocalOptions, 1068, "~L~ocal options...", ""},
    {"OPTIONSMENU", cmd::Submenu, 1035, "~O~ptions", ""},
    {"OPTIONSASSEMBLER", cmd::OptionsAssembler, 1036, "~A~ssembler...", ""},
    {"OPTIONSCOMPILER", cmd::OptionsCompiler, 1097, "~C~-Compiler...", ""},
    {"OPTIONSLINKER", cmd::OptionsLinker, 1053, "~L~inker...", ""},
    {"OPTIONSPROGRAMS", cmd::OptionsPrograms, 1090, "", ""},
    {"OPTIONSDIRECTORIES", cmd::OptionsDirectories, 1037, "~D~irectories...", ""},
    {"OPTIONSDEBUGGING", cmd::OptionsDebugging, 1080, "De~b~ugging...", ""},
    {"OPTIONSHEURISTICSCAN", cmd::OptionsHeuristicScan, 1086, "~H~euristic scan...", ""},
    {"OPTIONSPROCESSOR", cmd::OptionsProcessor, 1120, "~I~nstruction scheduler...", ""},
    {"OPTIONSCODECOLUMN", cmd::ToggleCodeColumn, 1242, "~M~achine code column", "Alt+F10"},
    {"OPTIONSTOOLS", cmd::OptionsTools, 1096, "", ""},
    {"OPTIONSPREFERENCES", cmd::OptionsPreferences, 1091, "~P~references...", ""},
    {"OPTIONSEDITOR", cmd::OptionsEditor, 1069, "~E~ditor...", "Shift+F7"},
    {"OPTIONSMOUSE", cmd::OptionsMouse, 1057, "~M~ouse...", ""},
    {"OPTIONSCOLORS", cmd::OptionsColors, 1058, "~C~olors...", ""},
    {"OPTIONSSAVECONFIG", cmd::OptionsSaveConfig, 1062, "~S~ave config", ""},
    {"OPTIONSREADCONFIG", cmd::OptionsReadConfig, 1063, "~R~ead config", ""},
    {"OPTIONSSAVEDESKTOP", cmd::OptionsSaveDesktop, 1061, "Save desk~t~op", ""},
    {"OPTIONSRETRIEVEDESKTOP", cmd::OptionsRetrieveDesktop, 1060, "Retrie~v~e desktop", ""},
    {"WINDOWMENU", cmd::Submenu, 1038, "~W~indow", ""},
    {"WINDOWTILE", cmd::WindowTile, 1039, "~T~ile", ""},
    {"WINDOWCASCADE", cmd::WindowCascade, 1040, "Casca~d~e", ""},
    {"WINDOWCLOSEALL", cmd::WindowCloseAll, 1041, "Close ~a~ll", ""},
    {"WINDOWREFRESHDISPLAY", cmd::WindowRefreshDisplay, 13, "~R~efresh Display", ""},
    {"WINDOWSIZEMOVE", cmd::WindowSizeMove, 1042, "~S~ize/Move", "Ctrl+F5"},
    {"WINDOWZOOM", cmd::WindowZoom, 1043, "~Z~oom", "F5"},
    {"WINDOWNEXT", cmd::WindowNext, 1044, "~N~ext", "F6"},
    {"WINDOWPREVIOUS", cmd::WindowPrevious, 1045, "Pre~v~ious", "Shift+F6"},
    {"WINDOWCLOSE", cmd::WindowClose, 1046, "~C~lose", "Alt+F3"},
    {"DOSSCREEN", cmd::DosScreen, 1050, "~D~os screen", "Alt+F5"},
    {"WINDOWPROJECT", cmd::WindowProject, 1082, "~P~roject", ""},
    {"WINDOWLIST", cmd::WindowList, 1089, "~L~ist...", "Alt+F1"},
    {"HELPMENU", cmd::Submenu, 1071, "~H~elp", ""},
    {"HELPCONTENTS", cmd::HelpContents, 1, "~C~ontents", ""},
    {"HELPINDEX", cmd::HelpIndex, 2, "~I~ndex", ""},
    {"HELPTOPICSEARCH", cmd::HelpTopicSearch, 1087, "~T~opic search", "Alt+F2"},
    {"HELPOPCODES", cmd::HelpOpcodes, 50, "~O~pcodes", ""},
    {"HELPEXTENDEDASCII", cmd::HelpExtendedAscii, 189, "~E~xtended ASCII table", ""},
    {"HELPKEYCODES", cmd::HelpKeyCodes, 190, "~K~ey Codes", ""},
    {"HELPSCANCODES", cmd::HelpScanCodes, 191, "~S~can Codes", ""},
    {"HELPKEYTEST", cmd::HelpKeyTest, 1099, "Ke~y~ test...", ""},
    {"HELPABOUT", cmd::HelpAbout, 12, "", ""},
};

}  // namespace

// Gives a view of the table itself, not a copy. The array is static, so the span and the texts in
// its rows stay valid for the whole run. It includes the rows without a built-in entry, so a
// caller that wants to show texts has to expect empty ones.
std::span<const CommandNameRow> commandNameTable() { return kRows; }

// Returns the row itself, so that a caller can reach the menu text and hot key as well as the
// codes. The pointer refers to static data: it is not to be freed and stays valid.
// lookupCommandName() tests it for null, but the built-in menu builder does not, so renaming or
// removing a row means changing the menu lists too.
const CommandNameRow* findCommandName(std::string_view name) {
    // A plain scan from the top, because the rows stand in menu order and not in alphabetical
    // order: EDITEXPANDTABS comes before EDITBLOCKCOMMENT, for example. A binary search would need
    // a sorted table. If two rows had equal names, the later one would never be reached from here.
    for (const auto& row : kRows)
        if (namesEqual(name, row.name)) return &row;
    // Null is the only sign of an unknown name. An empty menu text does not mean that, since rows
    // such as RUNPROFILER have one and are found.
    return nullptr;
}

// The reverse direction, from code to help context, is not unique because several rows can carry
// one code. Each menu title has cmd::Submenu, so asking for that code gives 14, the context of
// FILEMENU in the first row, whichever menu was meant. Code that needs a particular menu's context
// has to look it up by name instead.
HelpCtx helpContextOfCommand(CommandCode code) {
    // Two rows carry cmd::RunDebugger: RUNRUNDEBUG with 1079 and, further down, RUNDEBUGGER with
    // 1034. The scan stops at the first, so the result is 1079, and swapping the rows would change
    // it. A row whose context is 0 does not end the search, which lets a later row with the same
    // code supply one.
    for (const auto& row : kRows)
        if (row.code == code && row.helpCtx != 0) return HelpCtx{row.helpCtx};
    // Reached both when no row has the code and when its rows have no context; the caller cannot
    // tell these apart.
    return HelpCtx{0};
}

// Wraps findCommandName() for callers that want only the numbers, and gives a result by value that
// can be used without a null test. The code is the one in the table: "RUNRUNDEBUG" gives
// cmd::RunDebugger here, although the built-in menu entry of that name carries cmd::RunDebug.
CommandLookup lookupCommandName(std::string_view name) {
    // Case does not matter, so "openfile" gives cmd::OpenFile, context 15 and `found` true.
    if (const auto* row = findCommandName(name))
        return {row->code, HelpCtx{row->helpCtx}, true};
    // The failure result still holds a command code, so a caller that must tell a missing name
    // from a known one should test `found` and not the context.
    return {cmd::UnknownName, HelpCtx{0}, false};
}

}  // namespace ui
