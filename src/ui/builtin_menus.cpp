/*
 * Turns compact lists of command names into a complete menu tree. builtinMenus() holds the lists
 * and passes each to build(), which takes the title from the command name table and has entryFor()
 * look up each command line there. Texts, codes and help contexts therefore come from that table,
 * while order, separators, nesting and silent keys come from the lists. Hot keys are derived from
 * their displayed text by keyCodeForHotKeyText(). A listed name must have a table row, because the
 * found row is used without a null test.
 */
#include "ui/builtin_menus.h"

#include <string_view>

#include "ui/command_name_table.h"
#include "ui/key_name_table.h"
#include "ui/key_text_table.h"

namespace ui {

namespace {

// One line of a built-in menu: a command name, a separator ("-"), or the
// start ("[") and end ("]") of a submenu. `noKey` entries show their hot-key
// text but answer to no key (the editor's own keys do the work there).
struct Line {
    std::string_view name;
    bool noKey = false;
};

// One top-level menu; `titleName` is looked up like a command name. `lines` does not own its
// elements, so a copy of this struct must not outlive the array it was taken from.
struct MenuLayout {
    std::string_view titleName;
    std::initializer_list<Line> lines;
};

// The shown hot-key text and the answering key are separate: with `noKey` the text is kept but the
// key is 0, as for "Ctrl+K Z" of EDITREDO.
MenuEntry entryFor(std::string_view name, bool noKey) {
    const CommandNameRow* row = findCommandName(name);
    const KeyCode k = noKey ? KeyCode{0} : keyCodeForHotKeyText(row->menuHotKey);
    CommandCode c = row->code;
    // Replaces the row's cmd::RunDebugger, while the text, hot key and help context 1079 still
    // come from the row. This comparison is case-sensitive, unlike the table lookup.
    if (name == "RUNRUNDEBUG") c = cmd::RunDebug;  // the built-in entry carries its own code
    return MenuEntry::item(std::string(row->menuText), std::string(row->menuHotKey), k, c,
                           HelpCtx{row->helpCtx});
}

// `into` is where the next entry goes: the menu itself, or the submenu opened last. Only one level
// is supported, since "[" always adds to the menu itself.
Menu build(const MenuLayout& layout) {
    const CommandNameRow* title = findCommandName(layout.titleName);
    Menu m{std::string(title->menuText), HelpCtx{title->helpCtx}, {}};
    std::vector<MenuEntry>* into = &m.entries;
    for (const Line& l : layout.lines) {
        if (l.name == "-") {
            into->push_back(MenuEntry::separator());
        } else if (l.name == "[") {
            MenuEntry sub = MenuEntry::item("~E~nvironment", {}, KeyCode{0}, cmd::Submenu, HelpCtx{0});
            sub.kind = EntryKind::Submenu;
            m.entries.push_back(std::move(sub));
            // The pointer is taken after the push, from the element inside the vector. Until "]"
            // resets it, nothing else may be added to m.entries, as growth could move that
            // element. In OPTIONSMENU the four lines after "[" land here.
            into = &m.entries.back().submenu;
        } else if (l.name == "]") {
            into = &m.entries;
        } else {
            into->push_back(entryFor(l.name, l.noKey));
        }
    }
    return m;
}

}  // namespace

// Works in two steps, display text to key name, then key name to code. The text must match
// exactly, including case. If a matching row's name is unknown, the search goes on.
KeyCode keyCodeForHotKeyText(std::string_view text) {
    if (text.empty()) return KeyCode{0};
    for (const auto& row : keyTextTable())
        if (row.text == text)
            if (auto k = lookupKeyName(row.name)) return *k;
    return KeyCode{0};
}

MenuTree builtinMenus() {
    constexpr bool no = true;
    // The order here is the order of the menus and of their entries.
    const MenuLayout layouts[] = {
        {"FILEMENU",
         {{"OPENFILE"}, {"NEWFILE"}, {"SAVEFILE"}, {"SAVEFILEAS"}, {"-"}, {"CHANGEDIR"},
          {"PRINTFILE"}, {"GETINFO"}, {"DOSCOMMAND"}, {"DOSSHELL"}, {"EXIT"}}},
        {"EDITMENU",
         {{"EDITUNDO", no}, {"EDITREDO", no}, {"-"}, {"EDITCUT"}, {"EDITCOPY"}, {"EDITPASTE"}, {"SHOWCLIPBOARD"}, {"-"}, {"EDITCLEAR"},
          {"-"}, {"EDITREPEATKEY"}, {"EDITBLOCKCOMMENT", no}, {"EDITBLOCKUNCOMMENT", no},
          {"EDITEXPANDTABS"}, {"EDITCOMPRESSSPACES"}}},
        {"SEARCHMENU",
         {{"SEARCHFIND", no}, {"SEARCHREPLACE"}, {"SEARCHAGAIN"}, {"SEARCHGOTOLINE"}, {"-"},
          {"SEARCHNEXTMESSAGE"}, {"SEARCHPREVMESSAGE"}, {"-"},
          {"SEARCHPLACEBOOKMARK0", no}, {"SEARCHPLACEBOOKMARK1", no},
          {"SEARCHPLACEBOOKMARK2", no}, {"SEARCHJUMPTOBOOKMARK", no},
          {"SEARCHCLEARBOOKMARK", no}, {"SEARCHCLRALLBMARKS", no}, {"SEARCHSAVEBMARKS", no}}},
        {"RUNMENU",
         {{"RUNFILE"}, {"RUNRUNDEBUG"}, {"RUNSTEPINTO"}, {"RUNSTEPOVER"}, {"RUNTOCURSOR"},
          {"RUNFINISH"}, {"RUNSTOP"}, {"RUNRESTART"}, {"RUNENDDEBUG"}, {"-"},
          {"RUNTOGGLEBREAKPOINT"}, {"RUNADDWATCH"}, {"-"}, {"RUNREGISTERS"}, {"RUNMEMORY"},
          {"RUNWATCHES"}, {"RUNCALLSTACK"}, {"RUNDISASSEMBLY"}, {"RUNOUTPUT"},
          {"RUNLOCALS"}, {"RUNBREAKPOINTS"}, {"RUNGDBCOMMAND"}, {"-"},
          {"PARAMETERS"}}},
        {"ASSEMBLEMENU",
         {{"ASSEMBLEORCOMPILEFILE"}, {"MAKE"}, {"LINK"}, {"BUILDALL"}, {"-"},
          {"ASSEMBLEEXETOCOM"}}},
        {"TOOLSMENU",
         {{"ASCIITABLE"}, {"CALCULATOR"}, {"PROCWORKSHEET"}, {"MACROWORKSHEET"},
          {"DATAWORKSHEET"}, {"HEURISTICSCAN"}}},
        {"PROJECTMENU",
         {{"OPENPROJECT"}, {"SAVEPROJECT"}, {"CLOSEPROJECT"}, {"-"}, {"PROJECTADDITEM"},
          {"PROJECTDELETEITEM"}, {"PROJECTLOCALOPTIONS"}}},
        {"OPTIONSMENU",
         {{"OPTIONSASSEMBLER"}, {"OPTIONSCOMPILER"}, {"OPTIONSLINKER"}, {"OPTIONSDIRECTORIES"},
          {"OPTIONSDEBUGGING"}, {"OPTIONSHEURISTICSCAN"}, {"-"}, {"["}, {"OPTIONSPREFERENCES"},
          {"OPTIONSEDITOR"}, {"OPTIONSMOUSE"}, {"OPTIONSCOLORS"}, {"]"}, {"OPTIONSPROCESSOR"}, {"OPTIONSCODECOLUMN"}, {"-"},
          {"OPTIONSSAVECONFIG"}, {"OPTIONSREADCONFIG"}, {"-"}, {"OPTIONSSAVEDESKTOP"},
          {"OPTIONSRETRIEVEDESKTOP"}}},
        {"WINDOWMENU",
         {{"WINDOWTILE"}, {"WINDOWCASCADE"}, {"WINDOWCLOSEALL"}, {"WINDOWREFRESHDISPLAY"},
          {"-"}, {"WINDOWSIZEMOVE"}, {"WINDOWZOOM"}, {"WINDOWNEXT"}, {"WINDOWPREVIOUS"},
          {"WINDOWCLOSE"}, {"DOSSCREEN"}, {"-"}, {"WINDOWPROJECT"}, {"-"}, {"WINDOWLIST"}}},
        {"HELPMENU",
         {{"HELPCONTENTS"}, {"HELPINDEX"}, {"HELPTOPICSEARCH", no}, {"-"}, {"HELPOPCODES"},
          {"HELPEXTENDEDASCII"}, {"HELPKEYCODES"}, {"HELPSCANCODES"}, {"HELPKEYTEST"}}},
    };
    MenuTree tree;
    for (const auto& l : layouts) tree.menus.push_back(build(l));
    return tree;
}

}  // namespace ui
