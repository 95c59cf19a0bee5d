/*
 * Feeds definition text to the parser and compares the resulting fields, down to the lenient
 * readings of odd lines. The tests go through parse(), which starts from a fresh definition. One
 * of them also parses a second time into the same object, to see what is reset and what survives.
 * Others exceed the limits on options, groups and buttons or supply random bytes, where the result
 * must stay within those limits. The last test puts parsed definitions into a table and checks
 * which one is chosen for a source file.
 */
#include <gtest/gtest.h>

#include <random>

#include "toolchain/tool_definition_parser.h"

namespace toolchain {
namespace {

ToolDefinition parse(std::string_view text) {
    ToolDefinition def;
    parseToolDefinition(text, def);
    return def;
}

TEST(ToolDefinitionParser, ReadsEveryKey) {
    ToolDefinition def = parse(
        "# a tool\n"
        "  NAME=  My Tool ; trailing remark\r\n"
        "Parameters=$OPTIONS_ -o $OBJECT_.o $SOURCE_ ;\n"
        "\n"
        "CALLTYPE=2\n"
        "ERRORTYPE=1\n"
        "ERRORFILEOUTPUT=2\n"
        "ERRORFILEEXTENSION=.errors\n"
        "INTOSOURCEEXTENSION=.lstx\n"
        "INTOSOURCENUMBHEADERLINES=3\n"
        "INTOSOURCEEACHERRNUMBLINES=x7\n"
        "ERRORSYNTAX:\n"
        "  $FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_ ; not a comment  \n"
        "warningsyntax:\n"
        "$FILENAME_ # warning\n"
        "PROGRAM=nasm\n");
    // Keys are found in either case and behind leading blanks. The value loses its surrounding
    // blanks, the remark after the semicolon and the carriage return.
    EXPECT_EQ(def.Name, "My Tool");
    // Here the semicolon is kept, because it can be part of a command line.
    EXPECT_EQ(def.Parameters, "$OPTIONS_ -o $OBJECT_.o $SOURCE_ ;");
    EXPECT_EQ(def.CallType, 2);
    EXPECT_EQ(def.ErrorType, 1);
    EXPECT_EQ(def.ErrorFileOutput, 2);
    // An extension is cut to four characters with its dot, so ".errors" becomes ".err" and ".lstx"
    // below becomes ".lst".
    EXPECT_EQ(def.ErrorFileExtension, ".err");
    EXPECT_EQ(def.IntoSourceExtension, ".lst");
    EXPECT_EQ(def.IntoSourceHeaderLines, 3);
    EXPECT_EQ(def.IntoSourceLinesPerError, 0) << "a non-numeric count leaves the field";
    // A pattern stands on the line after its key. It is trimmed at both ends, but ";" and "#"
    // stay, since a tool's messages may contain them.
    EXPECT_EQ(def.ErrorSyntax, "$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_ ; not a comment");
    EXPECT_EQ(def.WarningSyntax, "$FILENAME_ # warning");
    EXPECT_EQ(def.FatalSyntax, "");
    EXPECT_EQ(def.DefaultProgram, "nasm");
}

TEST(ToolDefinitionParser, TestOrderAndValues) {
    struct Case {
        const char* line;
        const char* name;
        int callType;
        int errorType;
    };
    const Case cases[] = {
        {"FILENAME=x", "x", 0, 0},                 // NAME= inside another word is the name
        {"CALLTYPE=1 ERRORTYPE=2", "", 0, 0},      // CALLTYPE taken first; its value "1 ERRORTYPE=2" is bad
        {"ERRORTYPE=2", "", 0, 2},
        {"ERRORTYPE= 7", "", 0, 0},               // bad enumeration value counts as 0
        {"CALLTYPE=1x", "", 0, 0},
        {"calltype = 2", "", 0, 0},                // the key includes its "="
        {"calltype= 2 ", "", 2, 0},
        {"NAME=a#b;c", "a", 0, 0},
    };
    // All three fields are compared for every row, so a line that sets a second field by mistake
    // is caught as well.
    for (const Case& c : cases) {
        ToolDefinition def = parse(c.line);
        EXPECT_EQ(def.Name, c.name) << c.line;
        EXPECT_EQ(def.CallType, c.callType) << c.line;
        EXPECT_EQ(def.ErrorType, c.errorType) << c.line;
    }
    // A PARAMETERS line that also names CALLTYPE is cut at its comment.
    EXPECT_EQ(parse("PARAMETERS=a;b CALLTYPE=1").Parameters, "a");
    // On a plain PARAMETERS line neither "#" nor ";" starts a comment.
    EXPECT_EQ(parse("PARAMETERS=a#b;c").Parameters, "a#b;c");
}

TEST(ToolDefinitionParser, ResetsDefinitionButKeepsUserSettings) {
    ToolDefinition def = parse("NAME=old\nERRORSYNTAX:\nold\nOPTIONS:\n-a A\nENDOPTIONS.\n");
    def.settings.ToolPath = "/usr/bin/nasm";
    def.settings.OptionBits = 5;
    // The second text names only NAME, so everything else that came from the first must be gone.
    // The settings are the user's and not the file's, and reading a definition again must not lose
    // them.
    parseToolDefinition("NAME=new\n", def);
    EXPECT_EQ(def.Name, "new");
    EXPECT_TRUE(def.ErrorSyntax.empty());
    EXPECT_TRUE(def.Options.empty());
    EXPECT_EQ(def.settings.ToolPath, "/usr/bin/nasm");
    EXPECT_EQ(def.settings.OptionBits, 5);
}

TEST(ToolDefinitionParser, OptionsBlock) {
    ToolDefinition def = parse(
        "OPTIONS:\n"
        "-g Debug information\n"
        "\"-g -F dwarf\" DWARF debug  \n"
        "_ Adds nothing\n"
        "-x\n"
        "\"unclosed switch\n"
        "-z Label ; cut here\n"
        "endoptions.\n"
        "-after Not an option\n"
        "NAME=still read\n");
    // Six lines stand before the closing keyword, which is recognised in lower case too. The
    // "-after" line behind it adds nothing, and normal keys are read again.
    ASSERT_EQ(def.Options.size(), 6u);
    EXPECT_EQ(def.Options[0], (ToolSwitch{"-g", "Debug information"}));
    // The quotes let a switch contain blanks. Without them it would end at the first one.
    EXPECT_EQ(def.Options[1], (ToolSwitch{"-g -F dwarf", "DWARF debug"}));
    EXPECT_EQ(def.Options[2], (ToolSwitch{"_", "Adds nothing"}));
    EXPECT_EQ(def.Options[3], (ToolSwitch{"", "x"})) << "no space: empty switch, first character dropped";
    // With no closing quote the whole rest of the line becomes the switch, and the label stays
    // empty.
    EXPECT_EQ(def.Options[4], (ToolSwitch{"unclosed switch", ""}));
    EXPECT_EQ(def.Options[5], (ToolSwitch{"-z", "Label"}));
    EXPECT_EQ(def.Name, "still read");
}

TEST(ToolDefinitionParser, OptionsBeyondSixteenAreIgnored) {
    std::string text = "OPTIONS:\n";
    // The surplus lines still have to be read up to the closing keyword, or NAME behind the block
    // would be lost. Sixteen options also fit the 16-bit OptionBits, one bit each.
    for (int i = 0; i < 1000; ++i) text += "-o" + std::to_string(i) + " Option " + std::to_string(i) + "\n";
    text += "ENDOPTIONS.\nNAME=after\n";
    ToolDefinition def = parse(text);
    ASSERT_EQ(def.Options.size(), 16u);
    EXPECT_EQ(def.Options[15].Switch, "-o15");
    EXPECT_EQ(def.Name, "after");
}

TEST(ToolDefinitionParser, RadioBlock) {
    ToolDefinition def = parse(
        "RADIO BUTTONS:\n"
        ":Format\n"
        "-felf64 ELF 64-bit\n"
        "-felf32   ELF 32-bit\n"
        ":Warnings\n"
        "_ Default\n"
        "ENDRADIOBUTTONS.\n");
    // A line that starts with a colon opens a group, and the buttons after it belong to that group
    // until the next such line.
    ASSERT_EQ(def.RadioGroups.size(), 2u);
    EXPECT_EQ(def.RadioGroups[0].Title, "Format");
    ASSERT_EQ(def.RadioGroups[0].Buttons.size(), 2u);
    // Extra blanks between switch and label are dropped.
    EXPECT_EQ(def.RadioGroups[0].Buttons[1], (ToolSwitch{"-felf32", "ELF 32-bit"}));
    EXPECT_EQ(def.RadioGroups[1].Buttons[0], (ToolSwitch{"_", "Default"}));
}

TEST(ToolDefinitionParser, RadioLimitsAndMissingEnd) {
    std::string text = "RADIO BUTTONS:\n";
    // Eight groups of ten buttons go beyond both limits, and six groups of eight remain.
    for (int g = 0; g < 8; ++g) {
        text += ":Group" + std::to_string(g) + "\n";
        for (int b = 0; b < 10; ++b) text += "-b" + std::to_string(b) + " Button\n";
    }
    text += "ENDRADIOBUTTONS.\n";
    ToolDefinition def = parse(text);
    ASSERT_EQ(def.RadioGroups.size(), 6u);
    for (const RadioGroup& g : def.RadioGroups) EXPECT_EQ(g.Buttons.size(), 8u);

    // Without the closing keyword the last line is not a button.
    def = parse("RADIO BUTTONS:\n:G\n-a A\n-b B\n");
    // The group is kept, but "-b B" is lost because it stands where the closing keyword is
    // expected.
    ASSERT_EQ(def.RadioGroups.size(), 1u);
    ASSERT_EQ(def.RadioGroups[0].Buttons.size(), 1u);
    EXPECT_EQ(def.RadioGroups[0].Buttons[0].Switch, "-a");
}

TEST(ToolDefinitionParser, HostileInputDoesNotCrash) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(static_cast<std::size_t>(rng() % 4000), '\0');
        for (char& c : text) c = static_cast<char>(rng());
        // A third of the rounds starts inside an options block and a third inside a radio block,
        // so that random bytes reach those readers too. The rest begins with random bytes.
        if (round % 3 == 0) text = "OPTIONS:\n" + text;
        if (round % 3 == 1) text = "RADIO BUTTONS:\n" + text;
        ToolDefinition def = parse(text);
        EXPECT_LE(def.Options.size(), 16u);
        EXPECT_LE(def.RadioGroups.size(), 6u);
    }
    // A name of 1048576 characters must come through whole. The pattern key is the last thing in
    // the text, with no line after it to read.
    std::string huge = "NAME=" + std::string(1 << 20, 'x') + "\nERRORSYNTAX:";
    ToolDefinition def = parse(huge);
    EXPECT_EQ(def.Name.size(), 1u << 20);
    EXPECT_TRUE(def.ErrorSyntax.empty()) << "a pattern key at the end of the file";
}

}  // namespace
}  // namespace toolchain

