// Projects in a running program on a headless terminal: opening creates or
// reads the file, the enabling rules follow, closing asks about changes,
// saving keeps items, windows, positions and bookmarks, and bad files are
// reported without a change to anything.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/project/project_controller.h"
#include "app/project/project_file.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "tv/desktop.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tests declare the directory before the application, so the application is destroyed first
// and does not lose the directory under its open project.
struct ProjectDir {
    // A test may leave the project file unwritable.
    ~ProjectDir() {
        // This body runs before tmp is destroyed. The error code keeps a missing demo.apf, the
        // usual case in tests that use other names, from throwing out of a destructor.
        std::error_code ec;
        fs::permissions(path / "demo.apf", fs::perms::owner_all, ec);
    }
    testsupport::CurrentTempDir tmp;
    fs::path path{tmp.path()};
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    // A file that cannot be opened comes back as no bytes, so a comparison of size or content
    // fails in the test instead of throwing here.
    Bytes read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

// An application whose project dialogs answer from the test and whose
// message boxes are answered with a key the test chooses.
struct ProjectApp : apptest::AppFixture {
    ProjectApp() {
        // The hook stands in for the file dialog: it notes the title, then returns no name while
        // answerName is empty, the dialog's own start name for "=", and otherwise answerName
        // itself.
        env.projectFileDialog = [this](const std::string& title, const std::string& start) {
            titles.push_back(title);
            if (answerName.empty()) return std::optional<std::string>();
            return std::optional<std::string>(answerName == "=" ? start : answerName);
        };
        env.onIdle = [this] {
            const std::string t = term.text();
            for (const char* box : {" Error ", " Information ", " Confirm"})
                if (t.find(box) != std::string::npos) {
                    // Texts add up over the life of the application, so shown() also finds a box
                    // from an earlier step; a test that must tell two boxes apart needs a new
                    // ProjectApp.
                    screens += t;
                    term.pushKey(boxKey);
                    app->putEvent(tv::Event{});
                    return;
                }
        };
    }
    ProjectState& project() { return records.project; }
    bool shown(const std::string& text) const { return screens.find(text) != std::string::npos; }
    std::string answerName;  // "=" takes the name the dialog starts from
    term::KeyCode boxKey = term::kbEnter;
    std::vector<std::string> titles;
    std::string screens;
};

}  // namespace

TEST(ProjectWiring, OpeningANewNameCreatesTheFileAndEnablesTheCommands) {
    ProjectDir dir;
    ProjectApp f;
    EXPECT_TRUE(f.enabled(138)) << "open project from the start";
    for (std::uint16_t c : {139, 149, 150, 151, 182, 191}) EXPECT_FALSE(f.enabled(c)) << c;
    f.answerName = "MYPROG";
    // Command 138 goes through the dialog hook, which answers MYPROG without an extension; the
    // file checked below has .apf added.
    f.post(138);
    f.run();
    EXPECT_EQ(f.titles, std::vector<std::string>{"Open Project"});
    EXPECT_EQ(dir.read("MYPROG.apf").size(), kNewProjectFileSize);
    ASSERT_TRUE(f.project().open);
    EXPECT_EQ(f.project().name(), "MYPROG");
    ASSERT_TRUE(f.app->projects().window());
    for (std::uint16_t c : {139, 149, 182, 191}) EXPECT_TRUE(f.enabled(c)) << c;
    // An open project is not enough for these commands: they stay off until the first item is
    // added below.
    for (std::uint16_t c : {150, 151, 183, 184}) EXPECT_FALSE(f.enabled(c)) << c << " without items";

    dir.write("a.asm", "ret\n");
    ASSERT_TRUE(f.app->projects().addItem(dir.file("a.asm")));
    EXPECT_TRUE(f.project().modified);
    for (std::uint16_t c : {122, 125, 150, 151, 183, 184}) EXPECT_TRUE(f.enabled(c)) << c << " with an item";
    EXPECT_EQ(f.project().image.items[0].fileName, "a.asm") << "stored beside the project, relative";

    // An include file is no item: the items that include it follow it.
    dir.write("defs.inc", "SIZE equ 4\n");
    // The box is answered by the idle hook while addItem is still running, which is why its text
    // can be checked right after the call, without a run().
    EXPECT_FALSE(f.app->projects().addItem(dir.file("defs.inc")));
    EXPECT_TRUE(f.shown("defs.inc is an include file")) << "the box says why";
    EXPECT_EQ(f.project().image.items.size(), 1u);
}

