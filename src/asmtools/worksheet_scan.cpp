#include "asmtools/worksheet_scan.h"

#include <algorithm>
#include <array>

#include "asmtools/keyword_tables.h"
#include "asmtools/function_bounds.h"
#include "asmtools/label_procedures.h"
#include "editor/columns.h"
#include "editor/search.h"
#include "text/strings.h"

namespace asmtools {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isIdentChar(char c) { return editor::isWordChar(c); }

editor::Column columnOf(std::string_view line, std::size_t byte, int tabSize) {
    return editor::columnOfByte(line, editor::ByteOffset{static_cast<std::int32_t>(byte)}, tabSize);
}

// --- C sources ---

// Tabs to blanks, the text up to a CR or LF, without leading and trailing blanks.
std::string cLineText(std::string_view line) {
    std::string s(line.substr(0, std::min(line.find('\r'), line.find('\n'))));
    std::replace(s.begin(), s.end(), '\t', ' ');
    s = std::string(text::trim(s, " "));
    return s;
}

// Without string and character literals (an unclosed one takes the rest)
// and from the first comment on; trimmed.
std::string withoutLiteralsAndComments(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        out += c;
    }
    const std::size_t cut = std::min(out.find("//"), out.find("/*"));
    if (cut != std::string::npos) out.erase(cut);
    out = std::string(text::trim(out, " "));
    return out;
}

// A lookup in a C table of names padded to its width; a longer name is in none.
bool inCTable(std::string_view name, const KeywordTable& table) {
    return !name.empty() && name.size() <= static_cast<std::size_t>(table.width) && findCName(name, table);
}

std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

bool endsDeclaration(const std::string& s) {
    return !s.empty() && (s.back() == ';' || s.back() == ')' || s.back() == '{');
}

}  // namespace

void limitRow(std::string& s) {
    if (s.size() <= kMaxRowText) return;
    std::size_t n = kMaxRowText;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

std::string rowPrefix(std::size_t number) {
    std::string s = std::to_string(number % 1000);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s + " : ";
}

// The first place from `from` on where `keyword` stands as a word (blanks
// or the line's ends around it), or npos. Looking on past a hit inside a
// name ("MYPROC PROC") finds the keyword after it.
std::size_t findKeywordWord(std::string_view s, std::string_view keyword) {
    std::size_t from = 0;
    while (from < s.size()) {
        const int hit = editor::matchNoCase(s.substr(from), keyword);
        if (hit < 0) return std::string_view::npos;
        const std::size_t at = from + static_cast<std::size_t>(hit);
        const std::size_t end = at + keyword.size();
        if ((at == 0 || isSeparator(s[at - 1])) && (end >= s.size() || isSeparator(s[end]))) return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

void capRows(std::vector<WorksheetRow>& rows) {
    if (rows.size() <= kMaxWorksheetRows) return;
    const std::size_t more = rows.size() - kMaxWorksheetRows;
    rows.resize(kMaxWorksheetRows);
    rows.push_back({std::string(kMoreRowsText) + std::to_string(more) + std::string(kMoreRowsTail), editor::Column{0}, 0});
}

namespace {

// The line up to its comment, outside strings.
std::string_view codeBeforeComment(std::string_view s, char delimiter) {
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'' || c == '`') {
            quote = c;
        } else if (c == delimiter) {
            return s.substr(0, i);
        }
    }
    return s;
}

// Rows of the keyword lines; collects every one, the caller caps them.
// `codeOnly` looks at the code before the comment, as the macro worksheet
// does; the procedure worksheet reads the whole line.
std::vector<WorksheetRow> keywordRows(SourceLines lines, std::string_view keyword, int tabSize,
                                      const StopRequest& stop, bool& stopped, char codeOnly = 0) {
    std::vector<WorksheetRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = codeOnly ? codeBeforeComment(lines[i], codeOnly) : lines[i];
        const std::size_t at = findKeywordWord(s, keyword);
        if (at != std::string_view::npos) {
            const std::size_t end = at + keyword.size();
            std::size_t from;
            if (std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), isSeparator)) {
                from = end;
                while (from < s.size() && isBlankOrTab(s[from])) ++from;
            } else {
                from = at;
                while (from > 0 && isBlankOrTab(s[from - 1])) --from;
                while (from > 0 && !isSeparator(s[from - 1])) --from;
            }
            std::size_t to = from;
            while (to < s.size() && !isSeparator(s[to]) && s[to] != ',') ++to;
            WorksheetRow row{std::string(), columnOf(s, at, tabSize), static_cast<std::int32_t>(i + 1)};
            row.text.append(s.substr(from, to - from));
            rows.push_back(std::move(row));
        }
        if (stop && stop()) {
            stopped = true;
            break;
        }
    }
    return rows;
}

