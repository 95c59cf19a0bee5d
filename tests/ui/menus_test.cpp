// Built-in menus, the shipped ZARN.LNG, tool entries, recent files and the
// hot-key order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ui/builtin_menus.h"
#include "ui/language_file.h"
#include "ui/recent_files.h"
#include "ui/tool_dialogs.h"
#include "ui/user_tools.h"

using namespace ui;

namespace {

// Searches depth first in menu order and returns the first command entry with this code, or
// nullptr. Submenu headers are searched through but never returned. The pointer refers into the
// given vector, so it must not be used after entries have been inserted or removed.
const MenuEntry* findCommand(const std::vector<MenuEntry>& es, std::uint16_t code) {
    for (const auto& e : es) {
        if (e.kind == EntryKind::Command && value(e.command) == code) return &e;
        if (e.kind == EntryKind::Submenu)
            if (const auto* hit = findCommand(e.submenu, code)) return hit;
    }
    return nullptr;
}

// Reduces a menu to its entry texts so that a mismatch prints readably. A submenu appears as its
// header text alone, so its contents need a check of their own.
std::vector<std::string> texts(const std::vector<MenuEntry>& es) {
    std::vector<std::string> out;
    for (const auto& e : es) out.push_back(e.kind == EntryKind::Separator ? "-" : e.text);
    return out;
}

// Reads the file from the source tree. If the parse fails, the EXPECT records it and std::get then
// throws, which ends the calling test.
LanguageMenus shippedLanguageFile(const LanguageInputs& in = LanguageInputs{}) {
    std::ifstream f(std::string(ZARN_SOURCE_DIR) + "/data/ZARN.LNG", std::ios::binary);
    // Binary mode keeps the line ends as they are in the file. The empty braces stand for the
    // end-of-stream iterator.
    const std::string bytes{std::istreambuf_iterator<char>(f), {}};
    auto r = parseLanguageFile(bytes, in);
    EXPECT_TRUE(std::holds_alternative<LanguageMenus>(r));
    return std::get<LanguageMenus>(std::move(r));
}

// Looks at the top level and does not enter submenus. A missing command gives es.size(), which is
// a valid place to insert but not a valid index, so callers that index with the result rely on the
// command being there.
std::size_t indexOf(const std::vector<MenuEntry>& es, std::uint16_t code) {
    for (std::size_t i = 0; i < es.size(); ++i)
        if (es[i].kind == EntryKind::Command && value(es[i].command) == code) return i;
    return es.size();
}

// Each letter is one character but two bytes in UTF-8, so eAcutes(9) is 9 characters in 18 bytes.
// This sets character counting apart from byte counting.
std::string eAcutes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\xC3\xA9";
    return s;
}

}  // namespace

