// The language-file reader: grammar, keywords, tables and failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "ui/builtin_menus.h"
#include "ui/language_file.h"

using namespace ui;

namespace {

// Diagnostics are collected when verbose is set, so a test that checks m.diagnostics must pass
// these inputs. With the defaults, the same faulty text parses with an empty list.
LanguageInputs verboseInputs() {
    LanguageInputs in;
    in.verbose = true;
    return in;
}

// Parses text that must succeed. ASSERT macros need a void function, so an error is recorded with
// ADD_FAILURE, which lets the test run on with an empty LanguageMenus. Tests therefore assert the
// menu count before they index into the tree.
LanguageMenus parseOk(const std::string& text, const LanguageInputs& in = LanguageInputs{}) {
    auto r = parseLanguageFile(text, in);
    if (auto* err = std::get_if<LanguageFileError>(&r)) {
        ADD_FAILURE() << "unexpected error: " << err->message << "\nfor:\n" << text;
        return {};
    }
    // The move picks the rvalue overload of std::get, so the menus are moved out of the local
    // variant and not copied.
    return std::get<LanguageMenus>(std::move(r));
}

// Wraps a body in one menu section. The body must end with a newline, or !END would join its last
// line. The !MENUS line comes first, so line n of the body is line n + 1 of the text, which
// matters wherever a test compares diagnostic lines.
std::string section(const std::string& body) { return "!MENUS\n" + body + "!END\n"; }

}  // namespace

// Parses one entry line per row and compares every field that comes out of it. Key and command
// names match in any case, and blanks around the fields are dropped.
TEST(LanguageFile, EntryLineFields) {
    struct Case {
        const char* line;
        const char* text;
        const char* hotKey;
        std::uint16_t key, command, ctx;
    };
    // A row with key 0 expects no key code. An unknown or empty command name keeps the entry, with
    // command 154 and help context 0. In "A:B:C" the text ends at the first colon, so the name
    // looked up is "B:C", which is unknown and gives 154. In the EDITBLOCKCOMMENT row the command
    // sets the hot-key text, while the key code still comes from the !F5 on the line.
    const Case cases[] = {
        {"~O~pen... !F3 : OPENFILE", "~O~pen...", "F3", 0x3D00, 103, 15},
        {"~O~pen... !f3 : openfile", "~O~pen...", "F3", 0x3D00, 103, 15},
        {"  ~O~pen...   !  F3   :   OPENFILE  ", "~O~pen...", "F3", 0x3D00, 103, 15},
        {"~S~ave : SAVEFILE", "~S~ave", "", 0, 80, 17},
        {"X !NOKEY : SAVEFILE", "X", "", 0, 80, 17},
        {"X !ALTBACK : SAVEFILE", "X", "Alt+BkSp", 0xFFFF, 80, 17},
        {"X !alt4 : SAVEFILE", "X", "Alt+4", 0x7B00, 80, 17},
        {"X !ALTEQUAL : SAVEFILE", "X", "Alt+ =", 0x8300, 80, 17},
        {"X !PGUP : SAVEFILE", "X", "", 0x4900, 80, 17},          // a key without text
        {"X !NOSUCHKEY : SAVEFILE", "X", "", 0, 80, 17},          // unknown: no key at all
        {"X !F5 : EDITBLOCKCOMMENT", "X", "Ctrl+K G", 0x3F00, 166, 32},  // fixed text
        {"X : SEARCHPLACEBOOKMARK9", "X", "Ctrl+Q n", 0, 205, 1092},
        {"X : SEARCHSAVEBMARKS", "X", "Ctrl+Q M S", 0, 208, 1092},
        {"X : NOSUCHCOMMAND", "X", "", 0, 154, 0},
        {"X : ", "X", "", 0, 154, 0},
        {"A:B:C", "A", "", 0, 154, 0},                       // name is everything after the first ':'
        {"Go : HELPINDEX !F2", "Go", "", 0, 154, 0},          // '!' after ':' is no key field
    };
    for (const auto& c : cases) {
        // The title line has to come first: the first line in a section opens a menu, and the line
        // under test would otherwise be taken as the title.
        const auto m = parseOk(section(std::string("T : FILEMENU\n") + c.line + "\n"));
        // These asserts guard the [0] accesses below. They end the whole test at the first bad
        // row, while the EXPECT checks let the later rows run.
        ASSERT_EQ(m.tree.menus.size(), 1u) << c.line;
        ASSERT_EQ(m.tree.menus[0].entries.size(), 1u) << c.line;
        const auto& e = m.tree.menus[0].entries[0];
        EXPECT_EQ(e.kind, EntryKind::Command) << c.line;
        EXPECT_EQ(e.text, c.text) << c.line;
        EXPECT_EQ(e.hotKeyText, c.hotKey) << c.line;
        EXPECT_EQ(value(e.keyCode), c.key) << c.line;
        EXPECT_EQ(value(e.command), c.command) << c.line;
        EXPECT_EQ(value(e.helpCtx), c.ctx) << c.line;
        EXPECT_TRUE(e.enabled) << c.line;
    }
}

