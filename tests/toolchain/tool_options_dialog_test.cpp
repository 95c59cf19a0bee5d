// The tool selection and tool options dialogs built from definitions, the
// Programs dialog and the DOS command box.
#include <gtest/gtest.h>

#include "toolchain/dos_command.h"
#include "toolchain/programs_dialog.h"
#include "toolchain/tool_options_dialog.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/program.h"

using namespace toolchain;

namespace {

// Builds a definition with generated texts: options get the flags -o0, -o1 and so on, and each
// entry of groupSizes adds one radio group with that many buttons. tool("t", 0, {3, 5}) has no
// options and two groups, of 3 and 5 buttons. Button flags restart at -b0 in each group, so they
// are unique only within one.
ToolDefinition tool(std::string name, int options, std::vector<int> groupSizes = {}) {
    ToolDefinition d;
    d.Name = std::move(name);
    for (int i = 0; i < options; ++i) d.Options.push_back({"-o" + std::to_string(i), "Option " + std::to_string(i)});
    for (std::size_t g = 0; g < groupSizes.size(); ++g) {
        RadioGroup group{"Group " + std::to_string(g), {}};
        for (int b = 0; b < groupSizes[g]; ++b) group.Buttons.push_back({"-b" + std::to_string(b), "Button"});
        d.RadioGroups.push_back(group);
    }
    return d;
}

// Child bounds are relative to the dialog, so the rectangles expected below would hold wherever
// the dialog stood.
const tv::Rect kAt(0, 0, kOptionsWidth, kOptionsHeight);

// A program on a headless screen whose modal loops end (Cancel) when the
// queued keys run out.
struct HeadlessProgram {
    // Declared before program, which is built on a reference to it: members are constructed in
    // this order and destroyed in reverse, so the terminal outlives the program.
    term::HeadlessTerminal term{{100, 30}};
    tv::Program program{term};
    HeadlessProgram() {
        program.init();
        // Without this a modal loop would go on waiting for input once the queued keys were used
        // up, and the test would hang.
        program.setStopWhenIdle(true);
        program.tickMs = 0;
    }
    // Only queues: nothing is handled until a modal loop runs. Tests mix this with term.pushText
    // and count on both arriving in the order they were queued.
    void keys(std::initializer_list<term::KeyCode> ks) {
        for (auto k : ks) term.pushKey(k);
    }
};

// Fills the first count slots and leaves the others as they were built. The index is not checked
// here, so count must not exceed the number of slots. The tildes around each number mark the
// shortcut letter.
ToolTable assemblers(int count) {
    ToolTable t(ToolKind::Assembler);
    for (int i = 0; i < count; ++i) t.slots[static_cast<std::size_t>(i)] = tool("Tool ~" + std::to_string(i) + "~", 2, {2});
    t.count = count;
    return t;
}

}  // namespace

TEST(ToolOptionsLayout, InputRowsFollowTheOptionCountAndKind) {
    struct Case {
        ToolKind kind;
        int options;
        int v;
    } cases[] = {
        {ToolKind::Assembler, 0, 3},  {ToolKind::Assembler, 15, 18}, {ToolKind::Assembler, 16, 18},
        {ToolKind::Compiler, 5, 8},   {ToolKind::Linker, 11, 14},    {ToolKind::Linker, 12, 14},
    };
    // The row is the option count plus 3 up to a limit that depends on the kind: 15 assembler
    // options give 18 and a sixteenth changes nothing, while a linker stops at 14 from 11 options
    // on. The linker's limit is lower because it has more input lines to place below that row.
    for (const Case& c : cases)
        EXPECT_EQ(firstInputRow(c.kind, c.options), c.v) << toolKindName(c.kind) << " with " << c.options;
}

