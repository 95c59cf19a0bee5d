/*
 * Drives the message window and the progress box through a test harness and reads the results back
 * from the rendered screen. A message table goes into openErrorWindow, which records the window in
 * an ErrorWindowState owned by the caller; a chosen entry becomes a file and line for the jump
 * callback. Later calls need the same state object, because replacing a window and closing a stale
 * one both work through it. Screen rows and columns count from 0.
 */
#include <gtest/gtest.h>

#include "toolchain/error_window.h"
#include "toolchain/progress_box.h"
#include "tv/tv_test_support.h"

namespace toolchain {
namespace {

using tvtest::Harness;

TEST(ErrorJump, Targets) {
    struct Case {
        const char* entry;
        const char* source;
        std::optional<JumpTarget> expected;
    };
    // Relative names are joined to /src and normalised, so ../b.asm becomes /b.asm, while an
    // absolute name is kept. An entry that starts with a comma has no line number and yields 0.
    // Without a name in parentheses the source argument stands in.
    const Case cases[] = {
        {"0012,Error (A.ASM) : bad", "/src/main.asm", JumpTarget{"/src/A.ASM", 12}},
        {"12345,Warning (a.asm) : five digits", "", JumpTarget{"/src/a.asm", 12345}},
        {"0003,Error (/other/b.asm) : x", "", JumpTarget{"/other/b.asm", 3}},
        {"0003,Error (../b.asm) : x", "", JumpTarget{"/b.asm", 3}},
        {",Fatal (a b.asm) : no line", "", JumpTarget{"/src/a b.asm", 0}},
        {"0007 no parenthesis", "/src/my file.asm", JumpTarget{"/src/my file.asm", 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jumpTarget(c.entry, StepMode::Assemble, c.source, "/src"), c.expected) << c.entry;
    // A link entry gives no target, even though a source is passed and 0012 looks like a line
    // number.
    EXPECT_EQ(jumpTarget("Error   0012 : x", StepMode::Link, "/src/a.asm", "/src"), std::nullopt);
}

// Builds a table from ready-made entry texts. Each entry counts as an error, even one that says
// Warning, and places stays empty, so a jump has to be worked out from the entry's text.
MessageTable table(std::vector<std::string> entries) {
    MessageTable t;
    t.entries = std::move(entries);
    t.errors = static_cast<int>(t.entries.size());
    return t;
}

TEST(ErrorWindow, ShowsTheStepAndJumpsToTheChosenMessage) {
    Harness<> h(60, 20);
    ErrorWindowState state;
    std::vector<JumpTarget> jumps;
    MessageTable t = table({"0003,Error (a.asm) : first", "0012,Warning (b.asm) : second"});
    ErrorWindow* w = openErrorWindow(h.desktop(), {60, 20}, state, t, StepMode::Assemble, "/w/a.asm",
                                     errorWindowFirstLine(StepMode::Assemble, false, "a.asm"), "/w",
                                     [&](const JumpTarget& j) { jumps.push_back(j); });
    ASSERT_TRUE(state.open());
    EXPECT_EQ(state.window, w);
    t.entries.clear();  // the window keeps its own copy
    h.render();
    const int top = h.rowOf("Errors/Warnings");
    ASSERT_GE(top, 0);
    EXPECT_NE(h.line(top + 1).find(" Assembled    : a.asm"), std::string::npos);
    EXPECT_NE(h.line(top + 2).find("0003,Error (a.asm) : first"), std::string::npos);
    EXPECT_NE(h.line(top + 3).find("0012,Warning (b.asm) : second"), std::string::npos);

    // The first entry is selected at the start, so one Down reaches the second and Space chooses
    // it. Its name b.asm is joined to /w and wins over the source /w/a.asm.
    h.key(term::kbDown).key(term::kbSpace).run();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0], (JumpTarget{"/w/b.asm", 12}));
}

TEST(ErrorWindow, ReplacesTheOpenWindowAndClearsTheStateWhenClosed) {
    Harness<> h(60, 20);
    ErrorWindowState state;
    openErrorWindow(h.desktop(), {60, 20}, state, table({"0001,Error (a.asm) : x"}), StepMode::Assemble,
                    "a.asm", "first", "/w", {});
    // The count is compared with itself, so other views on the desktop do not matter: a second
    // window beside the first would raise it by 1.
    const auto before = h.desktop().children().size();
    ErrorWindow* second = openErrorWindow(h.desktop(), {60, 20}, state, table({"Error   0001 : y"}),
                                          StepMode::Link, "a.asm", " Linked      : a.o", "/w",
                                          [](const JumpTarget&) { FAIL() << "link messages do not jump"; });
    EXPECT_EQ(h.desktop().children().size(), before);
    EXPECT_EQ(state.window, second);
    // Enter chooses the link message and would run the failing callback if such entries could
    // jump.
    h.key(term::kbEnter).run();
    // Closing the window directly must reset the state too, or the state would still point to it.
    second->close();
    EXPECT_FALSE(state.open());
}

TEST(ErrorWindow, FirstLineOfALongPathKeepsItsEnd) {
    const std::string longPath = "/home/user/" + std::string(100, 'd') + "/src/main.asm";
    // The label takes 16 characters and the dots 3, which leaves 78 - 19 = 59 of the path's 124.
    // They come from its end, so the file name survives.
    const std::string fitted = fitFirstLine(errorWindowFirstLine(StepMode::Assemble, false, longPath), 78);
    EXPECT_EQ(fitted.size(), 78u);
    EXPECT_EQ(fitted.substr(0, 19), " Assembled    : ...");
    EXPECT_EQ(fitted.substr(fitted.size() - 13), "/src/main.asm");
    EXPECT_EQ(fitFirstLine(" Linked      : a.o", 78), " Linked      : a.o") << "a short line stays";

    Harness<> h(80, 25);
    ErrorWindowState state;
    openErrorWindow(h.desktop(), {80, 25}, state, table({"0001,Error (main.asm) : x"}), StepMode::Assemble,
                    longPath, errorWindowFirstLine(StepMode::Assemble, false, longPath), "/w", {});
    h.render();
    const int top = h.rowOf("Errors/Warnings");
    ASSERT_GE(top, 0);
    EXPECT_NE(h.line(top + 1).find("/src/main.asm"), std::string::npos) << h.line(top + 1);
    // The message stands directly under the first line, so the long path took one row and did not
    // wrap.
    EXPECT_NE(h.line(top + 2).find("0001,Error (main.asm) : x"), std::string::npos);
}

// A window is closed only when both the step and the source equal those it was opened with. The
// first two calls each change one of them; the third matches both.
TEST(ErrorWindow, ACleanStepClosesTheWindowOfItsOwnSourceOnly) {
    Harness<> h(60, 20);
    ErrorWindowState state;
    openErrorWindow(h.desktop(), {60, 20}, state, table({"0001,Error (a.asm) : x"}), StepMode::Assemble,
                    "/w/a.asm", "first", "/w", {});
    closeStaleErrorWindow(state, StepMode::Assemble, "/w/b.asm");
    EXPECT_TRUE(state.open()) << "another file's errors still stand";
    closeStaleErrorWindow(state, StepMode::Link, "/w/a.asm");
    EXPECT_TRUE(state.open()) << "a clean link says nothing of an assembly";
    closeStaleErrorWindow(state, StepMode::Assemble, "/w/a.asm");
    EXPECT_FALSE(state.open());
    openErrorWindow(h.desktop(), {60, 20}, state, table({"Error   0001 : y"}), StepMode::Link, "/w/a.asm", "l",
                    "/w", {});
    closeStaleErrorWindow(state, StepMode::Link, "/w/a.asm");
    EXPECT_FALSE(state.open());
}

TEST(ErrorWindow, BoundsAtTheBottomOfTheScreen) {
    // The lower edge lies 4 rows above the screen's: 25 - 4 = 21 and 8 - 4 = 4. The top is 8 rows
    // higher, 13 on the large screen; on the small one that would be -4, so it is held at 0.
    EXPECT_EQ(errorWindowBounds({80, 25}), tv::Rect(0, 13, 80, 21));
    EXPECT_EQ(errorWindowBounds({40, 8}), tv::Rect(0, 0, 40, 4));
}

TEST(ProgressBox, DesignedLayoutOn80x25) {
    Harness<> h(80, 25);
    auto box = std::make_unique<ProgressBox>(tv::Point{80, 25}, StepMode::Assemble, false, "/w/main.asm",
                                             "/w/" + std::string(50, 's') + ".asm");
    // The program takes over the box, so the plain pointer is kept before the move.
    ProgressBox* b = box.get();
    h.program.insert(std::move(box));
    b->setCounts(2, 3);
    h.render();
    // Columns 13 to 67, rows 7 to 18 (counted from 1).
    EXPECT_EQ(tvtest::cols(h.line(6), 12, 55).substr(0, 3), "╔");
    EXPECT_NE(h.line(6).find(" Assembling"), std::string::npos);
    EXPECT_EQ(tvtest::cols(h.line(8), 15, 12), "Main file : ");
    // The name has 54 characters and the field 38, so 16 of the letters go and 34 + 4 remain. The
    // directory is not shown.
    EXPECT_EQ(tvtest::cols(h.line(9), 15, 12 + 38), "Assembling: " + std::string(34, 's') + ".asm");
    EXPECT_EQ(tvtest::cols(h.line(13), 36, 1), "2");
    EXPECT_EQ(tvtest::cols(h.line(14), 36, 1), "3");
    EXPECT_EQ(tvtest::cols(h.line(14), 45, 1), "3");
    EXPECT_EQ(h.attr(20, 16), 0x1F) << "the status row is white on blue";
    EXPECT_EQ(h.attr(20, 10), 0x70);
    b->setStatus("Errors");
    b->showKeyPrompt();
    h.render();
    // The status stays left of the colon at column 39 and the prompt starts at 44, so neither
    // overwrites the other.
    EXPECT_EQ(tvtest::cols(h.line(16), 39, 1), ":");
    EXPECT_EQ(tvtest::cols(h.line(16), 44, 13), "Press any key");
    EXPECT_NE(tvtest::cols(h.line(16), 12, 27).find("Errors"), std::string::npos);
}


TEST(ProgressBox, SeveralStepsShowNOfNAndTheFilesInWork) {
    Harness<> h(80, 25);
    auto box = std::make_unique<ProgressBox>(tv::Point{80, 25}, StepMode::Assemble, false, "/w/main.asm", "");
    ProgressBox* b = box.get();
    h.program.insert(std::move(box));
    b->setProgress(3, 40, "m02 m03 ");
    h.render();
    EXPECT_EQ(tvtest::cols(h.line(9), 15, 20), "Assembling: 3 of 40 ");
    EXPECT_EQ(tvtest::cols(h.line(10), 15, 10), "  m02 m03 ");
    std::string many;
    for (int i = 10; i < 30; ++i) many += "file" + std::to_string(i) + " ";
    b->setProgress(20, 40, many);
    h.render();
    const std::string row = tvtest::cols(h.line(10), 15, 50);
    // Each name takes 7 characters with its blank. After an indent of 2, six names and the dots
    // need 2 + 42 + 3 = 47 of the 50 columns; a seventh name would need 54.
    EXPECT_NE(row.find("file15 ..."), std::string::npos) << row;
    EXPECT_EQ(row.find("file16"), std::string::npos) << "whole names only";
}

TEST(ProgressBox, TheLinkBoxShowsWhatItIsGiven) {
    Harness<> h(80, 25);
    // The last argument is a ready list of names here and appears unchanged, not shortened like a
    // source path.
    h.program.insert(std::make_unique<ProgressBox>(tv::Point{80, 25}, StepMode::Link, false, "/w/demo", "main print "));
    h.render();
    EXPECT_TRUE(h.shows("Linking    : main print ")) << "the project's items by name";
}

}  // namespace
}  // namespace toolchain
