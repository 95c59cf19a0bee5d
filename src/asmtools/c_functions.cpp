#include "asmtools/c_functions.h"

#include <utility>

#include "asmtools/keyword_tables.h"
#include "editor/columns.h"

namespace asmtools {
namespace {

constexpr std::size_t kMaxDeclaration = 400;

constexpr bool isWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9'); }

bool isKeyword(std::string_view w) {
    return w.size() < 24 && (findCName(w, kCKeywordTable) || findCName(w, kCControlTable));
}

// Words whose parenthesised part belongs to the declaration, not a name:
// attributes and the like between the name's parameters and the body.
bool isDecorator(std::string_view w) {
    return w == "__attribute__" || w == "__declspec" || w == "__asm__" || w == "asm" || w == "__THROW" ||
           w == "_Alignas" || w == "alignas";
}

// Reads the code of a source character by character, leaving out comments,
// literals and preprocessor lines (with their continuation lines).
class CodeReader {
public:
    explicit CodeReader(SourceLines lines) : lines_(lines) { startLine(); }

    bool done() const { return line_ >= lines_.size(); }
    // Where the character that `next` returned last stands.
    std::size_t line() const { return lastLine_; }
    std::size_t byte() const { return lastByte_; }
    // The preprocessor lines passed over since the last call, by their
    // word ("if", "else", "define", ...); an "#if 0" block is left out whole.
    std::vector<std::string_view> takeDirectives() { return std::exchange(directives_, {}); }

    // The next code character; a line end reads as a blank. A literal reads
    // as one character, its quote, so that nothing inside it counts.
    char next() {
        for (;;) {
            if (done()) return '\0';
            const std::string_view s = lines_[line_];
            if (byte_ >= s.size()) {
                ++line_;
                startLine();
                return ' ';
            }
            const char c = s[byte_];
            if (inComment_) {
                if (c == '*' && byte_ + 1 < s.size() && s[byte_ + 1] == '/') {
                    inComment_ = false;
                    byte_ += 2;
                    return ' ';
                }
                ++byte_;
                continue;
            }
            if (c == '/' && byte_ + 1 < s.size() && s[byte_ + 1] == '/') {
                byte_ = s.size();
                continue;
            }
            if (c == '/' && byte_ + 1 < s.size() && s[byte_ + 1] == '*') {
                inComment_ = true;
                byte_ += 2;
                continue;
            }
            if (c == '"' || c == '\'') {
                std::size_t j = byte_ + 1;
                while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
                lastLine_ = line_;
                lastByte_ = byte_;
                byte_ = std::min(j + 1, s.size());
                return c;
            }
            lastLine_ = line_;
            lastByte_ = byte_++;
            return c == '\t' || c == '\r' ? ' ' : c;
        }
    }
    // The character `next` would read, when it stands on the current line.
    char peek() const {
        if (done() || inComment_) return ' ';
        const std::string_view s = lines_[line_];
        return byte_ < s.size() ? s[byte_] : ' ';
    }

private:
    // Passes over preprocessor lines at the start of a line.
    void startLine() {
        byte_ = 0;
        while (!inComment_ && line_ < lines_.size()) {
            const std::string_view s = lines_[line_];
            const std::size_t first = s.find_first_not_of(" \t");
            if (first == std::string_view::npos || s[first] != '#') return;
            const std::string_view word = directiveWord(s, first);
            const bool disabled = word == "if" && isZero(s.substr(first));
            if (!disabled) directives_.push_back(word);
            bool continued = true;
            while (continued && line_ < lines_.size()) {
                const std::string_view t = lines_[line_];
                const std::size_t last = t.find_last_not_of(" \t\r");
                continued = last != std::string_view::npos && t[last] == '\\';
                ++line_;
            }
            if (disabled) skipDisabled();
        }
    }

