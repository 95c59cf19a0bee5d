// Recovery copies in the application: the set of texts the signal handler
// writes follows the windows at once (a change adds a text, a closed window
// leaves), untitled texts get copies of their own that the next start
// offers under their window title and recovers into a new untitled window,
// and such a copy goes when the text is saved under a name.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/desktop/recovery_keeper.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "editor/file_services.h"
#include "editor/recovery_store.h"
#include "editor/text_editor.h"
#include "tv/command_codes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A private state directory for the copies, for the test's time.
struct StateHome {
    StateHome() {
        const char* old = std::getenv("XDG_STATE_HOME");
        if (old) saved = old;
        hadOld = old != nullptr;
        ::setenv("XDG_STATE_HOME", path.c_str(), 1);
    }
    ~StateHome() {
        if (hadOld) ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
        else ::unsetenv("XDG_STATE_HOME");
    }
    testsupport::TempDir tmp;
    fs::path path{tmp.path()};
    std::string saved;
    bool hadOld = false;
};

void newWindow(apptest::AppFixture& f) {
    f.post(tv::value(cmd::NewFile));
    f.run();
}

void typeInto(apptest::AppFixture& f, asmtools::EditWindow* w, const std::string& text) {
    w->select();
    f.term.pushText(text);
    f.run();
}

bool watched(const app::RecoveryKeeper& k, const editor::TextStorage* text) {
    const auto texts = k.handlerTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Answers the editors' questions: No to saving, `saveAs` for a name.
void answerQuestions(apptest::AppFixture& f, std::string saveAs = {}) {
    f.records.editorContext.dialog = [saveAs](editor::DialogCode code, const editor::DialogArgument& arg) {
        if (code == editor::DialogCode::SaveAs) {
            if (auto* const* name = std::get_if<std::string*>(&arg)) **name = saveAs;
            return saveAs.empty() ? tv::cmCancel : tv::cmOK;
        }
        return tv::cmNo;
    };
}

}  // namespace

TEST(RecoveryKeeper, TheHandlersSetFollowsChangesAndClosedWindowsAtOnce) {
    StateHome home;
    apptest::AppFixture f;
    app::RecoveryKeeper keeper(*f.app);
    ASSERT_FALSE(keeper.directory().empty());
    newWindow(f);
    newWindow(f);
    const auto wins = f.app->fileWindows();
    ASSERT_EQ(wins.size(), 2u);
    // Only compared once the window has gone, never read.
    const editor::TextStorage* first = &wins[0]->editor()->storage();
    const editor::TextStorage* second = &wins[1]->editor()->storage();
    EXPECT_TRUE(keeper.handlerTexts().empty()) << "nothing changed yet";

    // Typed with no pause: no tick has run, the texts are covered all the same.
    typeInto(f, wins[0], "one");
    typeInto(f, wins[1], "two");
    EXPECT_TRUE(watched(keeper, first));
    EXPECT_TRUE(watched(keeper, second));
    keeper.writeAllNow();
    ASSERT_EQ(editor::listRecoveryCopies(keeper.directory()).size(), 2u);

    // Closed without saving: gone from the set before anything else runs,
    // and its copy with it.
    answerQuestions(f);
    wins[0]->close();
    EXPECT_FALSE(watched(keeper, first));
    EXPECT_TRUE(watched(keeper, second));
    const auto left = editor::listRecoveryCopies(keeper.directory());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "two");
}

