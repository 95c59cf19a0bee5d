// The editor's parts working together in windows on one desktop: the
// desktop-wide broadcasts reach every editor, a view loads through the file
// commands' loader, its clipboard commands and the default answers of the
// dialog codes the file and search commands add.
#include "editor/editor_dialog_table.h"
#include "editor/file_editor.h"
#include "editor/file_services.h"
#include "editor/text_editor.h"
#include "file_test_support.h"
#include "tv/tv_test_support.h"
#include "tv/window.h"
#include "support/editor_hosts.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing_support;

namespace {

struct Desk : ::testing::Test {
    TempDir dir;
    DialogRecorder dialog;
    EditorContext ctx;
    testsupport::EditorHostRecorder host;
    tvtest::Harness<> h{80, 25};

    Desk() {
        ctx.dialog = [this](DialogCode c, const DialogArgument& info) { return dialog(c, info); };
    }
    // An edit window holding an editor of `name` (written with `bytes`
    // first unless empty).
    TextEditor* window(const std::string& name, const std::string& bytes) {
        const std::string path = name.empty() ? "" : dir.file(name);
        if (!bytes.empty()) writeBytes(path, bytes);
        auto* w = h.desktop().add(std::make_unique<tv::Window>(tv::Rect(0, 0, 60, 15), name, 0));
        auto* ed = w->add(std::make_unique<TextEditor>(tv::Rect(1, 1, 59, 14), nullptr, nullptr, nullptr, nullptr, ctx, host));
        EXPECT_TRUE(ed->open(path));
        return ed;
    }
    static void type(TextEditor* ed, const char* text) {
        ed->core().setCursorPos(0_col, 0_ln, bmNone);
        ed->core().typeChar(text);
    }
};

TEST_F(Desk, SaveIfModifiedReachesEveryEditor) {
    TextEditor* a = window("a.asm", "one\n");
    TextEditor* b = window("b.asm", "two\n");
    TextEditor* clean = window("c.asm", "three\n");
    type(a, "A");
    type(b, "B");
    EXPECT_TRUE(saveAllModified(&h.desktop()));
    EXPECT_EQ(readBytes(dir.file("a.asm")), "Aone\n");
    EXPECT_EQ(readBytes(dir.file("b.asm")), "Btwo\n");
    EXPECT_FALSE(a->modified() || b->modified() || clean->modified());
    EXPECT_TRUE(dialog.asked.empty());
}

TEST_F(Desk, AFailedSaveIsReportedAndTheOthersStillSave) {
    TextEditor* untitled = window("", "");
    TextEditor* b = window("b.asm", "two\n");
    type(untitled, "x");
    type(b, "B");
    // The untitled text asks for a name; the recorder cancels it.
    EXPECT_FALSE(saveAllModified(&h.desktop()));
    EXPECT_TRUE(untitled->modified());
    EXPECT_EQ(readBytes(dir.file("b.asm")), "Btwo\n");
}

TEST_F(Desk, CheckFileTimeAsksEveryEditorWhoseFileChanged) {
    TextEditor* a = window("a.asm", "one\n");
    TextEditor* b = window("b.asm", "two\n");
    a->fileTimeNs -= 1000000000;  // as if both files were written after loading
    b->fileTimeNs -= 1000000000;
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmYes;
    writeBytes(dir.file("b.asm"), "changed\n");
    checkFileTimes(&h.desktop());
    EXPECT_EQ(std::count(dialog.asked.begin(), dialog.asked.end(), DialogCode::FileTimeChanged), 2);
    EXPECT_EQ(b->storage().text(), "changed\n");
}

// The first key after another program changed the file asks before it
// edits; Yes reloads and the key is dropped, No types into our text.
TEST_F(Desk, EditingATextWhoseFileChangedOnDiskAsksFirst) {
    TextEditor* a = window("a.asm", "one\n");
    writeBytes(dir.file("a.asm"), "other\n");
    tv::Event key;
    key.what = tv::evKeyDown;
    key.key.code = term::KeyCode{0x2D78};
    key.key.unicode = U'x';
    tv::Event down = key;
    down.key.code = term::kbDown;
    down.key.unicode = 0;
    a->handleEvent(down);  // moving the cursor edits nothing
    EXPECT_TRUE(dialog.asked.empty());

    dialog.answers[DialogCode::FileTimeChanged] = tv::cmYes;
    tv::Event e = key;
    a->handleEvent(e);
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::FileTimeChanged});
    EXPECT_EQ(a->storage().text(), "other\n");
    EXPECT_FALSE(a->modified());

    writeBytes(dir.file("a.asm"), "third!\n");
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmNo;
    e = key;
    a->handleEvent(e);
    e = key;
    a->handleEvent(e);
    EXPECT_EQ(std::count(dialog.asked.begin(), dialog.asked.end(), DialogCode::FileTimeChanged), 2);
    EXPECT_TRUE(a->modified());
    EXPECT_NE(a->storage().text().find("xx"), std::string::npos);
}

