/*
 * Checks how the output of assemblers and linkers becomes a message table, and how a build step is
 * judged and shown afterwards. parseMessages matches each line against the tool's error, warning
 * and fatal patterns and fills the entry texts, the places to jump to and the counts. evaluateStep
 * combines such a table with the exit code into a status, from which the key rules decide whether
 * to prompt or wait. The last tests split a listing into screen pages. Paths are made up and need
 * not exist, since the parser gets its text from a string.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "toolchain/build_step.h"
#include "toolchain/message_pattern.h"
#include "toolchain/message_table.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

// Patterns in the style of nasm. The fatal one has no line number, so its entries start with a
// bare comma.
ToolDefinition nasmLike() {
    ToolDefinition def;
    def.ErrorSyntax = "$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_";
    def.WarningSyntax = "$FILENAME_:$ERRORLINE_: warning: $ERRORMESSAGE_";
    def.FatalSyntax = "$FILENAME_: fatal: $ERRORMESSAGE_";
    return def;
}

// Parses text as if the current directory were /work/src and cur.asm the file being edited. No
// tool directory is given, so relative names are taken from /work/src.
MessageTable parse(const std::string& text, const ToolDefinition& def,
                   StepMode mode = StepMode::Assemble) {
    std::istringstream in(text);
    return parseMessages(in, def, mode, {"/work/src", "/work/src/cur.asm"});
}

TEST(MessageTable, AssembleModeEntries) {
    MessageTable t = parse(
        "a.asm:3: error: bad\r\n"
        "noise line\n"
        "/work/src/sub/b.asm:12345: warning: five digits\n"
        "../other/c.asm:42: error: elsewhere\n"
        "nasm: fatal: no input\n",
        nasmLike());
    // The fatal message counts as an error: two errors and one fatal make 3. The noise line
    // matches no pattern and leaves no trace.
    EXPECT_EQ(t.errors, 3);
    EXPECT_EQ(t.warnings, 1);
    // Line numbers are filled up to at least four digits, and five digits stay whole. Names below
    // /work/src are shown relative to it; ../other/c.asm leads outside and is shown with its full
    // path. The carriage return of the first line is gone.
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             "0003,Error (a.asm) : bad",
                             "12345,Warning (sub/b.asm) : five digits",
                             "0042,Error (/work/other/c.asm) : elsewhere",
                             ",Fatal (nasm) : no input",
                         }));
}

TEST(MessageTable, NoFileNameUsesTheEditFile) {
    ToolDefinition def;
    def.ErrorSyntax = "error: $ERRORMESSAGE_";
    // Neither a name nor a line was captured, so the edited file is named and the number stays
    // empty.
    EXPECT_EQ(parse("error: x\n", def).entries.at(0), ",Error (cur.asm) : x");
}

TEST(MessageTable, LinkModeEntries) {
    ToolDefinition def;
    def.ErrorSyntax = "$FILENAME_:($ERRORNUMBER_): $ERRORMESSAGE_";
    def.WarningSyntax = "$FILENAME_: warning: $ERRORMESSAGE_";
    def.FatalSyntax = "$FILENAME_ E$ERRORNUMBER_: $ERRORMESSAGE_";
    MessageTable t = parse("m.o:(.text+0x1): undefined reference to `f'\n"
                           "ld: warning: no stack note\n"
                           "LINK E7: out of memory\n",
                           def, StepMode::Link);
    // Link entries leave out the file name and show the error number instead. A plain number is
    // filled up to four digits, so 7 becomes 0007, while .text+0x1 stays as it is. The kind is
    // padded to 8 characters, so the numbers line up.
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             "Error   .text+0x1 : undefined reference to `f'",
                             "Warning  : no stack note",
                             "Fatal   0007 : out of memory",
                         }));
}

// gcc as the linker passes ld's lines through; its catch-all fatal pattern
// must leave the notes out, so that a warning alone never fails the link.
TEST(MessageTable, LinkerNotesAreNoErrors) {
    ToolDefinition def;
    def.ErrorSyntax = "$FILENAME_:($ERRORNUMBER_): $ERRORMESSAGE_";
    def.WarningSyntax = "$FILENAME_: warning: $ERRORMESSAGE_";
    // This pattern also fits the warning line and both notes. The warning therefore has to be
    // recognised as a warning first, and notes must be dropped in either case, NOTE as well as
    // note.
    def.FatalSyntax = "$FILENAME_: $ERRORMESSAGE_";
    MessageTable t = parse("/usr/bin/ld: warning: a.o: missing .note.GNU-stack section implies executable stack\n"
                           "/usr/bin/ld: NOTE: This behaviour is deprecated and will be removed in a future version of the linker\n"
                           "collect2: note: ignored\n"
                           "ld: cannot find -lfoo: No such file or directory\n",
                           def, StepMode::Link);
    EXPECT_EQ(t.warnings, 1);
    EXPECT_EQ(t.errors, 1);
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             "Warning  : a.o: missing .note.GNU-stack section implies executable stack",
                             "Fatal    : cannot find -lfoo: No such file or directory",
                         }));
    // A table made from a note alone is empty, so the link does not fail even though warnings are
    // not accepted.
    EXPECT_FALSE(linkFailedByMessages(parse("/usr/bin/ld: NOTE: deprecated\n", def, StepMode::Link), false));
}

TEST(MessageTable, IntoSourceLineNumbers) {
    ToolDefinition def;
    def.ErrorType = 2;
    def.IntoSourceHeaderLines = 2;
    def.IntoSourceLinesPerError = 1;
    def.ErrorSyntax = "**Error** $ERRORMESSAGE_";
    // Two header lines; each message stands under its source line.
    MessageTable t = parse("header\nheader\nmov ax,bx\nfoo\n**Error** bad\nbar\n**Error** worse\n", def);
    ASSERT_EQ(t.entries.size(), 2u);
    EXPECT_EQ(t.entries[0], "0002,Error (cur.asm) : bad");
    EXPECT_EQ(t.entries[1], "0003,Error (cur.asm) : worse");
}

TEST(MessageTable, AtMostFiftyEntries) {
    ToolDefinition def = nasmLike();
    std::string sixty;
    for (int i = 1; i <= 60; ++i) sixty += "a.asm:" + std::to_string(i) + ": error: e\n";
    MessageTable t = parse(sixty, def);
    EXPECT_EQ(t.entries.size(), 50u);
    EXPECT_EQ(t.errors, 50) << "the counts cover the first 50 only";

    std::string many;
    // A hundred thousand warnings, every seventh with a name of 3000 characters, must end in the
    // same 50 entries as a short input.
    for (int i = 0; i < 100000; ++i)
        many += std::string(i % 7 == 0 ? 3000 : 10, 'x') + ".asm:" + std::to_string(i) +
                ": warning: " + std::string(500, 'w') + "\n";
    t = parse(many, def);
    EXPECT_EQ(t.entries.size(), 50u);

    // The fixed seed gives the same bytes in each run, so a failure can be repeated. The random
    // bytes include zeros and line ends.
    std::mt19937 rng(1);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    garbage += std::string(1 << 20, ':');  // one huge line
    def.ErrorSyntax = "$ERRORMESSAGE_";    // matches every non-blank line
    t = parse(garbage, def);
    EXPECT_LE(t.entries.size(), 50u);
    // Bounds the text of an entry too, so neither the number of lines nor their length can make
    // the table grow without limit.
    for (const auto& e : t.entries) EXPECT_LE(e.size(), 2 * kMaxCapturedValue);
}

// Each entry has a place at the same index in places. The entry shows a name shortened for
// reading, the place holds the full path and the line as a number, so a jump need not take the
// text apart again.
TEST(MessageTable, NamesAreNeverCutAndPlacesAreWhole) {
    // Names with spaces, parentheses, a colon in a directory, UTF-8 and more
    // than 120 characters, as real tools write them.
    const std::string longDir = "/work/src/" + std::string(130, 'd');
    struct Case {
        std::string line;
        std::string shown;  // the entry's text
        MessagePlace place;
    };
    // The directory /work/src/ has 10 characters, which is why substr(10) gives the shown form of
    // the long name. The second name contains parentheses of its own and must not end at the first
    // closing one. The third lies outside the current directory and stays absolute.
    const Case cases[] = {
        {"/work/src/My Projects/err sp.asm:3: error: bad", "0003,Error (My Projects/err sp.asm) : bad",
         {"/work/src/My Projects/err sp.asm", 3}},
        {"err (v2).asm:4: error: bad", "0004,Error (err (v2).asm) : bad", {"/work/src/err (v2).asm", 4}},
        {"/work/a:b/inc.asm:5: warning: w", "0005,Warning (/work/a:b/inc.asm) : w", {"/work/a:b/inc.asm", 5}},
        {"\xc3\xa9t\xc3\xa9.asm:6: error: e", "0006,Error (\xc3\xa9t\xc3\xa9.asm) : e", {"/work/src/\xc3\xa9t\xc3\xa9.asm", 6}},
        {longDir + "/x.asm:7: error: far", "0007,Error (" + longDir.substr(10) + "/x.asm) : far",
         {longDir + "/x.asm", 7}},
    };
    for (const Case& c : cases) {
        MessageTable t = parse(c.line + "\n", nasmLike());
        ASSERT_EQ(t.entries.size(), 1u) << c.line;
        EXPECT_EQ(t.entries[0], c.shown);
        ASSERT_EQ(t.places.size(), 1u);
        EXPECT_EQ(t.places[0], c.place);
    }
}

TEST(MessageTable, RelativeNamesAreTheToolsDirectorys) {
    // The tool ran in /work/other; Zarn's current directory is /work/src.
    std::istringstream in("sub/inc.asm:2: error: x\n");
    // The third path is the tool's directory. It serves to resolve sub/inc.asm, while the second
    // field's directory plays no part; the result lies outside /work/src and is therefore shown in
    // full.
    MessageTable t = parseMessages(in, nasmLike(), StepMode::Assemble, {"/work/src", "/work/src/cur.asm", "/work/other"});
    ASSERT_EQ(t.entries.size(), 1u);
    EXPECT_EQ(t.entries[0], "0002,Error (/work/other/sub/inc.asm) : x");
    EXPECT_EQ(t.places[0], (MessagePlace{"/work/other/sub/inc.asm", 2}));
}

TEST(MessageTable, PlaceAndTextOnTwoLinesGiveOneEntry) {
    // fasm's real output for an error in an included file and in a macro.
    ToolDefinition def;
    def.ErrorSyntax = "error: $ERRORMESSAGE_";
    // This pattern captures a place but no message. Such a match is held back until a line with a
    // text arrives, and the entry then takes its kind, Error, from that later line.
    def.FatalSyntax = "$FILENAME_ [$ERRORLINE_]:";
    MessageTable t = parse("flat assembler  version 1.73.30  (16384 kilobytes memory)\n"
                           "sub/inc.inc [2]:\n"
                           "mov eax,bl\n"
                           "processed: mov eax,bl\n"
                           "error: operand sizes do not match.\n",
                           def);
    EXPECT_EQ(t.entries, std::vector<std::string>{"0002,Error (sub/inc.inc) : operand sizes do not match."});
    EXPECT_EQ(t.places.at(0), (MessagePlace{"/work/src/sub/inc.inc", 2}));
    // Place and text together count once, not as a fatal message plus an error.
    EXPECT_EQ(t.errors, 1);

    t = parse("f2.asm [3]:\nm\nf2.asm [2] m [0]:\nmacro m { mov eax,bl }\nerror: operand sizes do not match.\n", def);
    EXPECT_EQ(t.entries, std::vector<std::string>{"0003,Error (f2.asm) : operand sizes do not match."});

    // A text without a place before it, and a place that no text follows.
    t = parse("error: source file not found.\n", def);
    EXPECT_EQ(t.entries, std::vector<std::string>{",Error (cur.asm) : source file not found."});
    // A held place must not be lost at the end of the input. It becomes a fatal entry with an
    // empty text and counts as an error.
    t = parse("a.asm [9]:\n", def);
    EXPECT_EQ(t.entries, std::vector<std::string>{"0009,Fatal (a.asm) : "});
    EXPECT_EQ(t.errors, 1);
}

// The definition is changed step by step, so each check builds on the fields set before it and
// their order matters.
TEST(MessageTable, MessageFileLocations) {
    ToolDefinition def;
    const std::string cap = "/tmp/z/error.lst";
    // With the error type left at its default, the messages are in the captured output, whatever
    // the other paths are.
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), cap);
    def.ErrorType = 1;
    // Type 1 means a file written by the tool. Here it lies in the tool's directory, named after
    // the source for an assembly and after the tool for a link.
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), "/t/a.ERR");
    EXPECT_EQ(messageFileLocation(def, StepMode::Link, "/s/a.asm", "/t/tlink", "/cwd", cap), "/t/tlink.ERR");
    def.ErrorFileOutput = 1;
    def.ErrorFileExtension = ".e";
    // ErrorFileOutput 1 selects the current directory, and 2 below selects the source's. The given
    // extension replaces .ERR.
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), "/cwd/a.e");
    def.ErrorFileOutput = 2;
    EXPECT_EQ(messageFileLocation(def, StepMode::Link, "/s/a.asm", "/t/tlink", "/cwd", cap), "/s/a.e");
    def.ErrorType = 2;
    // With type 2 the messages stand in the source itself, so the .e extension is not used and an
    // empty tool path does no harm.
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "", "/cwd", cap), "/s/a.ASM");
}

TEST(BuildStep, StatusTable) {
    MessageTable none, warn, err;
    warn.warnings = 1;
    warn.entries = {"w"};
    err.errors = 1;
    err.entries = {"e"};
    struct Case {
        StepMode mode;
        // An empty optional means that there was no message file at all, which differs from a file
        // in which no message was found.
        std::optional<MessageTable> messages;
        int errorType, exitCode;
        bool cancelled;
        StepStatus status;
        bool failed;
    };
    // A missing message file is reported only for type 0 here; with type 2 it counts as success. A
    // nonzero exit code without any message gives NotReadable and fails, but when warnings were
    // read they decide the status and the step goes on. A cancelled step comes out as Stopped and
    // failed in each of its cases.
    const Case cases[] = {
        {StepMode::Assemble, none, 0, 0, false, StepStatus::Success, false},
        {StepMode::Assemble, warn, 0, 0, false, StepStatus::Warnings, false},
        {StepMode::Assemble, err, 0, 1, false, StepStatus::Errors, true},
        {StepMode::Assemble, std::nullopt, 0, 0, false, StepStatus::NoErrorFile, false},
        {StepMode::Assemble, std::nullopt, 2, 0, false, StepStatus::Success, false},
        {StepMode::Assemble, none, 0, 1, false, StepStatus::NotReadable, true},
        {StepMode::Assemble, warn, 0, 1, false, StepStatus::Warnings, false},
        {StepMode::Link, none, 0, 1, false, StepStatus::NotReadable, true},  // no silent link failure
        // Esc ended the tool: said as such, whatever it wrote before.
        {StepMode::Link, none, 0, 0, true, StepStatus::Stopped, true},
        {StepMode::Assemble, none, 0, 143, true, StepStatus::Stopped, true},
        {StepMode::Link, warn, 0, 143, true, StepStatus::Stopped, true},
    };
    for (const Case& c : cases) {
        StepOutcome o = evaluateStep(c.mode, c.messages, c.errorType, c.exitCode, c.cancelled);
        EXPECT_EQ(o.status, c.status) << statusText(c.status) << " exit " << c.exitCode;
        EXPECT_EQ(o.failed, c.failed) << statusText(c.status) << " exit " << c.exitCode;
    }
    // The blank at the end belongs to the text.
    EXPECT_EQ(statusText(StepStatus::NotReadable), "Errors, but not readable! ");
    EXPECT_EQ(statusText(StepStatus::Stopped), "Stopped");
}

}  // namespace
}  // namespace toolchain

namespace toolchain {
namespace {

TEST(BuildStep, KeyRules) {
    // Assemble: (wait flag, project, single step, failed, keypress pref, status) -> prompt, wait
    EXPECT_FALSE(assembleKeyWait(false, false, true, true, true, StepStatus::Errors).wait);
    // A single step that succeeds waits only if the keypress preference is on. With it off, the
    // prompt is still shown but nothing waits.
    EXPECT_TRUE(assembleKeyWait(true, false, true, false, true, StepStatus::Success).wait);
    KeyWait k = assembleKeyWait(true, false, true, false, false, StepStatus::Success);
    EXPECT_TRUE(k.prompt);
    EXPECT_FALSE(k.wait);
    EXPECT_TRUE(assembleKeyWait(true, false, false, true, false, StepStatus::NotReadable).wait);
    EXPECT_TRUE(assembleKeyWait(true, false, true, true, false, StepStatus::Stopped).wait) << "the box says Stopped";
    // Within a project a successful step goes straight on, even with the preference on. A failed
    // one waits even with it off, so its errors can be read.
    EXPECT_FALSE(assembleKeyWait(true, true, false, false, true, StepStatus::Success).wait);
    EXPECT_TRUE(assembleKeyWait(true, true, false, true, false, StepStatus::Errors).wait);

    // The first two calls differ only in the first argument: set, it asks for a key; clear, it
    // offers Enter to run in spite of the warnings. The third call needs no key at all.
    EXPECT_EQ(linkKeyAction(true, true, 1, 0), LinkKeyAction::PromptAndWait);
    EXPECT_EQ(linkKeyAction(false, true, 1, 0), LinkKeyAction::WarningsEnterToRun);
    EXPECT_EQ(linkKeyAction(true, false, 1, 1), LinkKeyAction::None);

    MessageTable warn;
    warn.warnings = 1;
    warn.entries = {"w"};
    EXPECT_FALSE(linkFailedByMessages(warn, true)) << "Enter accepts warnings";
    EXPECT_TRUE(linkFailedByMessages(warn, false));
    warn.errors = 1;
    // Accepting warnings does not cover errors: one error fails the link either way.
    EXPECT_TRUE(linkFailedByMessages(warn, true));
    // Without a table there is nothing to judge by, so the messages alone do not fail the link.
    EXPECT_FALSE(linkFailedByMessages(std::nullopt, false));
}

TEST(BuildStep, ListingPages) {
    std::vector<std::string> lines(40, "short");
    // The start of the first page, 0, is not listed. A page holds 19 lines, so 40 lines break at
    // 19 and 38 and leave 2 for the last page.
    EXPECT_EQ(listingPageStarts(lines), (std::vector<std::size_t>{19, 38}));
    lines.assign(20, std::string(80, 'x'));  // each counts 2
    // A page ends with the line that reaches its limit: 9 lines make 18 rows, the tenth makes 20
    // and closes the page.
    EXPECT_EQ(listingPageStarts(lines).front(), 10u);
    // Exactly one full page has no second start, since no line is left to show.
    EXPECT_TRUE(listingPageStarts(std::vector<std::string>(19, "x")).empty());
    // The page follows the real screen: 49 rows of a 50-row terminal, and a
    // line as long as three rows of 132 columns counts 3.
    lines.assign(100, "short");
    EXPECT_EQ(listingPageStarts(lines, listingPageLines(50), 132).front(), 49u);
    lines.assign(20, std::string(131 * 3, 'x'));
    // Lines of 393 characters count 3 rows each at 132 columns. 16 of them make 48 rows, one short
    // of 49, so the seventeenth still belongs to the page.
    EXPECT_EQ(listingPageStarts(lines, 49, 132).front(), 17u);
    // The empty strings are blank lines around the counts, and the last line joins the status text
    // to the request for a key.
    EXPECT_EQ(listingSummary(1, 2, StepStatus::Errors),
              (std::vector<std::string>{"", "Errors : 1    Warnings : 2", "", "Errors, press any key..."}));
}

}  // namespace
}  // namespace toolchain
