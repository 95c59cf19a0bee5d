#include "app/startup/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace app {
namespace {

namespace fs = std::filesystem;

// Parent directories a test declares usable; every one tried is recorded,
// and a usable one gets the private directory "zarnABC".
struct FakeParents {
    std::vector<std::string> tried;
    std::set<std::string> usable;
    MakePrivateDir maker() {
        return [this](const std::string& parent) -> std::optional<std::string> {
            tried.push_back(parent);
            if (!usable.count(parent)) return std::nullopt;
            return parent + "zarnABC";
        };
    }
};

// Run from a read-only build tree with neither TEMP nor TMPDIR set, the
// per-user runtime directory and then /tmp take the files.
TEST(TempDir, ReadOnlyProgramDirectoryFallsBackToRuntimeDirThenTmp) {
    FakeParents parents;
    std::vector<std::string>& tried = parents.tried;
    std::set<std::string>& usable = parents.usable;
    const MakePrivateDir fake = parents.maker();
    TempDirCandidates in;
    in.programDir = "/usr/lib/zarn/";
    in.runtimeEnv = "/run/user/1000";

    usable = {"/run/user/1000/", "/tmp/"};
    TempDirChoice c = chooseTempDir(in, false, fake);
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(c.path, "/run/user/1000/zarnABC/");
    EXPECT_EQ(tried, (std::vector<std::string>{"/usr/lib/zarn/", "/run/user/1000/"}));
    EXPECT_EQ(c.consoleLines.front(), "Warning: /usr/lib/zarn/ could not be used as temporary directory!");

    tried.clear();
    in.runtimeEnv.clear();
    c = chooseTempDir(in, true, fake);
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(c.path, "/tmp/zarnABC/");
    EXPECT_EQ(c.consoleLines.back(), "Using /tmp/ as temporary directory...");
}

// An installed program never tries its shared data directory: with neither
// TEMP nor TMPDIR set (a normal login) it starts without a word, and when
// nothing works the explanation lists the order it really follows.
TEST(TempDir, InstalledProgramNeverTriesItsSharedDataDirectory) {
    FakeParents parents;
    const MakePrivateDir fake = parents.maker();
    TempDirCandidates in;
    in.programDir = "/usr/share/zarn/";
    in.programDirShared = true;

    parents.usable = {"/usr/share/zarn/", "/tmp/"};  // root could even write there
    TempDirChoice c = chooseTempDir(in, false, fake);
    EXPECT_EQ(parents.tried, (std::vector<std::string>{"/tmp/"}));
    EXPECT_EQ(c.path, "/tmp/zarnABC/");
    EXPECT_TRUE(c.consoleLines.empty());

    parents.tried.clear();
    parents.usable.clear();
    in.runtimeEnv = "/run/user/1000";
    c = chooseTempDir(in, false, fake);
    EXPECT_EQ(parents.tried, (std::vector<std::string>{"/run/user/1000/", "/tmp/"}));
    EXPECT_TRUE(c.failed);
    EXPECT_EQ(c.directory(), "/tmp/");
    const std::vector<std::string> expected = {
        "Warning: /run/user/1000/ could not be used as temporary directory!",
        "Checking for other temporary directories...",
        "Error : Could not use /tmp/ as temporary directory!",
        "        Probable cause : it's a read only directory...",
        "",
        "Zarn checks for temporary directories in this order : ",
        "  1 - Checks \"Options|Directories/Temporary directory\"",
        "  2 - Checks for the TEMP environment variable",
        "  3 - Checks for the TMPDIR environment variable",
        "  4 - Checks for the XDG_RUNTIME_DIR environment variable",
        "  5 - Uses /tmp",
    };
    ASSERT_GT(c.consoleLines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(c.consoleLines.begin(), c.consoleLines.begin() + expected.size()), expected);
    EXPECT_EQ(c.consoleLines.back(), "Press any key...");
}

// Makes a private directory as a Zarn process `pid` on this host would.
fs::path fakePrivateDir(const fs::path& parent, const std::string& name, long pid, const std::string& host) {
    fs::create_directories(parent / name);
    std::ofstream(parent / name / "zarn.pid") << pid << ' ' << host << '\n';
    std::ofstream(parent / name / "error.lst") << "x";
    return parent / name;
}

TEST(TempDir, StaleDirectoriesOfEndedProcessesAreRemovedAtStart) {
    const fs::path base = fs::temp_directory_path() / ("stale_" + std::to_string(::getpid()));
    fs::create_directories(base);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);

    // A process id that is certainly free: a child that has ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);

    const fs::path dead = fakePrivateDir(base, "zarnDEAD01", child, host);
    const fs::path alive = fakePrivateDir(base, "zarnLIVE01", ::getpid(), host);
    const fs::path elsewhere = fakePrivateDir(base, "zarnHOST01", child, std::string(host) + "-other");
    fs::create_directories(base / "zarnNOMARK");  // no owner mark: not ours to judge
    fs::create_directories(base / "zarnDEAD01x");  // not a private directory's name
    std::ofstream(base / "zarnDEAD01x" / "zarn.pid") << child << ' ' << host << '\n';

