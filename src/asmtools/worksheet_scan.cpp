/*
 * Searches source lines for keywords and turns each hit into a row with a name, a cursor column
 * and a line number from 1. The procedure and macro scans collect unnumbered rows, merge them into
 * source order with one row per line, and only then number, shorten and cap them, because a number
 * given earlier would be wrong after the merge. The data scan numbers its rows as it finds them,
 * since its order is by keyword. No state is kept between calls, and a stopped scan returns what
 * it has.
 */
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

// Rows hold the cursor's column, not a byte offset; the two differ as soon as a tab precedes the
// hit.
editor::Column columnOf(std::string_view line, std::size_t byte, int tabSize) {
    return editor::columnOfByte(line, editor::ByteOffset{static_cast<std::int32_t>(byte)}, tabSize);
}

}  // namespace

void limitRow(std::string& s) {
    if (s.size() <= kMaxRowText) return;
    // s[n] is the first byte to be dropped. If it is a UTF-8 continuation byte, the cut would
    // split a character, so n backs up to the lead byte and the whole character goes. With a
    // three-byte character at 119 to 121, byte 120 is a continuation, and the text ends up 119
    // bytes long.
    std::size_t n = kMaxRowText;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

std::string rowPrefix(std::size_t number) {
    // Keeps the prefix at six bytes: 7 gives "007 : " and 1007 gives the same. Numbers that high
    // can occur because rows are numbered before the list is capped.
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
        // Goes on one byte after the hit, not after its end, so that an overlapping hit is not
        // missed. In "MYPROC PROC" the hit at 2 fails because of the "Y" before it, the search
        // resumes at 3, and the hit at 7 is returned.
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
    // Holds the open quote character, which only the same character closes. In "db ';' ; x" the
    // delimiter at 4 is quoted and skipped, and the one at 7 ends the code. An unclosed quote
    // hides any delimiter after it, so the whole line is returned.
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
        // The shortened view still starts at the line's first byte, so offsets into it give the
        // right column.
        const std::string_view s = codeOnly ? codeBeforeComment(lines[i], codeOnly) : lines[i];
        const std::size_t at = findKeywordWord(s, keyword);
        if (at != std::string_view::npos) {
            const std::size_t end = at + keyword.size();
            std::size_t from;
            // With only blanks before the keyword, the name follows it: "PROC main" gives "main".
            // Otherwise it is the word before: in "main PROC" the keyword is at 5, and `from`
            // steps back over the blank to 4 and over the word to 0. A lone "PROC" gives a row
            // with an empty name.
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
        // Asked after the line is done, so its row is kept. The first test is needed because
        // calling an empty std::function throws.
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
        // The prefix goes in before the cut, so that it counts towards the row's length limit.
        rows[i].text.insert(0, rowPrefix(i + 1));
        limitRow(rows[i].text);
    }
    capRows(rows);
    return rows;
}

void mergeByLine(std::vector<WorksheetRow>& rows, std::vector<WorksheetRow> more) {
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // unique only drops neighbours, so the rows are sorted by line first. The stable sort leaves
    // rows already in the list ahead of those from `more` on the same line, and so the earlier
    // ones survive.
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
    // Each keyword takes its own pass over all lines. Esc in one pass ends the remaining ones and
    // also skips the search for other functions.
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
    // Does not run at all when the keyword pass was stopped.
    for (std::size_t i = 0; i < lines.size() && !stopped; ++i) {
        const std::string name = modernMacroName(lines[i]);
        if (name.empty()) continue;
        const std::size_t at = lines[i].find_first_not_of(" \t");
        modern.push_back({name, columnOf(lines[i], at, tabSize), static_cast<std::int32_t>(i + 1)});
    }
    // A line such as "macro name" can be found by both passes; the merge keeps the row of the
    // first.
    mergeByLine(rows, std::move(modern));
    return numbered(std::move(rows));
}

std::vector<WorksheetRow> scanData(SourceLines lines, char commentDelimiter, int tabSize) {
    static constexpr std::array<std::string_view, 8> kKeywords{" EQU ", " DB ", " DW ", " DD ",
                                                               " DF ", " DQ ", " DT ", " DP "};
    std::vector<WorksheetRow> rows;
    // The keyword loop is the outer one, which groups the rows. Only the first hit of a keyword in
    // a line counts, but a line holding two different keywords is listed under both.
    for (const std::string_view keyword : kKeywords) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view s = lines[i];
            const int hit = editor::matchNoCase(s, keyword);
            if (hit < 0) continue;
            // The position of the blank that begins the keyword. For "count DB 5 ; n" it is 5: the
            // name is bytes 0 to 4, the value starts at 5 + 4 = 9, stops at the delimiter at 11
            // and is trimmed to "5".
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
            // Lines the keywords up: after the six-byte prefix a name of up to 15 bytes is padded
            // to 21, while a longer one pushes its keyword to the right.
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
        // The numbering carries on from the data rows above.
        WorksheetRow row{rowPrefix(rows.size() + 1) + name, columnOf(lines[i], at, tabSize), static_cast<std::int32_t>(i + 1)};
        if (row.text.size() <= 20) row.text.resize(21, ' ');
        row.text += " STRUC";
        limitRow(row.text);
        rows.push_back(std::move(row));
    }
    // Comes last, so that the count of rows left out covers the structures too.
    capRows(rows);
    return rows;
}

}  // namespace asmtools