TEST(ToolOptionsLayout, AssemblerWithoutOptionsHasNoCheckBoxesAndInputsAtRowsFourAndSix) {
    ToolOptionsDialog d = makeToolOptionsDialog(kAt, ToolKind::Assembler, tool("bare", 0), {});
    // A control that the tool or its kind does not have is a null pointer, so code using this
    // struct must test options, includes and externalObjects before touching them.
    EXPECT_EQ(d.options, nullptr);
    // No options put the first input row at 3; Defines stands one row below it, Path three and the
    // include path five.
    EXPECT_EQ(d.defines->getBounds(), tv::Rect(2, 4, 38, 5));
    EXPECT_EQ(d.path->getBounds(), tv::Rect(2, 6, 38, 7));
    // The limits depend on the kind: the same field takes 81 here and 40 for the linker below.
    EXPECT_EQ(d.path->maxLen(), 81);
    EXPECT_EQ(d.defines->maxLen(), 161);
    EXPECT_EQ(d.externalObjects, nullptr);
    ASSERT_NE(d.includes, nullptr);
    EXPECT_EQ(d.includes->getBounds(), tv::Rect(2, 8, 38, 9));
    d.includes->setData("inc; /abs dir");
    EXPECT_EQ(d.data({}).IncludePath, "inc; /abs dir");
    // Sixteen options leave no room below the path: beside the buttons.
    ToolOptionsDialog full = makeToolOptionsDialog(kAt, ToolKind::Assembler, tool("full", 16), {});
    ASSERT_NE(full.includes, nullptr);
    // The bottom edge of a Rect is exclusive, so this keeps the line off the last row of the
    // dialog.
    EXPECT_LE(full.includes->getBounds().b.y, kOptionsHeight - 1);
}

TEST(ToolOptionsLayout, LinkerHasFourInputLinesBelowItsOptions) {
    ToolOptionsDialog d = makeToolOptionsDialog(kAt, ToolKind::Linker, tool("ld", 3), {});
    // Three options plus 3; the four lines then stand at rows 7, 9, 11 and 13, with a free row
    // between them.
    const int v = 6;
    ASSERT_NE(d.options, nullptr);
    EXPECT_EQ(d.options->getBounds(), tv::Rect(2, 2, 38, 5));
    EXPECT_EQ(d.libraryFiles->getBounds().a.y, v + 1);
    EXPECT_EQ(d.externalObjects->getBounds().a.y, v + 3);
    EXPECT_EQ(d.defines->getBounds().a.y, v + 5);
    EXPECT_EQ(d.path->getBounds().a.y, v + 7);
    EXPECT_EQ(d.path->maxLen(), 40);
    EXPECT_EQ(d.libraryFiles->maxLen(), 80);
}

// Clusters go in pairs at columns 40 and 58. The first pair starts at row 2 with 3 and 5 buttons,
// and the taller one ends at row 7, so the next pair starts at 9. That pair ends at 11 and puts
// the last cluster at 13.
TEST(ToolOptionsLayout, RadioClustersTwoToARowBelowTheTallest) {
    const ToolDefinition d = tool("t", 0, {3, 5, 2, 1, 4});
    const std::vector<tv::Rect> r = radioClusterBounds(d.RadioGroups);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], tv::Rect(40, 2, 57, 5));
    EXPECT_EQ(r[1], tv::Rect(58, 2, 75, 7));
    EXPECT_EQ(r[2], tv::Rect(40, 9, 57, 11)) << "two rows below the taller of the first two";
    EXPECT_EQ(r[3], tv::Rect(58, 9, 75, 10));
    EXPECT_EQ(r[4], tv::Rect(40, 13, 57, 17));
}

