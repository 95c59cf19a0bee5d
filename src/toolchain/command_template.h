// Expansion of the $-macros of command templates into /bin/sh command lines.
// File and directory names are shell-quoted where needed; text the user
// wrote (templates, defines, switches, run parameters) stays as written.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolchain/tool_definition.h"

namespace toolchain {

// Names of an assemble or compile step. Directories are empty (not set) or
// end in "/".
struct AsmTemplateInput {
    std::string source;     // full path of the source file
    std::string objectDir;  // the object directory setting
    std::string exeDir;     // the executables directory setting
    std::string extraOptions{};  // a project item's own switches, after $OPTIONS_'s
    // A project's step: the output named by $EXEEDNAME_ is the object, so a
    // tool that names its output that way (fasm) writes the object to link.
    bool projectStep = false;
};

struct LinkTemplateInput {
    std::vector<std::string> objects;  // object files handed in by the caller
    std::string executable;            // the program to build (no extension)
    std::optional<std::string> projectName;  // with a project open
    std::vector<std::string> libraries{};    // a project's libraries, before LibraryFiles
};

struct ToolsTemplateInput {
    std::string editFile;       // full name of the current edit window's file
    std::string runParameters;  // the run parameters setting
    std::string exeName;        // program of the current file or project
};

// Defines, then the switches of the ticked options, then each group's chosen
// button, joined by single spaces; "_" switches are left out. In the
// expanders a switch may itself use the template's file macros (e.g.
// "-l $OBJECT_.lst"), since Linux tools have no default names for such files.
std::string optionsText(const ToolDefinition& def);

// The directories of `paths` (separated by ";"), each with a closing "/"
// (nasm puts the name right after it); a relative one is taken from
// `sourceDir` (which ends in "/").
std::vector<std::string> includePathDirs(std::string_view paths, std::string_view sourceDir);

// "-I" and each directory of `paths`, quoted. The value of "$INCLUDES_".
std::string includeSwitches(std::string_view paths, std::string_view sourceDir);

// For a tool that reads its include directories from an environment
// variable (fasm: INCLUDE): "NAME=" and the directories of `paths` joined by
// ";", then what the variable held before (`inherited`). Empty when the
// tool takes them on its command line or there are none.
std::string includeVariableEntry(const ToolDefinition& def, std::string_view sourceDir,
                                 std::string_view inherited);

// The object files (quoted) and the linker's external objects, joined as the
// template asks: "+" for $OBJFILES2_, "," for $OBJFILES3_, else a space.
std::string objectListText(std::string_view templ, const std::vector<std::string>& objects,
                           std::string_view externalObjects);

// The expanded template (without the program).
std::string expandAssemblerTemplate(const ToolDefinition& def, const AsmTemplateInput& in);
std::string expandLinkerTemplate(const ToolDefinition& def, const LinkTemplateInput& in);
// Tools-menu parameters: no comments; $COLUMN_ and $LINE_ are empty.
std::string expandToolsTemplate(std::string_view templ, const ToolsTemplateInput& in);

// Directory (with "/"), bare name without extension, of a path.
std::string directoryOf(std::string_view path);
std::string nameWithoutExtension(std::string_view path);
std::string withoutExtension(std::string_view path);

// The program and its parameters before the call type is applied.
struct CommandLine {
    std::string program;     // already quoted
    std::string parameters;  // the expanded template
    std::string text() const { return parameters.empty() ? program : program + " " + parameters; }
};

CommandLine makeCommandLine(std::string_view programPath, std::string parameters);

// Applies the call type and appends the capture redirection. Call types 1
// and 2 write the parameters into the response file "options." (current
// directory or temporary directory); when it cannot be written the
// parameters stay on the command line.
std::string prepareCommand(const CommandLine& cmd, int callType,
                           const std::filesystem::path& tempDir,
                           const std::filesystem::path& currentDir,
                           const std::filesystem::path& captureFile);

// " > file 2>&1" for the capture file.
std::string captureRedirection(const std::filesystem::path& captureFile);

}  // namespace toolchain
