#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "toolchain/build_step.h"
#include "toolchain/message_table.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

ToolDefinition nasmLike() {
    ToolDefinition def;
    def.ErrorSyntax = "$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_";
    def.WarningSyntax = "$FILENAME_:$ERRORLINE_: warning: $ERRORMESSAGE_";
    def.FatalSyntax = "$FILENAME_: fatal: $ERRORMESSAGE_";
    return def;
}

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
    EXPECT_EQ(t.errors, 3);
    EXPECT_EQ(t.warnings, 1);
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             "0003,Error (a.asm) : bad",
                             "12345,Warning (/work/src/sub/b.asm) : five digits",
                             "0042,Error (/work/other/c.asm) : elsewhere",
                             ",Fatal (nasm) : no input",
                         }));
}

TEST(MessageTable, NoFileNameUsesTheEditFile) {
    ToolDefinition def;
    def.ErrorSyntax = "error: $ERRORMESSAGE_";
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
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             "Error   .text+0x1 : undefined reference to `f'",
                             "Warning  : no stack note",
                             "Fatal   0007 : out of memory",
                         }));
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

TEST(MessageTable, AtMostFiftyEntriesOfBoundedLength) {
    ToolDefinition def = nasmLike();
    std::string sixty;
    for (int i = 1; i <= 60; ++i) sixty += "a.asm:" + std::to_string(i) + ": error: e\n";
    MessageTable t = parse(sixty, def);
    EXPECT_EQ(t.entries.size(), 50u);
    EXPECT_EQ(t.errors, 50) << "the counts cover the first 50 only";

    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += std::string(i % 7 == 0 ? 3000 : 10, 'x') + ".asm:" + std::to_string(i) +
                ": warning: " + std::string(500, 'w') + "\n";
    t = parse(many, def);
    EXPECT_EQ(t.entries.size(), 50u);
    for (const auto& e : t.entries) EXPECT_LE(e.size(), kMaxEntryLength);

    std::mt19937 rng(1);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    garbage += std::string(1 << 20, ':');  // one huge line
    def.ErrorSyntax = "$ERRORMESSAGE_";    // matches every non-blank line
    t = parse(garbage, def);
    EXPECT_LE(t.entries.size(), 50u);
    for (const auto& e : t.entries) EXPECT_LE(e.size(), kMaxEntryLength);
}

TEST(MessageTable, EntriesAreCutWithoutSplittingUtf8) {
    ToolDefinition def;
    def.ErrorSyntax = "$FILENAME_: $ERRORMESSAGE_";
    std::string msg;
    for (int i = 0; i < 40; ++i) msg += "\xe2\x80\x98";  // 3 bytes each
    MessageTable t = parse("/far/away/" + std::string(60, 'f') + ": " + msg + "\n", def);
    ASSERT_EQ(t.entries.size(), 1u);
    const std::string& e = t.entries[0];
    EXPECT_LE(e.size(), kMaxEntryLength);
    EXPECT_NE(static_cast<unsigned char>(e.back()) & 0xC0, 0xC0) << "ends inside a sequence";
}