// Pins the built-in tree by samples: all titles with their help contexts, the File menu's texts
// and selected entries from the other menus.
TEST(BuiltinMenus, TitlesContextsAndSampleEntries) {
    const auto t = builtinMenus();
    std::vector<std::pair<std::string, std::uint16_t>> titles;
    for (const auto& m : t.menus) titles.emplace_back(m.title, value(m.helpCtx));
    EXPECT_EQ(titles, (std::vector<std::pair<std::string, std::uint16_t>>{
                          {"~F~ile", 14}, {"~E~dit", 24}, {"~S~earch", 35}, {"~R~un", 1025},
                          {"~A~ssemble", 1028}, {"~T~ools", 1033}, {"~P~roject", 44},
                          {"~O~ptions", 1035}, {"~W~indow", 1038}, {"~H~elp", 1071}}));
    EXPECT_EQ(texts(t.menus[0].entries),
              (std::vector<std::string>{"~O~pen...", "~N~ew", "~S~ave", "S~a~ve as...", "-",
                                        "~C~hange dir...", "~P~rint", "~G~et info...",
                                        "DOS Co~m~mand", "~D~OS shell", "E~x~it"}));
    // The first field is the menu's position in the title list above, so 0 is File and 9 is Help.
    struct Case {
        std::size_t menu;
        std::uint16_t command;
        const char* hotKey;
        std::uint16_t key, ctx;
    };
    // Hot-key text and key code are separate fields. The row {2, 82, "Alt+F4", 0, 36} expects a
    // text to display but code 0, so the entry shows a key that a lookup by code does not find.
    const Case cases[] = {
        {0, 104, "Shift+F8", 0x5B00, 16},  {0, 1, "Alt+X", 0x2D00, 23},
        {1, 20, "Shift+Del", 0x0700, 26},  {1, 166, "Ctrl+K G", 0, 32},  // no key
        {2, 82, "Alt+F4", 0, 36},          {2, 84, "Alt+F6", 0x6D00, 38},
        {2, 198, "(etc...) Ctrl+Q 3", 0, 1092}, {2, 205, "Ctrl+Q J <n>", 0, 1092},
        {3, 174, "Ctrl+F10", 0x6700, 1079},             {4, 124, "Alt+F9", 0x7000, 40},
        {7, 152, "Shift+F7", 0x5A00, 1069}, {8, 6, "Ctrl+F5", 0x6200, 1042},
        {9, 189, "Alt+F2", 0, 1087},
    };
    for (const auto& c : cases) {
        const auto* e = findCommand(t.menus[c.menu].entries, c.command);
        ASSERT_NE(e, nullptr) << c.command;
        EXPECT_EQ(e->hotKeyText, c.hotKey) << c.command;
        EXPECT_EQ(value(e->keyCode), c.key) << c.command;
        EXPECT_EQ(value(e->helpCtx), c.ctx) << c.command;
    }
    const auto& options = t.menus[7].entries;
    // The header has to be found by its kind, since findCommand does not return submenu headers.
    const auto env = std::find_if(options.begin(), options.end(),
                                  [](const MenuEntry& e) { return e.kind == EntryKind::Submenu; });
    ASSERT_NE(env, options.end());
    EXPECT_EQ(env->text, "~E~nvironment");
    EXPECT_EQ(value(env->helpCtx), 0);
    EXPECT_EQ(texts(env->submenu), (std::vector<std::string>{"~P~references...", "~E~ditor...",
                                                             "~M~ouse...", "~C~olors..."}));
    // Commands the built-in menus leave out.
    for (std::uint16_t absent : {23, 158, 194, 209, 100})
        for (const auto& m : t.menus) EXPECT_EQ(findCommand(m.entries, absent), nullptr) << absent;
}