// The name after a title's colon sets the menu's help context and nothing else. An unknown name
// such as "nonsense" gives context 0 and the menu is kept. The empty line is what makes "Help me"
// a title and not another entry of "Files".
TEST(LanguageFile, TitleLineGivesHelpContextOnly) {
    const auto m = parseOk(section("Files : FILEMENU\nA : EXIT\n\nHelp me : nonsense\nB : EXIT\n"));
    ASSERT_EQ(m.tree.menus.size(), 2u);
    EXPECT_EQ(m.tree.menus[0].title, "Files");
    EXPECT_EQ(value(m.tree.menus[0].helpCtx), 14);
    EXPECT_EQ(m.tree.menus[1].title, "Help me");
    EXPECT_EQ(value(m.tree.menus[1].helpCtx), 0);
    EXPECT_TRUE(m.languageFileRead);
}

TEST(LanguageFile, CommentsAndMenuEnds) {
    // A comment in the first column keeps the menu open; an indented comment
    // or an empty line ends it.
    const auto m = parseOk(section(
        "M1 : FILEMENU\n"
        "A : EXIT\n"
        "# comment in column one\n"
        "; also one\n"
        "B : EXIT  # trailing comment\n"
        "   # indented comment ends the menu\n"
        "M2 : EDITMENU\n"
        "C : EXIT\n"
        "\n"
        "\n"
        "   \n"
        "# between menus\n"
        "M3 : HELPMENU\n"
        "D : EXIT ; x\n"));
    // Three menus prove both ends of the rule. If the indented comment did not end M1, "M2 :
    // EDITMENU" would become an entry of M1. If the run of blank lines or the comment between
    // menus opened anything, there would be more than three.
    ASSERT_EQ(m.tree.menus.size(), 3u);
    ASSERT_EQ(m.tree.menus[0].entries.size(), 2u);
    EXPECT_EQ(m.tree.menus[0].entries[1].text, "B");
    EXPECT_EQ(m.tree.menus[1].title, "M2");
    EXPECT_EQ(m.tree.menus[2].title, "M3");
    EXPECT_EQ(m.tree.menus[2].entries[0].text, "D");
}

// Checks which spellings open and close the section. A text in which no section opens is no error:
// it yields the built-in menus with languageFileRead false.
TEST(LanguageFile, SectionStartAndEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t menus;  // (size_t)-1: the built-in menus
        bool fromFile;
    };
    // Taken from builtinMenus() and not written as a number, so the rows that fall back stay right
    // when a built-in menu is added.
    const std::size_t builtin = builtinMenus().menus.size();
    // A blank after !MENUS stops it from being recognised, while blanks before it or a comment
    // directly behind it do not. The last row is read again by its index, 11, after the loop, so
    // new rows belong behind it or that index has to change.
    const Case cases[] = {
        {"no section", "just text\n!END\n", builtin, false},
        {"empty file", "", builtin, false},
        {"blank after !MENUS", "!MENUS \nT : FILEMENU\nA : EXIT\n!END\n", builtin, false},
        {"blanks before !MENUS", "   !MENUS\nT : FILEMENU\nA : EXIT\n!END\n", 1, true},
        {"comment right after !MENUS", "!MENUS# menus\nT : FILEMENU\nA : EXIT\n!END\n", 1, true},
        {"keywords before the section", "!END\n$SUB\nX : EXIT\n!MENUS\nT : FILEMENU\nA : EXIT\n!END\n", 1, true},
        {"!END indented with comment", "!MENUS\nT : FILEMENU\nA : EXIT\n   !END  # done\n", 1, true},
        {"!END right after title", "!MENUS\nT : FILEMENU\nA : EXIT\n\n!END\n", 1, true},
        {"text after !END ignored", "!MENUS\nT : FILEMENU\nA : EXIT\n!END\nGarbage : EXIT\n", 1, true},
        {"CRLF line ends", "!MENUS\r\nT : FILEMENU\r\nA : EXIT\r\n!END\r\n", 1, true},
        {"no newline at the end", "!MENUS\nT : FILEMENU\nA : EXIT\n!END", 1, true},
        {"second section replaces", "!MENUS\nT : FILEMENU\nA : EXIT\n\nU : EDITMENU\nB : EXIT\n!END\n"
                                    "!MENUS\nV : HELPMENU\nC : EXIT\n!END\n", 1, true},
    };
    for (const auto& c : cases) {
        const auto m = parseOk(c.text);
        EXPECT_EQ(m.tree.menus.size(), c.menus) << c.name;
        EXPECT_EQ(m.languageFileRead, c.fromFile) << c.name;
    }
    // The count of 1 shows that the two menus of the first section are gone. The title shows that
    // the survivor is the menu of the second section.
    EXPECT_EQ(parseOk(cases[11].text).tree.menus[0].title, "V");
}