TEST(ToolOptionsDialog, ShowsTheSettingsAndGivesBackTheEditedOnes) {
    ToolDefinition def = tool("~N~ASM", 3, {3, 2});
    ToolUserSettings s;
    s.ToolPath = "/usr/bin/nasm";
    s.Defines = "-DX";
    s.OptionBits = 0b101;
    s.RadioChoice = {2, 7, 0, 0, 0, 4};  // 7 is beyond the second group's buttons
    ToolOptionsDialog d = makeToolOptionsDialog(kAt, ToolKind::Assembler, def, s);
    EXPECT_EQ(d.dialog->title(), "NASM");
    EXPECT_EQ(d.path->data(), "/usr/bin/nasm");
    EXPECT_EQ(d.options->value(), 0b101);
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.groups[0]->value(), 2);
    // A stored choice that the group has no button for falls back to the first button.
    EXPECT_EQ(d.groups[1]->value(), 0);

    d.defines->setData("-DY");
    // Ticks the second box, which adds bit 1 to 0b101 and gives 0b111.
    d.options->press(1);
    d.groups[1]->press(1);
    // The settings passed in are the base that the dialog's fields are written over; this is how
    // values without a control, such as RadioChoice[5], survive an edit.
    const ToolUserSettings out = d.data(s);
    EXPECT_EQ(out.ToolPath, "/usr/bin/nasm");
    EXPECT_EQ(out.Defines, "-DY");
    EXPECT_EQ(out.OptionBits, 0b111);
    EXPECT_EQ(out.RadioChoice[0], 2);
    EXPECT_EQ(out.RadioChoice[1], 1);
    EXPECT_EQ(out.RadioChoice[5], 4) << "groups the tool does not have keep their value";
}

TEST(ToolOptionsDialog, TitleLosesMarkersAndStopsAt67) {
    EXPECT_EQ(toolOptionsTitle(tool("fl~a~t assembler", 0)), "flat assembler");
    EXPECT_EQ(toolOptionsTitle(tool(std::string(80, 'x'), 0)).size(), kOptionsTitleMax);
}

TEST(ToolSelection, NamesInSlotOrderWithTheSelectedOnePressed) {
    // Slot 9 is beyond the three tools, so the last index, 2, is pressed.
    ToolSelectionDialog d = makeToolSelectionDialog(tv::Rect(0, 0, 50, 22), assemblers(3), 9);
    EXPECT_EQ(d.dialog->title(), "Assembler options");
    EXPECT_EQ(d.tools->items(), (std::vector<std::string>{"Tool ~0~", "Tool ~1~", "Tool ~2~"}));
    EXPECT_EQ(d.tools->value(), 2) << "a selection beyond the tools shows the last";
    // As tall as its tools: no empty rows under the four shipped assemblers.
    EXPECT_EQ(toolSelectionHeight(4), 10);
    // The height is the tool count plus 6, but an empty list still gets one row: 10 tools give 16,
    // none give 7.
    EXPECT_EQ(toolSelectionHeight(10), 16);
    EXPECT_EQ(toolSelectionHeight(0), 7);
}

TEST(ToolOptionsCommand, ChoosingTheSecondToolSelectsItAndEditsItsSettings) {
    HeadlessProgram p;
    const ToolTable table = assemblers(2);
    std::array<ToolUserSettings, 2> settings{};
    std::uint16_t selected = 0;
    // Hands out a reference into the array, so what the dialog saves lands in settings directly.
    const auto of = [&](int i) -> ToolUserSettings& { return settings[static_cast<std::size_t>(i)]; };

    // Down chooses the second, Enter is OK; in the options dialog the first
    // option cluster has the focus (never Path, where Space and the arrows
    // would edit the path): Space ticks the first option, Enter is OK.
    p.keys({term::kbDown, term::kbEnter});
    p.term.pushText(" ");
    p.keys({term::kbEnter});
    EXPECT_EQ(runToolOptions(p.program, table, selected, of), ToolOptionsOutcome::Saved);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(settings[1].OptionBits, 1);
    EXPECT_EQ(settings[1].ToolPath, "");
    EXPECT_EQ(settings[0], ToolUserSettings{});

    // Cancelling the options dialog keeps the new selection and the settings.
    p.keys({term::kbUp, term::kbEnter});
    p.term.pushText(" ");
    p.keys({term::kbEsc});
    EXPECT_EQ(runToolOptions(p.program, table, selected, of), ToolOptionsOutcome::OptionsCancelled);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(settings[0], ToolUserSettings{});

    // Cancelling the selection changes nothing.
    p.keys({term::kbDown, term::kbEsc});
    EXPECT_EQ(runToolOptions(p.program, table, selected, of), ToolOptionsOutcome::SelectionCancelled);
    EXPECT_EQ(selected, 0);
}

