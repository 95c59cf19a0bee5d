/*
 * Picks the procedures that begin at a plain label out of the general function scan, and reads
 * macro and structure names from definition lines. The keyword is tested in the prepared word
 * list, but the name is cut from the line itself, which keeps its spelling.
 */
#include "asmtools/label_procedures.h"

#include "asmtools/source_words.h"

#include <algorithm>
#include <optional>
#include <set>

namespace asmtools {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<LabelProcedure> findLabelProcedures(SourceLines lines, char delimiter) {
    std::vector<LabelProcedure> out;
    for (const SourceFunction& f : findFunctions(lines, defaultFunctionWords(), delimiter)) {
        if (f.start != FunctionStart::Label) continue;
        // `lastLine` still belongs to the function, so adding 1 gives the exclusive end that
        // `endLine` holds.
        out.push_back({f.name, f.line, f.column, f.lastLine + 1, f.ending == FunctionEnding::Return});
    }
    return out;
}

std::string modernMacroName(std::string_view line) {
    const Words w = wordsOf(line, ';');
    if (w.list.size() < 2) return {};
    const std::string& k = w.list[0];
    if (k != "%MACRO" && k != "%IMACRO" && k != "%RMACRO" && k != "%IRMACRO" && k != ".MACRO" && k != "MACRO")
        return {};
    const std::size_t at = w.starts[1];
    // A comma or an opening brace ends the name too, so "macro copy{" yields "copy".
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]) && line[end] != ',' && line[end] != '{') ++end;
    return std::string(line.substr(at, end - at));
}

std::string modernStrucName(std::string_view line) {
    const Words w = wordsOf(line, ';');
    if (w.list.size() < 2 || w.list[0] != "STRUC") return {};
    const std::size_t at = w.starts[1];
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]) && line[end] != ',') ++end;
    return std::string(line.substr(at, end - at));
}

}  // namespace asmtools