// Once a section has opened, reaching the end of the text without !END fails the whole parse and
// yields no partial menus. "!ENDX" does not count as the end, and an unclosed second section fails
// even though the first one was complete.
TEST(LanguageFile, MissingEndIsAnError) {
    const std::string texts[] = {
        "!MENUS\nT : FILEMENU\nA : EXIT\n",
        "!MENUS\n",
        "!MENUS\nT : FILEMENU\nA : EXIT\n!ENDX\n",
        "!MENUS\nT : FILEMENU\nA : EXIT\n!END\n!MENUS\nT : FILEMENU\n",
    };
    for (const auto& t : texts) {
        // Calls the parser directly, since parseOk would turn the expected error into a test
        // failure.
        const auto r = parseLanguageFile(t, LanguageInputs{});
        const auto* err = std::get_if<LanguageFileError>(&r);
        // Has to be an ASSERT, because the next lines dereference err.
        ASSERT_NE(err, nullptr) << t;
        EXPECT_EQ(err->message, "Error reading menustrings from language file: No !END indicator.");
        EXPECT_EQ(err->exitCode, 1);
    }
}

TEST(LanguageFile, LongLinesAreCutAt255) {
    // "EXIT" ends exactly at byte 255; what follows is cut off.
    std::string line = "B :";
    // "B :" is 3 bytes, so 248 blanks bring the line to 251 and the four letters of EXIT fill
    // bytes 252 to 255.
    line += std::string(251 - line.size(), ' ');
    line += "EXIT";
    ASSERT_EQ(line.size(), 255u);
    // The first entry runs past the limit and the second stops exactly on it. Keeping the tail
    // would give the name "EXITZZZ", and cutting a byte too early would give "EXI". Both are
    // unknown and would show up as command 154 instead of 1.
    const auto m = parseOk(section("T : FILEMENU\n" + line + "ZZZ\n" + line + "\n"));
    ASSERT_EQ(m.tree.menus[0].entries.size(), 2u);
    EXPECT_EQ(value(m.tree.menus[0].entries[0].command), 1);
    EXPECT_EQ(value(m.tree.menus[0].entries[1].command), 1);
}

// $SUB turns the entry before it into a submenu header, and the lines up to $ENDSUB go into that
// header's own list. The top level thus holds four entries: A, the separator, the header and S.
TEST(LanguageFile, SeparatorsAndSubmenus) {
    const auto m = parseOk(section(
        "~O~ptions : OPTIONSMENU\n"
        "A : OPTIONSASSEMBLER\n"
        "*\n"
        "~E~nvironment !F5 : OPTIONSPREFERENCES\n"
        "$SUB\n"
        "P : OPTIONSPREFERENCES\n"
        "*\n"
        "C : OPTIONSCOLORS\n"
        "$ENDSUB\n"
        "S : OPTIONSSAVECONFIG\n"));
    const auto& es = m.tree.menus[0].entries;
    ASSERT_EQ(es.size(), 4u);
    EXPECT_EQ(es[1].kind, EntryKind::Separator);
    // The header was read as an ordinary entry first, and $SUB then changed it. Its command
    // becomes 0, while the help context 1091, which came with OPTIONSPREFERENCES, stays.
    const auto& head = es[2];
    EXPECT_EQ(head.kind, EntryKind::Submenu);
    EXPECT_EQ(head.text, "~E~nvironment");
    EXPECT_EQ(value(head.command), 0);
    EXPECT_EQ(value(head.keyCode), 0x3F00);  // key code stays
    EXPECT_EQ(head.hotKeyText, "");          // hot-key text dropped
    EXPECT_EQ(value(head.helpCtx), 1091);
    ASSERT_EQ(head.submenu.size(), 3u);
    EXPECT_EQ(head.submenu[1].kind, EntryKind::Separator);
    EXPECT_EQ(head.submenu[2].text, "C");
    EXPECT_EQ(es[3].text, "S");
}