// A window on a FIFO is refused with the read error naming it, not with
// "out of memory" as a window that failed without saying why.
TEST_F(Desk, AWindowOnAFifoReportsItsReadErrorOnly) {
    const std::string fifo = dir.file("pipe.asm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto* ed = h.desktop().add(std::make_unique<TextEditor>(tv::Rect(0, 0, 60, 15), nullptr, nullptr, nullptr, nullptr, ctx, host));
    EXPECT_FALSE(ed->open(fifo));
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::ReadError});
    EXPECT_EQ(dialog.texts, std::vector<std::string>{fifo});
    EXPECT_FALSE(ed->valid(tv::cmValid));
    EXPECT_FALSE(ed->valid(tv::cmValidUnreported));
}

TEST_F(Desk, AViewLoadsThroughTheFileLoader) {
    const std::string path = dir.file("long.asm");
    writeBytes(path, std::string(1500, 'x') + "\nend\n");
    auto* ed = h.desktop().add(std::make_unique<TextEditor>(tv::Rect(0, 0, 60, 15), nullptr, nullptr, nullptr, nullptr, ctx, host));
    ASSERT_TRUE(ed->open(path));
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::LongLinesSplit});
    EXPECT_EQ(ed->storage().lineCount(), 4_ln);
    EXPECT_EQ(ed->fileName, path);
    EXPECT_NE(ed->fileTimeNs, 0);
    EXPECT_TRUE(ed->valid(tv::cmValid));

    // A missing file is a new text with the name kept; a directory fails.
    ASSERT_TRUE(ed->open(dir.file("new.asm")));
    EXPECT_EQ(ed->storage().text(), "");
    EXPECT_EQ(ed->fileName, dir.file("new.asm"));
    EXPECT_FALSE(ed->open(dir.path()));
    EXPECT_FALSE(ed->valid(tv::cmValid));
}

TEST_F(Desk, ViewCutAndPasteGoThroughTheClipboard) {
    TextEditor* board = window("", "");
    ctx.clipboard = board;
    TextEditor* ed = window("a.asm", "first second\n");
    ed->core().setBlock(0_col, 0_ln, 6_col, 0_ln, false, true);
    ed->cutToClipboard();
    EXPECT_EQ(ed->storage().lineText(0_ln), "second");
    EXPECT_EQ(board->storage().text(), "first");  // stored lines lose trailing blanks
    board->core().setBlock(0_col, 0_ln, 6_col, 0_ln, false, true);
    board->pasteFromClipboard();  // the clipboard never pastes into itself
    EXPECT_EQ(board->storage().text(), "first");  // stored lines lose trailing blanks
    ed->setCursorPos(6_col, 0_ln);
    ed->pasteFromClipboard();
    EXPECT_EQ(ed->storage().lineText(0_ln), "secondfirst");
    ctx.clipboard = nullptr;
}

TEST(EditorDialogDefaults, NoChangeOnDiskIsReloadedWithoutARealAnswer) {
    EXPECT_EQ(defaultEditorDialog(DialogCode::FileTimeChanged, {}), tv::cmNo);
    EXPECT_EQ(defaultEditorDialog(DialogCode::LongLinesSplit, {}), tv::cmOK);
    const int count = 3;
    EXPECT_EQ(defaultEditorDialog(DialogCode::ReplacementsDone, count), tv::cmOK);
}

}  // namespace