    EXPECT_EQ(removeStaleTempDirs(base.string() + "/"), 1);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_TRUE(fs::exists(base / "zarnNOMARK"));
    EXPECT_TRUE(fs::exists(base / "zarnDEAD01x"));

    // A real private directory carries its owner's mark and so is kept while
    // this process lives.
    auto made = realMakePrivateDir()(base.string() + "/");
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::exists(*made + "/zarn.pid"));
    EXPECT_EQ(removeStaleTempDirs(base.string() + "/"), 0);
    EXPECT_TRUE(fs::exists(*made));
    fs::remove_all(base);
}

// SIGTERM removes the watched directory and ends the process as the signal
// does (run in a child, which the signal ends).
TEST(TempDir, EndingSignalRemovesTheWatchedDirectory) {
    auto made = realMakePrivateDir()(fs::temp_directory_path().string() + "/");
    ASSERT_TRUE(made);
    std::ofstream(*made + "/error.lst") << "x";
    const pid_t child = ::fork();
    if (child == 0) {
        removeTempDirOnSignals(*made + "/");
        ::kill(::getpid(), SIGTERM);
        ::_exit(0);  // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_FALSE(fs::exists(*made));
    fs::remove_all(*made);
}

TEST(TempDir, CandidatesInOrder) {
    FakeParents parents;
    std::vector<std::string>& tried = parents.tried;
    std::set<std::string>& usable = parents.usable;
    const MakePrivateDir fake = parents.maker();
    TempDirCandidates in{"/cfg", "/temp/", "/tmpdir", "/prog/"};

    usable = {"/cfg/"};
    auto c = chooseTempDir(in, false, fake);
    EXPECT_EQ(c.path, "/cfg/zarnABC/");
    EXPECT_TRUE(c.consoleLines.empty());

    tried.clear();
    usable = {"/tmpdir/"};
    c = chooseTempDir(in, true, fake);
    EXPECT_EQ(tried, (std::vector<std::string>{"/cfg/", "/temp/", "/tmpdir/"}));
    EXPECT_EQ(c.parent, "/tmpdir/");
    EXPECT_EQ(c.consoleLines, (std::vector<std::string>{
                                  "Using /cfg/ as temporary directory...",
                                  "Warning: /cfg/ could not be used as temporary directory!",
                                  "Checking for other temporary directories...",
                                  "Found TEMP environment variable, using /temp/ as temp directory...",
                                  "Warning: /temp/ could not be used as temporary directory!",
                                  "Checking for other temporary directories...",
                                  "Found TMPDIR environment variable, using /tmpdir/ as temp directory...",
                              }));

    tried.clear();
    usable = {"/prog/"};
    c = chooseTempDir(TempDirCandidates{"", "", "", "/prog"}, false, fake);
    EXPECT_EQ(tried, (std::vector<std::string>{"/prog/"}));
    EXPECT_EQ(c.directory(), "/prog/zarnABC/");
    EXPECT_FALSE(c.failed);

    usable.clear();
    c = chooseTempDir(in, false, fake);
    EXPECT_TRUE(c.failed);
    EXPECT_TRUE(c.path.empty());  // nothing of ours to remove at exit
    EXPECT_EQ(c.directory(), "/tmp/");  // the last candidate
    EXPECT_EQ(c.consoleLines.back(), "Press any key...");
    EXPECT_NE(std::find(c.consoleLines.begin(), c.consoleLines.end(),
                        "Error : Could not use /tmp/ as temporary directory!"),
              c.consoleLines.end());
    EXPECT_NE(std::find(c.consoleLines.begin(), c.consoleLines.end(), "  4 - Uses the Zarn directory"),
              c.consoleLines.end());
}

TEST(TempDir, RealPrivateDirectoryIsRemovedWithItsFiles) {
    const auto base = std::filesystem::temp_directory_path() / ("tempdir_" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "ro");
    std::filesystem::permissions(base / "ro", std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    const bool roRefused = ::access((base / "ro").c_str(), W_OK) != 0;  // root may write anyway
    auto c = chooseTempDir({(base / "ro").string(), "", "", base.string()}, false,
                           realMakePrivateDir());
    if (roRefused) {
        EXPECT_EQ(c.parent, base.string() + "/");
    }
    ASSERT_FALSE(c.path.empty());
    ASSERT_TRUE(std::filesystem::is_directory(c.path));
    std::ofstream(c.path + "error.lst") << "x";
    {
        TempDirGuard guard(c.path);
        TempDirGuard moved = std::move(guard);
        EXPECT_TRUE(guard.path().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(c.path));
    std::filesystem::permissions(base / "ro", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace app
