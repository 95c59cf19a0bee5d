/*
 * Turns the lines of an assembler or C source into numbered worksheet rows, each with the line and
 * column to jump to. The three scanners share no state: each walks the lines, cuts a name out of a
 * matching line, starts the row with rowPrefix and passes the finished text through limitRow. Row
 * numbers come from the count of rows found so far, so they run on without gaps, and a scan ends
 * once kMaxWorksheetRows rows are there. The C scanner first cleans a line with the helpers at the
 * top, whose later steps rely on tabs, literals and comments being gone.
 */
#include "asmtools/worksheet_scan.h"

#include <algorithm>
#include <array>

#include "asmtools/keyword_tables.h"
#include "editor/columns.h"
#include "editor/search.h"
#include "text/strings.h"

namespace asmtools {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isIdentChar(char c) { return editor::isWordChar(c); }

// Hits are byte offsets, but a tab before the hit takes more than one column, so jump targets go
// through this conversion.
editor::Column columnOf(std::string_view line, std::size_t byte, int tabSize) {
    return editor::columnOfByte(line, editor::ByteOffset{static_cast<std::int32_t>(byte)}, tabSize);
}

// --- C sources ---

// Tabs to blanks, the text up to a CR or LF, without leading and trailing blanks.
std::string cLineText(std::string_view line) {
    // find gives npos, the largest value, for a missing character, so the minimum is the earlier
    // line end, or the whole line when there is none.
    std::string s(line.substr(0, std::min(line.find('\r'), line.find('\n'))));
    std::replace(s.begin(), s.end(), '\t', ' ');
    s = std::string(text::trim(s, " "));
    return s;
}

// Without string and character literals (an unclosed one takes the rest)
// and from the first comment on; trimmed.
std::string withoutLiteralsAndComments(std::string_view s) {
    // Literals go first so that a "//" inside a string does not pass for a comment: `f("//x") {`
    // becomes `f() {`.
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

// Joins runs of blanks only; tabs must have been turned into blanks before, as cLineText does.
std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// Looks at the last character alone, so the text must already be trimmed and free of comments.
bool endsDeclaration(const std::string& s) {
    return !s.empty() && (s.back() == ';' || s.back() == ')' || s.back() == '{');
}

}  // namespace

void limitRow(std::string& s) {
    if (s.size() <= kMaxRowText) return;
    // s[n] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut moves
    // back: with a two-byte character at bytes 119 and 120, n goes from 120 to 119 and the whole
    // character is dropped.
    std::size_t n = kMaxRowText;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

// The remainder keeps the prefix at six bytes, which the padding in the scanners counts on: 7
// gives "007 : ", 1000 gives "000 : ".
std::string rowPrefix(std::size_t number) {
    std::string s = std::to_string(number % 1000);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s + " : ";
}

std::vector<WorksheetRow> scanKeywordItems(SourceLines lines, std::string_view keyword, int tabSize,
                                           const StopRequest& stop) {
    std::vector<WorksheetRow> rows;
    for (std::size_t i = 0; i < lines.size() && rows.size() < kMaxWorksheetRows; ++i) {
        const std::string_view s = lines[i];
        const int hit = editor::matchNoCase(s, keyword);
        if (hit >= 0) {
            const auto at = static_cast<std::size_t>(hit);
            const std::size_t end = at + keyword.size();
            const bool word = (at == 0 || isSeparator(s[at - 1])) && (end >= s.size() || isSeparator(s[end]));
            if (word) {
                std::size_t from;
                // True for at == 0 as well, since the range is then empty. "PROC main" takes the
                // word after the keyword; "main PROC" steps back from byte 5 over the blank and
                // then over the name to byte 0.
                if (std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), isSeparator)) {
                    from = end;
                    while (from < s.size() && isBlankOrTab(s[from])) ++from;
                } else {
                    from = at;
                    while (from > 0 && isBlankOrTab(s[from - 1])) --from;
                    while (from > 0 && !isSeparator(s[from - 1])) --from;
                }
                // A comma also ends the name, so "PROC main, x" lists "main". With nothing after a
                // leading keyword the name is empty and the row is the prefix alone.
                std::size_t to = from;
                while (to < s.size() && !isSeparator(s[to]) && s[to] != ',') ++to;
                WorksheetRow row{rowPrefix(rows.size() + 1), columnOf(s, at, tabSize), static_cast<std::int32_t>(i + 1)};
                row.text.append(s.substr(from, to - from));
                limitRow(row.text);
                rows.push_back(std::move(row));
            }
        }
        // Asked after the line is done, so the rows found so far are still returned. The first
        // test is needed because calling an empty std::function throws.
        if (stop && stop()) break;
    }
    return rows;
}

