// The console phase of start-up and shutdown: the steps that run before the
// desktop exists and after it is gone, on the program-wide records.
#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/startup/cmdline.h"
#include "app/program_records.h"
#include "app/startup/temp_dir.h"

namespace app {

// The directory of the running executable, ending in "/".
std::string programDirectory();

// Before the exit update: when the configuration file read cannot be
// written and there is a user directory, the update goes to a copy there.
void keepConfigWritable(ProgramRecords& records);

// Writes the usage text, one line each.
void writeUsage(std::ostream& out);

// What the environment offers for the temporary directory.
struct StartupEnvironment {
    std::string tempEnv;    // $TEMP
    std::string tmpdirEnv;  // $TMPDIR
    std::string runtimeEnv = {};  // $XDG_RUNTIME_DIR
    static StartupEnvironment fromProcess();
};

// Steps 4 to 13 of start-up on `records`: the defaults, the configuration
// file with the choice of the temporary directory, the language file, the
// tool definitions and the macro file, with the /V progress lines. Returns
// the exit code when start-up must end here (a language file without its
// end marker). The private temporary directory goes into `tempDir`.
std::optional<int> prepareRecords(ProgramRecords& records, const CommandLine& commandLine,
                                  const StartupEnvironment& env, std::ostream& out,
                                  TempDirGuard& tempDir);

// After the application is gone: the configuration update (names it had to
// leave out are a line on `out`), the deletion of object and program files,
// and the temporary files.
void cleanUpAtExit(ProgramRecords& records, TempDirGuard& tempDir, std::ostream& out);

}  // namespace app
