/*
 * Picks the directory for temporary files and owns its removal. chooseTempDir offers one candidate
 * after another to the `makeDir` function and takes the first in which a private directory can be
 * made, collecting the console lines for the caller to write. TempDirGuard then holds that path
 * and deletes the directory when it is destroyed, reassigned or told to.
 */
#include "app/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "text/strings.h"

namespace app {

namespace {

void warnLines(TempDirChoice& c, const std::string& dir) {
    c.consoleLines.push_back("Warning: " + dir + " could not be used as temporary directory!");
    c.consoleLines.push_back("Checking for other temporary directories...");
}

// Making the private directory is itself the test of a candidate. `parent` and `path` are set only
// on success, so a failed try leaves the choice as it was for the next one.
bool tryDir(TempDirChoice& c, const std::string& dir, const MakePrivateDir& makeDir) {
    auto made = makeDir(dir);
    if (!made) return false;
    c.parent = dir;
    c.path = text::withSlash(*made);
    return true;
}

void explainFailure(TempDirChoice& c, const std::string& dir) {
    const char* lines[] = {
        "        Probable cause : it's a read only directory...",
        "",
        "Zarn checks for temporary directories in this order : ",
        "  1 - Checks \"Options|Directories/Temporary directory\"",
        "  2 - Checks for the TEMP environment variable",
        "  3 - Checks for the TMPDIR environment variable",
        "  4 - Uses the Zarn directory",
        "",
        "If Zarn is in a read only directory on a network drive, you must either",
        "make sure that on each machine there is either a TEMP environment variable,",
        "or a directory which is the same as the one specified in",
        "\"Options|Directories/Temporary directory\"...",
        "",
        "Press any key...",
    };
    c.consoleLines.push_back("Error : Could not use " + dir + " as temporary directory!");
    for (const char* l : lines) c.consoleLines.emplace_back(l);
}

}  // namespace

MakePrivateDir realMakePrivateDir() {
    return [](const std::string& parent) -> std::optional<std::string> {
        // `parent` must end in a slash, as the name is appended directly: "/tmp/" gives
        // "/tmp/zarnXXXXXX". mkdtemp replaces the X's in place, hence the writable,
        // zero-terminated buffer.
        std::string templ = parent + "zarnXXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) return std::nullopt;
        return std::string(buf.data());
    };
}

TempDirChoice chooseTempDir(const TempDirCandidates& in, bool verbose,
                            const MakePrivateDir& makeDir) {
    TempDirChoice c;
    if (!in.directoriesSetting.empty()) {
        const std::string dir = text::withSlash(in.directoriesSetting);
        if (verbose) c.consoleLines.push_back("Using " + dir + " as temporary directory...");
        if (tryDir(c, dir, makeDir)) return c;
        warnLines(c, dir);
    }
    for (const auto& [value, name] : {std::pair{&in.tempEnv, "TEMP"},
                                      std::pair{&in.tmpdirEnv, "TMPDIR"}}) {
        // An unset variable arrives as an empty string and is passed over without a warning.
        if (value->empty()) continue;
        const std::string dir = text::withSlash(*value);
        if (verbose)
            c.consoleLines.push_back(std::string("Found ") + name +
                                     " environment variable, using " + dir +
                                     " as temp directory...");
        if (tryDir(c, dir, makeDir)) return c;
        warnLines(c, dir);
    }
    const std::string dir = in.programDir.empty() ? std::string("/") : text::withSlash(in.programDir);
    if (!tryDir(c, dir, makeDir)) {
        explainFailure(c, dir);
        c.failed = true;
        // With `path` empty, directory() returns this candidate, while a guard built from `path`
        // has nothing to delete.
        c.parent = dir;
        c.path.clear();
    }
    if (verbose) c.consoleLines.push_back("Using " + dir + " as temporary directory...");
    return c;
}

TempDirGuard& TempDirGuard::operator=(TempDirGuard&& o) noexcept {
    if (this != &o) {
        // The directory owned so far is deleted before its path is overwritten; afterwards nothing
        // would know of it.
        remove();
        path_ = std::move(o.path_);
        // A moved-from string may still hold text, and the other guard would then delete the
        // directory too.
        o.path_.clear();
    }
    return *this;
}

TempDirGuard::~TempDirGuard() { remove(); }

void TempDirGuard::remove() {
    if (path_.empty()) return;
    // The error code keeps remove_all from throwing on a file system error, which matters because
    // the destructor comes through here.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

}  // namespace app