TEST(ToolOptionsCommand, AKindWithoutToolsShowsItsErrorBox) {
    for (ToolKind kind : {ToolKind::Assembler, ToolKind::Linker, ToolKind::Compiler}) {
        // A new screen for each kind, so that the text found below cannot come from the box before
        // it.
        HeadlessProgram p;
        ToolTable empty(kind);
        std::uint16_t selected = 0;
        // The callback has to return a reference to something, even though this table has no tool
        // to edit.
        ToolUserSettings unused;
        const auto outcome = runToolOptions(p.program, empty, selected, [&](int) -> ToolUserSettings& { return unused; });
        EXPECT_EQ(outcome, ToolOptionsOutcome::NoTools);
        EXPECT_NE(p.term.text().find(noToolsText(kind)), std::string::npos) << noToolsText(kind);
    }
    EXPECT_EQ(noToolsText(ToolKind::Linker), "No linkers defined !");
}

TEST(ProgramsDialog, FieldsInRecordOrderAtTheirRows) {
    ProgramPaths paths = defaultProgramPaths();
    EXPECT_EQ(paths[ProgramSlot::Tlink], "/usr/bin/ld");
    EXPECT_EQ(paths[ProgramSlot::Tasm], "/usr/bin/nasm");
    // The default here is a single space and not an empty string, so code that looks for an unset
    // path must expect both.
    EXPECT_EQ(paths[ProgramSlot::A86], " ");
    ProgramsDialog d = makeProgramsDialog(tv::Rect(0, 0, kProgramsWidth, kProgramsHeight), paths);
    EXPECT_EQ(d.dialog->title(), "Programs");
    // The lines are indexed by the slot's enum value, so the enum and this array must keep the
    // same order.
    EXPECT_EQ(d.lines[static_cast<std::size_t>(ProgramSlot::Tasm)]->getBounds(), tv::Rect(16, 3, 68, 4));
    EXPECT_EQ(d.lines[static_cast<std::size_t>(ProgramSlot::Tlink)]->getBounds().a.y, 4);
    EXPECT_EQ(d.lines[static_cast<std::size_t>(ProgramSlot::Profiler)]->getBounds().a.y, 14);
    EXPECT_EQ(d.data(), paths);
}

TEST(ProgramsDialog, OkStoresAndCancelKeeps) {
    HeadlessProgram p;
    ProgramPaths paths = defaultProgramPaths();
    // The Tasm line has the focus with its text selected: typing replaces it.
    p.term.pushText("/opt/nasm");
    p.keys({term::kbEsc});
    EXPECT_FALSE(runProgramsDialog(p.program, paths));
    EXPECT_EQ(paths, defaultProgramPaths());
    // If typing were added to the old text, the path would become "/usr/bin/nasm/opt/nasm".
    p.term.pushText("/opt/nasm");
    p.keys({term::kbEnter});
    EXPECT_TRUE(runProgramsDialog(p.program, paths));
    EXPECT_EQ(paths[ProgramSlot::Tasm], "/opt/nasm");
    EXPECT_EQ(paths[ProgramSlot::Tlink], "/usr/bin/ld");
}

TEST(DosCommand, EmptyOrOneSpaceRunsNothing) {
    EXPECT_FALSE(dosCommandRuns(""));
    EXPECT_FALSE(dosCommandRuns(" "));
    // The text is not trimmed: only the empty string and exactly one space count as nothing.
    EXPECT_TRUE(dosCommandRuns("  "));
    EXPECT_TRUE(dosCommandRuns("ls"));
}

TEST(DosCommand, BoxShowsTheLastCommandAndGivesTheEditedOne) {
    HeadlessProgram p;
    // End drops the selection made on focus; without it " -l" would replace "ls" instead of
    // following it.
    p.keys({term::kbEnd});
    p.term.pushText(" -l");
    p.keys({term::kbEnter});
    EXPECT_EQ(askDosCommand(p.program, "ls"), "ls -l");
    p.keys({term::kbEsc});
    // Cancel gives nullopt, which a caller can tell apart from an empty command confirmed with OK.
    EXPECT_EQ(askDosCommand(p.program, "ls"), std::nullopt);
}