// The shipped ZARN.LNG gives the built-in menus apart from these intended
// differences: the recent files in the File menu and the tools in the Tools
// menu (each after a separator), Programs and Tools entries in Options (the
// built-in menus offer no way to the Tools dialog), real keys for Find and
// Topic search, the language file's fixed bookmark key texts, the table's
// code 128 for Run/Debug, the Environment header's context and an About
// entry at the end of the Help menu.
TEST(ShippedLanguageFile, MatchesTheBuiltinMenusApartFromIntendedDifferences) {
    // Verbose mode turns each unknown name in the shipped file into a diagnostic, and the loop
    // below makes each diagnostic a test failure.
    LanguageInputs verbose;
    verbose.verbose = true;
    const auto lng = shippedLanguageFile(verbose);
    for (const auto& d : lng.diagnostics) ADD_FAILURE() << formatDiagnostic(d);
    EXPECT_TRUE(lng.toolsPlaceholder);

    // The expected tree starts as a copy of the built-in one and is then edited difference by
    // difference. A deliberate change to the shipped file needs a matching edit here.
    MenuTree expected = builtinMenus();
    auto& file = expected.menus[0].entries;
    // Command 1 is Exit. The inputs hold no recent files, so the separator before Exit is all that
    // the File menu gains.
    file.insert(file.begin() + static_cast<long>(indexOf(file, 1)), MenuEntry::separator());
    auto& search = expected.menus[2].entries;
    search[indexOf(search, 82)].keyCode = KeyCode{0x6B00};
    search[indexOf(search, 196)].hotKeyText = "Ctrl+K 1";
    search[indexOf(search, 197)].hotKeyText = "Ctrl+K 2";
    search[indexOf(search, 198)].hotKeyText = "Ctrl+K 3";
    search[indexOf(search, 205)].hotKeyText = "Ctrl+Q n";
    search[indexOf(search, 206)].hotKeyText = "Ctrl+Q M n";
    expected.menus[3].entries[indexOf(expected.menus[3].entries, 174)].command = CommandCode{128};
    auto& tools = expected.menus[5].entries;
    tools.push_back(MenuEntry::separator());
    // The inputs name no tools, and the shipped file's block is expected to hold the entries made
    // from defaultUserTools().
    for (auto& e : toolEntries(defaultUserTools())) tools.push_back(e);
    auto& options = expected.menus[7].entries;
    // Points one past the entry with command 187. The insert below makes this iterator invalid, so
    // it is used just once.
    const auto afterScan = options.begin() + static_cast<long>(indexOf(options, 187)) + 1;
    options.insert(afterScan, {MenuEntry::item("~P~rograms...", "", KeyCode{0}, CommandCode{194}, HelpCtx{1090}),
                               MenuEntry::item("T~o~ols...", "", KeyCode{0}, CommandCode{209}, HelpCtx{1096})});
    // Sets the context by kind, because a submenu header has no command code to find it by. The
    // built-in header has 0 here.
    for (auto& e : options)
        if (e.kind == EntryKind::Submenu) e.helpCtx = HelpCtx{1035};
    auto& help = expected.menus[9].entries;
    help[indexOf(help, 189)].keyCode = KeyCode{0x6900};
    help.push_back(MenuEntry::separator());
    help.push_back(MenuEntry::item("~A~bout...", "", KeyCode{0}, CommandCode{100}, HelpCtx{12}));

    // The loop indexes both trees with the same m, so the sizes must agree before it starts.
    ASSERT_EQ(lng.tree.menus.size(), expected.menus.size());
    for (std::size_t m = 0; m < expected.menus.size(); ++m) {
        EXPECT_EQ(lng.tree.menus[m].title, expected.menus[m].title);
        // Compares the texts first, because a missing or moved entry is easier to see there than
        // in the comparison of whole menus that follows.
        EXPECT_EQ(texts(lng.tree.menus[m].entries), texts(expected.menus[m].entries)) << m;
        EXPECT_EQ(lng.tree.menus[m], expected.menus[m]) << expected.menus[m].title;
    }
    // The status line gets its keys from the file.
    EXPECT_EQ(lng.statusKeys.save, (StatusKey{"F2", KeyCode{0x3C00}}));
    // This is the code that the built-in table above pairs with Ctrl+F5.
    EXPECT_EQ(lng.statusKeys.windowSizeMove, KeyCode{0x6200});
}

// With one slot filled, the recent-files block is a single entry directly before Exit. The later
// update must replace the name used at parse time and not add a second entry.
TEST(ShippedLanguageFile, RecentFilesAppearBeforeExit) {
    LanguageInputs in;
    in.recentFiles.names = {"/src/a.asm", "", "", "", ""};
    auto lng = shippedLanguageFile(in);
    const auto& file = lng.tree.menus[0].entries;
    const auto exit = indexOf(file, 1);
    // exit is unsigned, so with 0 the "exit - 1" below would wrap round to a huge index.
    ASSERT_GE(exit, 1u);
    EXPECT_EQ(file[exit - 1].text, "~1~. /src/a.asm");
    RecentFileList list;
    addRecentFile(list, "b.asm");
    updateRecentFileEntries(lng.tree, lng.placeholders, list);
    // Looks up Exit again, because refreshing the block can change the entry's index.
    EXPECT_EQ(lng.tree.menus[0].entries[indexOf(lng.tree.menus[0].entries, 1) - 1].text,
              "~1~. b.asm");
}

