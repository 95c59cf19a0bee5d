// Make of a single file on real files: which steps run, by the files' times
// (set with utimensat), the includes, the build state and the commands the
// steps would run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "build_test_util.h"
#include "toolchain/build_commands.h"
#include "toolchain/source_includes.h"

namespace toolchain {
namespace {

using testing::ScratchDir;

// The real file system; the steps are logged and touch their outputs.
class FileActions : public BuildActions {
public:
    // Records the calls in order. The tests compare the whole list, so an extra, missing or
    // swapped step fails them.
    std::vector<std::string> log;
    // These texts stand for the commands the steps would run. They are compared with the ones
    // recorded in the build state, so changing one acts like changing a tool's switches.
    std::string assembleText = "nasm -felf64", linkText = "ld";
    std::vector<std::string> extraInputs;

    std::string toolProgram(ToolKind) override { return "/bin/sh"; }
    void showError(const std::string& text) override { log.push_back("error " + text); }
    // Writes the object with the current clock time, as a real assembler would, which makes it
    // newer than sources dated by place(). The empty result stands for success.
    AssembleResult assemble(const AssembleRequest& r) override {
        log.push_back("assemble");
        std::ofstream(objectFileFor(r.source, ""), std::ios::binary | std::ios::trunc) << "object";
        return {};
    }
    // Reports success but creates no program file, so a test that needs the program afterwards has
    // to place it itself.
    bool linkFailed(const LinkRequest&) override {
        log.push_back("link");
        return false;
    }
    int startProgram(const std::string&) override { return 0; }
    std::string stepText(const AssembleRequest&) override { return assembleText; }
    std::string stepText(const LinkRequest&) override { return linkText; }
    std::vector<std::string> extraLinkInputs(const LinkRequest&) override { return extraInputs; }
    void reportUpToDate(const std::string& program) override { log.push_back("up to date " + program); }
};

// Seconds of a file's modification time; -1: the file does not exist.
struct Times {
    int source, include, object, program, external;
};

// The trailing members have defaults, so a row that stops after the plan means no recorded state,
// a normal assembler and a plain Make.
struct Case {
    const char* what;
    Times t;
    MakePlan expected;
    FileBuildState state{};
    bool selfLinking = false;
    bool anotherCommand = false;
};

class MakePlanTest : public ::testing::Test {
protected:
    // Gives a file a fixed time relative to a constant base, so 10 and 20 are ten seconds apart
    // whatever the clock says. The old file is removed first, so a negative value leaves it
    // missing even if an earlier case had created it.
    void place(const std::string& name, int seconds, std::string_view content = "") {
        const auto path = dir_.path() / name;
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (seconds < 0) return;
        dir_.write(name, content);
        const time_t at = time_t{1'700'000'000} + seconds;
        const timespec when[2] = {{at, 0}, {at, 0}};
        // Has to follow the write, which sets the time to now. A failing ASSERT here leaves this
        // helper but not the calling test.
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    }
    // Lays all five files anew, so no case inherits a time from the one before. The include counts
    // only because the source text names it, and lib.o only because a test lists it as an extra
    // link input.
    void lay(const Times& t) {
        place("src/main.asm", t.source, "%include \"defs.inc\"\n        mov eax, 1\n");
        place("src/defs.inc", t.include, "x equ 1\n");
        place("src/main.o", t.object);
        place("src/main", t.program);
        place("lib.o", t.external);
    }
    BuildContext context(const Case& c) const {
        BuildContext ctx;
        ctx.currentFile = (dir_.path() / "src/main.asm").string();
        ctx.selectedAssembler = c.selfLinking ? kSelfLinkingAssembler : 0;
        ctx.makeForAnotherCommand = c.anotherCommand;
        return ctx;
    }
    ScratchDir dir_;
};

TEST_F(MakePlanTest, StepsFollowTimesIncludesAndState) {
    // The first value is the assemble step and the second the link step.
    const MakePlan none{false, false}, both{true, true}, linkOnly{false, true}, assembleOnly{true, false};
    FileBuildState failedAssemble, failedLink, recorded, otherOptions, otherLinker;
    failedAssemble.AssembleFailed = true;
    failedLink.LinkFailed = true;
    // These equal the texts that FileActions returns. The two variants below differ from them in
    // one field each, so each shows which step that field controls.
    recorded.assembledWith = "nasm -felf64";
    recorded.linkedWith = "ld";
    otherOptions = recorded;
    otherOptions.assembledWith = "nasm -felf32";
    otherLinker = recorded;
    otherLinker.linkedWith = "ld -s";
    // The times stand in the order source, include, object, program, external object. In the first
    // row 10 < 20 < 30, so each output is newer than its inputs. Assembling forces a link as well,
    // except with the self-linking assembler, where the object is ignored and the program is
    // compared with the source directly.
    const Case cases[] = {
        {"all current", {10, 10, 20, 30, 5}, none},
        {"no object", {10, 10, -1, 30, 5}, both},
        {"no program", {10, 10, 20, -1, 5}, linkOnly},
        {"source newer than the object", {25, 10, 20, 30, 5}, both},
        {"source as old as the object", {20, 10, 20, 30, 5}, both},
        {"included file newer than the object", {10, 25, 20, 30, 5}, both},
        {"included file gone", {10, -1, 20, 30, 5}, both},
        {"object newer than the program", {10, 10, 30, 20, 5}, linkOnly},
        {"external object newer than the program", {10, 10, 20, 30, 35}, linkOnly},
        {"last assemble failed", {10, 10, 20, 30, 5}, both, failedAssemble},
        {"last link failed", {10, 10, 20, 30, 5}, linkOnly, failedLink},
        {"built with these switches", {10, 10, 20, 30, 5}, none, recorded},
        {"built with other switches", {10, 10, 20, 30, 5}, both, otherOptions},
        {"linked with other switches", {10, 10, 20, 30, 5}, linkOnly, otherLinker},
        {"no record, for the debugger", {10, 10, 20, 30, 5}, both, {}, false, true},
        {"record, for the debugger", {10, 10, 20, 30, 5}, none, recorded, false, true},
        {"self-linking: program current", {10, 10, -1, 30, 5}, none, {}, true},
        {"self-linking: source newer", {35, 10, -1, 30, 5}, assembleOnly, {}, true},
        {"self-linking: no program", {10, 10, 20, -1, 5}, assembleOnly, {}, true},
    };
    for (const Case& c : cases) {
        lay(c.t);
        FileActions a;
        a.extraInputs = {(dir_.path() / "lib.o").string()};
        const MakePlan plan = planMake(context(c), c.state, a);
        EXPECT_EQ(plan.assemble, c.expected.assemble) << c.what;
        EXPECT_EQ(plan.link, c.expected.link) << c.what;
    }
}

TEST_F(MakePlanTest, SecondMakeRunsNothingAndSaysSo) {
    // Object and program are both missing, so the first Make has to run both steps.
    lay({10, 10, -1, -1, 5});
    FileActions a;
    BuildFlags flags;
    Case c{"", {}, {}};
    const BuildContext ctx = context(c);
    // The first Make assembles (the fake touches the object) and links;
    // the program appears as the linker would write it.
    makeCommand(ctx, flags, a);
    // The object carries the real clock time, so the program needs a later one: the base
    // 1'700'000'000 plus this offset gives 2'700'000'000.
    place("src/main", 1'000'000'000);  // long after now
    EXPECT_EQ(a.log, (std::vector<std::string>{"assemble", "link"}));
    a.log.clear();
    makeCommand(ctx, flags, a);
    EXPECT_EQ(a.log, (std::vector<std::string>{"up to date " + executableFor(ctx.currentFile, "")}));
    const FileBuildState& st = flags.of(ctx.currentFile);
    EXPECT_TRUE(st.Assembled && st.ExecutableUpToDate && !st.LinkFailed) << "Run after Make starts at once";
    EXPECT_EQ(st.assembledWith, "nasm -felf64");
    // Other switches: both steps again.
    a.log.clear();
    // Differs from the text recorded by the first Make, so the source is assembled again although
    // the files are current. The new object then makes the link necessary.
    a.assembleText = "nasm -felf64 -g";
    makeCommand(ctx, flags, a);
    EXPECT_EQ(a.log, (std::vector<std::string>{"assemble", "link"}));
    // For another command a current file is built in silence.
    place("src/main", 1'100'000'000);
    a.log.clear();
    BuildContext quiet = ctx;
    // Suppresses the "up to date" report. The commands recorded by the last Make still have to
    // match, because without a record this mode builds again.
    quiet.makeForAnotherCommand = true;
    makeCommand(quiet, flags, a);
    EXPECT_TRUE(a.log.empty());
}

TEST(MakeStale, EqualAndMissingTimes) {
    ScratchDir dir;
    const std::string target = dir.write("t", "").string(), input = dir.write("i", "").string();
    const timespec same[2] = {{1000, 5}, {1000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), same, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), same, 0), 0);
    // Overrides what is needed to create an object; the step texts and extra inputs come from the
    // base class.
    struct Plain : BuildActions {
        std::string toolProgram(ToolKind) override { return {}; }
        void showError(const std::string&) override {}
        AssembleResult assemble(const AssembleRequest&) override { return {}; }
        bool linkFailed(const LinkRequest&) override { return false; }
        int startProgram(const std::string&) override { return 0; }
    } a;
    EXPECT_TRUE(targetIsStale(target, {input}, a)) << "an equal time counts as newer";
    // Seconds are compared before nanoseconds: 999 s is older than 1000 s although its nanosecond
    // part is much larger than 5.
    const timespec older[2] = {{999, 999'999'999}, {999, 999'999'999}};
    ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), older, 0), 0);
    EXPECT_FALSE(targetIsStale(target, {input}, a)) << "a nanosecond older is current";
    // A missing input makes the target stale, and so does a missing target even without inputs. An
    // existing target with no inputs is current.
    EXPECT_TRUE(targetIsStale(target, {input, target + "-gone"}, a));
    EXPECT_TRUE(targetIsStale(target + "-gone", {}, a));
    EXPECT_FALSE(targetIsStale(target, {}, a));
}

}  // namespace
}  // namespace toolchain