TEST(ProjectWiring, CloseAsksAboutChangesAndCancelKeepsEverything) {
    ProjectDir dir;
    dir.write("a.asm", "ret\n");
    ProjectApp f;
    f.answerName = "demo.apf";
    ASSERT_TRUE(f.app->projects().openProjectFile(dir.file("demo.apf")));
    f.app->openEditWindow(dir.file("a.asm"));
    // The item makes the project differ from its file, and this is what brings up the question at
    // command 139.
    f.app->projects().addItem(dir.file("a.asm"));

    f.boxKey = term::kbEsc;  // Cancel
    f.post(139);
    f.run();
    EXPECT_TRUE(f.shown("Project demo has not been saved."));
    EXPECT_TRUE(f.project().open);
    EXPECT_EQ(f.app->fileWindows().size(), 1u);
    EXPECT_TRUE(f.app->projects().window());

    f.boxKey = term::kbAltN;  // No: closed without saving, the windows go too
    f.post(139);
    f.run();
    EXPECT_FALSE(f.project().open);
    EXPECT_TRUE(f.app->fileWindows().empty());
    EXPECT_FALSE(f.app->projects().window());
    // The file was written once, when the open created it. Its size is still that of a new
    // project, so the added item was dropped with the No.
    EXPECT_EQ(dir.read("demo.apf").size(), kNewProjectFileSize) << "nothing saved";
    EXPECT_TRUE(f.enabled(138));
    for (std::uint16_t c : {139, 149, 150, 151, 182, 191, 183, 184}) EXPECT_FALSE(f.enabled(c)) << c;

    // Without a project, closing still closes every file window.
    f.app->openEditWindow(dir.file("a.asm"));
    // The result is true although no project is open: there is nothing to ask about, and just the
    // windows are closed.
    EXPECT_TRUE(f.app->projects().closeProject(ProjectCloseMode::Command));
    f.run();
    EXPECT_TRUE(f.app->fileWindows().empty());
}

TEST(ProjectWiring, SaveAndReopenBringBackItemsWindowsPositionsAndBookmarks) {
    ProjectDir dir;
    std::string text;
    for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\n";
    dir.write("a.asm", text);
    dir.write("b.asm", text);
    dir.write("libq.a", "!<arch>\n");
    ProjectApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    for (const char* n : {"a.asm", "b.asm", "libq.a"}) ASSERT_TRUE(p.addItem(dir.file(n)));
    // The order a, b, libq becomes b, a, libq. The library stays at index 2, the row focused
    // below.
    p.moveItem(1, 0);  // b.asm is the main file now
    // This hook takes the place of the options dialog: it edits the item it is given, and true
    // accepts the edit.
    f.env.itemOptionsDialog = [](ProjectItem& i) {
        i.description = "the library";
        i.objectDir = "obj";
        return true;
    };
    p.window()->list()->focusItemNum(2);
    p.localOptions();
    auto* a = f.app->openEditWindow(dir.file("a.asm"));
    auto* b = f.app->openEditWindow(dir.file("b.asm"));
    ASSERT_TRUE(a && b);
    a->editor()->setCursorPos(editor::Column{3}, editor::LineIndex{20});
    b->changeBounds(tv::Rect(4, 2, 60, 18));
    f.records.settings.bookmarks.marks[0][2] = 20;
    // A copy, because closing the project clears the image that the reopened items are compared
    // with.
    const std::vector<ProjectItem> items = f.project().image.items;
    EXPECT_EQ(items[2].description, "the library");
    EXPECT_EQ(items[2].type, ProjectItemType::Library) << "by extension";

    // "=" saves under the name the dialog starts from, here the project's own file.
    f.answerName = "=";
    f.post(191);
    f.run();
    EXPECT_FALSE(f.project().modified);
    EXPECT_GT(dir.read("demo.apf").size(), kProjectDesktopAt);
    f.post(139);
    f.run();
    ASSERT_FALSE(f.project().open);
    // The bookmark is wiped from the running settings, so the 20 found after reopening can only
    // have come from the project file.
    f.records.settings.bookmarks = {};

    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    EXPECT_EQ(f.project().image.items, items);
    const auto windows = f.app->fileWindows();
    ASSERT_EQ(windows.size(), 2u);
    // The order of the restored windows is not part of the test, so the two are told apart by file
    // name.
    const auto* ra = windows[0]->fileName() == dir.file("a.asm") ? windows[0] : windows[1];
    const auto* rb = ra == windows[0] ? windows[1] : windows[0];
    EXPECT_EQ(ra->editor()->cursorPos().line.value(), 20);
    EXPECT_EQ(ra->editor()->cursorPos().col.value(), 3);
    EXPECT_EQ(rb->getBounds(), tv::Rect(4, 2, 60, 18));
    EXPECT_EQ(f.records.settings.bookmarks.marks[0][2], 20);
    EXPECT_TRUE(p.window());
}