TEST(ToolEntries, HotKeysCommandsAndRebuild) {
    // The last fields cover no key, an ordinary key, the highest valid number and the first
    // invalid one.
    std::vector<UserTool> tools = {{"~A~", "/a", "", 0}, {"~B~", "/b", "", 3}, {"~C~", "/c", "", 10},
                                   {"~D~", "/d", "", 11}};
    const auto es = toolEntries(tools);
    ASSERT_EQ(es.size(), 4u);
    EXPECT_EQ(es[1].hotKeyText, "Shift+F3");
    EXPECT_EQ(value(es[1].keyCode), 0x5600);
    EXPECT_EQ(es[2].hotKeyText, "Shift+F10");
    // The code goes up by 0x100 for each function key: Shift+F3 is 0x5600, and seven keys on,
    // Shift+F10 is 0x5D00.
    EXPECT_EQ(value(es[2].keyCode), 0x5D00);
    EXPECT_EQ(value(es[3].keyCode), 0);  // out of range: no key
    EXPECT_EQ(value(es[3].command), 216);
    // Commands map back by subtracting 213: 214 is index 1, which is "/b", while 217 would be
    // index 4 in a list of four and gives nullptr.
    EXPECT_EQ(toolForCommand(tools, CommandCode{214})->path, "/b");
    EXPECT_EQ(toolForCommand(tools, CommandCode{217}), nullptr);  // beyond the last tool

    // Built-in menus have no placeholder: nothing changes.
    MenuTree builtin = builtinMenus();
    MenuPlaceholders none;
    // Returns false when no tools block is recorded and leaves the tree untouched. The caller can
    // tell from this that the tools were not put into the menu.
    EXPECT_FALSE(rebuildToolEntries(builtin, none, tools));
    EXPECT_EQ(builtin, builtinMenus());
    EXPECT_EQ(kToolsNotDefinedMessage, "$TOOLS not defined in ZARN.LNG!");
}

// Two blocks stand side by side in one menu. When one grows or shrinks, the recorded start of the
// other has to move with it, or the next refresh would overwrite its neighbours.
TEST(ToolEntries, RebuildKeepsNeighboursAndTheOtherBlockInPlace) {
    LanguageInputs in;
    in.recentFiles.names = {"r1", "r2", "", "", ""};
    auto r = parseLanguageFile("!MENUS\nT : TOOLSMENU\nA : ASCIITABLE\n$TOOLS\n$RECENTFILES\n"
                               "Z : CALCULATOR\n!END\n", in);
    auto m = std::get<LanguageMenus>(std::move(r));
    std::vector<UserTool> tools = {{"t1", "", "", 1}, {"t2", "", "", 0}, {"t3", "", "", 2}};
    // Three tools take entries 1 to 3, which moves the recent files to 4 and 5 and Z to 6.
    ASSERT_TRUE(rebuildToolEntries(m.tree, m.placeholders, tools));
    EXPECT_EQ(texts(m.tree.menus[0].entries),
              (std::vector<std::string>{"A", "t1", "t2", "t3", "~1~. r1", "~2~. r2", "Z"}));
    RecentFileList none;
    // The recent-files block shrinks to no entries but keeps its position, so it can be filled
    // again later.
    updateRecentFileEntries(m.tree, m.placeholders, none);
    // Going from three tools to one has to pull the empty recent-files block back from entry 4 to
    // entry 2. The name added next then lands between the tool and Z.
    ASSERT_TRUE(rebuildToolEntries(m.tree, m.placeholders, {placeholderTool()}));
    EXPECT_EQ(texts(m.tree.menus[0].entries), (std::vector<std::string>{"A", "<.........>", "Z"}));
    RecentFileList one;
    addRecentFile(one, "x");
    updateRecentFileEntries(m.tree, m.placeholders, one);
    EXPECT_EQ(texts(m.tree.menus[0].entries),
              (std::vector<std::string>{"A", "<.........>", "~1~. x", "Z"}));
}