TEST(MessageTable, MessageFileLocations) {
    ToolDefinition def;
    const std::string cap = "/tmp/z/error.lst";
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), cap);
    def.ErrorType = 1;
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), "/t/a.ERR");
    EXPECT_EQ(messageFileLocation(def, StepMode::Link, "/s/a.asm", "/t/tlink", "/cwd", cap), "/t/tlink.ERR");
    def.ErrorFileOutput = 1;
    def.ErrorFileExtension = ".e";
    EXPECT_EQ(messageFileLocation(def, StepMode::Assemble, "/s/a.asm", "/t/tasm", "/cwd", cap), "/cwd/a.e");
    def.ErrorFileOutput = 2;
    EXPECT_EQ(messageFileLocation(def, StepMode::Link, "/s/a.asm", "/t/tlink", "/cwd", cap), "/s/a.e");
    def.ErrorType = 2;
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
        std::optional<MessageTable> messages;
        int errorType, exitCode;
        bool cancelled;
        StepStatus status;
        bool failed;
    };
    const Case cases[] = {
        {StepMode::Assemble, none, 0, 0, false, StepStatus::Success, false},
        {StepMode::Assemble, warn, 0, 0, false, StepStatus::Warnings, false},
        {StepMode::Assemble, err, 0, 1, false, StepStatus::Errors, true},
        {StepMode::Assemble, std::nullopt, 0, 0, false, StepStatus::NoErrorFile, false},
        {StepMode::Assemble, std::nullopt, 2, 0, false, StepStatus::Success, false},
        {StepMode::Assemble, none, 0, 1, false, StepStatus::NotReadable, true},
        {StepMode::Assemble, warn, 0, 1, false, StepStatus::Warnings, false},
        {StepMode::Link, none, 0, 1, false, StepStatus::NotReadable, true},  // no silent link failure
        {StepMode::Link, none, 0, 0, true, StepStatus::NotReadable, true},
        {StepMode::Link, warn, 0, 143, true, StepStatus::Warnings, true},
    };
    for (const Case& c : cases) {
        StepOutcome o = evaluateStep(c.mode, c.messages, c.errorType, c.exitCode, c.cancelled);
        EXPECT_EQ(o.status, c.status) << statusText(c.status) << " exit " << c.exitCode;
        EXPECT_EQ(o.failed, c.failed) << statusText(c.status) << " exit " << c.exitCode;
    }
    EXPECT_EQ(statusText(StepStatus::NotReadable), "Errors, but not readable! ");
}

}  // namespace
}  // namespace toolchain

namespace toolchain {
namespace {

TEST(BuildStep, KeyRules) {
    // Assemble: (wait flag, project, single step, failed, keypress pref, status) -> prompt, wait
    EXPECT_FALSE(assembleKeyWait(false, false, true, true, true, StepStatus::Errors).wait);
    EXPECT_TRUE(assembleKeyWait(true, false, true, false, true, StepStatus::Success).wait);
    KeyWait k = assembleKeyWait(true, false, true, false, false, StepStatus::Success);
    EXPECT_TRUE(k.prompt);
    EXPECT_FALSE(k.wait);
    EXPECT_TRUE(assembleKeyWait(true, false, false, true, false, StepStatus::NotReadable).wait);
    EXPECT_FALSE(assembleKeyWait(true, true, false, false, true, StepStatus::Success).wait);
    EXPECT_TRUE(assembleKeyWait(true, true, false, true, false, StepStatus::Errors).wait);

    EXPECT_EQ(linkKeyAction(true, true, 1, 0), LinkKeyAction::PromptAndWait);
    EXPECT_EQ(linkKeyAction(false, true, 1, 0), LinkKeyAction::WarningsEnterToRun);
    EXPECT_EQ(linkKeyAction(true, false, 1, 1), LinkKeyAction::None);

    MessageTable warn;
    warn.warnings = 1;
    warn.entries = {"w"};
    EXPECT_FALSE(linkFailedByMessages(warn, true)) << "Enter accepts warnings";
    EXPECT_TRUE(linkFailedByMessages(warn, false));
    warn.errors = 1;
    EXPECT_TRUE(linkFailedByMessages(warn, true));
    EXPECT_FALSE(linkFailedByMessages(std::nullopt, false));
}

TEST(BuildStep, ListingPages) {
    std::vector<std::string> lines(40, "short");
    EXPECT_EQ(listingPageStarts(lines), (std::vector<std::size_t>{19, 38}));
    lines.assign(20, std::string(80, 'x'));  // each counts 2
    EXPECT_EQ(listingPageStarts(lines).front(), 10u);
    EXPECT_TRUE(listingPageStarts(std::vector<std::string>(19, "x")).empty());
    EXPECT_EQ(listingSummary(1, 2, StepStatus::Errors),
              (std::vector<std::string>{"", "Errors : 1    Warnings : 2", "", "Errors, press any key..."}));
}

}  // namespace
}  // namespace toolchain
