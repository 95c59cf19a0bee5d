// Where an installed program finds its data and a user's own files: the
// share/zarn directory beside bin/, the XDG configuration directory, and
// the user's copies taking precedence at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup/startup.h"
#include "app/settings/user_config_dir.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

struct Tree {
    testsupport::TempDir tmp;
    fs::path root{tmp.path()};
    std::string dir(const std::string& rel) const {
        fs::create_directories(root / rel);
        return (root / rel).string() + "/";
    }
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};

}  // namespace

TEST(UserConfigDir, XdgConfigHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
    };
    for (const Case& c : {Case{"/x/cfg", "/h", "/x/cfg/zarn/"}, Case{"/x/cfg/", "/h", "/x/cfg/zarn/"},
                          Case{nullptr, "/h", "/h/.config/zarn/"}, Case{"", "/h", "/h/.config/zarn/"},
                          Case{"relative", "/h", "/h/.config/zarn/"}, Case{nullptr, nullptr, ""},
                          Case{nullptr, "relative", ""}})
        EXPECT_EQ(userConfigDirectory(c.xdg, c.home), c.want) << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
}

TEST(UserConfigDir, BuildTreeKeepsDataBesideExecutableInstalledUsesShareZarn) {
    Tree t;
    // A build tree: the language file beside the executable; no user directory.
    t.write("build/zarn.lng", "");
    t.dir("share/zarn");
    ProgramPlaces build = programPlaces(t.dir("build"), nullptr, "/home/u");
    EXPECT_EQ(build.programDir, t.dir("build"));
    EXPECT_EQ(build.userDir, "");
    // Installed: bin/ without data, ../share/zarn with it.
    t.write("usr/share/zarn/ZARN.LNG", "");
    for (const std::string& bin : {(t.root / "usr/bin").string(), t.dir("usr/bin")}) {
        ProgramPlaces installed = programPlaces(bin, nullptr, "/home/u");
        EXPECT_EQ(installed.programDir, t.dir("usr/share/zarn")) << bin;
        EXPECT_EQ(installed.userDir, "/home/u/.config/zarn/") << bin;
    }
    // Neither: the executable's directory, as before.
    ProgramPlaces lone = programPlaces(t.dir("lone"), nullptr, "/home/u");
    EXPECT_EQ(lone.programDir, t.dir("lone"));
    EXPECT_EQ(lone.userDir, "");
}

TEST(UserConfigDir, UserCopiesComeBeforeShippedFilesAtStartup) {
    Tree t;
    const std::string shared = t.dir("share/zarn");
    const std::string user = t.dir("home/.config/zarn");
    t.write("share/zarn/ZARN.MAC", "");
    t.write("share/zarn/PIPELINE.INI", "");
    t.write("home/.config/zarn/zarn.mac", "");
    // A configuration only in the shared directory, then one of the user's too.
    for (bool userConfig : {false, true}) {
        if (userConfig) fs::copy_file(t.root / "share/zarn/ZARN.CFG", t.root / "home/.config/zarn/ZARN.CFG");
        ProgramRecords r = defaultRecords();
        r.programDir = shared;
        r.userDir = user;
        if (!userConfig) {
            // The shipped configuration is written by Save config into the shared directory.
            ASSERT_TRUE(saveConfigFile(shared + "ZARN.CFG", r.settings).saved);
        }
        std::ostringstream out;
        TempDirGuard temp;
        CommandLine cl;
        cl.verbose = true;
        ASSERT_FALSE(prepareRecords(r, cl, {t.root.string(), ""}, out, temp).has_value()) << out.str();
        EXPECT_EQ(r.configFile.fileName, (userConfig ? user : shared) + "ZARN.CFG") << out.str();
        EXPECT_EQ(r.editorContext.macroFileName, user + "zarn.mac");
        EXPECT_EQ(r.sourceTools.scheduler.programDir, shared);
        EXPECT_EQ(dataDirFor(user, shared, "PIPELINE.INI"), shared);
        EXPECT_EQ(dataDirFor("", shared, "ZARN.MAC"), shared);
    }
}
