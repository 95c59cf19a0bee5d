#include "app/startup.h"

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include "build/tool_files.h"
#include "ui/language_file.h"

namespace app {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// --- steps that belong to readers and writers built later ---

// Reads ZARN.CFG into the settings once its codec exists; the defaults stay.
void readConfigFile(ProgramRecords&, std::ostream&) {}

// Takes the syntax-colouring switch and the tab sizes for the editors.
int tabSizeOf(const std::string& text, int fallback) {
    try {
        const int n = std::stoi(text);
        return n >= 1 && n <= 99 ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

void takeEditorSettings(ProgramRecords& records) {
    const EditorBlock& ed = records.settings.editor;
    asmtools::SourceKindSettings& kinds = records.sourceTools.kinds;
    kinds.highlighting = (ed.flags & edSyntaxHighlighting) != 0;
    kinds.asmExtensions = ed.asmHighlightExtensions;
    kinds.cExtensions = ed.cHighlightExtensions;
    records.sourceTools.autosave = (ed.flags & edAutosaveBeforeAsm) != 0;
    records.editorContext.settings.tabSize = tabSizeOf(ed.asmTabSize, 8);
    // 11. The comment delimiter: the first character of its setting.
    if (!ed.commentDelimiter.empty()) records.editorContext.settings.commentDelimiter = ed.commentDelimiter[0];
    records.editorContext.settings.cursorLineIndicator = (ed.flags & edCursorLineIndicator) != 0;
}

// Reads ZARN.MAC once its reader exists.
void readMacroFile(ProgramRecords&, std::ostream&) {}

// Writes marks, recent files and the last directory back into ZARN.CFG once
// its codec exists.
void updateConfigFile(ProgramRecords&) {}

// Deletes the object files and the programs that this run built, as the
// preferences ask, once the build commands keep their list.
void deleteBuildOutputs(ProgramRecords&) {}

void clampSelectedTool(std::uint16_t& selected, const build::ToolTable& table) {
    if (table.count > 0 && selected >= table.count) selected = static_cast<std::uint16_t>(table.count - 1);
}

}  // namespace

std::string programDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

void writeUsage(std::ostream& out) {
    for (const auto& line : usageLines()) out << line << '\n';
}

StartupEnvironment StartupEnvironment::fromProcess() {
    StartupEnvironment e;
    if (const char* t = std::getenv("TEMP")) e.tempEnv = t;
    if (const char* t = std::getenv("TMPDIR")) e.tmpdirEnv = t;
    return e;
}

std::optional<int> prepareRecords(ProgramRecords& records, const CommandLine& commandLine,
                                  const StartupEnvironment& env, std::ostream& out,
                                  TempDirGuard& tempDir) {
    const bool verbose = commandLine.verbose;
    records.verbose = verbose;
    // 4. The defaults; the program directory.
    records.settings = defaultSettings();
    if (records.programDir.empty()) records.programDir = programDirectory();

    // 5. The configuration file, then the temporary directory.
    if (verbose) out << kReadingConfig;
    readConfigFile(records, out);
    if (verbose) out << '\n';
    const TempDirChoice choice = chooseTempDir(
        {records.settings.directories.tempDir, env.tempEnv, env.tmpdirEnv, records.programDir}, verbose,
        realMakePrivateDir());
    for (const auto& line : choice.consoleLines) out << line << '\n';
    out.flush();
    if (choice.failed) std::cin.get();
    records.tempDir = choice.directory();
    tempDir = TempDirGuard(choice.path);

    // 6. Colouring and tab sizes.
    takeEditorSettings(records);

    // 7. The language file.
    if (verbose) out << kReadingLanguage << '\n';
    ui::LanguageInputs in;
    in.tools = records.settings.userTools;
    in.recentFiles = records.settings.recentFiles;
    in.verbose = verbose;
    ui::LanguageReadResult result = ui::readLanguageFile(records.programDir, in);
    if (auto* err = std::get_if<ui::LanguageFileError>(&result)) {
        for (const auto& d : err->diagnostics) out << ui::formatDiagnostic(d) << '\n';
        out << err->message << '\n';
        return err->exitCode;
    }
    records.menus = std::move(std::get<ui::LanguageMenus>(result));
    if (verbose)
        for (const auto& d : records.menus.diagnostics) out << ui::formatDiagnostic(d) << '\n';

    // 8. and 9. The tool definitions; a selection beyond the last tool read
    // falls back to the last one.
    if (verbose) out << kReadingTools << '\n';
    build::readAllTools(records.programDir, records.tools);
    clampSelectedTool(records.settings.selectedAssembler, records.tools.assemblers);
    clampSelectedTool(records.settings.selectedLinker, records.tools.linkers);
    clampSelectedTool(records.settings.selectedCompiler, records.tools.compilers);

    // 10. The DOS screen is the terminal's normal screen: nothing to save.
    // 12. The macro file.
    readMacroFile(records, out);
    // 13. The text mode is the terminal as it is.
    out.flush();
    return std::nullopt;
}

void cleanUpAtExit(ProgramRecords& records, TempDirGuard& tempDir) {
    const std::uint16_t f = records.settings.preferences.flags;
    if (f & (prefReturnToLastDir | prefAutosaveRecentFiles | prefClearMarksAtExit | prefSaveMarksAtExit))
        updateConfigFile(records);
    deleteBuildOutputs(records);
    // The capture and response files live in the private directory.
    tempDir.remove();
    records.tools = build::ToolTables{};
}

}  // namespace app
