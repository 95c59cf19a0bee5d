// The file-window table: numbers, NONAME names and window bounds.
#include <gtest/gtest.h>

#include <set>

#include "app/files/file_window_table.h"

using namespace app;

// The mask has one bit for each number in use: fifteen numbers give fifteen ones, 0x7FFF. Number 7
// gets a name before its release so that the empty name afterwards shows the slot was cleared.
TEST(FileWindowTable, LowestFreeNumberIsReusedAndSixteenthGetsZero) {
    FileWindowTable t;
    for (int n = 1; n <= kMaxFileWindows; ++n) EXPECT_EQ(t.claimNumber(), n);
    EXPECT_TRUE(t.full());
    EXPECT_EQ(t.mask(), 0x7FFF);
    t.setName(7, "/src/seven.asm");
    t.release(7);
    EXPECT_FALSE(t.full());
    EXPECT_FALSE(t.inUse(7));
    EXPECT_EQ(t.name(7), "");
    EXPECT_EQ(t.claimNumber(), 7) << "the freed number comes back first";
    EXPECT_EQ(t.claimNumber(), 0) << "with all fifteen in use the number is 0";
    // The count includes the unnumbered window, 15 + 1 = 16, though the mask has no bit for it.
    EXPECT_EQ(t.count(), 16);
    t.release(0);
    EXPECT_EQ(t.count(), 15);
    EXPECT_EQ(t.mask(), 0x7FFF) << "releasing the unnumbered window frees no number";
}

// The window's number is only where the search starts: names already present are stepped over.
// With NONAME01 and NONAME02 on disk, number 1 ends at NONAME03. Numbers are padded to two digits
// but may grow, as 99 does to 100.
TEST(FileWindowTable, NonameNames) {
    struct Case {
        int number;
        const char* mask;
        std::set<std::string> onDisk;
        const char* expected;
    };
    const Case cases[] = {
        {1, "*.ASM", {}, "NONAME01.ASM"},
        {2, "*.ASM", {}, "NONAME02.ASM"},
        {1, "*.ASM", {"NONAME01.ASM"}, "NONAME02.ASM"},
        {1, "*.ASM", {"NONAME01.ASM", "NONAME02.ASM"}, "NONAME03.ASM"},
        {9, "*.ASM", {}, "NONAME09.ASM"},
        {15, "*.c", {}, "NONAME15.c"},
        {99, "*.ASM", {"NONAME99.ASM"}, "NONAME100.ASM"},
        {1, "*.*", {}, "NONAME01"},             // a wildcard extension gives none
        {1, "*", {}, "NONAME01"},
        {1, "*.INC;*.ASM", {}, "NONAME01.INC"},
        {1, "src/*.S", {}, "NONAME01.S"},
    };
    for (const auto& c : cases) {
        // Stands in for the disk, so the result does not depend on the files in the current
        // directory.
        const auto exists = [&](const std::string& n) { return c.onDisk.count(n) > 0; };
        EXPECT_EQ(nonameFileName(c.number, c.mask, exists), c.expected) << c.number << " " << c.mask;
    }
}

// Only the top left corner moves, one column and one row per open window; the bottom right corner
// stays on the desktop's.
TEST(FileWindowTable, BoundsMoveByOpenWindows) {
    const tv::Rect desk(0, 0, 100, 28);
    EXPECT_EQ(fileWindowBounds(desk, 0), tv::Rect(0, 0, 100, 28));
    EXPECT_EQ(fileWindowBounds(desk, 3), tv::Rect(3, 3, 100, 28));
    EXPECT_EQ(fileWindowBounds(desk, 14), tv::Rect(14, 14, 100, 28));
    // On a small desktop the corner stops where the smallest window still fits.
    EXPECT_EQ(fileWindowBounds(tv::Rect(0, 0, 30, 10), 14), tv::Rect(14, 4, 30, 10));
}

TEST(FileWindowTable, FullPathIsAbsoluteAndNormalised) {
    EXPECT_EQ(fullPath("/a/b/../c.asm"), "/a/c.asm");
    EXPECT_EQ(fullPath("/a/./B.ASM"), "/a/B.ASM") << "letter case is kept";
    // The rest of this path depends on the current directory, so only the leading slash is
    // compared.
    EXPECT_EQ(fullPath("x.asm").front(), '/');
}
