#include "app/startup/startup.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "app/settings/config_file.h"
#include "app/macros/macro_file.h"
#include "app/settings/settings_effects.h"
#include "app/settings/user_config_dir.h"
#include "asmtools/function_words.h"
#include "asmtools/pipeline_table.h"
#include "asmtools/scheduler_column.h"
#include "editor/system_clipboard.h"
#include "text/strings.h"
#include "toolchain/tool_files.h"
#include "ui/language_file.h"

namespace app {

namespace {

void readMacroFile(ProgramRecords& records, std::ostream& out) {
    loadMacroFile(dataDirFor(records.userDir, records.programDir, kMacroFileName), records.editorContext, out);
}

// Reads PIPELINE.INI for the instruction scheduler. Nothing is written on
// the console: what the reader has to say waits for the first switch-on,
// and a missing file is read again then.
void readPipeliningTable(ProgramRecords& records) {
    records.sourceTools.scheduler.programDir = dataDirFor(records.userDir, records.programDir, asmtools::kPipelineFileName);
    records.sourceTools.scheduler.pendingMessage = asmtools::loadPipelineTable(records.sourceTools.scheduler);
    if (!records.sourceTools.scheduler.table.loaded) records.sourceTools.scheduler.pendingMessage.clear();
}

// The words that start a function in an assembly source, from the user
// directory when it holds FUNCTIONS.INI; the built-in words without the file.
// With /V the lines left out are said.
void readFunctionWords(ProgramRecords& records, bool verbose, std::ostream& out) {
    std::vector<int> bad;
    records.sourceTools.functionWords = asmtools::readFunctionWords(
        dataDirFor(records.userDir, records.programDir, asmtools::kFunctionWordsFileName), &bad);
    if (verbose)
        for (const int line : bad) out << asmtools::functionWordsLineNote(line) << '\n';
}

// The tool definitions of each kind, from the user directory when it holds
// that kind's file or folder.
void readToolDefinitions(ProgramRecords& records) {
    for (toolchain::ToolTable* table : {&records.tools.assemblers, &records.tools.linkers, &records.tools.compilers}) {
        std::string dir = dataDirFor(records.userDir, records.programDir, toolchain::singleFileName(table->kind));
        if (dir == records.programDir)
            dir = dataDirFor(records.userDir, records.programDir, toolchain::subdirectoryName(table->kind));
        toolchain::readToolKind(dir, *table);
    }
}

// The preferences may ask to delete what this run built; the build commands
// keep no list of their outputs, so there is nothing to delete.
void deleteBuildOutputs(ProgramRecords&) {}

}  // namespace

void keepConfigWritable(ProgramRecords& records) {
    ConfigFileState& state = records.configFile;
    if (records.userDir.empty() || state.fileName.empty()) return;
    const std::string place = writablePlace(state.fileName, records.userDir);
    if (place == state.fileName) return;
    std::error_code ec;
    std::filesystem::copy_file(state.fileName, place, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) state.fileName = place;
}

std::string programDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return text::withSlash(std::filesystem::current_path(ec).string());
    return text::withSlash(exe.parent_path().string());
}

void writeUsage(std::ostream& out) {
    for (const auto& line : usageLines()) out << line << '\n';
}

StartupEnvironment StartupEnvironment::fromProcess() {
    StartupEnvironment e;
    if (const char* t = std::getenv("TEMP")) e.tempEnv = t;
    if (const char* t = std::getenv("TMPDIR")) e.tmpdirEnv = t;
    if (const char* t = std::getenv("XDG_RUNTIME_DIR")) e.runtimeEnv = t;
    return e;
}