namespace toolchain {
namespace {

// "EXTENSIONS=" lets a definition claim file endings: GNU as builds .s and
// .S sources while nasm stays selected for the rest.
TEST(ToolDefinitionParser, ClaimedEndingsChooseTheAssembler) {
    // Of the five words, "x" has no dot, ".toolongending99" is too long and "." has nothing after
    // the dot. Upper and lower case are kept as written.
    EXPECT_EQ(parse("EXTENSIONS=.s  .S x .toolongending99 .\n").SourceExtensions,
              (std::vector<std::string>{".s", ".S"}))
        << "words that are no ending are left out";
    // Slot 0 stays a default definition that claims no endings, as does yasm in slot 1. Only slot
    // 2 can take a file away from the selected one.
    ToolTable asms;
    asms.count = 3;
    asms.slots[2] = parse("NAME=GNU as\nEXTENSIONS=.s .S\n");
    asms.slots[1] = parse("NAME=yasm\n");
    struct Case {
        const char* file;
        int selected;
        int expected;
    };
    const Case cases[] = {
        {"/src/hello.asm", 0, 0},          // nobody claims .asm: the selected one
        {"/src/my dir/start.s", 0, 2},     // GNU as claims .s
        {"/src/crt.S", 1, 2},              // and .S, compared exactly
        {"/src/crt.S", 2, 2},              // already the selected one
        {"/src/a.s.asm", 0, 0},            // only the ending counts
        {"/src/x.S/hello.asm", 0, 0},      // not a directory's ending
        {".s", 0, 0},                      // a name that is only the ending
        {"/src/start.s", 7, 2},            // a selection past the table
    };
    // The result is a slot index. In the last row the selection 7 lies outside the three slots,
    // yet the claim for .s still leads to slot 2.
    for (const Case& c : cases) EXPECT_EQ(assemblerForSource(asms, c.selected, c.file), c.expected) << c.file;
}

}  // namespace
}  // namespace toolchain