TEST(ProjectWiring, BadProjectFilesAreReportedAndLeftAlone) {
    ProjectDir dir;
    Bytes good = encodeNewProject("demo.apf");
    Bytes count = good;
    count[32 + 5559] = 21;
    // The three cases fail at different checks: a wrong header, a length of 6000 that is short of
    // the 6811 of a new project, and a count byte, at 32 + 5559, of 21 that is over the twenty
    // slots.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"random", Bytes(5000, 0x41)},
        {"truncated", Bytes(good.begin(), good.begin() + 6000)},
        {"21 items", count},
    };
    for (const auto& [what, bytes] : cases) {
        // A new application for each case starts with empty screens, so the message must come from
        // this file and not from the one before.
        ProjectApp f;
        std::ofstream(dir.path / "bad.apf", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_FALSE(f.app->projects().openProjectFile(dir.file("bad.apf"))) << what;
        EXPECT_TRUE(f.shown("Not a Zarn project file")) << what;
        EXPECT_FALSE(f.project().open) << what;
        // Opening a name that does not exist creates the file, so this makes sure that a bad file
        // is not taken for a missing one and written over.
        EXPECT_EQ(dir.read("bad.apf"), bytes) << what;
    }
}

TEST(ProjectWiring, AReadOnlyProjectOpensButIsNotOverwritten) {
    ProjectDir dir;
    dir.write("a.asm", "ret\n");
    {
        // This first application is there just to create demo.apf; it is gone before the file is
        // made read-only.
        ProjectApp f;
        ASSERT_TRUE(f.app->projects().openProjectFile(dir.file("demo.apf")));
    }
    fs::permissions(dir.path / "demo.apf", fs::perms::owner_read);
    const Bytes before = dir.read("demo.apf");
    ProjectApp f;
    ASSERT_TRUE(f.app->projects().openProjectFile(dir.file("demo.apf")));
    // The added item gives the save something to write, so unchanged bytes afterwards mean that
    // the save really failed.
    f.app->projects().addItem(dir.file("a.asm"));
    f.answerName = "=";
    f.post(191);
    f.run();
    EXPECT_TRUE(f.shown("Error - could not save project!"));
    // The flag must stay set after a failed save, or a later close would drop the item without
    // asking.
    EXPECT_TRUE(f.project().modified);
    EXPECT_EQ(dir.read("demo.apf"), before);
}

TEST(ProjectWiring, AProjectNamedOnTheCommandLineIsOpened) {
    ProjectDir dir;
    // The plain fixture is used because it takes the command line arguments. The file does not
    // exist yet, so the open creates it here as well.
    apptest::AppFixture f({dir.file("cli.apf")});
    EXPECT_TRUE(f.records.project.open);
    EXPECT_EQ(dir.read("cli.apf").size(), kNewProjectFileSize);
    EXPECT_TRUE(f.app->fileWindows().empty()) << "no edit window on the project file";
}

