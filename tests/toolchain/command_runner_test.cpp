/*
 * Runs real shell commands through the runner and checks what it reports: the exit code, whether
 * the shell started, and whether the run was cancelled. Other tests check the environment and
 * input a command gets, and that a cancel also reaches processes the command left in the
 * background. These need a POSIX shell, and the cancel test takes a few seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "toolchain/command_runner.h"
#include "build_test_util.h"

namespace toolchain {
namespace {

TEST(CommandRunner, ExitStatus) {
    EXPECT_EQ(runCaptured("exit 0").exitCode, 0);
    EXPECT_EQ(runCaptured("exit 7").exitCode, 7);
    // The shell kills itself here. Death by a signal is reported as 128 plus its number, so
    // SIGSEGV (11) gives 139.
    EXPECT_EQ(runCaptured("kill -SEGV $$").exitCode, 128 + 11);
    RunResult missing = runCaptured("/no/such/program");
    EXPECT_TRUE(missing.started) << "the shell starts; the program's absence is its exit code";
    EXPECT_EQ(missing.exitCode, 127);
}

TEST(CommandRunner, EnvironmentOfTheCommandOnly) {
    ::setenv("ZARN_TEST_KEPT", "kept", 1);
    ::setenv("ZARN_TEST_VALUE", "old", 1);
    // The value holds a space and a semicolon, and must arrive whole, not split or run by the
    // shell. The second variable shows that the inherited environment is kept.
    EXPECT_EQ(runCaptured("test \"$ZARN_TEST_VALUE\" = 'a b;c' && test \"$ZARN_TEST_KEPT\" = kept", {}, 50, {},
                          {"ZARN_TEST_VALUE=a b;c"})
                  .exitCode,
              0);
    EXPECT_STREQ(std::getenv("ZARN_TEST_VALUE"), "old") << "Zarn's own environment is unchanged";
    EXPECT_EQ(runCaptured("test \"$ZARN_TEST_VALUE\" = old").exitCode, 0);
    ::unsetenv("ZARN_TEST_KEPT");
    ::unsetenv("ZARN_TEST_VALUE");
}

TEST(CommandRunner, InputIsEmptyAndOutputStaysOffTheScreen) {
    testing::ScratchDir dir;
    auto out = dir.path() / "out";
    // With no file named, cat reads standard input to its end, so this would hang if the command
    // shared the terminal's input.
    RunResult r = runCaptured("cat; echo done > '" + out.string() + "' 2>&1; echo stray; echo stray >&2");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(testing::readFile(out), "done\n");
}

TEST(CommandRunner, CancelEndsTheWholeProcessGroup) {
    testing::ScratchDir dir;
    auto marker = dir.path() / "late";
    auto start = std::chrono::steady_clock::now();
    int polls = 0;
    // The callback first returns true on its fourth call. The background subshell would create the
    // marker after two seconds unless the cancel ends it too.
    RunResult r = runCaptured("(sleep 2; touch '" + marker.string() + "') & sleep 30",
                              [&] { return ++polls > 3; }, 10);
    EXPECT_TRUE(r.cancelled);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Waits past those two seconds, as an earlier look would find no marker even if the helper
    // were still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a helper of the tool survived the cancel";
}

TEST(CommandRunner, ShellThatCannotStart) {
    RunResult r = runShell("/no/such/shell");
    // Differs from the missing program above, where the shell did start and reported 127.
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(executeErrorText("nasm"), "Execute error : \nCould not execute command:\nnasm");
}

TEST(CommandRunner, InteractiveRun) {
    EXPECT_EQ(runInteractive("exit 5").exitCode, 5);
}

}  // namespace
}  // namespace toolchain
