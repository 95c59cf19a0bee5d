// The services an editor view calls for its file and search commands,
// working on the view's own file identity, and the indicator it updates.
#include "editor/editor_dialog_table.h"
#include "editor/file_services.h"
#include "editor/position_indicator.h"
#include "editor/search.h"
#include "editor/text_editor.h"
#include "file_test_support.h"
#include "tv/tv_test_support.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing_support;

namespace {

// The terminal, the view and the indicator are built by hand, so the steps run on one file
// identity, that of `ed`.
TEST(FileServices, SaveAndDateCheckThroughTheView) {
    TempDir dir;
    DialogRecorder dialog;
    EditorContext ctx;
    // The lambda holds the recorder by reference, so every question the editor asks lands in
    // `dialog.asked` below.
    ctx.dialog = [&](DialogCode c, const DialogArgument& info) { return dialog(c, info); };
    testsupport::EditorHostRecorder host;
    SearchSettings& search = ctx.search;
    tvtest::Harness<> h(80, 25);
    auto* ind = h.desktop().add(std::make_unique<PositionIndicator>(tv::Rect(1, 20, 31, 21)));
    auto* ed = h.desktop().add(std::make_unique<TextEditor>(tv::Rect(0, 0, 60, 15), nullptr, nullptr, ind, ind, ctx, host));

    const std::string path = dir.file("v.asm");
    writeBytes(path, "mov ax, bx\r\n");
    ASSERT_TRUE(loadTextFileInto(*ed, path));
    EXPECT_EQ(ed->fileName, path);
    ed->core().setCursorPos(0_col, 1_ln, bmNone);
    ed->core().typeChar("r");
    ed->updateIndicator();
    EXPECT_TRUE(ind->shown().modified);
    ASSERT_TRUE(saveFile(*ed));
    EXPECT_EQ(readBytes(path), "mov ax, bx\r\nr");
    ed->updateIndicator();
    EXPECT_FALSE(ind->shown().modified);

    checkFileTime(*ed);
    EXPECT_TRUE(dialog.asked.empty()) << "our own save is not a change on disk";

    // Search again repeats the program-wide search in this view.
    search.findText = "BX";
    // With no options set, "BX" has to match the lower-case "bx". That word fills columns 8 and 9,
    // and the cursor stops behind it, at column 10.
    search.options = 0;
    ed->core().setCursorPos(0_col, 0_ln, bmNone);
    prepareRange(ed->core(), search, 0, 0);
    searchAgain(*ed);
    EXPECT_EQ(ed->core().cursor(), (TextPos{10_col, 0_ln}));
}

}  // namespace