TEST(LanguageFile, StructureFaultsAreSkippedAndReported) {
    const auto in = verboseInputs();
    const auto m = parseOk(section(
        "T : FILEMENU\n"   // line 2
        "$SUB\n"           // 3: $SUB as the first line
        "$ENDSUB\n"        // 4: without $SUB
        "no colon here\n"  // 5
        "A : EXIT\n"       // 6
        "$SUB\n"           // 7
        "B : EXIT\n"       // 8
        "$SUB\n"           // 9: inside a submenu
        "$ENDSUB\n"        // 10
        "M : EDITMENU\n"   // 11: a menu name on an entry that heads no submenu
        "*\n"              // 12
        "\n"
        "Empty : HELPMENU\n"  // 14: a menu without entries
        "\n"),
        in);
    // The menu "Empty" is dropped, since it closes without having received an entry.
    ASSERT_EQ(m.tree.menus.size(), 1u);
    const auto& es = m.tree.menus[0].entries;
    ASSERT_EQ(es.size(), 3u);
    EXPECT_EQ(es[0].kind, EntryKind::Submenu);
    EXPECT_EQ(es[0].submenu.size(), 1u);
    // EDITMENU is a known name, but it names a menu and not a command. The entry stays in the menu
    // and gets the same 154 as an unknown command.
    EXPECT_EQ(value(es[1].command), 154);  // does nothing when chosen
    EXPECT_EQ(es[2].kind, EntryKind::Separator);
    std::vector<std::size_t> lines;
    for (const auto& d : m.diagnostics) lines.push_back(d.line);
    EXPECT_EQ(lines, (std::vector<std::size_t>{3, 4, 5, 9, 12, 15}));
}

TEST(LanguageFile, VerboseReportsUnknownNamesWithLineNumbers) {
    const std::string text = section("T : FILEMENU\nA !ALTQQ : EXIT\nB : SAVEIT\n");
    const auto quiet = parseOk(text);
    EXPECT_TRUE(quiet.diagnostics.empty());
    const auto loud = parseOk(text, verboseInputs());
    ASSERT_EQ(loud.diagnostics.size(), 2u);
    EXPECT_EQ(loud.diagnostics[0].line, 3u);
    EXPECT_NE(loud.diagnostics[0].message.find("ALTQQ"), std::string::npos);
    EXPECT_EQ(loud.diagnostics[1].line, 4u);
    EXPECT_EQ(formatDiagnostic(loud.diagnostics[1]),
              "ZARN.LNG line 4: unknown command name 'SAVEIT'");
}

// The status line takes its keys from the menu entries, matched by command and not by entry text.
// SAVEFILE appears twice, and the later Alt+S replaces F2. Four of the keys carry a text and a
// code, while projectLocalOptions and windowSizeMove are compared as bare codes.
TEST(LanguageFile, StatusKeysLastEntryWins) {
    const auto m = parseOk(section(
        "T : FILEMENU\n"
        "S !F2 : SAVEFILE\n"
        "S2 !ALTS : SAVEFILE\n"
        "O !F3 : OPENFILE\n"
        "A !ALTF9 : ASSEMBLEORCOMPILEFILE\n"
        "L !F9 : LINK\n"
        "P !CTRLF5 : PROJECTLOCALOPTIONS\n"
        "W !ALTW : WINDOWSIZEMOVE\n"));
    EXPECT_EQ(m.statusKeys.save, (StatusKey{"Alt+S", KeyCode{0x1F00}}));
    EXPECT_EQ(m.statusKeys.open, (StatusKey{"F3", KeyCode{0x3D00}}));
    EXPECT_EQ(m.statusKeys.assemble, (StatusKey{"Alt+F9", KeyCode{0x7000}}));
    EXPECT_EQ(m.statusKeys.link, (StatusKey{"F9", KeyCode{0x4300}}));
    EXPECT_EQ(m.statusKeys.projectLocalOptions, KeyCode{0x6200});
    EXPECT_EQ(m.statusKeys.windowSizeMove, KeyCode{0x1100});
}