// Numbers the rows in their order, cuts their texts and caps the list.
std::vector<WorksheetRow> numbered(std::vector<WorksheetRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].text.insert(0, rowPrefix(i + 1));
        limitRow(rows[i].text);
    }
    capRows(rows);
    return rows;
}

void mergeByLine(std::vector<WorksheetRow>& rows, std::vector<WorksheetRow> more) {
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    std::stable_sort(rows.begin(), rows.end(), [](const WorksheetRow& a, const WorksheetRow& b) { return a.line < b.line; });
    rows.erase(std::unique(rows.begin(), rows.end(), [](const WorksheetRow& a, const WorksheetRow& b) { return a.line == b.line; }),
               rows.end());
}

}  // namespace

std::vector<WorksheetRow> scanKeywordItems(SourceLines lines, std::string_view keyword, int tabSize,
                                           const StopRequest& stop) {
    bool stopped = false;
    return numbered(keywordRows(lines, keyword, tabSize, stop, stopped));
}

std::vector<WorksheetRow> scanProcedures(SourceLines lines, int tabSize, const StopRequest& stop, char delimiter,
                                         const FunctionWords& words) {
    bool stopped = false;
    std::vector<WorksheetRow> rows;
    for (const std::string& keyword : words.proc) {
        mergeByLine(rows, keywordRows(lines, keyword, tabSize, stop, stopped));
        if (stopped) break;
    }
    if (!stopped) {
        std::vector<WorksheetRow> others;
        for (const SourceFunction& f : findFunctions(lines, words, delimiter))
            if (f.start != FunctionStart::Proc)
                others.push_back({f.name, columnOf(lines[f.line], f.column, tabSize), static_cast<std::int32_t>(f.line + 1)});
        mergeByLine(rows, std::move(others));
    }
    return numbered(std::move(rows));
}

std::vector<WorksheetRow> scanMacros(SourceLines lines, int tabSize, const StopRequest& stop, char delimiter) {
    bool stopped = false;
    std::vector<WorksheetRow> rows = keywordRows(lines, "MACRO", tabSize, stop, stopped, delimiter);
    std::vector<WorksheetRow> modern;
    for (std::size_t i = 0; i < lines.size() && !stopped; ++i) {
        const std::string name = modernMacroName(lines[i]);
        if (name.empty()) continue;
        const std::size_t at = lines[i].find_first_not_of(" \t");
        modern.push_back({name, columnOf(lines[i], at, tabSize), static_cast<std::int32_t>(i + 1)});
    }
    mergeByLine(rows, std::move(modern));
    return numbered(std::move(rows));
}

std::vector<WorksheetRow> scanData(SourceLines lines, char commentDelimiter, int tabSize) {
    static constexpr std::array<std::string_view, 8> kKeywords{" EQU ", " DB ", " DW ", " DD ",
                                                               " DF ", " DQ ", " DT ", " DP "};
    std::vector<WorksheetRow> rows;
    for (const std::string_view keyword : kKeywords) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view s = lines[i];
            const int hit = editor::matchNoCase(s, keyword);
            if (hit < 0) continue;
            const auto at = static_cast<std::size_t>(hit);

            std::size_t nameEnd = at;
            while (nameEnd > 0 && isBlankOrTab(s[nameEnd - 1])) --nameEnd;
            std::size_t nameStart = nameEnd;
            while (nameStart > 0 && !isSeparator(s[nameStart - 1])) --nameStart;

            std::size_t v = at + keyword.size();
            while (v < s.size() && isBlankOrTab(s[v])) ++v;
            std::size_t vEnd = v;
            while (vEnd < s.size() && s[vEnd] != '\r' && s[vEnd] != '\n' && s[vEnd] != commentDelimiter) ++vEnd;
            while (vEnd > v && isBlankOrTab(s[vEnd - 1])) --vEnd;

            WorksheetRow row{rowPrefix(rows.size() + 1), columnOf(s, at, tabSize), static_cast<std::int32_t>(i + 1)};
            row.text.append(s.substr(nameStart, nameEnd - nameStart));
            if (row.text.size() <= 20) row.text.resize(21, ' ');
            row.text.append(keyword);
            row.text.append(s.substr(v, vEnd - v));
            limitRow(row.text);
            rows.push_back(std::move(row));
        }
    }
    // nasm's structures: "struc name".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = modernStrucName(lines[i]);
        if (name.empty()) continue;
        const std::size_t at = lines[i].find_first_not_of(" \t");
        WorksheetRow row{rowPrefix(rows.size() + 1) + name, columnOf(lines[i], at, tabSize), static_cast<std::int32_t>(i + 1)};
        if (row.text.size() <= 20) row.text.resize(21, ' ');
        row.text += " STRUC";
        limitRow(row.text);
        rows.push_back(std::move(row));
    }
    capRows(rows);
    return rows;
}

