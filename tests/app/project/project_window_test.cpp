// The project window in a running program: its rows, the project key set
// on the status line while it is current, moving, deleting and opening
// items with its keys, and the save question at quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/project/project_controller.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "support/temp_dir.h"
#include "tv/desktop.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

struct WindowDir {
    testsupport::CurrentTempDir tmp;
    // Members are set up in the order they are declared, so tmp must stand before path, which is
    // made from it.
    fs::path path{tmp.path()};
    std::string file(const std::string& name) const { return (path / name).string(); }
    // An empty source of that name.
    std::string source(const std::string& name) const {
        // Append mode creates a missing file and leaves an existing one as it is, so a test may
        // ask for the same name twice. The stream is closed at the end of the statement, before
        // the program opens the file.
        std::ofstream(path / name, std::ios::app);
        return file(name);
    }
};

struct WindowApp : apptest::AppFixture {
    WindowApp() {
        // A message box waits for its key in the middle of a run, where the test has no control.
        // This hook finds the box by its title on the screen, adds the text to boxes and pushes
        // boxKey, so a test must set boxKey before the step that raises the box.
        env.onIdle = [this] {
            const std::string t = term.text();
            for (const char* box : {" Information ", " Confirm"})
                if (t.find(box) != std::string::npos) {
                    boxes += t;
                    term.pushKey(boxKey);
                    app->putEvent(tv::Event{});
                    return;
                }
            last = t;
        };
    }
    void key(term::KeyCode k) {
        term.pushKey(k);
        run();
    }
    // The screen as the idle pass left it (the status line follows there).
    std::string screen() {
        app->render();
        return term.text();
    }
    std::vector<std::string> files() const {
        std::vector<std::string> v;
        for (const auto& i : records.project.image.items) v.push_back(i.fileName);
        return v;
    }
    ProjectState& project() { return records.project; }
    std::string last, boxes;
    term::KeyCode boxKey = term::kbAltY;
};

}  // namespace

TEST(ProjectWindow, RowsAndTheProjectKeySet) {
    ProjectItem item;
    item.fileName = "src/main.asm";
    item.objectDir = "obj";
    item.description = "entry";
    EXPECT_EQ(projectItemRow(item).substr(0, 2), "* ");
    EXPECT_NE(projectItemRow(item).find("Source   src/main.asm"), std::string::npos);
    EXPECT_NE(projectItemRow(item).find("obj"), std::string::npos);
    // Nothing but the type changes, so the missing mark comes from the type and not from the
    // needs-assembling flag.
    item.type = ProjectItemType::Library;
    EXPECT_EQ(projectItemRow(item).substr(0, 11), "  Library  ") << "libraries carry no mark";

    WindowDir dir;
    WindowApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    p.addItem(dir.source("a.asm"));
    f.run();
    EXPECT_TRUE(p.windowIsCurrent());
    std::string screen = f.screen();
    EXPECT_NE(screen.find("Project: demo"), std::string::npos);
    EXPECT_NE(screen.find("Ins Add"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Del Delete"), std::string::npos);
    // An edit window in front: the main key set again.
    f.app->openEditWindow(dir.source("a.asm"));
    f.run();
    screen = f.screen();
    EXPECT_EQ(screen.find("Ins Add"), std::string::npos);
    EXPECT_NE(screen.find("F2 Save"), std::string::npos);
}

TEST(ProjectWindow, KeysMoveDeleteAndOpenItems) {
    WindowDir dir;
    WindowApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    for (const char* n : {"a.asm", "b.asm", "c.asm"}) p.addItem(dir.source(n));
    f.run();
    // The focus is on the item added last, and it travels with the item: a b c becomes a c b, then
    // c a b. The third press finds the item at index 0 and changes nothing.
    ASSERT_EQ(p.window()->focusedItem(), 2);
    f.key(term::kbCtrlUp);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"a.asm", "c.asm", "b.asm"}));
    f.key(term::kbCtrlUp);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"c.asm", "a.asm", "b.asm"})) << "c.asm is the main file";
    f.key(term::kbCtrlUp);
    EXPECT_EQ(f.files().front(), "c.asm") << "the first stays first";
    EXPECT_EQ(p.window()->focusedItem(), 0);

    f.boxKey = term::kbAltN;
    f.key(term::kbDel);
    EXPECT_NE(f.boxes.find("Delete c.asm from the project?"), std::string::npos);
    EXPECT_EQ(f.files().size(), 3u) << "No keeps the item";
    f.boxKey = term::kbAltY;
    f.key(term::kbDel);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"a.asm", "b.asm"}));

    // With c.asm gone, Enter acts on a.asm, now the first row. The item holds the name relative to
    // the project, the window the full one.
    f.key(term::kbEnter);
    ASSERT_EQ(f.app->fileWindows().size(), 1u);
    EXPECT_EQ(f.app->fileWindows().front()->fileName(), dir.file("a.asm"));
}

TEST(ProjectWindow, CancelAtTheSaveQuestionCancelsTheQuit) {
    WindowDir dir;
    WindowApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    p.addItem(dir.source("a.asm"));
    // Esc stands for Cancel at the save question, which comes up because the added item changed
    // the project.
    f.boxKey = term::kbEsc;
    f.post(1);
    EXPECT_FALSE(f.run()) << "the quit was cancelled";
    EXPECT_NE(f.boxes.find("Project demo has not been saved."), std::string::npos);
    EXPECT_TRUE(f.records.project.open);
}

TEST(ProjectWindow, CtrlTSetsTheOutputAndTheJobs) {
    WindowDir dir;
    WindowApp f;
    ProjectController& p = f.app->projects();
    ASSERT_TRUE(p.openProjectFile(dir.file("demo.apf")));
    p.addItem(dir.source("a.asm"));
    f.run();
    // Adding the item has already set the flag; it is cleared so that the check below shows the
    // dialog setting it.
    f.project().modified = false;
    // The keys are queued before a single run because the dialog takes them while it is open. Down
    // changes the output, Tab goes on to the jobs, and Enter accepts both.
    for (term::KeyCode k : {term::kbCtrlT, term::kbDown, term::kbTab}) f.term.pushKey(k);
    f.term.pushText("4");
    f.term.pushKey(term::kbEnter);
    f.run();
    EXPECT_EQ(projectOptionsOf(f.records.project.image), (ProjectOptions{true, 4}));
    EXPECT_TRUE(f.records.project.modified);
    // Up would set the output back, so unchanged options prove that Esc drops an edit already made
    // in the dialog.
    for (term::KeyCode k : {term::kbCtrlT, term::kbUp, term::kbEsc}) f.term.pushKey(k);
    f.run();
    EXPECT_EQ(projectOptionsOf(f.records.project.image), (ProjectOptions{true, 4})) << "Esc changes nothing";
}
