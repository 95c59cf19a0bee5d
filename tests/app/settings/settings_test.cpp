// Defaults of the settings record.
#include <gtest/gtest.h>

#include "app/settings/ide_settings.h"
#include "app/settings/options_at_exit.h"

using namespace app;

TEST(Settings, DefaultsOfEveryBlock) {
    const IdeSettings s = defaultSettings();
    EXPECT_EQ(s.palette, standardPalette());
    EXPECT_EQ(s.directories, DirectoriesBlock{});
    EXPECT_TRUE(s.runParameters.empty());
    EXPECT_EQ(s.selectedAssembler + s.selectedLinker + s.selectedCompiler, 0);
    for (const auto& slot : s.toolSettings) EXPECT_EQ(slot, ToolSlotSettings{});
    EXPECT_EQ(s.preferences.screenSize, 0);
    // The argument changes the screen size that the record starts with.
    EXPECT_EQ(defaultSettings(true).preferences.screenSize, 1);
    EXPECT_EQ(s.preferences.openMask, "*.ASM");
    EXPECT_EQ(s.preferences.flags, 0);
    EXPECT_EQ(s.editor.asmTabSize, "8");
    EXPECT_EQ(s.editor.cTabSize, "4");
    EXPECT_EQ(s.editor.cursorInsertSize, "1");
    EXPECT_EQ(s.editor.cursorOverwriteSize, "7");
    // One raw byte, not a UTF-8 sequence.
    EXPECT_EQ(s.editor.backgroundChar, "\xB0");
    EXPECT_EQ(s.editor.commentDelimiter, ";");
    EXPECT_EQ(s.editor.asmHighlightExtensions, "*.ASM;*.INC;*.ASH;*.S;*.NASM");
    EXPECT_EQ(s.editor.cHighlightExtensions, "*.C;*.CPP;*.H");
    EXPECT_EQ(s.editor.flags, edSyntaxHighlighting);
    EXPECT_EQ(s.heuristicScan, 1);
    // ASSERT, because the next line indexes the first tool and must not run on an empty list.
    ASSERT_EQ(s.userTools.size(), 1u);
    EXPECT_EQ(s.userTools[0].title, "<.........>");
    for (const auto& w : s.bookmarks.marks)
        for (auto v : w) EXPECT_EQ(v, kNoBookmark);
    for (auto v : s.bookmarks.extra) EXPECT_EQ(v, 0);
    EXPECT_TRUE(s.keyMacros.empty());
    for (const auto& n : s.recentFiles.names) EXPECT_TRUE(n.empty());
    EXPECT_TRUE(s.lastDirectory.empty());
}

TEST(Settings, BuiltinPalettes) {
    // The local name `std` hides the namespace only where it stands alone; before `::` lookup
    // considers only namespaces and types, so `std::pair` below still works.
    const Palette& std = standardPalette();
    const Palette& prog = programPalette();
    // Spot checks across the rows, entries numbered from 1.
    const std::pair<int, int> standard[] = {{1, 0x71}, {2, 0x70}, {16, 0x31}, {33, 0x70},
                                            {61, 0x13}, {72, 0x1A}, {80, 0x1B}, {87, 0x31},
                                            {97, 0x17}, {101, 0x00}};
    // Entry numbers start at 1 and the array at 0: entry 72 is read from index 71.
    for (auto [entry, v] : standard) EXPECT_EQ(std[entry - 1], v) << entry;
    int differing = 0;
    // Each comparison adds 1 when the two bytes differ.
    for (std::size_t i = 0; i < kPaletteSize; ++i) differing += std[i] != prog[i];
    EXPECT_EQ(differing, 4);
    // Indices 0, 1, 4 and 6 are entries 1, 2, 5 and 7. The first two differ from the standard 0x71
    // and 0x70 checked above.
    EXPECT_EQ(prog[0], 0x15);
    EXPECT_EQ(prog[1], 0x71);
    EXPECT_EQ(prog[4], 0x1E);
    EXPECT_EQ(prog[6], 0x1E);
}

// At quit only the options count as changes: the marks, recent files and
// last directory go by the exit update, the mouse into no file.
TEST(Settings, OptionsDifferIgnoresWhatTheExitUpdateWrites) {
    const IdeSettings saved = defaultSettings();
    IdeSettings now = saved;
    // These four changes stay in place together, so the check below fails if any one of them
    // counts as an option.
    now.bookmarks.marks[0][0] = 12;
    now.lastDirectory = "/tmp";
    now.recentFiles.names[0] = "/tmp/a.asm";
    now.mouse.reverseButtons = true;
    EXPECT_FALSE(optionsDiffer(now, saved));
    // Made on top of the ignored changes: they must not hide a real one.
    now.selectedAssembler = 1;
    EXPECT_TRUE(optionsDiffer(now, saved));
    // Back to the saved state first; otherwise the changed assembler would still make the records
    // differ and the autosave switch would go untested.
    now = saved;
    now.editing.autosaveOptions = false;
    EXPECT_TRUE(optionsDiffer(now, saved));
}
