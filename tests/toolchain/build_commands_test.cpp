/*
 * Runs the assemble, link, make and run commands against a fake that writes each action to a log
 * and returns scripted results. A command takes a context saying what to build, flags that
 * remember how earlier steps went, and the actions to carry out. The tests compare the log,
 * including its order. Most of them clear it between commands but keep the flags, because the
 * flags decide which steps the next command may leave out.
 */
#include <gtest/gtest.h>

#include "toolchain/build_commands.h"

namespace toolchain {
namespace {

// Records what the commands ask for; each step's result is scripted.
class FakeActions : public BuildActions {
public:
    std::vector<std::string> log;
    // assemblerExists also answers for the compiler, and programExists for every path that is not
    // one of the tools.
    bool assemblerExists = true, linkerExists = true, programExists = true;
    StepStatus assembleStatus = StepStatus::Success;
    // Handed back with the assemble result: the step has already made the program, so there is
    // nothing to link.
    bool buildsExecutable = false;
    bool linkFails = false;

    std::string toolProgram(ToolKind kind) override {
        return kind == ToolKind::Linker ? "/bin/ld" : kind == ToolKind::Compiler ? "/bin/cc" : "/bin/as";
    }
    bool fileExists(const std::string& path) override {
        if (path == "/bin/ld") return linkerExists;
        if (path == "/bin/as" || path == "/bin/cc") return assemblerExists;
        return programExists;
    }
    // No file has a time here, so what is up to date follows from the flags and fileExists()
    // alone.
    std::optional<std::filesystem::file_time_type> modificationTime(const std::string&) override {
        return std::nullopt;
    }
    void markExecutable(const std::string& path) override { log.push_back("chmod " + path); }
    void showError(const std::string& text) override { log.push_back("error " + text); }
    AssembleResult assemble(const AssembleRequest& r) override {
        // The log line ends in " wait" when the request asks for it, which lets a test see which
        // step of a command waits.
        log.push_back(std::string(r.kind == ToolKind::Compiler ? "compile " : "assemble ") + r.source +
                      (r.wait ? " wait" : ""));
        StepOutcome o{assembleStatus, assembleStatus == StepStatus::Errors};
        return {o, buildsExecutable};
    }
    bool linkFailed(const LinkRequest& r) override {
        // at(0) throws when a link is asked for without objects, so such a request fails the test.
        log.push_back("link " + r.objects.at(0) + " -> " + r.executable + (r.wait ? " wait" : ""));
        return linkFails;
    }
    int startProgram(const std::string& command) override {
        log.push_back("start " + command);
        // An arbitrary exit code that must turn up again in lastExitCode.
        return 3;
    }
};

using Log = std::vector<std::string>;

BuildContext context() {
    BuildContext c;
    c.currentFile = "/w/hello.asm";
    c.runParameters = "-x";
    return c;
}

TEST(BuildCommands, Names) {
    // Only the last extension goes, so a.b.asm keeps its a.b. A given directory replaces the
    // source's own. In the command the program's path is quoted because of its space, while the
    // parameters follow as they are.
    EXPECT_EQ(objectFileFor("/w/a.b.asm", ""), "/w/a.b.o");
    EXPECT_EQ(objectFileFor("/w/a.asm", "/obj/"), "/obj/a.o");
    EXPECT_EQ(executableFor("/w/a.asm", "/bin/x/"), "/bin/x/a");
    EXPECT_EQ(programCommand("/w d/a.asm", "", "1 2"), "'/w d/a' 1 2");
    EXPECT_EQ(linkerNotFoundText("/x"), "Linker error - \nFile not found: /x");
    EXPECT_EQ(exitCodeText(3), "Exitcode : 3");
}

TEST(BuildCommands, RunBuildsOnceThenStartsAtOnce) {
    FakeActions a;
    BuildFlags f;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "link /w/hello.o -> /w/hello", "start /w/hello -x"}));
    EXPECT_EQ(f.lastExitCode, 3);
    a.log.clear();
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"start /w/hello -x"}));
    a.log.clear();
    // The edit makes the remembered results stale, so all three steps are due again.
    f.sourceEdited();
    runCommand(context(), f, a);
    EXPECT_EQ(a.log.size(), 3u) << "after an edit: assemble, link and start again";
}

TEST(BuildCommands, RunRebuildsWhenTheProgramIsGone) {
    FakeActions a;
    BuildFlags f;
    runCommand(context(), f, a);
    a.log.clear();
    // The flags still call the program up to date; its absence on disk alone must bring back all
    // three steps.
    a.programExists = false;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log.size(), 3u);
}