TEST(LanguageFile, PlaceholdersInsertToolAndRecentEntries) {
    LanguageInputs in;
    // The last field is the number n of the Shift+Fn key, with 0 for no key.
    in.tools = {UserTool{"~E~dit", "/bin/vi", "", 3}, UserTool{"~G~rep", "/bin/grep", "", 0}};
    // Slot 2 is left empty on purpose. A gap produces no entry, but the slots behind it keep their
    // numbers.
    in.recentFiles.names = {"a.asm", "", "c.asm", "", ""};
    const auto m = parseOk(section(
        "F : FILEMENU\n"
        "O : OPENFILE\n"
        "$RECENTFILES\n"
        "X : EXIT\n"
        "\n"
        "T : TOOLSMENU\n"
        "A : ASCIITABLE\n"
        "$TOOLS\n"),
        in);
    EXPECT_TRUE(m.toolsPlaceholder);
    const auto& file = m.tree.menus[0].entries;
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[1].text, "~1~. a.asm");
    // The command is 232 plus the slot number, so slot 1 gives 233 and slot 3 gives 235, even
    // though the two entries stand next to each other.
    EXPECT_EQ(value(file[1].command), 233);
    EXPECT_EQ(file[2].text, "~3~. c.asm");
    EXPECT_EQ(value(file[2].command), 235);
    EXPECT_EQ(file[3].text, "X");
    // The block records where the inserted entries stand: menu 0, not in a submenu, starting at
    // entry 1, two entries long. The functions that refresh the menus later depend on these
    // numbers.
    EXPECT_EQ(m.placeholders.recentFiles, (MenuBlock{0, std::nullopt, 1, 2}));
    const auto& tools = m.tree.menus[1].entries;
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[1].text, "~E~dit");
    EXPECT_EQ(tools[1].hotKeyText, "Shift+F3");
    EXPECT_EQ(value(tools[1].keyCode), 0x5600);
    // Tool commands count up from 213 in list order, whether or not a tool has a key.
    EXPECT_EQ(value(tools[1].command), 213);
    EXPECT_EQ(value(tools[2].command), 214);
    EXPECT_EQ(value(tools[2].keyCode), 0);
    EXPECT_EQ(m.placeholders.tools, (MenuBlock{1, std::nullopt, 1, 2}));
}

// The flag and the recorded block belong to the section that was kept. A block left over from the
// first section would point into menus that no longer exist.
TEST(LanguageFile, ToolsFlagFollowsTheLastSection) {
    const auto m = parseOk("!MENUS\nT : TOOLSMENU\nA : EXIT\n$TOOLS\n!END\n"
                           "!MENUS\nT : TOOLSMENU\nA : EXIT\n!END\n");
    EXPECT_FALSE(m.toolsPlaceholder);
    EXPECT_FALSE(m.placeholders.tools.has_value());
}

