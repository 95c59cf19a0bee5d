// Command names of the language file with their command codes and help
// contexts, and the entry the built-in menus show for each (text and hot-key
// text; empty where the built-in menus have none). Lookups ignore case.
#include "ui/command_name_table.h"

#include "ui/name_compare.h"

namespace ui {

namespace {

constexpr CommandNameRow kRows[] = {
    {"FILEMENU", 0, 14, "~F~ile", ""},
    {"OPENFILE", 103, 15, "~O~pen...", "F3"},
    {"NEWFILE", 104, 16, "~N~ew", "Shift+F8"},
    {"SAVEFILE", 80, 17, "~S~ave", "F2"},
    {"SAVEFILEAS", 81, 18, "S~a~ve as...", ""},
    {"CHANGEDIR", 107, 19, "~C~hange dir...", ""},
    {"PRINTFILE", 108, 20, "~P~rint", ""},
    {"GETINFO", 109, 1009, "~G~et info...", ""},
    {"DOSCOMMAND", 155, 21, "DOS Co~m~mand", "F7"},
    {"DOSSHELL", 110, 22, "~D~OS shell", "Alt+J"},
    {"EXIT", 1, 23, "E~x~it", "Alt+X"},
    {"EDITMENU", 0, 24, "~E~dit", ""},
    {"EDITUNDO", 23, 25, "~U~ndo", "Alt+BkSp"},
    {"EDITREDO", 27, 1100, "~R~edo", "Ctrl+K Z"},
    {"EDITCUT", 20, 26, "Cu~t~", "Shift+Del"},
    {"EDITCOPY", 21, 27, "~C~opy", "Ctrl+Ins"},
    {"EDITPASTE", 22, 28, "~P~aste", "Shift+Ins"},
    {"SHOWCLIPBOARD", 116, 29, "~S~how clipboard", "Ctrl+F6"},
    {"EDITCLEAR", 24, 30, "C~l~ear", "Ctrl+Del"},
    {"EDITREPEATKEY", 159, 31, "~R~epeat key", ""},
    {"EDITEXPANDTABS", 168, 33, "E~x~pand tabs to spaces", ""},
    {"EDITCOMPRESSSPACES", 169, 34, "Co~m~press spaces to tabs", ""},
    {"EDITBLOCKCOMMENT", 166, 32, "~B~lock comment", "Ctrl+K G"},
    {"EDITBLOCKUNCOMMENT", 167, 32, "Block unc~o~mment", "Ctrl+K J"},
    {"SEARCHMENU", 0, 35, "~S~earch", ""},
    {"SEARCHFIND", 82, 36, "~F~ind...", "Alt+F4"},
    {"SEARCHREPLACE", 83, 37, "~R~eplace...", ""},
    {"SEARCHAGAIN", 84, 38, "~S~earch again", "Alt+F6"},
    {"SEARCHGOTOLINE", 161, 39, "~G~o to line number...", ""},
    {"SEARCHPLACEBOOKMARK0", 196, 1092, "Place bookmark ~1~", "Ctrl+Q 1"},
    {"SEARCHPLACEBOOKMARK1", 197, 1092, "Place bookmark ~2~", "Ctrl+Q 2"},
    {"SEARCHPLACEBOOKMARK2", 198, 1092, "Place bookmark ~3~", "(etc...) Ctrl+Q 3"},
    {"SEARCHPLACEBOOKMARK3", 199, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK4", 200, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK5", 201, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK6", 202, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK7", 203, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK8", 204, 1092, "", ""},
    {"SEARCHPLACEBOOKMARK9", 205, 1092, "~J~ump to bookmark", "Ctrl+Q J <n>"},
    {"SEARCHJUMPTOBOOKMARK", 205, 1092, "~J~ump to bookmark", "Ctrl+Q J <n>"},
    {"SEARCHCLEARBOOKMARK", 206, 1092, "C~l~ear bookmark", "Ctrl+Q M <n>"},
    {"SEARCHCLRALLBMARKS", 207, 1092, "~C~lr all bmarks (curr. win)", "Ctrl+Q M A"},
    {"SEARCHSAVEBMARKS", 208, 1092, "S~a~ve bmarks (all windows)", "Ctrl+Q M S"},
    {"RUNMENU", 0, 1025, "~R~un", ""},
    {"RUNFILE", 122, 1026, "~R~un", "Ctrl+F9"},
    {"RUNRUNDEBUG", 128, 1079, "Run/~D~ebug", ""},
    {"PARAMETERS", 123, 1027, "~P~arameters...", ""},
    {"ASSEMBLEMENU", 0, 1028, "~A~ssemble", ""},
    {"ASSEMBLEORCOMPILEFILE", 124, 40, "~A~ssemble", "Alt+F9"},
    {"MAKE", 183, 42, "~M~ake", "F8"},
    {"LINK", 125, 41, "~L~ink", "F9"},
    {"BUILDALL", 184, 1084, "~B~uild all", ""},
    {"ASSEMBLEEXETOCOM", 126, 1031, "~E~xe-to-Com", ""},
    {"TOOLSMENU", 0, 1033, "~T~ools", ""},
    {"RUNDEBUGGER", 128, 1034, "", ""},
    {"RUNPROFILER", 158, 1073, "", ""},
    {"ASCIITABLE", 101, 1002, "Ascii ~t~able", ""},
    {"CALCULATOR", 153, 1070, "~C~alculator", ""},
    {"PROCWORKSHEET", 160, 45, "~P~rocedure Worksheet", "Ctrl+F1"},
    {"MACROWORKSHEET", 173, 46, "~M~acro Worksheet", "Ctrl+F2"},
    {"DATAWORKSHEET", 176, 1081, "~D~ata Worksheet", "Ctrl+F3"},
    {"HEURISTICSCAN", 162, 47, "~H~euristic scan", "Ctrl+F4"},
    {"PROJECTMENU", 0, 44, "~P~roject", ""},
    {"OPENPROJECT", 138, 1055, "~O~pen project...", ""},
    {"SAVEPROJECT", 191, 1088, "~S~ave project...", ""},
    {"CLOSEPROJECT", 139, 1056, "~C~lose project", ""},
    {"PROJECTADDITEM", 149, 1066, "~A~dd Item...", ""},
    {"PROJECTDELETEITEM", 150, 1067, "~D~elete Item...", ""},
    {"PROJECTLOCALOPTIONS", 151, 1068, "~L~ocal options...", ""},
    {"OPTIONSMENU", 0, 1035, "~O~ptions", ""},
    {"OPTIONSASSEMBLER", 129, 1036, "~A~ssembler...", ""},
    {"OPTIONSCOMPILER", 228, 1097, "~C~-Compiler...", ""},
    {"OPTIONSLINKER", 137, 1053, "~L~inker...", ""},
    {"OPTIONSPROGRAMS", 194, 1090, "", ""},
    {"OPTIONSDIRECTORIES", 130, 1037, "~D~irectories...", ""},
    {"OPTIONSDEBUGGING", 175, 1080, "De~b~ugging...", ""},
    {"OPTIONSHEURISTICSCAN", 187, 1086, "~H~euristic scan...", ""},
    {"OPTIONSTOOLS", 209, 1096, "", ""},
    {"OPTIONSPREFERENCES", 195, 1091, "~P~references...", ""},
    {"OPTIONSEDITOR", 152, 1069, "~E~ditor...", "Shift+F7"},
    {"OPTIONSMOUSE", 140, 1057, "~M~ouse...", ""},
    {"OPTIONSCOLORS", 141, 1058, "~C~olors...", ""},
    {"OPTIONSSAVECONFIG", 145, 1062, "~S~ave config", ""},
    {"OPTIONSREADCONFIG", 146, 1063, "~R~ead config", ""},
    {"OPTIONSSAVEDESKTOP", 143, 1061, "Save desk~t~op", ""},
    {"OPTIONSRETRIEVEDESKTOP", 144, 1060, "Retrie~v~e desktop", ""},
    {"WINDOWMENU", 0, 1038, "~W~indow", ""},
    {"WINDOWTILE", 25, 1039, "~T~ile", ""},
    {"WINDOWCASCADE", 26, 1040, "Casca~d~e", ""},
    {"WINDOWCLOSEALL", 133, 1041, "Close ~a~ll", ""},
    {"WINDOWREFRESHDISPLAY", 102, 13, "~R~efresh Display", ""},
    {"WINDOWSIZEMOVE", 6, 1042, "~S~ize/Move", "Ctrl+F5"},
    {"WINDOWZOOM", 5, 1043, "~Z~oom", "F5"},
    {"WINDOWNEXT", 7, 1044, "~N~ext", "F6"},
    {"WINDOWPREVIOUS", 8, 1045, "Pre~v~ious", "Shift+F6"},
    {"WINDOWCLOSE", 4, 1046, "~C~lose", "Alt+F3"},
    {"DOSSCREEN", 134, 1050, "~D~os screen", "Alt+F5"},
    {"WINDOWPROJECT", 182, 1082, "~P~roject", ""},
    {"WINDOWLIST", 193, 1089, "~L~ist...", "Alt+F1"},
    {"HELPMENU", 0, 1071, "~H~elp", ""},
    {"HELPCONTENTS", 185, 1, "~C~ontents", ""},
    {"HELPINDEX", 186, 2, "~I~ndex", ""},
    {"HELPTOPICSEARCH", 189, 1087, "~T~opic search", "Alt+F2"},
    {"HELPOPCODES", 170, 50, "~O~pcodes", ""},
    {"HELPEXTENDEDASCII", 171, 189, "~E~xtended ASCII table", ""},
    {"HELPKEYCODES", 177, 190, "~K~ey Codes", ""},
    {"HELPSCANCODES", 178, 191, "~S~can Codes", ""},
    {"HELPABOUT", 100, 12, "", ""},
};

}  // namespace

std::span<const CommandNameRow> commandNameTable() { return kRows; }

const CommandNameRow* findCommandName(std::string_view name) {
    for (const auto& row : kRows)
        if (namesEqual(name, row.name)) return &row;
    return nullptr;
}

CommandLookup lookupCommandName(std::string_view name) {
    if (const auto* row = findCommandName(name))
        return {CommandCode{row->code}, HelpCtx{row->helpCtx}, true};
    return {cmUnknownName, HelpCtx{0}, false};
}

}  // namespace ui
