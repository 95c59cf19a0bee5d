// The build commands on a headless screen with the shipped definitions and
// the real tools.
#include <gtest/gtest.h>

#include "toolchain/output_listing.h"
#include "toolchain/tool_build_actions.h"
#include "toolchain/tool_files.h"
#include "build_test_util.h"
#include "tv/tv_test_support.h"

namespace toolchain {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using tvtest::Harness;

// The fixture is also the host of the build commands. Jumps and program ends are recorded in its
// lists instead of acting on an editor.
class BuildOnScreen : public ::testing::Test, public BuildStepHost {
protected:
    // The tools are looked for first. When one is missing, the skip leaves SetUp before anything
    // is copied or the current directory changes, and the test body does not run.
    void SetUp() override {
        if (testing::searchPathForTest("nasm").empty() || testing::searchPathForTest("ld").empty())
            GTEST_SKIP() << "nasm or ld not installed";
        readAllTools(fs::path(ZARN_SOURCE_DIR) / "data", tools_);
        fs::create_directories(tmp_.path() / "t");
        for (const char* f : {"hello.asm", "errors.asm"})
            fs::copy_file(fs::path(ZARN_SOURCE_DIR) / "examples" / f, work_.path() / f);
        // The current directory belongs to the whole process, so it is kept here for TearDown to
        // restore before other tests run.
        saved_ = fs::current_path();
        fs::current_path(work_.path());
    }
    void TearDown() override {
        // TearDown runs after a skip as well. saved_ is then still empty, and there is no
        // directory to go back to.
        if (!saved_.empty()) fs::current_path(saved_);
    }

    // The commands work on the fixture's own settings and error state, so a test sets settings_
    // before it builds and looks at errors_ afterwards.
    ToolBuildActions actions(const std::string& editFile) {
        const char* path = std::getenv("PATH");
        return ToolBuildActions(h_.program, tools_, settings_, errors_,
                                {tmp_.path() / "t", path ? path : "/usr/bin:/bin", editFile},
                                *this);
    }

    BuildContext context(const char* file) {
        BuildContext c;
        c.currentFile = (work_.path() / file).string();
        c.runParameters = "> /dev/null";  // shell text, passed as written
        return c;
    }

    Harness<> h_{80, 25};
    ToolTables tools_;
    BuildSettings settings_;
    ErrorWindowState errors_;
    std::vector<JumpTarget> jumps_;
    std::vector<int> programsEnded_;
    void jumpToMessage(const JumpTarget& j) override { jumps_.push_back(j); }
    void programEnded(int exitCode) override { programsEnded_.push_back(exitCode); }
    ScratchDir tmp_, work_;
    fs::path saved_;
};

TEST_F(BuildOnScreen, AssembleWithErrorsOpensTheWindowAndJumps) {
    BuildFlags flags;
    BuildContext ctx = context("errors.asm");
    ToolBuildActions a = actions(ctx.currentFile);
    assembleCommand(ctx, flags, a);
    EXPECT_TRUE(flags.of(ctx.currentFile).AssembleFailed);
    ASSERT_TRUE(errors_.open());
    // The screen has to be drawn again before its text is searched, since the command has changed
    // the windows.
    h_.render();
    EXPECT_FALSE(h_.shows("Main file :")) << "the progress box is gone";
    EXPECT_TRUE(h_.shows(" Assembled    : " + ctx.currentFile));
    EXPECT_TRUE(h_.shows("0011,Error (errors.asm) : invalid combination of opcode and operands"));

    h_.key(term::kbDown).key(term::kbDown).key(term::kbSpace).run();
    ASSERT_EQ(jumps_.size(), 1u);
    EXPECT_EQ(jumps_[0], (JumpTarget{ctx.currentFile, 11}));

    // A second assemble with messages replaces the window.
    ErrorWindow* first = errors_.window;
    // An equal count after the second run shows that the old window was taken away and not left
    // under the new one.
    const auto count = h_.desktop().children().size();
    assembleCommand(ctx, flags, a);
    EXPECT_NE(errors_.window, nullptr);
    EXPECT_EQ(h_.desktop().children().size(), count);
    (void)first;
}

TEST_F(BuildOnScreen, KeypressWaitsInTheBoxAndPassesOtherKeysOn) {
    settings_.keypressAtWindow = true;
    BuildFlags flags;
    BuildContext ctx = context("hello.asm");
    ToolBuildActions a = actions(ctx.currentFile);
    // Once the box waits, the screen is kept and a key typed.
    std::vector<std::string> seen;
    // Idle calls can come many times while the box waits. The flag makes sure that the screen is
    // saved and the key typed only once.
    bool typed = false;
    // Has to be set before the command starts, because assembleCommand does not return until a key
    // ends the wait.
    h_.program.onIdle = [&] {
        if (typed) return;
        typed = true;
        // Copied while the box is still up, as its prompt can't be found on the screen once the
        // command has returned.
        seen = h_.term.lines();
        h_.term.pushText("x");
        h_.program.putEvent(tv::Event{});
    };
    assembleCommand(ctx, flags, a);
    EXPECT_FALSE(flags.of(ctx.currentFile).AssembleFailed);
    bool prompt = false;
    for (const auto& line : seen) prompt = prompt || line.find("Press any key") != std::string::npos;
    EXPECT_TRUE(prompt) << "the box waited with its prompt";
    tv::Event e;
    // The typed "x" ended the wait but must still come out of the event queue.
    h_.program.getEvent(e);
    EXPECT_EQ(e.what, tv::evKeyDown) << "a key other than Space or Enter is left for the editor";
}

TEST_F(BuildOnScreen, RunAssemblesLinksAndStarts) {
    BuildFlags flags;
    BuildContext ctx = context("hello.asm");
    ToolBuildActions a = actions(ctx.currentFile);
    // Nothing has been built yet, so the run has to assemble and link first. The exit code 0 is
    // that of the finished program.
    runCommand(ctx, flags, a);
    EXPECT_FALSE(flags.of(ctx.currentFile).AssembleFailed);
    EXPECT_FALSE(flags.of(ctx.currentFile).LinkFailed);
    EXPECT_TRUE(fs::exists(work_.path() / "hello"));
    EXPECT_EQ(flags.lastExitCode, 0);
    EXPECT_FALSE(errors_.open());
}

TEST(OutputListing, PagesWithMore) {
    Harness<> h(80, 25);
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
    OutputListing listing({80, 25}, lines);
    EXPECT_EQ(listing.visibleLines().size(), 25u);
    EXPECT_EQ(listing.visibleLines().back(), "--more--");
    h.key(term::kbSpace).key(term::kbSpace);
    h.exec(listing);
    EXPECT_EQ(listing.visibleLines().front(), "line 24");

    // Esc and q leave a long listing at once, whichever page shows.
    lines.assign(20000, "warning");
    for (const char* leave : {"\x1b", "q"}) {
        OutputListing more({80, 25}, lines);
        h.key(term::kbSpace);
        if (*leave == 'q') h.text(leave);
        else h.key(term::kbEsc);
        EXPECT_EQ(h.exec(more), tv::cmCancel);
        EXPECT_EQ(more.visibleLines().front(), "warning");
        EXPECT_EQ(more.visibleLines().size(), 25u) << "a page of the screen's 24 rows and --more--";
    }
}

}  // namespace
}  // namespace toolchain
