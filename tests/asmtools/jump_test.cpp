// Jump to destination and the file name at the cursor: the line parsers,
// and the commands on a headless desktop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "asmtools/jump_destination.h"
#include "asmtools/worksheet.h"

namespace {

using asmtools::DestinationQuery;
using editor::Column;
using editor::LineIndex;
using editor::TextPos;

// A query holds the name in upper case and whether it is a procedure. Calls search for the bare
// name with true, jumps for the name plus a colon with false: "jnz next1" asks for "NEXT1:".
TEST(JumpLine, TargetOfJumpsAndCalls) {
    struct Case {
        const char* line;
        std::optional<DestinationQuery> want;
    };
    // Distance words such as SHORT and FAR are skipped, even two in a row, and a segment prefix is
    // dropped, so CS:LBL leaves LBL. Operands that are no plain name, such as [BX] or *%rax, give
    // no query.
    const Case cases[] = {
        {"JMP SHORT NEXT1", DestinationQuery{"NEXT1:", false}},
        {"\tjnz\tnext1 ; on", DestinationQuery{"NEXT1:", false}},
        {"  call far print ; x", DestinationQuery{"PRINT", true}},
        {"CALL SHORT FAR Deep_2", DestinationQuery{"DEEP_2", true}},
        {"JMP CS:LBL", DestinationQuery{"LBL:", false}},
        {"jmp @@1", DestinationQuery{"@@1:", false}},
        {"loop again", DestinationQuery{"AGAIN:", false}},
        {"MOV AX,BX", std::nullopt},
        {"JMP", std::nullopt},
        {"JMP   ", std::nullopt},
        {"JMP ; later", std::nullopt},
        {"JMP [BX]", std::nullopt},
        {"JMP SHORT", std::nullopt},
        {"JMP X:", std::nullopt},
        {"; JMP X", std::nullopt},
        {"L1: JMP X", std::nullopt},  // the first word must be the instruction
        {"JMPX Y", std::nullopt},
        {"", std::nullopt},
        // x86-64: nasm's local labels, JRCXZ, AT&T's suffixed forms
        {"  jnz .loop", DestinationQuery{".LOOP:", false}},
        {"  jrcxz done", DestinationQuery{"DONE:", false}},
        {"  callq sum_array", DestinationQuery{"SUM_ARRAY", true}},
        {"  jmp near exit", DestinationQuery{"EXIT:", false}},
        {"  call *%rax", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(asmtools::destinationOf(c.line, ';'), c.want) << c.line;
}

// PROC must stand as a word of its own and before the comment delimiter to make a line a
// definition.
TEST(JumpLine, ProcedureDefinitionsAndFileNames) {
    EXPECT_TRUE(asmtools::definesProcedure("PRINT PROC FAR", ';'));
    EXPECT_TRUE(asmtools::definesProcedure("print2\tproc", ';'));
    EXPECT_FALSE(asmtools::definesProcedure("  CALL PRINT", ';'));
    EXPECT_FALSE(asmtools::definesProcedure("PRINT ; PROC", ';'));
    EXPECT_FALSE(asmtools::definesProcedure("PRINTPROC:", ';'));

    struct Case {
        const char* line;
        std::size_t at;
        const char* want;
    };
    // The position is a zero-based index into the line. From inside a name the search also goes
    // back to its start: index 20 lies within My_File, yet the whole path is returned. From a
    // blank it goes forward. An index past the end of the line gives an empty name.
    const Case cases[] = {
        {"INCLUDE MACROS.INC", 10, "MACROS.INC"},
        {"INCLUDE MACROS.INC", 8, "MACROS.INC"},   // at its first character
        {"INCLUDE MACROS.INC", 7, "MACROS.INC"},   // on the blank before it
        {"include ../inc/My_File.inc", 20, "../inc/My_File.inc"},  // as written: names keep their case
        {"MACROS.INC", 3, "MACROS.INC"},
        {";FOO.INC", 3, ""},                      // right after the comment delimiter
        {"A.INC   ; B.INC", 6, ""},               // never on into the comment
        {"x", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(asmtools::fileNameAt(c.line, c.at, ';'), c.want) << c.line << " @" << c.at;
    // A name is cut at 255 characters.
    EXPECT_EQ(asmtools::fileNameAt(std::string(300, 'a'), 0, ';').size(), 255u);
}

// This open() takes a text and hides the one of the base, which takes a file and a window number.
// openText() still reaches the base version.
struct JumpDesk : srcedtest::SourceDesk {
    asmtools::SheetsContext& sheets = tools.sheets;
    std::vector<std::string>& messages = host.messages;
    asmtools::AsmEditor& open(const std::string& text) { return *openText("j.asm", text)->asmEditor(); }
};

// The numbers at the right are zero-based line indexes, and the tests below use them directly, so
// inserting a line shifts their expectations. The text calls print before defining it, defines @@1
// twice, spells Next1 in two ways and never defines nowhere.
constexpr const char* kProgram =
    "start:\n"               // 0
    "    call print\n"       // 1
    "    call foo\n"         // 2
    "    jmp short Next1\n"  // 3
    "@@1: nop\n"             // 4
    "next1:\n"               // 5
    "    jmp @@1\n"          // 6
    "@@1: nop\n"             // 7
    "print proc far\n"       // 8
    "    ret\n"              // 9
    "print endp\n"           // 10
    "foo:\n"                 // 11
    "    call print\n"       // 12
    "    jmp nowhere\n"      // 13
    "    mov ax, bx\n";      // 14

TEST(JumpCommand, LandsOnTheLabelOrProcedure) {
    struct Case {
        int line;
        TextPos want;
    };
    const Case cases[] = {
        {1, {Column{0}, LineIndex{8}}},   // PRINT PROC, past the lines that only call it
        {12, {Column{0}, LineIndex{8}}},
        {2, {Column{0}, LineIndex{11}}},  // a procedure written as a label
        {3, {Column{0}, LineIndex{5}}},   // JMP SHORT, case ignored
        {6, {Column{0}, LineIndex{4}}},   // the first definition of a local label, not the nearest
    };
    for (const Case& c : cases) {
        JumpDesk d;
        asmtools::AsmEditor& e = d.open(kProgram);
        // Column 6 is only a place on the line: the target is read from the whole line, not from
        // the word under the cursor.
        e.setCursorPos(Column{6}, LineIndex{c.line});
        d.command(cmd::JumpToDestination);
        EXPECT_EQ(e.cursorPos(), c.want) << "from line " << c.line;
        // A successful jump must not leave the found text marked as a block.
        EXPECT_FALSE(e.hasBlock()) << "from line " << c.line;
        EXPECT_TRUE(d.messages.empty()) << "from line " << c.line;
    }
}

// A local label of nasm is the one of the function the jump lies in.
TEST(JumpCommand, LocalLabelOfTheEnclosingFunction) {
    constexpr const char* kNasm =
        "first:\n"          // 0
        ".loop:\n"          // 1
        "    ret\n"         // 2
        "second:\n"         // 3
        "    nop\n"         // 4
        ".loop:\n"          // 5
        "    jnz .loop\n"   // 6
        "    call first\n"  // 7
        "    ret\n";        // 8
    for (const auto& [line, want] : {std::pair{6, 5}, std::pair{7, 0}}) {
        JumpDesk d;
        asmtools::AsmEditor& e = d.open(kNasm);
        e.setCursorPos(Column{6}, LineIndex{line});
        d.command(cmd::JumpToDestination);
        EXPECT_EQ(e.cursorPos(), (TextPos{Column{0}, LineIndex{want}})) << line;
    }
}

TEST(JumpCommand, MissingTargetRestoresTheCursorAndTells) {
    JumpDesk d;
    asmtools::AsmEditor& e = d.open(kProgram);
    // The user's block is set beforehand, so that a failed search can be checked for leaving both
    // its end and its display alone.
    e.core().setBlock(Column{0}, LineIndex{0}, Column{3}, LineIndex{1}, false, true);
    e.setCursorPos(Column{4}, LineIndex{13});
    d.command(cmd::JumpToDestination);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{4}, LineIndex{13}}));
    EXPECT_EQ(e.core().block().end, (TextPos{Column{3}, LineIndex{1}})) << "the user's block stays";
    EXPECT_TRUE(e.core().block().shown);
    EXPECT_EQ(d.messages, std::vector<std::string>{"Could not find destination!"});

    // The host keeps adding messages, so the one from the failed jump must go before the next
    // check.
    d.messages.clear();
    e.setCursorPos(Column{4}, LineIndex{14});  // MOV: nothing at all
    // A MOV gives no query, so no search starts and there is nothing to report, unlike a jump
    // whose label is missing.
    d.command(cmd::JumpToDestination);
    EXPECT_EQ(e.cursorPos(), (TextPos{Column{4}, LineIndex{14}}));
    EXPECT_TRUE(d.messages.empty());
}

TEST(JumpCommand, OpenFileAtCursorStoresTheName) {
    JumpDesk d;
    asmtools::AsmEditor& e = d.open("  INCLUDE Macros.inc ; more\n");
    // The name begins in column 10, after two blanks, INCLUDE and another blank, so column 12 lies
    // inside it. The command stores it without the blank and comment that follow.
    e.setCursorPos(Column{12}, LineIndex{0});
    d.command(cmd::OpenFileAtCursor);
    EXPECT_EQ(d.sheets.fileNameAtCursor, "Macros.inc");
}

}  // namespace