TEST(BuildCommands, ThirdAssemblerNeverLinks) {
    FakeActions a;
    a.buildsExecutable = true;
    BuildFlags f;
    BuildContext c = context();
    c.selectedAssembler = kSelfLinkingAssembler;
    runCommand(c, f, a);
    // The chmod stands where the link would be, since this assembler's output is already the
    // program.
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "chmod /w/hello", "start /w/hello -x"}));
    EXPECT_TRUE(f.of("/w/hello.asm").ExecutableUpToDate);
    // A C file is compiled and linked whichever assembler is chosen.
    a.log.clear();
    c.isC = true;
    c.currentFile = "/w/hello.c";
    // The compiler leaves an object file, so the link is needed again although selectedAssembler
    // is unchanged.
    a.buildsExecutable = false;
    f = {};
    runCommand(c, f, a);
    EXPECT_EQ(a.log, (Log{"compile /w/hello.c", "link /w/hello.o -> /w/hello", "start /w/hello -x"}));
}

TEST(BuildCommands, FailuresStopRunAndMake) {
    FakeActions a;
    BuildFlags f;
    a.assembleStatus = StepStatus::Errors;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm"}));
    EXPECT_TRUE(f.of("/w/hello.asm").AssembleFailed);
    // The source is unchanged but a header may have been fixed outside:
    // the failed step counts for nothing, so Run builds again.
    a.log.clear();
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm"})) << "Run after a failed assemble tries again";
    a.log.clear();
    a.assembleStatus = StepStatus::Success;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "link /w/hello.o -> /w/hello", "start /w/hello -x"}));

    // Fake and flags are both reset, as the successful Run above would otherwise let the next one
    // skip its steps.
    a = {};
    f = {};
    a.linkFails = true;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "link /w/hello.o -> /w/hello"}));
    a.log.clear();
    a.linkFails = false;
    runCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "link /w/hello.o -> /w/hello", "start /w/hello -x"}))
        << "a failed link makes the next Run assemble again";

    a = {};
    f = {};
    a.assemblerExists = false;
    makeCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"error File not found: /bin/as"})) << "a missing assembler stops Make before the link";
    runCommand(context(), f, a);
    // The log was not cleared: one error from Make and one from Run.
    EXPECT_EQ(a.log.size(), 2u);

    a = {};
    f = {};
    a.linkerExists = false;
    runCommand(context(), f, a);
    // The linker is looked for only when its turn comes, so the assemble step has already run.
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm", "error Linker error - \nFile not found: /bin/ld"}));
    EXPECT_TRUE(f.of("/w/hello.asm").LinkFailed);
}

// The two-file example: lib.asm assembled on its own, then Run in main.asm
// must assemble main.asm before the link.
TEST(BuildCommands, StateIsKeptPerFile) {
    FakeActions a;
    BuildFlags f;
    BuildContext lib = context(), main = context();
    lib.currentFile = "/w/lib.asm";
    main.currentFile = "/w/main.asm";
    assembleCommand(lib, f, a);
    a.log.clear();
    runCommand(main, f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/main.asm", "link /w/main.o -> /w/main", "start /w/main -x"}));
    a.log.clear();
    runCommand(main, f, a);
    EXPECT_EQ(a.log, (Log{"start /w/main -x"}));
    // A file that failed does not stop another one.
    a.log.clear();
    a.assembleStatus = StepStatus::Errors;
    // The false drops the wait, as the log line without " wait" shows.
    assembleCommand(lib, f, a, false);
    a.assembleStatus = StepStatus::Success;
    // The failure was recorded for lib.asm only, so main.asm is still up to date and starts at
    // once.
    runCommand(main, f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/lib.asm", "start /w/main -x"}));
    // An edit anywhere (an included file, say) makes every file stale.
    a.log.clear();
    f.sourceEdited();
    runCommand(main, f, a);
    EXPECT_EQ(a.log.size(), 3u);
}

TEST(BuildCommands, SingleCommandsWaitAndNeedAWindow) {
    FakeActions a;
    BuildFlags f;
    assembleCommand(context(), f, a);
    linkCommand(context(), f, a);
    // Make assembles again although the same file was assembled just before, and only its last
    // step waits.
    makeCommand(context(), f, a);
    EXPECT_EQ(a.log, (Log{"assemble /w/hello.asm wait", "link /w/hello.o -> /w/hello wait",
                          "assemble /w/hello.asm", "link /w/hello.o -> /w/hello wait"}));
    a.log.clear();
    // With no current file all four commands return before any action, so not even an error is
    // logged.
    BuildContext none;
    assembleCommand(none, f, a);
    linkCommand(none, f, a);
    makeCommand(none, f, a);
    runCommand(none, f, a);
    EXPECT_TRUE(a.log.empty());
}

}  // namespace
}  // namespace toolchain