TEST(LanguageFile, ReadsFromTheProgramDirectoryInAnyCase) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("lang_io_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // No file: the built-in menus.
    auto none = std::get<LanguageMenus>(readLanguageFile(dir, LanguageInputs{}));
    EXPECT_FALSE(none.languageFileRead);
    EXPECT_EQ(none.tree, builtinMenus());
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before the next read. The lower-case name exercises the case-insensitive lookup.
    std::ofstream(dir / "zarn.lng") << section("T : FILEMENU\nA : EXIT\n");
    auto read = std::get<LanguageMenus>(readLanguageFile(dir, LanguageInputs{}));
    EXPECT_TRUE(read.languageFileRead);
    EXPECT_EQ(read.tree.menus.size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST(LanguageFile, BadInputs) {
    // Random bytes: any result, no crash, and a consistent tree.
    std::uint32_t seed = 12345;
    // The seed is fixed, so each run feeds the parser the same 200 texts and a failure can be
    // repeated.
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 400; ++i) {
            // The multiplication is meant to wrap; for a 32-bit unsigned type that is well
            // defined.
            seed = seed * 1103515245u + 12345u;
            // The pool holds keywords, separators, blanks and non-ASCII bytes, so that the text
            // often touches the grammar. About one byte in three is arbitrary instead. The "sizeof
            // pool - 1" below leaves out the terminating null.
            const char pool[] = "!MENUS\n!END\n$SUB$ENDSUB$TOOLS$RECENTFILES*:;#~ \tabc\r\x86\xff";
            bytes += (seed >> 16) % 3 == 0 ? static_cast<char>(seed >> 24)
                                           : pool[(seed >> 16) % (sizeof pool - 1)];
        }
        // The !MENUS line in front makes the parser read the bytes as menu lines. An error result
        // is acceptable here.
        auto r = parseLanguageFile("!MENUS\n" + bytes, LanguageInputs{});
        // When a recent-files block was recorded, refreshing it makes use of the stored position,
        // so a block that does not fit the tree gets exercised too.
        if (auto* m = std::get_if<LanguageMenus>(&r); m && m->placeholders.recentFiles) {
            RecentFileList list;
            addRecentFile(list, "x");
            updateRecentFileEntries(m->tree, m->placeholders, list);
        }
    }
    // Ten thousand menus.
    std::string many = "!MENUS\n";
    // The empty line after E closes each menu. Without it the next title would be read as another
    // entry.
    for (int i = 0; i < 10000; ++i) many += "M" + std::to_string(i) + " : FILEMENU\nE : EXIT\n\n";
    many += "!END\n";
    EXPECT_EQ(parseOk(many).tree.menus.size(), 10000u);
    // A line of 100,000 characters is cut at 255: no ':' is left, so the
    // line is skipped and the menu goes on.
    const auto big = parseOk(section("T : FILEMENU\n" + std::string(100000, 'x') + ": EXIT\nE : EXIT\n"));
    ASSERT_EQ(big.tree.menus.size(), 1u);
    ASSERT_EQ(big.tree.menus[0].entries.size(), 1u);
    EXPECT_EQ(big.tree.menus[0].entries[0].text, "E");
}

// The !MESSAGES section after the menus: "|" breaks a line, an unknown name
// is reported when verbose, a message left out keeps the built-in text.
TEST(LanguageFile, MessageSection) {
    const std::string text = section("~F~ile : FILEMENU\n~O~pen : OPENFILE\n") +
                             "!MESSAGES\n"
                             "  toolpathhint : Pfad in Optionen setzen. ; a comment\n"
                             "MAKEUPTODATE : %s: nichts zu tun|(aktuell)\n"
                             "NOSUCHMESSAGE : x\n"
                             "!END\n"
                             "SAVENEWBEFOREBUILD : after the section: ignored\n";
    const LanguageMenus m = parseOk(text, verboseInputs());
    // The message name matches in any case, and the blanks around the text and the trailing
    // comment are dropped.
    EXPECT_EQ(m.messages[MessageId::ToolPathHint], "Pfad in Optionen setzen.");
    // The first colon ends the name, so the one after "%s" stays in the text.
    EXPECT_EQ(m.messages[MessageId::MakeUpToDate], "%s: nichts zu tun\n(aktuell)");
    // This name appears after !END, so its line must neither change the text nor add a diagnostic.
    EXPECT_EQ(m.messages[MessageId::SaveNewBeforeBuild], builtinMessageTexts()[MessageId::SaveNewBeforeBuild]);
    ASSERT_EQ(m.tree.menus.size(), 1u) << "the menus are read as before";
    ASSERT_EQ(m.diagnostics.size(), 1u);
    EXPECT_EQ(m.diagnostics[0].line, 8u);
    // Without a language file the built-in texts are used.
    EXPECT_EQ(builtinLanguageMenus({}).messages[MessageId::ToolInstallHint],
              "Install it (apt install %s)\nor set its path in Options.");
}

// The shipped file gives every message, each as the built-in one.
TEST(LanguageFile, ShippedMessagesAreTheBuiltInTexts) {
    std::ifstream f(std::string(ZARN_SOURCE_DIR) + "/data/ZARN.LNG", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // Parsing starts from a default-constructed object and not from builtinMessageTexts(), so a
    // message that the file leaves out is not covered up by its built-in text.
    MessageTexts none;
    parseMessageSection(bytes, none, nullptr);
    const MessageTexts builtin = builtinMessageTexts();
    for (std::size_t i = 0; i < kMessageCount; ++i) EXPECT_EQ(none.texts[i], builtin.texts[i]) << "message " << i;
}
