#include "asmtools/heuristic_scan.h"

#include <algorithm>

#include "asmtools/function_bounds.h"

namespace asmtools {
namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// PROC as a word of the prepared line: "CALL MYPROC" starts nothing, and
// "PROCESS PROC" is found after its name.
bool startsProcedure(std::string_view s) { return findKeywordWord(s, "PROC") != std::string_view::npos; }

// The blank in each pattern marks the end of the word only: "RETURN " does not match, while "IRET
// " does, through "RET ".
bool endsSearch(std::string_view s) {
    return contains(s, "RET ") || contains(s, "RETN ") || contains(s, "RETF ") || contains(s, "ENDP ");
}

}  // namespace

std::string heuristicLine(std::string_view line, char commentDelimiter) {
    std::string s;
    s.reserve(line.size() + 1);
    for (const char c : line) {
        if (c == '\r' || c == '\n' || c == commentDelimiter) break;
        if (c == '\t') s += ' ';
        else if (c >= 'a' && c <= 'z') s += static_cast<char>(c - 'a' + 'A');
        else s += c;
    }
    // The blank goes after the comment is cut, so "RET;done" still ends in "RET ".
    if (!s.empty()) s += ' ';
    return s;
}

std::string heuristicProcName(std::string_view prepared) {
    std::string_view s = prepared;
    // A line of blanks gives npos, which min turns into the full size, leaving an empty view.
    s.remove_prefix(std::min(s.size(), s.find_first_not_of(' ')));
    std::string_view name;
    if (s.starts_with("PROC ")) name = s.substr(4);
    else name = s.substr(0, s.find(' '));
    std::string out;
    for (const char c : name)
        if (c != ' ') out += c;
    return out;
}

std::vector<WorksheetRow> heuristicScanRows(SourceLines lines, const HeuristicScanOptions& options,
                                            char commentDelimiter, const FunctionWords& words) {
    std::vector<WorksheetRow> rows;
    if (!options.missingReturns) return rows;
    rows.push_back({" Missing RET's", editor::Column{0}, 0});
    std::string rule = " ";
    for (int i = 0; i < 13; ++i) rule += "\u2500";  // the code page 437 line 0xC4
    rows.push_back({rule, editor::Column{0}, 0});

    std::size_t i = 0;
    while (i < lines.size() && rows.size() < kMaxWorksheetRows) {
        const std::string start = heuristicLine(lines[i++], commentDelimiter);
        if (start.empty() || !startsProcedure(start)) continue;
        const std::string name = heuristicProcName(start);
        while (i < lines.size()) {
            const std::string s = heuristicLine(lines[i++], commentDelimiter);
            if (s.empty() || !endsSearch(s)) continue;
            if (contains(s, "ENDP")) {
                std::string text = rowPrefix(rows.size() + 1);
                text.erase(3, 1);  // "003: NAME"
                text += name;
                limitRow(text);
                rows.push_back({std::move(text), editor::Column{0}, static_cast<std::int32_t>(i)});
            }
            break;
        }
    }
    // Functions of macros and labels whose end is reached without a return:
    // a last jump (a tail call), a system call that does not come back, or
    // a label that is another name of the next function end them too.
    std::vector<WorksheetRow> labels;
    for (const SourceFunction& f : findFunctions(lines, words, commentDelimiter))
        if (f.start != FunctionStart::Proc && f.ending == FunctionEnding::Open)
            labels.push_back({f.name, editor::Column{0}, static_cast<std::int32_t>(f.line + 1)});
    if (!labels.empty()) {
        std::vector<WorksheetRow> found(rows.begin() + 2, rows.end());
        for (WorksheetRow& r : found) r.text.erase(0, 5);
        found.insert(found.end(), labels.begin(), labels.end());
        std::stable_sort(found.begin(), found.end(),
                         [](const WorksheetRow& a, const WorksheetRow& b) { return a.line < b.line; });
        rows.resize(2);
        for (WorksheetRow& r : found) {
            std::string text = rowPrefix(rows.size() + 1);
            text.erase(3, 1);
            r.text.insert(0, text);
            limitRow(r.text);
            rows.push_back(std::move(r));
        }
        capRows(rows);
    }
    if (rows.size() == 2) rows.clear();
    return rows;
}

}  // namespace asmtools