    // The word after the "#" at `hash`: "if", "ifdef", "endif", ...
    static std::string_view directiveWord(std::string_view s, std::size_t hash) {
        std::size_t b = s.find_first_not_of(" \t", hash + 1);
        if (b == std::string_view::npos) return {};
        std::size_t e = b;
        while (e < s.size() && isWordChar(s[e])) ++e;
        return s.substr(b, e - b);
    }
    // "#if 0", with nothing but blanks or a comment after the 0.
    static bool isZero(std::string_view d) {
        const std::size_t at = d.find("if") + 2;
        const std::size_t b = d.find_first_not_of(" \t", at);
        if (b == std::string_view::npos || d[b] != '0') return false;
        const std::size_t after = d.find_first_not_of(" \t\r", b + 1);
        return after == std::string_view::npos || d[after] == '/';
    }
    // Passes over the lines of an "#if 0" up to and with its "#else",
    // "#elif" or "#endif": what follows counts as code outside any "#if".
    void skipDisabled() {
        int depth = 0;
        for (; line_ < lines_.size(); ++line_) {
            const std::string_view t = lines_[line_];
            const std::size_t first = t.find_first_not_of(" \t");
            if (first == std::string_view::npos || t[first] != '#') continue;
            const std::string_view w = directiveWord(t, first);
            if (w == "if" || w == "ifdef" || w == "ifndef") ++depth;
            else if (w == "endif" && depth > 0) --depth;
            else if (depth == 0 && (w == "endif" || w == "else" || w == "elif")) {
                ++line_;
                return;
            }
        }
    }

    SourceLines lines_;
    std::size_t line_ = 0;
    std::size_t byte_ = 0;
    std::size_t lastLine_ = 0, lastByte_ = 0;
    bool inComment_ = false;
    std::vector<std::string_view> directives_;
};

void appendCollapsed(std::string& out, char c) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) return;
    if (out.size() < kMaxDeclaration) out += c;
}

}  // namespace

