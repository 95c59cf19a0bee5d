// The edit window: its title rules, the duplicate numbers of windows on one
// file, the views on its frame, the clipboard window, closing and focus.
#include <gtest/gtest.h>

#include <vector>

#include "asmtools/edit_window_fixture.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace {

using asmtools::EditWindow;
using asmtools::editWindowTitle;
using srcedtest::SourceDesk;

// editWindowTitle takes the file, the current directory, the duplicate number and the width the
// title must fit. A path too wide loses whole leading directories, and ".../" marks the cut: at
// width 16 the 24 columns of /usr/include/sys/types.h shrink to .../sys/types.h, which takes 15. A
// duplicate number reserves five columns, though " (2)" fills only four. Width 20 thus leaves
// exactly the 15 needed, while width 19 leaves 14 and drops "sys" too.
TEST(EditWindowTitle, FollowsTheNameRules) {
    struct Case {
        const char* file;
        int duplicate;
        int width;
        const char* title;
    };
    const Case cases[] = {
        {"/home/ann/src/hello.asm", 0, 60, "hello.asm"},                  // in the current directory
        {"/home/ann/src/lib/io.asm", 0, 60, "lib/io.asm"},                // below it
        {"/home/ann/srcx/a.asm", 0, 60, "/home/ann/srcx/a.asm"},          // a sibling is not inside
        {"/usr/include/stdio.h", 0, 60, "/usr/include/stdio.h"},
        {"/usr/include/sys/types.h", 0, 16, ".../sys/types.h"},            // shortened from the left
        {"/usr/include/sys/types.h", 0, 12, ".../types.h"},
        {"/usr/include/sys/types.h", 2, 20, ".../sys/types.h (2)"},
        {"/usr/include/sys/types.h", 2, 19, ".../types.h (2)"},            // five columns for the suffix
        {"/home/ann/src/hello.asm", 1, 60, "hello.asm (1)"},
        {"", 0, 60, "Untitled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editWindowTitle(c.file, "/home/ann/src", c.duplicate, c.width), c.title)
            << c.file << " dup " << c.duplicate << " width " << c.width;
}

// Rectangles exclude their right and bottom edges. In a window of 60 by 12 the indicator covers
// columns 1 to 30 of the bottom row 11, the horizontal bar follows from 31 to 57, and the vertical
// bar stands in column 59. The editor fills what lies inside the frame.
TEST(EditWindow, FrameHoldsIndicatorScrollBarsAndEditor) {
    SourceDesk d;
    EditWindow* w = d.openText("a.asm", "mov ax,1\n", 1, tv::Rect(0, 0, 60, 12));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->indicatorView()->getBounds(), tv::Rect(1, 11, 31, 12));
    EXPECT_EQ(w->horizontalBar()->getBounds(), tv::Rect(31, 11, 58, 12));
    EXPECT_EQ(w->verticalBar()->getBounds(), tv::Rect(59, 1, 60, 11));
    EXPECT_EQ(w->editor()->getBounds(), tv::Rect(1, 1, 59, 11));
    tv::Point min, max;
    w->sizeLimits(min, max);
    EXPECT_EQ(min, (tv::Point{36, 7}));
    EXPECT_TRUE(w->options & tv::ofTileable);
    // Inserting the window through the program also focuses it, which records its number as the
    // current one.
    EXPECT_EQ(d.tools.currentWindow, 1);

    // Growing the window keeps the views on the frame.
    w->locate(tv::Rect(0, 0, 70, 15));
    // The indicator keeps its 30 columns and moves down with the bottom row. The horizontal bar
    // keeps its left end and takes up the extra width, its right edge going from 58 to 68.
    EXPECT_EQ(w->indicatorView()->getBounds(), tv::Rect(1, 14, 31, 15));
    EXPECT_EQ(w->horizontalBar()->getBounds(), tv::Rect(31, 14, 68, 15));
    EXPECT_EQ(w->verticalBar()->getBounds(), tv::Rect(69, 1, 70, 14));
}

TEST(EditWindow, WindowsOnOneFileAreNumberedAndRenumberedOnClose) {
    SourceDesk d;
    const std::string file = d.dir.write("same.asm", "nop\n");
    const std::string name = "same.asm";
    ::chdir(d.dir.path().c_str());
    // Titles are relative to the working directory, so the bare name appears only because the test
    // has just moved into the directory of the file. That setting belongs to the whole process,
    // and the test ends by moving to the root.
    EditWindow* a = d.open(file, 1);
    EXPECT_EQ(a->getTitle(70), name);
    // The second window on the file changes the title of the first one as well: a plain title
    // becomes (1) as soon as it has a duplicate.
    EditWindow* b = d.open(file, 2);
    EXPECT_EQ(a->getTitle(70), name + " (1)");
    EXPECT_EQ(b->getTitle(70), name + " (2)");
    EditWindow* other = d.openText("other.asm", "nop\n", 3);
    EXPECT_EQ(other->duplicateNumber(), 0) << "another file takes no part";
    // The duplicate number is independent of the window number: window 4 is the third on this file
    // and gets 3.
    EditWindow* c = d.open(file, 4);
    EXPECT_EQ(c->duplicateNumber(), 3);
    d.h.render();
    EXPECT_TRUE(d.h.shows("same.asm (3)")) << d.h.screen();

    b->close();  // the middle one: the higher number moves down
    EXPECT_EQ(a->duplicateNumber(), 1);
    EXPECT_EQ(c->duplicateNumber(), 2);
    a->close();  // the first one: the last one is alone and plain
    EXPECT_EQ(c->duplicateNumber(), 0);
    EXPECT_EQ(c->getTitle(70), name);
    // Window number 2 is free again after b closed. The new window still ranks behind c, which had
    // been open alone and now becomes 1.
    EditWindow* e = d.open(file, 2);
    EXPECT_EQ(c->duplicateNumber(), 1);
    EXPECT_EQ(e->duplicateNumber(), 2);
    e->close();  // the newest one: the first is plain again
    EXPECT_EQ(c->duplicateNumber(), 0);
    ::chdir("/");
}

TEST(EditWindow, ClosingClearsTheSlotUnlessTheEditorRefuses) {
    SourceDesk d;
    // A reference, so that it shows the numbers the host records later in the test.
    const std::vector<int>& cleared = d.host.closingNumbers;
    int asked = 0;
    // Answers each question of the editor with Cancel and counts it; a cancelled save question
    // makes the close fail.
    d.context.dialog = [&](editor::DialogCode, const editor::DialogArgument&) {
        ++asked;
        return tv::cmCancel;
    };
    const std::string file = d.dir.write("x.asm", "nop\n");
    EditWindow* a = d.open(file, 4);
    EditWindow* b = d.open(file, 5);
    // Only b is marked as modified, so its close has to ask, while a can close without a question.
    b->editor()->setModified(true);
    b->close();  // the save question is cancelled: nothing changes
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(a->duplicateNumber(), 1);
    EXPECT_EQ(b->duplicateNumber(), 2);

    // The close command goes to the focused window. That was b, opened last, so a must be selected
    // first.
    a->select();
    d.h.put(tv::Event::command(tv::cmClose));
    d.h.run();
    // The window is closed by now, so the pointer is only compared as an address and must not be
    // dereferenced.
    const bool told = d.host.closing == std::vector<EditWindow*>{a};
    EXPECT_TRUE(told);
    EXPECT_EQ(cleared, std::vector<int>{4});
    EXPECT_EQ(b->duplicateNumber(), 0) << "alone on its file again";
}

TEST(EditWindow, ClipboardIsHiddenAndHidesInsteadOfClosing) {
    SourceDesk d;
    auto clip = EditWindow::makeClipboard(d.h.desktop().getExtent(), d.context, d.tools, d.host);
    EditWindow* w = static_cast<EditWindow*>(d.h.program.insertWindow(std::move(clip)));
    ASSERT_NE(w, nullptr);
    // Creating the clipboard window makes its editor the clipboard of the shared context. The
    // window starts out hidden.
    EXPECT_EQ(d.context.clipboard, w->editor());
    EXPECT_FALSE(w->getState(tv::sfVisible));
    EXPECT_EQ(w->getTitle(70), "Clipboard");
    // The clipboard holds no assembler editor, so code that walks over edit windows must expect
    // null here.
    EXPECT_EQ(w->asmEditor(), nullptr);

    const std::string file = d.dir.write("c.asm", "nop\n");
    EditWindow* a = d.open(file, 1);
    EXPECT_EQ(a->duplicateNumber(), 0) << "the clipboard never answers";
    w->show();
    w->select();
    d.h.render();
    EXPECT_TRUE(d.h.shows("Clipboard"));
    w->close();
    // Unlike a closed file window, w stays valid after close(): it is only hidden, and its editor
    // can still be used.
    EXPECT_FALSE(w->getState(tv::sfVisible));
    EXPECT_EQ(d.context.clipboard, w->editor()) << "still there";
}

TEST(EditWindow, CloseAllClosesFileWindowsOnly) {
    SourceDesk d;
    EditWindow* clip = static_cast<EditWindow*>(
        d.h.program.insertWindow(EditWindow::makeClipboard(d.h.desktop().getExtent(), d.context, d.tools, d.host)));
    d.openText("a.asm", "nop\n", 1);
    d.openText("b.asm", "nop\n", 2);
    // One broadcast reaches both file windows and the clipboard window, and each decides for
    // itself what closing means.
    d.h.put(tv::Event::broadcast(cmd::WindowCloseAll));
    d.h.run();
    // The desktop may hold other views too, so only its edit windows are counted. The one left is
    // the clipboard.
    int windows = 0;
    for (tv::View* v : d.h.desktop().children())
        if (dynamic_cast<EditWindow*>(v)) ++windows;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(d.context.clipboard, clip->editor());
}

TEST(EditWindow, FocusChoosesTheSourceKindAndTheCurrentWindow) {
    SourceDesk d;
    const std::vector<int>& current = d.host.currentWindows;
    EditWindow* a = d.openText("a.asm", "nop\n", 1, tv::Rect(0, 0, 40, 10));
    EditWindow* c = d.openText("b.c", "int x;\n", 2, tv::Rect(10, 5, 50, 15));
    // The window opened last has the focus, so its extension decides: .c selects C. The settings
    // of the editor carry the same choice as a number, 1 for C and 0 for assembly.
    EXPECT_EQ(d.tools.source.kind, asmtools::SourceKind::C);
    EXPECT_TRUE(d.tools.source.colouring);
    EXPECT_EQ(d.context.settings.sourceKind, 1);
    // Selecting takes effect at once; no run of the event loop is needed before the records are
    // read.
    a->select();
    EXPECT_EQ(d.tools.source.kind, asmtools::SourceKind::Assembly);
    EXPECT_EQ(d.context.settings.sourceKind, 0);
    EXPECT_EQ(d.tools.currentWindow, 1);
    // An extension found in no list switches colouring off but leaves the kind alone, so Assembly
    // is still what a set before.
    EditWindow* t = d.openText("notes.txt", "mov ax,1\n", 3);
    EXPECT_FALSE(d.tools.source.colouring) << "no list holds .TXT";
    EXPECT_EQ(d.tools.source.kind, asmtools::SourceKind::Assembly) << "the kind stays";
    (void)c;
    (void)t;
    EXPECT_EQ(current.back(), 3);
}

}  // namespace