TEST(RecoveryKeeper, AnUntitledTextIsKeptOfferedAndRecoveredAsANewWindow) {
    StateHome home;
    std::string copyPath;
    {
        apptest::AppFixture f;
        app::RecoveryKeeper keeper(*f.app);
        newWindow(f);
        typeInto(f, f.app->fileWindows()[0], "hello");
        keeper.writeAllNow();  // as the signal handler does
        const auto copies = editor::listRecoveryCopies(keeper.directory());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(copies[0].untitled);
        EXPECT_EQ(copies[0].title, "NONAME01.ASM");
        EXPECT_EQ(copies[0].text, "hello");
        copyPath = copies[0].copyPath;
        // The program ends with the text still modified (the terminal went
        // away): the copy stays.
    }
    ASSERT_TRUE(fs::exists(copyPath));

    apptest::AppFixture g;
    app::RecoveryKeeper keeper(*g.app);
    std::string offer;
    g.env.onIdle = [&] {
        const std::string screen = g.term.text();
        if (!offer.empty() || screen.find("NONAME01.ASM") == std::string::npos) return;
        offer = screen;
        g.term.pushText("y");
        g.app->putEvent(tv::Event{});
    };
    keeper.offerAtStart();
    EXPECT_NE(offer.find("never"), std::string::npos) << offer;
    const auto wins = g.app->fileWindows();
    ASSERT_EQ(wins.size(), 1u);
    editor::TextEditor* ed = wins[0]->editor();
    EXPECT_EQ(ed->storage().text(), "hello");
    EXPECT_TRUE(ed->modified());
    EXPECT_TRUE(ed->madeUpName) << "recovered as a new untitled window";
    EXPECT_TRUE(watched(keeper, &ed->storage()));
    ASSERT_TRUE(fs::exists(copyPath)) << "the copy stays until the text is saved or given up";

    // Saved under a name: the untitled copy goes.
    const std::string saved = (home.path / "kept.asm").string();
    answerQuestions(g, saved);
    ASSERT_TRUE(editor::saveFileAs(*ed));
    keeper.tick(1'000'000);
    EXPECT_FALSE(fs::exists(copyPath));
    EXPECT_TRUE(editor::listRecoveryCopies(keeper.directory()).empty());
    // From now on its copies are those of the file.
    typeInto(g, wins[0], "!");
    keeper.writeAllNow();
    const auto copies = editor::listRecoveryCopies(keeper.directory());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(copies[0].untitled);
    EXPECT_EQ(copies[0].filePath, saved);
}

TEST(RecoveryKeeper, AnEarlierRunsCopyIsNeverOverwrittenBeforeItIsOffered) {
    StateHome home;
    const std::string file = "/nowhere/kept.asm";
    {
        apptest::AppFixture f({file});
        app::RecoveryKeeper keeper(*f.app);
        typeInto(f, f.app->fileWindows()[0], "old");
        keeper.writeAllNow();
    }
    apptest::AppFixture g({file});
    app::RecoveryKeeper keeper(*g.app);
    // Typed and the terminal lost before the offer came up.
    typeInto(g, g.app->fileWindows()[0], "new");
    keeper.writeAllNow();
    auto copies = editor::listRecoveryCopies(keeper.directory());
    ASSERT_EQ(copies.size(), 2u);
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.text > b.text; });
    EXPECT_EQ(copies[0].text, "old");
    EXPECT_EQ(copies[1].text, "new");
    EXPECT_EQ(copies[0].filePath, file);
    EXPECT_EQ(copies[1].filePath, file);
    // Only the earlier run's copy is offered; kept for later, it keeps its
    // name from this run's copies.
    int offers = 0;
    g.env.onIdle = [&] {
        if (g.term.text().find("Unsaved changes of") == std::string::npos) return;
        ++offers;
        g.term.pushKey(term::kbEsc);
        g.app->putEvent(tv::Event{});
    };
    keeper.offerAtStart();
    EXPECT_EQ(offers, 1);
    typeInto(g, g.app->fileWindows()[0], "!");
    keeper.writeAllNow();
    const auto after = editor::listRecoveryCopies(keeper.directory());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(after[0].text == "old" || after[1].text == "old");
}

namespace {

// A copy as another Zarn writes it, for `file`, owned by `owner`.
std::string plantCopy(const fs::path& dir, const std::string& file, const editor::RecoveryOwner& owner,
                      const std::string& text) {
    const std::string path = (dir / "00000000000000aa.rec").string();
    std::ofstream(path, std::ios::binary) << "ZARN RECOVERY 2\n" << file << "\n1700000000\n"
                                          << editor::ownerLine(owner) << "\n" << text;
    return path;
}

// A process that runs until it is stopped: a stand-in for another Zarn.
struct OtherProcess {
    OtherProcess() {
        pid = ::fork();
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    void end() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }
    ~OtherProcess() { end(); }
    pid_t pid = 0;
};

}  // namespace