// The recent files stand inside a submenu and the tools beside its header. A block's position
// counts within its own list, so refreshing one must leave the other list alone.
TEST(ToolEntries, BlockInsideASubmenuFollowsItsHeader) {
    auto m = std::get<LanguageMenus>(parseLanguageFile(
        "!MENUS\nO : OPTIONSMENU\nS : OPTIONSMENU\n$SUB\n$RECENTFILES\nC : OPTIONSCOLORS\n"
        "$ENDSUB\n$TOOLS\n!END\n", LanguageInputs{}));
    // The block is recorded even though the list was empty at parse time. Without it there would
    // be no place for names added later.
    ASSERT_TRUE(m.placeholders.recentFiles.has_value());
    // The value is the index of the header entry in its menu, here S at 0.
    EXPECT_EQ(m.placeholders.recentFiles->submenu, std::optional<std::size_t>(0));
    RecentFileList list;
    addRecentFile(list, "f");
    updateRecentFileEntries(m.tree, m.placeholders, list);
    ASSERT_TRUE(rebuildToolEntries(m.tree, m.placeholders, {{"a", "", "", 0}, {"b", "", "", 0}}));
    EXPECT_EQ(texts(m.tree.menus[0].entries[0].submenu), (std::vector<std::string>{"~1~. f", "C"}));
    EXPECT_EQ(texts(m.tree.menus[0].entries), (std::vector<std::string>{"S", "a", "b"}));
}

// Works through the tool list as the dialog edits it. The list on screen has a blank line after
// the last tool while there are fewer than five, and an edit on that line refers to no record.
TEST(ToolList, DialogEdits) {
    std::vector<UserTool> tools = defaultUserTools();
    EXPECT_EQ(toolListLines(tools), (std::vector<std::string>{"<.........>", " "}));
    EXPECT_FALSE(canEditTool(tools, 1));  // the blank line has no record
    // New on the blank line appends; on a tool inserts before it.
    EXPECT_EQ(insertNewTool(tools, 1), std::optional<std::size_t>(1));
    // The titles mark the new records so that their order can be checked below.
    tools[1].title = "B";
    // The result is the index of the new record. The placeholder moves to 1 and B to 2.
    EXPECT_EQ(insertNewTool(tools, 0), std::optional<std::size_t>(0));
    tools[0].title = "A";
    EXPECT_EQ(toolListLines(tools), (std::vector<std::string>{"A", "<.........>", "B", " "}));
    insertNewTool(tools, 3);
    insertNewTool(tools, 4);
    EXPECT_EQ(tools.size(), 5u);
    EXPECT_EQ(toolListLines(tools).size(), 5u);  // no blank line with five tools
    // A full list refuses another tool and returns nullopt.
    EXPECT_EQ(insertNewTool(tools, 0), std::nullopt);
    deleteTool(tools, 1);
    EXPECT_EQ(tools[1].title, "B");
    while (tools.size() > 1) deleteTool(tools, 0);
    // The list does not become empty: deleting the last record leaves the default list with its
    // placeholder.
    deleteTool(tools, 0);  // the only tool becomes the placeholder
    EXPECT_EQ(tools, defaultUserTools());
}

TEST(ToolDialogs, LayoutData) {
    const auto& t = toolsDialogLayout();
    EXPECT_EQ(t.title, "Tools");
    EXPECT_EQ(t.bounds, (Bounds{16, 2, 65, 20}));
    // focus is an index into controls, so inserting or reordering controls means adjusting it.
    EXPECT_EQ(t.controls[t.focus].kind, ControlKind::ListBox);
    const auto& m = modifyToolDialogLayout();
    EXPECT_EQ(m.title, "Modify/New Tool");
    const auto& radio = m.controls[6];
    ASSERT_EQ(radio.kind, ControlKind::RadioButtons);
    // The eleven buttons match the tool's key number: 0 for no key and 1 to 10 for Shift+F1 to
    // Shift+F10. The item at index 10 therefore has to be Shift+F10.
    ASSERT_EQ(radio.items.size(), 11u);
    EXPECT_EQ(radio.items[10], "Shift+F1~0~");
    EXPECT_EQ(m.controls[4].helpCtx, 48);
}