std::optional<int> prepareRecords(ProgramRecords& records, const CommandLine& commandLine,
                                  const StartupEnvironment& env, std::ostream& out,
                                  TempDirGuard& tempDir) {
    const bool verbose = commandLine.verbose;
    records.verbose = verbose;
    // The defaults, and the folder the data files are read from.
    records.settings = defaultSettings();
    bool installed = false;  // the data in ../share/zarn, shared by every user
    if (records.programDir.empty()) {
        const std::string exeDir = programDirectory();
        ProgramPlaces places = programPlaces(exeDir, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        installed = places.programDir != text::withSlash(exeDir);
        records.programDir = std::move(places.programDir);
        records.userDir = std::move(places.userDir);
    }

    // The configuration file first: it may name the temporary directory.
    if (verbose) out << kReadingConfig;
    // The progress lines stay on the console; what went wrong waits for a
    // box on the desktop, where the user sees it.
    std::ostringstream configOut;
    const ConfigReadResult config = readConfigAtStartup(records.settings, records.configFile,
                                                        text::withSlash(text::currentDirectory()), records.programDir,
                                                        verbose, configOut, records.userDir);
    {
        std::string lines = configOut.str();
        if (!config.message.empty()) {
            records.startupNotices.push_back(config.message);
            if (auto at = lines.find(config.message + '\n'); at != std::string::npos)
                lines.erase(at, config.message.size() + 1);
        }
        out << lines;
    }
    // Otherwise the "Found" line has ended it.
    if (verbose && config.error == ConfigError::NotFound) out << '\n';
    const TempDirChoice choice = chooseTempDir(
        {records.settings.directories.tempDir, env.tempEnv, env.tmpdirEnv, records.programDir,
         env.runtimeEnv, "/tmp", installed},
        verbose, realMakePrivateDir());
    for (const auto& line : choice.consoleLines) out << line << '\n';
    out.flush();
    if (choice.failed) std::cin.get();
    records.tempDir = choice.directory();
    tempDir = TempDirGuard(choice.path);
    if (!choice.path.empty()) {
        removeStaleTempDirs(choice.parent);
        removeTempDirOnSignals(choice.path);
    }

    // Colouring, tab sizes and the other editor settings from the configuration.
    applyEditorSettings(records.settings, records.editorContext.settings, records.sourceTools);
    // Paste's reader of the system clipboard, as the display and PATH offer one.
    records.editorContext.systemClipboard.setReader(editor::systemPasteCommand());

    // The language file: menus, status keys and recent files; a broken one ends the start.
    if (verbose) out << kReadingLanguage << '\n';
    ui::LanguageInputs in;
    in.tools = records.settings.userTools;
    in.recentFiles = records.settings.recentFiles;
    in.verbose = verbose;
    ui::LanguageReadResult result = ui::readLanguageFile(dataDirFor(records.userDir, records.programDir, ui::kLanguageFileName), in);
    if (auto* err = std::get_if<ui::LanguageFileError>(&result)) {
        for (const auto& d : err->diagnostics) out << ui::formatDiagnostic(d) << '\n';
        out << err->message << '\n';
        return err->exitCode;
    }
    records.menus = std::move(std::get<ui::LanguageMenus>(result));
    if (verbose)
        for (const auto& d : records.menus.diagnostics) out << ui::formatDiagnostic(d) << '\n';

    // The tool definitions; a selection beyond the last tool read falls
    // back to the last one.
    if (verbose) out << kReadingTools << '\n';
    readToolDefinitions(records);
    clampSelectedTools(records.settings, records.tools);

    // The terminal keeps its own screen for the user screen, so nothing is
    // saved here. Then the macro file.
    readMacroFile(records, out);
    // The pipelining table of the instruction scheduler.
    readPipeliningTable(records);
    readFunctionWords(records, verbose, out);
    // The screen size is the terminal's own; nothing to switch.
    out.flush();
    return std::nullopt;
}

void cleanUpAtExit(ProgramRecords& records, TempDirGuard& tempDir, std::ostream& out) {
    // Only with one of its preference flags; skipped silently without a file.
    // A file that cannot be written (the shared one of an installed program)
    // is updated as the user's own copy.
    keepConfigWritable(records);
    const std::vector<std::string> leftOut =
        updateConfigAtExit(records.settings, records.configFile, text::currentDirectory());
    if (const std::string text = configLeftOutText(leftOut); !text.empty()) out << text << '\n';
    deleteBuildOutputs(records);
    // The capture and response files live in the private directory.
    tempDir.remove();
    records.tools = toolchain::ToolTables{};
}

}  // namespace app
