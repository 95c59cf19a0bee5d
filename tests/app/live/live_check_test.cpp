// The live check in the application, with the real tools: a wrong line typed
// into a window is marked and its message shown on the status line while the
// file on disk stays as it was; the mark goes with the mend; the machine-code
// column shows each line's bytes; Alt+F8 goes to the marked line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app_fixture.h"
#include "app/screen/app_menus.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "support/temp_dir.h"
#include "toolchain/tool_files.h"
#include "tv/desktop.h"
#include "tv/window.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LiveApp {
    testsupport::TempDir tmp;
    fs::path source;
    std::string onDisk;
    std::unique_ptr<apptest::AppFixture> f;

    LiveApp(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(tmp.path()) / "src dir");
        source = fs::path(tmp.path()) / "src dir" / name;
        onDisk = text;
        std::ofstream(source) << text;
        const std::string temp = (fs::path(tmp.path()) / "private").string() + "/";
        fs::create_directories(temp);
        f = std::make_unique<apptest::AppFixture>(std::vector<std::string>{source.string()}, 0,
                                                  term::ScreenSize{100, 30}, [temp](app::ProgramRecords& r) {
                                                      r.tempDir = temp;
                                                      toolchain::readAllTools(ZARN_SOURCE_DIR "/data", r.tools);
                                                      r.settings.editing.livePauseMs = app::kLivePauseMinMs;
                                                  });
    }

    asmtools::AsmEditor& editor() {
        auto* w = dynamic_cast<asmtools::EditWindow*>(f->app->desktop()->current());
        EXPECT_NE(w, nullptr);
        return *w->asmEditor();
    }
    std::string notice() {
        auto* s = dynamic_cast<app::IdeStatusLine*>(f->app->statusLine());
        return s ? s->notice() : std::string();
    }
    void type(const std::string& text) {
        f->term.pushText(text);
        f->run();
    }
    // Idle passes until `done` holds or the time went by.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            f->app->putEvent(tv::Event{});
            f->run();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST(LiveCheckApp, AWrongLineIsMarkedWithItsMessageAndTheMarkGoesWithTheMend) {
    LiveApp a("prog.asm", "section .text\n  mov eax, 1");
    // A wrong instruction on a new third line.
    a.f->term.pushKey(term::kbCtrlPgDn);
    a.f->term.pushKey(term::kbEnd);
    a.type("\nmovx ebx, 2");
    ASSERT_TRUE(a.waitFor([&] { return a.editor().liveMarks().markOn(2) != nullptr; })) << a.f->term.text();
    const asmtools::LiveMark* mark = a.editor().liveMarks().markOn(2);
    EXPECT_TRUE(mark->error);
    EXPECT_NE(mark->text.find("instruction expected"), std::string::npos) << mark->text;
    EXPECT_EQ(a.notice(), "Error: " + mark->text) << "the cursor stands on the marked line";
    a.f->app->render();
    EXPECT_NE(a.f->term.text().find("\u25C4 parser: instruction expected"), std::string::npos) << a.f->term.text();
    EXPECT_EQ(readAll(a.source), a.onDisk) << "the file on disk is never written";

    // Alt+F8 from the top finds it again.
    a.f->term.pushKey(term::kbCtrlPgUp);
    a.f->run();
    a.f->post(tv::value(cmd::SearchNextLiveMessage));
    a.f->run();
    EXPECT_EQ(a.editor().cursorPos().line.value(), 2);

    // The mend: "movx" becomes "mov".
    a.f->term.pushKey(term::kbHome);
    for (int i = 0; i < 6; ++i) a.f->term.pushKey(term::kbRight);
    a.f->term.pushKey(term::kbBack);
    a.f->run();
    ASSERT_TRUE(a.waitFor([&] { return a.editor().liveMarks().marks.empty(); })) << a.f->term.text();
    EXPECT_EQ(a.notice(), "");
    EXPECT_EQ(readAll(a.source), a.onDisk);
}

TEST(LiveCheckApp, TheCodeColumnShowsEachLinesBytes) {
    LiveApp a("code.asm", "section .text\n  mov eax, 1\n");
    a.f->post(tv::value(cmd::ToggleCodeColumn));
    a.f->run();
    ASSERT_TRUE(a.waitFor([&] { return a.editor().liveMarks().codeOn(1) != nullptr; })) << a.f->term.text();
    a.f->app->render();
    EXPECT_NE(a.f->term.text().find("00000000 B8 01 00 00 00"), std::string::npos) << a.f->term.text();
}