// Names of up to 18 characters are shown whole. A longer one is cut to its last 18 characters,
// then to the first separator within them, and gets "..." in front.
TEST(RecentFiles, EntryTexts) {
    struct Case {
        std::size_t slot;
        std::string name, text;
    };
    // In the DEMO row the last 18 characters are "ECTS/DEMO/MAIN.ASM", so the part from the first
    // slash remains. In the last row, 18 characters are nine a's and nine accented letters;
    // counting 18 bytes would leave no a at all.
    const Case cases[] = {
        {1, "", "~1~. "},
        {2, "MAIN.ASM", "~2~. MAIN.ASM"},
        {3, "123456789012345678", "~3~. 123456789012345678"},  // exactly 18: whole
        {1, "/WORK/PROJECTS/DEMO/MAIN.ASM", "~1~. .../DEMO/MAIN.ASM"},
        {1, "/x/1234567890123456789", "~1~. ...234567890123456789"},  // no separator in the tail
        {1, "xx/abcdefghijklmnopq", "~1~. .../abcdefghijklmnopq"},  // separator first: kept whole
        {4, "/home/user/d\xC3\xA9mo/\xC3\xA9t\xC3\xA9s.asm", "~4~. .../d\xC3\xA9mo/\xC3\xA9t\xC3\xA9s.asm"},
        // Eighteen characters, not bytes: a UTF-8 letter is never split.
        {5, "/" + std::string(20, 'a') + eAcutes(9), "~5~. ..." + std::string(9, 'a') + eAcutes(9)},
    };
    for (const auto& c : cases) EXPECT_EQ(recentFileText(c.slot, c.name), c.text) << c.name;
}

TEST(RecentFiles, AddingShiftsAndCommandsFindTheirSlot) {
    RecentFileList list;
    // Each name goes in at the front, and with five slots the sixth addition pushes "a" out.
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) addRecentFile(list, n);
    EXPECT_EQ(list.names, (std::array<std::string, 5>{"f", "e", "d", "c", "b"}));
    addRecentFile(list, "f");  // no duplicate check
    EXPECT_EQ(list.names[0], "f");
    EXPECT_EQ(list.names[1], "f");
    // The list is now f, f, e, d, c, and this empties the slot that held "e". The slots behind it
    // do not move up.
    list.names[2].clear();
    // 233 stands for the first slot, so 235 is the slot just emptied and 238 lies one past the
    // fifth.
    EXPECT_EQ(recentFileForCommand(list, CommandCode{233}), std::optional<std::string>("f"));
    EXPECT_EQ(recentFileForCommand(list, CommandCode{235}), std::nullopt);  // empty slot
    EXPECT_EQ(recentFileForCommand(list, CommandCode{238}), std::nullopt);  // no slot
    const auto es = recentFileEntries(list);
    ASSERT_EQ(es.size(), 4u);
    // The entries carry 233, 234, 236 and 237: the empty slot is left out and its command number
    // with it.
    EXPECT_EQ(value(es[2].command), 236);
}

// Three entries share Shift+F3: one in a submenu, one after that submenu and a tool in the next
// menu. Disabling them one by one shows the order in which the search reaches them.
TEST(HotKeys, FirstEnabledEntryInMenuOrderWins) {
    LanguageInputs in;
    in.tools = {{"tool", "/t", "", 3}};  // Shift+F3
    auto m = std::get<LanguageMenus>(parseLanguageFile(
        "!MENUS\n"
        "F : FILEMENU\nSub : FILEMENU\n$SUB\nInner !SHIFTF3 : SAVEFILE\n$ENDSUB\n"
        "After !SHIFTF3 : OPENFILE\n\n"
        "T : TOOLSMENU\n$TOOLS\n!END\n", in));
    const auto* hit = findHotKey(m.tree, KeyCode{0x5600});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(value(hit->command), 80);  // inside the submenu, where it stands
    m.tree.menus[0].entries[0].submenu[0].enabled = false;
    EXPECT_EQ(value(findHotKey(m.tree, KeyCode{0x5600})->command), 103);
    // With both File entries disabled the search goes on into the next menu and reaches the first
    // tool, command 213.
    m.tree.menus[0].entries[1].enabled = false;
    EXPECT_EQ(value(findHotKey(m.tree, KeyCode{0x5600})->command), 213);  // the tool
    // Code 0 means that an entry has no key. The header Sub has this code, and a lookup of 0 must
    // not return it.
    EXPECT_EQ(findHotKey(m.tree, KeyCode{0}), nullptr);
    EXPECT_EQ(findHotKey(m.tree, KeyCode{0x1234}), nullptr);
}
