/*
 * Turns a tool's settings and a step's file names into text for /bin/sh. Each expander hands its
 * template to scanTemplate with a lookup that gives the value of a macro; the assembler and linker
 * expanders keep a second, smaller lookup for macros inside switches. makeCommandLine pairs the
 * result with the quoted program, and prepareCommand then applies the call type and the
 * redirection. Names are quoted when they are substituted, so quoting the finished text again
 * would break it. Nothing is remembered between calls, and only prepareCommand writes to disk.
 */
#include "toolchain/command_template.h"

#include <fstream>
#include <functional>

#include "toolchain/build_text.h"
#include "toolchain/shell_quote.h"

namespace toolchain {
namespace {

using Lookup = std::function<std::string(const std::string& upperName)>;

// Scans a template left to right: "$$" is a "$", "$NAME_" is replaced by its
// value (unknown names vanish), and with `comments` a "[...]" is dropped.
std::string scanTemplate(std::string_view templ, const Lookup& lookup, bool comments) {
    // Leading spaces go, trailing ones stay; a blank template gives an empty result.
    std::size_t start = templ.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    templ.remove_prefix(start);
    std::string out;
    std::size_t i = 0;
    const std::size_t n = templ.size();
    while (i < n) {
        char c = templ[i];
        if (c == '$') {
            if (i + 1 < n && templ[i + 1] == '$') {
                out += '$';
                i += 2;
                continue;
            }
            // The name runs through the next "_", or to the end of the template when there is
            // none. It is upper-cased before the lookup, so "$Source_" and "$SOURCE_" are the same
            // macro. The value is not scanned again.
            std::size_t end = templ.find('_', i + 1);
            std::size_t next = end == std::string_view::npos ? n : end + 1;
            out += lookup(upperAscii(templ.substr(i, next - i)));
            i = next;
        } else if (c == '[' && comments) {
            // An unclosed "[" drops the rest of the template.
            std::size_t end = templ.find(']', i + 1);
            i = end == std::string_view::npos ? n : end + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Blank words and "_" add nothing, not even a separator, so the joined text gets no double spaces
// from them.
void appendWord(std::string& out, std::string_view word) {
    word = trimSpaces(word);
    if (word.empty() || word == "_") return;
    if (!out.empty()) out += ' ';
    out += word;
}

}  // namespace

std::string directoryOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// A dot counts only after the last "/" and not as the first character: "a.b.asm" gives "a.b",
// while ".asm" stays whole.
std::string nameWithoutExtension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::string withoutExtension(std::string_view path) {
    return directoryOf(path) + nameWithoutExtension(path);
}

namespace {

// With `switchMacros` null the switches stay as written; otherwise each is expanded first.
// Brackets in a switch are kept, since they are comments only in the template itself.
std::string optionsTextWith(const ToolDefinition& def, const Lookup* switchMacros) {
    std::string out;
    appendWord(out, def.settings.Defines);
    auto addSwitch = [&](const std::string& sw) {
        if (trimSpaces(sw) == "_") return;
        appendWord(out, switchMacros ? scanTemplate(sw, *switchMacros, false) : sw);
    };
    // OptionBits holds one bit per option, lowest first: 5 ticks options 0 and 2. Options past the
    // sixteenth are ignored.
    for (std::size_t i = 0; i < def.Options.size() && i < 16; ++i)
        if (def.settings.OptionBits & (1u << i)) addSwitch(def.Options[i].Switch);
    // A group without a stored choice, or with a choice past its last button, adds no switch.
    for (std::size_t g = 0; g < def.RadioGroups.size() && g < def.settings.RadioChoice.size(); ++g) {
        const auto& buttons = def.RadioGroups[g].Buttons;
        std::size_t chosen = def.settings.RadioChoice[g];
        if (chosen < buttons.size()) addSwitch(buttons[chosen].Switch);
    }
    return out;
}

}  // namespace

std::string optionsText(const ToolDefinition& def) { return optionsTextWith(def, nullptr); }

// With sourceDir "/src/", "inc;;/usr/inc/" gives "/src/inc/" and "/usr/inc/".
std::vector<std::string> includePathDirs(std::string_view paths, std::string_view sourceDir) {
    std::vector<std::string> dirs;
    while (!paths.empty()) {
        std::size_t semi = paths.find(';');
        std::string_view one = trimSpaces(paths.substr(0, semi));
        paths = semi == std::string_view::npos ? std::string_view() : paths.substr(semi + 1);
        // Besides dropping empty entries, this keeps front() and back() below from being called on
        // an empty string.
        if (one.empty()) continue;
        std::string dir(one);
        if (dir.front() != '/') dir = std::string(sourceDir) + dir;
        if (dir.back() != '/') dir += '/';
        dirs.push_back(std::move(dir));
    }
    return dirs;
}

std::string includeSwitches(std::string_view paths, std::string_view sourceDir) {
    std::string out;
    for (const std::string& dir : includePathDirs(paths, sourceDir)) {
        if (!out.empty()) out += ' ';
        // The shell joins "-I" and the quoted directory into one argument.
        out += "-I" + shellQuote(dir);
    }
    return out;
}

// Directories are left unquoted because the result is an environment entry, not shell text.
std::string includeVariableEntry(const ToolDefinition& def, std::string_view sourceDir,
                                 std::string_view inherited) {
    if (def.IncludeVariable.empty()) return {};
    std::string dirs;
    for (const std::string& dir : includePathDirs(def.settings.IncludePath, sourceDir))
        dirs += (dirs.empty() ? "" : ";") + dir;
    // Without directories of its own the tool gets no entry, even if `inherited` has a value.
    if (dirs.empty()) return {};
    // The inherited value comes last, so the configured directories stand before it.
    if (!inherited.empty()) dirs += ";" + std::string(inherited);
    return def.IncludeVariable + "=" + dirs;
}

// For "$OBJFILES2_", objects x.o and y.o with externals "a.o b.o" give "x.o+y.o+a.o+b.o".
std::string objectListText(std::string_view templ, const std::vector<std::string>& objects,
                           std::string_view externalObjects) {
    std::string upper = upperAscii(templ);
    std::string ext(trimSpaces(externalObjects));
    char join = ' ';
    if (upper.find("$OBJFILES2_") != std::string::npos) join = '+';
    else if (upper.find("$OBJFILES3_") != std::string::npos) join = ',';
    // The externals are one string separated by spaces, so those spaces must become the join
    // character too.
    if (join != ' ')
        for (char& c : ext)
            if (c == ' ') c = join;

    std::string out;
    for (const std::string& obj : objects) {
        if (!out.empty()) out += join;
        out += shellQuote(obj);
    }
    if (join == ' ') return out + ' ' + ext;
    if (ext.empty()) return out;
    // No join character is written unless there is text on both sides of it.
    return out.empty() ? ext : out + join + ext;
}

std::string expandAssemblerTemplate(const ToolDefinition& def, const AsmTemplateInput& in) {
    const std::string dir = directoryOf(in.source);
    const std::string name = nameWithoutExtension(in.source);
    // Macros allowed inside a switch as well as in the template. $OPTIONS_ is absent here, so a
    // switch naming it gets nothing instead of expanding the options again.
    const Lookup names = [&](const std::string& macro) -> std::string {
        if (macro == "$SOURCE_" || macro == "$EDNAMEEXT_") return shellQuote(in.source);
        if (macro == "$EDNAME_") return shellQuote(dir + name);
        // The object name has no extension: /p/a.asm without an object directory gives /p/a. A
        // template adds its own suffix.
        if (macro == "$OBJECT_" || macro == "$OBJEDNAME_")
            return shellQuote((in.objectDir.empty() ? dir : in.objectDir) + name);
        // Must be tested before the plain $EXEEDNAME_ below, which would otherwise name the
        // executable in a project step too.
        if (macro == "$EXEEDNAME_" && in.projectStep)
            return shellQuote((in.objectDir.empty() ? dir : in.objectDir) + name + ".o");
        if (macro == "$EXEEDNAME_") return shellQuote((in.exeDir.empty() ? dir : in.exeDir) + name);
        if (macro == "$INCLUDES_") return includeSwitches(def.settings.IncludePath, dir);
        return {};
    };
    return scanTemplate(def.Parameters, [&](const std::string& macro) -> std::string {
        if (macro == "$OPTIONS_") {
            std::string options = optionsTextWith(def, &names);
            // The extra options are added after expansion, so macros in them are not replaced.
            if (!in.extraOptions.empty()) options += (options.empty() ? "" : " ") + in.extraOptions;
            return options;
        }
        return names(macro);
    }, true);
}

std::string expandLinkerTemplate(const ToolDefinition& def, const LinkTemplateInput& in) {
    // A linker switch can use only $EXEFILE_; other macros in it vanish.
    const Lookup names = [&](const std::string& macro) -> std::string {
        if (macro == "$EXEFILE_") return shellQuote(in.projectName ? *in.projectName : in.executable);
        return {};
    };
    return scanTemplate(def.Parameters, [&](const std::string& macro) -> std::string {
        if (macro == "$OPTIONS_") return optionsTextWith(def, &names);
        // Any $OBJFILES variant lands here. The separator is chosen from the whole template, so a
        // template mixing variants gets one separator throughout, with "+" winning over ",".
        if (macro.find("$OBJFILES") != std::string::npos)
            return objectListText(def.Parameters, in.objects, def.settings.ExternalObjects);
        if (macro == "$LIBFILES_") {
            std::string libs;
            for (const std::string& l : in.libraries) libs += shellQuote(l) + " ";
            return libs + def.settings.LibraryFiles;
        }
        return names(macro);
    }, true);
}

std::string expandToolsTemplate(std::string_view templ, const ToolsTemplateInput& in) {
    return scanTemplate(templ, [&](const std::string& macro) -> std::string {
        if (macro == "$EDNAME_") return shellQuote(in.editFile);
        // Run parameters go in unquoted, so the shell still splits them into words.
        if (macro == "$PARAMS_") return in.runParameters;
        if (macro == "$EXENAME_") return shellQuote(in.exeName);
        return {};  // $COLUMN_, $LINE_ and unknown names
    }, false);
}

CommandLine makeCommandLine(std::string_view programPath, std::string parameters) {
    return {shellQuote(programPath), std::move(parameters)};
}

std::string captureRedirection(const std::filesystem::path& captureFile) {
    // The order matters: standard output is pointed at the file first, then standard error follows
    // it there.
    return " > " + shellQuote(captureFile.string()) + " 2>&1";
}

namespace {

bool writeResponseFile(const std::filesystem::path& file, const std::string& parameters) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << parameters << '\n';
    // Closing before the check flushes the buffer, so a failed final write is noticed as well.
    out.close();
    return !out.fail();
}

}  // namespace

// Call types other than 1 and 2 keep the parameters on the command line.
std::string prepareCommand(const CommandLine& cmd, int callType,
                           const std::filesystem::path& tempDir,
                           const std::filesystem::path& currentDir,
                           const std::filesystem::path& captureFile) {
    std::string text = cmd.text();
    if (callType == 1) {
        // The response file is named without a directory, so the command has to run in
        // `currentDir` to find it.
        if (writeResponseFile(currentDir / "options.", cmd.parameters)) text = cmd.program + " @options.";
    } else if (callType == 2) {
        std::filesystem::path file = tempDir / "options.";
        if (writeResponseFile(file, cmd.parameters)) text = cmd.program + " @" + shellQuote(file.string());
    }
    return text + captureRedirection(captureFile);
}

}  // namespace toolchain