std::vector<WorksheetRow> scanData(SourceLines lines, char commentDelimiter, int tabSize) {
    static constexpr std::array<std::string_view, 8> kKeywords{" EQU ", " DB ", " DW ", " DD ",
                                                               " DF ", " DQ ", " DT ", " DP "};
    std::vector<WorksheetRow> rows;
    // The keyword is the outer loop, which groups the rows by keyword rather than by source line;
    // the row limit holds for all groups together.
    for (const std::string_view keyword : kKeywords) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (rows.size() >= kMaxWorksheetRows) return rows;
            const std::string_view s = lines[i];
            const int hit = editor::matchNoCase(s, keyword);
            if (hit < 0) continue;
            const auto at = static_cast<std::size_t>(hit);

            // The hit is the blank in front of the keyword. In "count  DW 5" it is byte 6; nameEnd
            // steps back to 5 and nameStart to 0.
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
            // With the six-byte prefix, names of up to 14 bytes are padded to byte 21. A longer
            // name keeps its length and is still set apart, because the keyword brings its own
            // leading blank.
            if (row.text.size() <= 20) row.text.resize(21, ' ');
            row.text.append(keyword);
            row.text.append(s.substr(v, vEnd - v));
            limitRow(row.text);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<WorksheetRow> scanCFunctions(SourceLines lines) {
    std::vector<WorksheetRow> rows;
    for (std::size_t i = 0; i < lines.size() && rows.size() < kMaxWorksheetRows; ++i) {
        const std::string declaration = cLineText(lines[i]);
        if (declaration.empty()) continue;
        // Without "*" and "&", `char *name(` and `char* name(` both read as a type word and a
        // name; the row later shows the untouched declaration.
        std::string work;
        for (const char c : declaration)
            if (c != '*' && c != '&') work += c;

        // Type words first; the word after them is the candidate name.
        std::string name;
        // Each pass takes one word off the front of `work`. If "int" is in the type table, "int
        // add(int a," gives "int", then "add" with `work` at "(int a,", and the loop ends there.
        // An empty name also ends it, so it can't spin.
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
        // Each further line replaces `rest`, as only the last character counts. "int add(int a,"
        // ends in a comma, so "int b) {" is read next and `last` points to it.
        while (!endsDeclaration(rest) && last + 1 < lines.size()) {
            ++last;
            rest = withoutLiteralsAndComments(cLineText(lines[last]));
        }
        // Set before the checks below, so continuation lines are not tried as new declarations
        // even when this one is rejected. A ";" at the end means a prototype or a statement, not a
        // definition.
        i = last;
        if (rest.empty() || rest.back() == ';' || !std::all_of(name.begin(), name.end(), isIdentChar)) continue;
        if (rest.back() != ')' && rest.back() != '{') continue;

        WorksheetRow row{rowPrefix(rows.size() + 1) + name, editor::Column{0}, static_cast<std::int32_t>(last + 1)};
        if (row.text.size() < 30) row.text.resize(31, ' ');
        row.text += ' ';
        // Only the first line of the declaration is shown, although the jump goes to its last
        // line.
        row.text += collapseBlanks(declaration);
        limitRow(row.text);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace asmtools