// The copy of a Zarn still running is no leftover: never offered, never
// removed, and opening its file says that another Zarn edits it. Once that
// Zarn has gone, the copy is offered; its text keeps each line's end.
TEST(RecoveryKeeper, ACopyOfAZarnStillRunningIsNeitherOfferedNorRemoved) {
    StateHome home;
    const std::string dir = editor::recoveryDirectory();
    ASSERT_FALSE(dir.empty());
    const std::string file = (home.path / "shared.asm").string();
    std::ofstream(file) << "ret\n";
    OtherProcess other;
    ASSERT_GT(other.pid, 0);
    // Its start is read after the fork has settled into the child.
    editor::RecoveryOwner owner;
    for (int i = 0; i < 100 && owner.start == 0; ++i) owner = editor::recoveryOwnerOf(other.pid);
    const std::string copy = plantCopy(dir, file, owner, "theirs\r\nmore\n");
    ASSERT_TRUE(editor::readRecoveryCopy(copy));
    EXPECT_TRUE(editor::ownerMayRun(editor::readRecoveryCopy(copy)->owner));
    {
        apptest::AppFixture f;
        app::RecoveryKeeper keeper(*f.app);
        int offers = 0;
        std::string notice;
        f.env.onIdle = [&] {
            const std::string screen = f.term.text();
            if (screen.find("Unsaved changes of") != std::string::npos) ++offers;
            else if (screen.find("another Zarn") != std::string::npos) notice = screen;
            else return;
            f.term.pushKey(term::kbEsc);
            f.app->putEvent(tv::Event{});
        };
        keeper.offerAtStart();
        EXPECT_EQ(offers, 0);
        EXPECT_TRUE(fs::exists(copy));
        ASSERT_TRUE(f.app->showFile(file));
        keeper.showNotices();
        EXPECT_NE(notice.find(std::to_string(other.pid)), std::string::npos) << notice;
        // Typing here writes a copy of this Zarn's own, beside the other one.
        typeInto(f, f.app->fileWindows()[0], "mine");
        keeper.writeAllNow();
        EXPECT_EQ(editor::listRecoveryCopies(dir).size(), 2u);
        f.app->fileWindows()[0]->editor()->setModified(false);
        keeper.tick(10'000'000);
    }
    ASSERT_TRUE(fs::exists(copy));
    other.end();
    EXPECT_FALSE(editor::ownerMayRun(editor::readRecoveryCopy(copy)->owner));

    apptest::AppFixture g;
    app::RecoveryKeeper keeper(*g.app);
    int offers = 0;
    g.env.onIdle = [&] {
        if (g.term.text().find("Unsaved changes of") == std::string::npos) return;
        ++offers;
        g.term.pushText("y");
        g.app->putEvent(tv::Event{});
    };
    keeper.offerAtStart();
    EXPECT_EQ(offers, 1);
    ASSERT_EQ(g.app->fileWindows().size(), 1u);
    editor::TextEditor* ed = g.app->fileWindows()[0]->editor();
    EXPECT_TRUE(ed->modified());
    EXPECT_TRUE(ed->indicator() == nullptr || ed->indicatorState().modified);
    ASSERT_TRUE(editor::saveFile(*ed));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "theirs\r\nmore\n");
}

// A state directory that cannot take copies is said once; the program goes on.
TEST(RecoveryKeeper, AnUnusableDirectoryIsToldOnce) {
    StateHome home;
    std::ofstream(home.path / "zarn") << "a file where the directory belongs";
    apptest::AppFixture f;
    app::RecoveryKeeper keeper(*f.app);
    EXPECT_TRUE(keeper.directory().empty());
    int notices = 0;
    std::string screen;
    f.env.onIdle = [&] {
        if (f.term.text().find("Recovery copies cannot be kept") == std::string::npos) return;
        ++notices;
        screen = f.term.text();
        f.term.pushKey(term::kbEsc);
        f.app->putEvent(tv::Event{});
    };
    keeper.offerAtStart();
    keeper.showNotices();
    keeper.showNotices();
    EXPECT_EQ(notices, 1);
    EXPECT_NE(screen.find("zarn"), std::string::npos) << screen;
    newWindow(f);
    typeInto(f, f.app->fileWindows()[0], "still works");
    keeper.tick(10'000'000);
    EXPECT_EQ(f.app->fileWindows()[0]->editor()->storage().text(), "still works");
}