std::vector<CFunction> findCFunctions(SourceLines lines) {
    std::vector<CFunction> found;
    CodeReader in(lines);
    int braces = 0, parens = 0;
    struct Branches {
        int atIf;      // the brace depth at the "#if"
        int firstEnd;  // at the end of its first branch; -1 while in it
    };
    std::vector<Branches> branches;
    std::string declaration;  // the file-level text since the last ";", "}" or directive
    // The last word read at file level, and the candidate: the word before
    // the last parameter list that closed at file level.
    CFunction lastWord, candidate;
    // A name inside the first list, followed by its own list: the function
    // of "(*name(...))", which returns a function pointer.
    CFunction innerWord, inner;
    bool innerWordOpen = false;
    bool candidateClosed = false;  // the candidate's list was the last thing read
    bool afterDecorator = false;   // the list that closed belonged to an attribute
    bool lastWordOpen = false;     // lastWord is the last thing read
    bool decoratorOpen = false;    // an attribute word is the last thing read
    char lastSignificant = ' ';    // the last character read that is not a blank ('a' for a word)

    while (!in.done()) {
        const char c = in.next();
        const std::size_t line = in.line(), byte = in.byte();
        for (const std::string_view d : in.takeDirectives()) {
            // The branches of an "#if" each open and close their own braces
            // ("#if A" "if (x) {" "#else" "if (y) {" "#endif"): the first
            // branch counts, the others start from the depth at the "#if".
            if (d == "if" || d == "ifdef" || d == "ifndef") {
                branches.push_back({braces, -1});
            } else if ((d == "else" || d == "elif") && !branches.empty()) {
                if (branches.back().firstEnd < 0) branches.back().firstEnd = braces;
                braces = branches.back().atIf;
            } else if (d == "endif" && !branches.empty()) {
                if (branches.back().firstEnd >= 0) braces = branches.back().firstEnd;
                branches.pop_back();
            }
            if (braces == 0) {
                declaration.clear();
                candidateClosed = lastWordOpen = false;
            }
        }
        if (braces > 0) {
            if (c == '{') ++braces;
            else if (c == '}' && --braces == 0) {
                declaration.clear();
                candidateClosed = lastWordOpen = false;
            }
            continue;
        }
        if (isWordStart(c)) {
            std::string word(1, c);
            while (isWordChar(in.peek())) word += in.next();
            if (parens == 0 && isDecorator(word)) {
                decoratorOpen = true;
                lastWordOpen = false;
            } else if (parens == 0) {
                lastWord = CFunction{word, line, byte, {}};
                lastWordOpen = true;
                decoratorOpen = candidateClosed = false;
            } else if (parens == 1) {
                innerWord = CFunction{word, line, byte, {}};
                innerWordOpen = true;
            }
            lastSignificant = 'a';
            for (const char w : word) appendCollapsed(declaration, w);
            continue;
        }
        if (c == ' ') {
            appendCollapsed(declaration, ' ');
            continue;
        }
        appendCollapsed(declaration, c);
        const char before = lastSignificant;
        lastSignificant = c;
        switch (c) {
        case '(':
            if (parens++ == 0) {
                afterDecorator = decoratorOpen;
                inner = CFunction{};
                if (afterDecorator) {
                } else if (lastWordOpen && !isKeyword(lastWord.name)) {
                    candidate = lastWord;
                } else if (!candidateClosed) {
                    candidate = CFunction{};
                }
                // After the candidate's list: the parameters of the function
                // pointer it returns, "void (*signal(int, ...))(int)".
            } else if (parens == 2 && innerWordOpen && !isKeyword(innerWord.name)) {
                inner = innerWord;
            }
            lastWordOpen = decoratorOpen = innerWordOpen = false;
            break;
        case ')':
            if (parens > 0 && --parens == 0) {
                if (!afterDecorator) {
                    if (candidate.name.empty()) candidate = inner;  // the name inside "(*name(...))"
                    candidate.declaration = declaration;
                    candidateClosed = !candidate.name.empty();
                }
            }
            innerWordOpen = false;
            break;
        case '{':
            if (parens == 0 && before == '"') {  // extern "C" { holds definitions
                declaration.clear();
                break;
            }
            if (parens == 0) {
                if (candidateClosed) {
                    CFunction f = candidate;
                    while (!f.declaration.empty() && f.declaration.back() == ' ') f.declaration.pop_back();
                    found.push_back(std::move(f));
                }
                braces = 1;
                candidateClosed = lastWordOpen = false;
            }
            break;
        case ';':
        case '}':
            if (parens == 0) {
                declaration.clear();
                candidateClosed = lastWordOpen = false;
            }
            break;
        default:
            innerWordOpen = false;
            if (parens == 0) {
                // Anything but an attribute's words between the list and the body ends the candidate.
                lastWordOpen = decoratorOpen = false;
                if (c != '*' && c != '&') candidateClosed = false;
            }
            break;
        }
    }
    return found;
}

WorksheetRow cFunctionRow(const CFunction& f, std::size_t number, SourceLines lines, int tabSize) {
    const editor::Column col =
        editor::columnOfByte(lines[f.line], editor::ByteOffset{static_cast<std::int32_t>(f.byte)}, tabSize);
    WorksheetRow row{rowPrefix(number) + f.name, col, static_cast<std::int32_t>(f.line + 1)};
    if (row.text.size() < 30) row.text.resize(31, ' ');
    row.text += ' ';
    row.text += f.declaration;
    limitRow(row.text);
    return row;
}

std::vector<WorksheetRow> scanCFunctions(SourceLines lines, int tabSize) {
    std::vector<WorksheetRow> rows;
    for (const CFunction& f : findCFunctions(lines)) rows.push_back(cFunctionRow(f, rows.size() + 1, lines, tabSize));
    capRows(rows);
    return rows;
}

}  // namespace asmtools
