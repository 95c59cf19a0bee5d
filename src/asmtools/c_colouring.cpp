/*
 * Colours a row of C source and keeps, for the lines of a text, the state each one starts in:
 * plain code, inside a block comment, or on a carried-on preprocessor line. cNextLineStart scans a
 * line's bytes to get the state of the line below, and CLineStates chains and stores these
 * results. colourCRow takes such a state and paints the expanded cells of one row. Both scans use
 * the same helpers to find where literals and comments end. After an edit, follow has to run
 * before at or changedAt.
 */
#include "asmtools/c_colouring.h"

#include <algorithm>
#include <iterator>

#include "asmtools/keyword_tables.h"
#include "editor/text_storage.h"

namespace asmtools {
namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isWordChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }
constexpr bool isOperator(char c) {
    return std::string_view("!%&*+,-./:<=>?[]^|~").find(c) != std::string_view::npos;
}

// Where a literal opened by the quote at `i` ends (the index after its
// closing quote, or `n` when the line ends first). A backslash escapes.
template <class At>
int literalEnd(const At& at, int i, int n) {
    // In "a\"b" with its outer quotes, the step of 2 goes over the escaped quote, so the end is 6.
    // A backslash as the last character can carry j past n, hence the limit.
    const char quote = at(i);
    int j = i + 1;
    while (j < n && at(j) != quote) j += at(j) == '\\' ? 2 : 1;
    return std::min(j + 1, n);
}

// The index after the "*/" that closes a comment at or after `i`, or -1.
template <class At>
int commentEnd(const At& at, int i, int n) {
    for (int j = i; j + 1 < n; ++j)
        if (at(j) == '*' && at(j + 1) == '/') return j + 2;
    return -1;
}

// The end of a number starting at `i` (a preprocessing number: digits,
// letters, "_", "." and a sign after an exponent letter), so suffixes, hex,
// octal and floats are one token.
template <class At>
int numberEnd(const At& at, int i, int n) {
    int j = i + 1;
    while (j < n) {
        const char c = at(j);
        const char prev = at(j - 1);
        // The apostrophe is a digit separator, so 1'000 stays one number and does not open a
        // character literal.
        if (isWordChar(c) || c == '.' || c == '\'') ++j;
        else if ((c == '+' || c == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) ++j;
        else break;
    }
    return j;
}

// Lets the token helpers read a row of cells as if it were text. The size is taken once, so the
// row must not change length while this is in use.
class Cells {
public:
    explicit Cells(RowCells& row) : row_(row), n_(static_cast<int>(row.size())) {}
    int size() const { return n_; }
    char operator()(int i) const {
        const char32_t ch = row_[static_cast<std::size_t>(i)].ch;
        return ch < 0x80 ? static_cast<char>(ch) : '\x7F';  // outside ASCII: no token char
    }
    void paint(int from, int to, std::uint8_t c) {  // [from, to)
        for (int i = std::max(from, 0); i < std::min(to, n_); ++i) {
            auto& a = row_[static_cast<std::size_t>(i)].attr;
            a = recolour(a, c);
        }
    }
    void paintLabel(int from, int to, std::uint8_t c) {
        for (int i = std::max(from, 0); i < std::min(to, n_); ++i) {
            auto& a = row_[static_cast<std::size_t>(i)].attr;
            a = recolourLabel(a, c);
        }
    }

private:
    RowCells& row_;
    int n_;
};

// The colour of a word from the C tables, or 0 when none holds it.
std::uint8_t wordColour(std::string_view word, const CColours& c) {
    if (word.size() >= 24) return 0;
    const struct {
        const KeywordTable* table;
        std::uint8_t colour;
    } tables[] = {{&kCKeywordTable, c.keyword},     {&kCTypeTable, c.type},
                  {&kCFunctionTable, c.function},   {&kCStructureTable, c.structure},
                  {&kCVariableTable, c.variable}};
    // The first table that holds the word decides its colour, so the order matters.
    for (const auto& t : tables)
        if (findCName(word, *t.table)) return t.colour;
    return 0;
}

// A label starts the row: a name and one ":" (not "::", not "default:").
int labelEnd(const Cells& at, int i, int n) {
    int j = i;
    while (j < n && isWordChar(at(j))) ++j;
    // With i at 0, "next:" gives 5, while "std::x" fails on the second colon and "case 1:" on the
    // blank after the word.
    if (j == i || isDigit(at(i)) || j >= n || at(j) != ':' || (j + 1 < n && at(j + 1) == ':')) return -1;
    char word[8] = {};
    for (int k = i; k < j && k - i < 7; ++k) word[k - i] = at(k);
    if (j - i == 7 && std::string_view(word, 7) == "default") return -1;
    return j + 1;
}

}  // namespace

