// Where an installed Zarn keeps a user's own files: the program directory of
// an installed Zarn (share/zarn) is read-only for most users, so settings go
// to $XDG_CONFIG_HOME/zarn (default ~/.config/zarn), and a user's own copies
// of the language, macro, tool and pipelining files there come first.
#pragma once
#include <string>
#include <string_view>

#include "app/settings/config_file.h"

namespace app {

// Where the running program finds its data: beside the executable in the
// build tree, or ../share/zarn relative to it when installed.
struct ProgramPlaces {
    std::string programDir;  // ends in "/"
    std::string userDir;     // ends in "/"; empty for a build-tree run
};

// `exeDir` is the executable's directory; `xdgConfigHome` and `home` are
// the environment's values (null or empty when unset).
ProgramPlaces programPlaces(const std::string& exeDir, const char* xdgConfigHome, const char* home);

// The user's configuration directory for Zarn, ending in "/", or "" when
// neither variable gives an absolute path.
std::string userConfigDirectory(const char* xdgConfigHome, const char* home);

// `userDir` when it holds a file or directory `name` (any letter case),
// otherwise `programDir`: where a data file is read from.
std::string dataDirFor(const std::string& userDir, const std::string& programDir, std::string_view name);

// Can this process create files in `dir`?
bool directoryWritable(const std::string& dir);

// Creates `userDir` (and its parents); false when it cannot.
bool makeUserDir(const std::string& userDir);

// Where a file Zarn writes goes: `preferred` (a file path) when its
// directory is writable or there is no user directory, else the file of the
// same name in `userDir`.
std::string writablePlace(const std::string& preferred, const std::string& userDir);

// The name "Save config" offers: the design's (the file read, else
// ZARN.CFG in the current directory) for a build-tree run; an installed
// program whose shared directory is read-only offers the user directory's
// ZARN.CFG unless the file read can be written.
std::string configSavePlace(const ConfigFileState& state, const std::string& currentDir,
                            const std::string& programDir, const std::string& userDir);

}  // namespace app