TEST(ProjectWiring, AddItemsRefusesDuplicatesAndLongNamesAndTakesMoreThanTwenty) {
    ProjectDir dir;
    ProjectApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    dir.write("a.asm", "");
    EXPECT_TRUE(p.addItem(dir.file("a.asm")));
    EXPECT_FALSE(p.addItem(dir.file("a.asm")));
    // The name has 1 + 90 + 4 = 95 characters, more than the 80 a file name field holds.
    EXPECT_FALSE(p.addItem("/" + std::string(90, 'x') + ".asm"));
    // These files are not on the disk: a project takes the name of a source that is still to be
    // written. With a.asm at index 0, the name f29 lands at index 29.
    for (int i = 1; i < 30; ++i) EXPECT_TRUE(p.addItem(dir.file("f" + std::to_string(i) + ".asm")));
    EXPECT_EQ(f.project().image.items.size(), 30u);
    // Thirty items exceed the twenty slots, so the last ten make the trip through the extension.
    // Writing first also leaves the close below no changes to ask about.
    ASSERT_TRUE(p.writeProject(dir.file("demo.apf")));
    const Bytes saved = dir.read("demo.apf");
    ASSERT_TRUE(p.closeProject(ProjectCloseMode::Quit));
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    EXPECT_EQ(f.project().image.items.size(), 30u);
    EXPECT_EQ(f.project().image.items[29].fileName, "f29.asm");
}

// The project's windows are stored relative to the project file: a copy of
// the whole tree opens its own files, while a file with full names (as
// older projects hold them) still opens those.
TEST(ProjectWiring, ACopiedProjectOpensItsOwnFiles) {
    ProjectDir dir;
    fs::create_directories(dir.path / "orig" / "src");
    dir.write("orig/src/a.asm", "original\n");
    dir.write("outside.asm", "outside\n");
    const std::string original = dir.file("orig/demo.apf");
    {
        ProjectApp f;
        ProjectController& p = f.app->projects();
        ASSERT_TRUE(p.openProjectFile(original));
        ASSERT_TRUE(p.addItem(dir.file("orig/src/a.asm")));
        ASSERT_TRUE(f.app->openEditWindow(dir.file("orig/src/a.asm")));
        // This file lies outside the directory of the project, so it is stored with its full name,
        // while the one under src is stored relative.
        ASSERT_TRUE(f.app->openEditWindow(dir.file("outside.asm")));
        ASSERT_TRUE(p.writeProject(original));
        const ProjectDecodeResult r = decodeProject(dir.read("orig/demo.apf"));
        ASSERT_EQ(r.error, ProjectError::None);
        std::vector<std::string> names;
        for (const StoredWindow& w : r.image.desktop)
            if (!w.editor.fileName.empty()) names.push_back(w.editor.fileName);
        // Sorted, because the order in which the desktop lists its windows is not under test. The
        // full name comes first, as '/' sorts before 's'.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{dir.file("outside.asm"), "src/a.asm"}));
    }
    fs::copy(dir.path / "orig", dir.path / "copy", fs::copy_options::recursive);
    ProjectApp f;
    ASSERT_TRUE(f.app->projects().openProjectFile(dir.file("copy/demo.apf")));
    std::vector<std::string> open;
    for (const auto* w : f.app->fileWindows()) open.push_back(w->fileName());
    std::sort(open.begin(), open.end());
    // The relative name now leads into the copy; the full one still leads to the same file
    // outside, which both projects share.
    EXPECT_EQ(open, (std::vector<std::string>{dir.file("copy/src/a.asm"), dir.file("outside.asm")}));

    // A project file that names its windows in full opens those files.
    ProjectDecodeResult old = decodeProject(dir.read("orig/demo.apf"));
    // The relative name is turned back into a full one, in the title too, to get a file of the
    // older form. It is saved inside the copy but points into orig, so a reader that looked beside
    // the project would open the wrong a.asm.
    for (StoredWindow& w : old.image.desktop)
        if (w.editor.fileName == "src/a.asm") w.editor.fileName = w.title = dir.file("orig/src/a.asm");
    Bytes bytes;
    ASSERT_TRUE(encodeProject(old.image, bytes));
    std::ofstream(dir.path / "copy" / "full.apf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.app->projects().openProjectFile(dir.file("copy/full.apf")));
    open.clear();
    for (const auto* w : f.app->fileWindows()) open.push_back(w->fileName());
    EXPECT_NE(std::find(open.begin(), open.end(), dir.file("orig/src/a.asm")), open.end());
}