CLineStart cNextLineStart(std::string_view line, CLineStart start) {
    const int n = static_cast<int>(line.size());
    const auto at = [&](int i) { return line[static_cast<std::size_t>(i)]; };
    int i = 0;
    if (start == CLineStart::InComment) {
        i = commentEnd(at, 0, n);
        if (i < 0) return CLineStart::InComment;
    }
    const std::size_t first = line.find_first_not_of(" \t");
    const bool directive = start == CLineStart::InDirective ||
                           (start == CLineStart::Code && first != std::string_view::npos && line[first] == '#');
    while (i < n) {
        const char c = at(i);
        if (c == '"' || c == '\'') {
            // Literals are stepped over whole, so a comment mark inside quotes opens no comment.
            i = literalEnd(at, i, n);
        } else if (c == '/' && i + 1 < n && at(i + 1) == '/') {
            break;
        } else if (c == '/' && i + 1 < n && at(i + 1) == '*') {
            // The search starts behind the two opening characters, so that their star is not also
            // taken as part of the closing mark.
            i = commentEnd(at, i + 2, n);
            if (i < 0) return CLineStart::InComment;
        } else {
            ++i;
        }
    }
    // A backslash at the end carries a preprocessor line on to the next.
    const std::size_t last = line.find_last_not_of(" \t\r");
    // A "#define A" line ending in a backslash makes the next line a directive too, while ordinary
    // code ending the same way does not. An open block comment has returned before this and wins.
    if (directive && last != std::string_view::npos && line[last] == '\\') return CLineStart::InDirective;
    return CLineStart::Code;
}

void colourCRow(RowCells& row, const CColours& colours, CLineStart start) {
    Cells at(row);
    const int n = at.size();
    int i = 0;
    if (start == CLineStart::InComment) {
        const int end = commentEnd(at, 0, n);
        at.paint(0, end < 0 ? n : end, colours.comment);
        if (end < 0) return;
        i = end;
    }
    while (i < n && at(i) == ' ') ++i;
    // Only a row that starts as code can hold a label, not one that begins in a comment or a
    // directive.
    if (start == CLineStart::Code) {
        if (const int end = labelEnd(at, i, n); end > 0) {
            at.paintLabel(i, end, colours.label);
            i = end;
        }
    }
    // A preprocessor line, and the lines its backslashes carry on, take the
    // define colour; comments in them still show.
    const bool directive = start == CLineStart::InDirective || (i < n && at(i) == '#');
    if (directive) {
        int end = n;
        while (end > i && at(end - 1) == ' ') --end;
        at.paint(i, end, colours.define);
    }

    while (i < n) {
        const char c = at(i);
        if (c == '/' && i + 1 < n && at(i + 1) == '/') {
            // n also counts the blanks that fill the row, so the comment colour runs to its right
            // edge.
            at.paint(i, n, colours.comment);
            return;
        }
        if (c == '/' && i + 1 < n && at(i + 1) == '*') {
            const int end = commentEnd(at, i + 2, n);
            at.paint(i, end < 0 ? n : end, colours.comment);
            if (end < 0) return;
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            const int end = literalEnd(at, i, n);
            // Literals in a directive keep the define colour but are still stepped over, so two
            // slashes in a quoted path start no comment.
            if (!directive) at.paint(i, end, colours.string);
            i = end;
            continue;
        }
        if (directive) {
            ++i;
            continue;
        }
        if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(at(i + 1)))) {
            const int end = numberEnd(at, i, n);
            at.paint(i, end, colours.digits);
            i = end;
            continue;
        }
        if (isLetter(c) || c == '_') {
            int end = i;
            char word[24];
            while (end < n && isWordChar(at(end))) {
                // A name of 24 characters or more is measured but not looked up, so a shortened
                // copy cannot match a keyword.
                if (end - i < 24) word[end - i] = at(end);
                ++end;
            }
            const int len = end - i;
            if (len < 24) {
                if (const std::uint8_t colour = wordColour(std::string_view(word, static_cast<std::size_t>(len)), colours))
                    at.paint(i, end, colour);
            }
            i = end;
            continue;
        }
        if (isOperator(c)) at.paint(i, i + 1, colours.op);
        ++i;
    }
}

void CLineStates::follow(editor::TextStorage& text) {
    const std::size_t changed = text.takeChangedFrom();
    // The state of the changed line itself still holds: it depends on the lines above.
    if (changed != editor::TextStorage::kNoLineChanged) valid_ = std::min(valid_, changed + 1);
}

void CLineStates::extendTo(const editor::TextStorage& text, std::size_t want) {
    // A state follows from the text and the state of the line above, so they are worked out in
    // order from the first one that no longer holds.
    for (; valid_ <= want; ++valid_) {
        const CLineStart v =
            valid_ == 0 ? CLineStart::Code
                        : cNextLineStart(text.lineText(editor::LineIndex{static_cast<std::int32_t>(valid_ - 1)}),
                                         starts_[valid_ - 1]);
        if (valid_ < starts_.size()) {
            // Only a stored state that comes out otherwise counts as a difference; a line reached
            // for the first time does not.
            if (starts_[valid_] != v) differs_ = std::min(differs_, valid_);
            starts_[valid_] = v;
        } else {
            starts_.push_back(v);
        }
    }
}

CLineStart CLineStates::at(const editor::TextStorage& text, editor::LineIndex line) {
    // Tested against the text and not starts_, which can still hold entries from when the text was
    // longer.
    if (line.value() < 0 || line >= text.lineCount()) return CLineStart::Code;
    const auto want = static_cast<std::size_t>(line.value());
    extendTo(text, want);
    return starts_[want];
}

bool CLineStates::changedAt(const editor::TextStorage& text, editor::LineIndex line) {
    if (line.value() < 0 || line >= text.lineCount()) return false;
    const auto want = static_cast<std::size_t>(line.value());
    extendTo(text, want);
    // True for a change found anywhere up to this line, not just in it. The note is then cleared,
    // so the next call reports only what is found after this one.
    const bool changed = differs_ <= want;
    differs_ = static_cast<std::size_t>(-1);
    return changed;
}

}  // namespace asmtools