TEST(LiveCheckApp, GnuAsAndCWindowsAreMarkedToo) {
    LiveApp s("prog.s", ".text\n  movl $1, %eax\n  movq %rax\n");
    ASSERT_TRUE(s.waitFor([&] { return s.editor().liveMarks().markOn(2) != nullptr; })) << s.f->term.text();

    LiveApp c("prog.c", "int main(void) {\n  return 1\n}\n");
    ASSERT_TRUE(c.waitFor([&] { return !c.editor().liveMarks().marks.empty(); })) << c.f->term.text();
    EXPECT_TRUE(c.editor().liveMarks().marks.front().error);
}

// A check whose answer comes while another window (or a dialog, such as
// the recovery question at start-up) has the focus is made again once the
// source window has it back.
TEST(LiveCheckApp, AnAnswerThatCameWhileTheWindowWasNotFocusedIsNotLost) {
    LiveApp a("away.asm", "  movx eax, 1\n");
    a.f->run();  // the first idle pass starts the check
    asmtools::AsmEditor& editor = a.editor();
    auto* other = static_cast<tv::Window*>(a.f->app->desktop()->insert(
        std::make_unique<tv::Window>(tv::Rect(0, 0, 30, 8), "Other", tv::wnNoNumber)));
    a.waitFor([] { return false; }, std::chrono::milliseconds(1500));
    other->close();
    EXPECT_TRUE(a.waitFor([&] { return editor.liveMarks().markOn(0) != nullptr; })) << a.f->term.text();
}

// The message is measured in columns: gcc's quotes take three bytes each
// but one column, so this one still fits after the keys.
TEST(LiveCheckApp, AMessageWithWideBytesStandsAfterTheKeysWhereItFits) {
    LiveApp a("quotes.c", "int x;\n");
    auto* line = dynamic_cast<app::IdeStatusLine*>(a.f->app->statusLine());
    ASSERT_NE(line, nullptr);
    line->setNotice("Error: want \u2018;\u2019 before \u2018}\u2019");
    a.f->app->render();
    const std::string text = a.f->term.text();
    const std::size_t row = text.rfind("F1 Help");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string status = text.substr(row, text.find('\n', row) - row);
    EXPECT_NE(status.find("F10 Menu"), std::string::npos) << status;
    EXPECT_NE(status.find("\u2502 Error: want \u2018;\u2019 before \u2018}\u2019"), std::string::npos) << status;
}

TEST(LiveCheckApp, AnIncludeFileIsNotCheckedAlone) {
    LiveApp a("defs.inc", "  mov eax, msg\n");
    EXPECT_FALSE(a.waitFor([&] { return !a.editor().liveMarks().marks.empty(); }, std::chrono::milliseconds(800)));
}

TEST(LiveCheckApp, ThePreferencesSwitchTurnsChecksOff) {
    LiveApp a("off.asm", "  movx eax, 1\n");
    a.f->records.settings.editing.liveChecks = false;
    EXPECT_FALSE(a.waitFor([&] { return !a.editor().liveMarks().marks.empty(); }, std::chrono::milliseconds(800)));
}

}  // namespace

namespace {

// A note ("No help topic for ...", a clean step's report) stands in place of
// the keys and the live message while it lasts, then the message is back.
TEST(LiveCheckApp, ANoteOnTheStatusLineStandsOverTheLiveMessageUntilItEnds) {
    apptest::AppFixture f;
    auto* line = dynamic_cast<app::IdeStatusLine*>(f.app->statusLine());
    ASSERT_NE(line, nullptr);
    line->setNotice("Error: parser: instruction expected");
    line->showNote("No help topic for NOSUCHOP.", std::chrono::steady_clock::now() + std::chrono::hours(1));
    f.app->render();
    EXPECT_NE(f.term.text().find("No help topic for NOSUCHOP."), std::string::npos) << f.term.text();
    line->showNote("Assembled a.asm: no errors", std::chrono::steady_clock::now() - std::chrono::seconds(1));
    line->update();
    f.app->render();
    EXPECT_EQ(f.term.text().find("Assembled a.asm"), std::string::npos) << "its time is up";
    EXPECT_NE(f.term.text().find("Error: parser: instruction expected"), std::string::npos) << f.term.text();
}

}  // namespace
