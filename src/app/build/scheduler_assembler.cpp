/*
 * Describes how to run the assembler of a source for the scheduler. The tool tables are merged
 * with the user's settings, the assembler is picked by the source, and its options text is split
 * into words and filtered down to those that affect the assembled code. Each check that fails
 * returns early, before the options and directories are filled in.
 */
#include "app/build/scheduler_assembler.h"

#include <cstdlib>

#include "app/build/include_dirs.h"
#include "app/settings/tool_user_settings.h"
#include "toolchain/command_template.h"
#include "toolchain/tool_files.h"

namespace app {
namespace {

// The words of an options text; quotes group, as the shell reads them.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    char quote = 0;
    // Set by an opening quote, so that a quoted empty word ("") still counts as a word although w
    // is empty.
    bool any = false;
    for (const char c : text) {
        if (quote) {
            // Inside quotes only the same quote character ends the group; blanks and the other
            // kind of quote are taken literally.
            if (c == quote) quote = 0;
            else w += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            any = true;
        } else if (c == ' ' || c == '\t') {
            if (any || !w.empty()) words.push_back(std::move(w));
            w.clear();
            any = false;
        } else {
            w += c;
        }
    }
    // The last word has no blank after it to push it; text with an unclosed quote ends here too.
    if (any || !w.empty()) words.push_back(std::move(w));
    return words;
}

// The options that change what is assembled: the output format ("-f
// elf32"), defines and undefines, pre-included files, the target ("-m32").
// Listings, debug formats and file names of the build's own stay out.
std::vector<std::string> assemblingOptions(const std::vector<std::string>& words) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.find('$') != std::string::npos) continue;
        const bool takesNext = w == "-f" || w == "-P" || w == "-D" || w == "-U";
        if (takesNext) {
            // Switch and value are kept or dropped together: "-f elf32" pushes both, and ++i keeps
            // elf32 from being examined as a word of its own. A switch at the end of the text,
            // with no value, is dropped.
            if (i + 1 < words.size() && words[i + 1].find('$') == std::string::npos) {
                kept.push_back(w);
                kept.push_back(words[++i]);
            }
            continue;
        }
        // The joined spellings, such as -felf32 or -DX=1, carry their value in the same word.
        if (w.starts_with("-f") || w.starts_with("-D") || w.starts_with("-d") || w.starts_with("-U") ||
            w.starts_with("-u") || w.starts_with("-P") || w == "-m32" || w == "-m64" || w == "-mx32")
            kept.push_back(w);
    }
    return kept;
}

}  // namespace

asmtools::McaAssembler schedulerAssembler(const ProgramRecords& records, const std::string& source) {
    asmtools::McaAssembler a;
    if (records.tempDir.empty() || source.empty()) return a;
    const toolchain::ToolTables tools = withUserSettings(records.tools, records.settings);
    const toolchain::ToolTable& asms = tools.assemblers;
    const int index = toolchain::assemblerForSource(asms, records.settings.selectedAssembler, source);
    if (index < 0 || index >= asms.count) return a;
    const toolchain::ToolDefinition& def = asms.slots[static_cast<std::size_t>(index)];
    const char* path = std::getenv("PATH");
    a.program = toolchain::effectiveToolPath(def, path ? path : "");
    a.style = asmtools::assemblerStyle(a.program);
    // A fresh value is returned here because a already holds the program path.
    if (a.style == asmtools::McaAssembler::Style::None) return {};
    a.options = assemblingOptions(wordsOf(toolchain::optionsText(def)));
    a.includeDirs.push_back(toolchain::directoryOf(source));
    for (std::string& d : includeDirsFor(def, source)) a.includeDirs.push_back(std::move(d));
    a.tempDir = records.tempDir;
    return a;
}

}  // namespace app