namespace {

// The code of a C line without literals and comments, block comments over
// several lines included (`inComment` carries over from line to line).
std::string cCode(std::string_view line, bool& inComment) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inComment) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                inComment = false;
                ++i;
            }
            continue;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            inComment = true;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < line.size() && line[j] != c) j += line[j] == '\\' ? 2 : 1;
            i = j;
            continue;
        }
        out += c;
    }
    return out;
}

int braceBalance(std::string_view code) {
    int n = 0;
    for (const char c : code) n += c == '{' ? 1 : c == '}' ? -1 : 0;
    return n;
}

// "GLOBAL(int)", "METHODDEF(void)": a macro that stands for the return type
// on a line of its own, the function's name following on the next line.
bool isReturnTypeMacro(const std::string& code, std::string_view nextLine) {
    std::string t = code;
    t = std::string(text::trim(t, " "));
    const std::size_t open = t.find('(');
    if (open == std::string::npos || open == 0 || t.back() != ')') return false;
    if (!std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(open), isIdentChar)) return false;
    std::string next = cLineText(nextLine);
    std::size_t k = 0;
    while (k < next.size() && (isIdentChar(next[k]) || next[k] == '*')) ++k;
    if (k == 0) return false;
    while (k < next.size() && next[k] == ' ') ++k;
    return k < next.size() && next[k] == '(';
}

}  // namespace

std::vector<WorksheetRow> scanCFunctions(SourceLines lines) {
    std::vector<WorksheetRow> rows;
    int depth = 0;           // of braces: definitions start outside every body
    bool inComment = false;  // in a block comment
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool startsInComment = inComment;
        const std::string code = cCode(lines[i], inComment);
        const int depthBefore = depth;
        depth = std::max(0, depth + braceBalance(code));
        if (depthBefore > 0 || startsInComment) continue;  // continuation lines of a body's statements
        const std::string declaration = cLineText(lines[i]);
        if (declaration.empty()) continue;
        if (i + 1 < lines.size() && isReturnTypeMacro(code, lines[i + 1])) continue;
        std::string work;
        for (const char c : declaration)
            if (c != '*' && c != '&') work += c;

        // Type words first; the word after them is the candidate name.
        std::string name;
        for (;;) {
            const std::size_t cut = std::min(work.find(' '), work.find('('));
            name = work.substr(0, cut);
            work.erase(0, name.size());
            work = std::string(text::trim(work, " "));
            if (!inCTable(name, kCBasicTypeTable) || name.empty() || work.empty() || !isIdentChar(work[0])) break;
        }
        if (name.empty() || inCTable(name, kCBasicTypeTable) || work.empty() || work[0] != '(' ||
            inCTable(name, kCFunctionTable) || inCTable(name, kCControlTable))
            continue;

        // The declaration goes on until a line ends in ";", ")" or "{".
        std::string rest = withoutLiteralsAndComments(std::string_view(work).substr(1));
        std::size_t last = i;
        while (!endsDeclaration(rest) && last + 1 < lines.size()) {
            ++last;
            rest = withoutLiteralsAndComments(cLineText(lines[last]));
            depth = std::max(0, depth + braceBalance(cCode(lines[last], inComment)));
        }
        i = last;
        if (rest.empty() || rest.back() == ';' || !std::all_of(name.begin(), name.end(), isIdentChar)) continue;
        if (rest.back() != ')' && rest.back() != '{') continue;

        WorksheetRow row{rowPrefix(rows.size() + 1) + name, editor::Column{0}, static_cast<std::int32_t>(last + 1)};
        if (row.text.size() < 30) row.text.resize(31, ' ');
        row.text += ' ';
        row.text += collapseBlanks(declaration);
        limitRow(row.text);
        rows.push_back(std::move(row));
    }
    capRows(rows);
    return rows;
}

}  // namespace asmtools
