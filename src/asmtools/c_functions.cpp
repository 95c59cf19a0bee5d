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

// Follows the code of a source at file level and keeps the definitions:
// a name, its parameter list and a body. Bodies are passed over by their
// braces; the words and lists before a body decide whether it is one.
class DefinitionFinder {
public:
    std::vector<CFunction> found;

    void directive(std::string_view d) {
        // The branches of an "#if" each open and close their own braces
        // ("#if A" "if (x) {" "#else" "if (y) {" "#endif"): the first
        // branch counts, the others start from the depth at the "#if".
        if (d == "if" || d == "ifdef" || d == "ifndef") {
            branches_.push_back({braces_, -1});
        } else if ((d == "else" || d == "elif") && !branches_.empty()) {
            if (branches_.back().firstEnd < 0) branches_.back().firstEnd = braces_;
            braces_ = branches_.back().atIf;
        } else if (d == "endif" && !branches_.empty()) {
            if (branches_.back().firstEnd >= 0) braces_ = branches_.back().firstEnd;
            branches_.pop_back();
        }
        if (braces_ == 0) endDeclaration();
    }

    // True when `c` lies in a body (and is dealt with).
    bool inBody(char c) {
        if (braces_ == 0) return false;
        if (c == '{') ++braces_;
        else if (c == '}' && --braces_ == 0) endDeclaration();
        return true;
    }

    void word(const std::string& w, std::size_t line, std::size_t byte) {
        if (parens_ == 0 && isDecorator(w)) {
            decoratorOpen_ = true;
            lastWordOpen_ = false;
        } else if (parens_ == 0) {
            lastWord_ = CFunction{w, line, byte, {}};
            lastWordOpen_ = true;
            decoratorOpen_ = candidateClosed_ = false;
        } else if (parens_ == 1) {
            innerWord_ = CFunction{w, line, byte, {}};
            innerWordOpen_ = true;
        }
        lastSignificant_ = 'a';
        for (const char c : w) append(c);
    }

    void blank() { append(' '); }

    void punctuation(char c) {
        append(c);
        const char before = lastSignificant_;
        lastSignificant_ = c;
        switch (c) {
        case '(': openList(); break;
        case ')': closeList(); break;
        case '{': openBrace(before); break;
        case ';':
        case '}':
            if (parens_ == 0) endDeclaration();
            break;
        default:
            innerWordOpen_ = false;
            if (parens_ == 0) {
                // Anything but an attribute between the list and the body ends the candidate.
                lastWordOpen_ = decoratorOpen_ = false;
                if (c != '*' && c != '&') candidateClosed_ = false;
            }
            break;
        }
    }

private:
    struct Branches {
        int atIf;      // the brace depth at the "#if"
        int firstEnd;  // at the end of its first branch; -1 while in it
    };

    void append(char c) { appendCollapsed(declaration_, c); }
    void endDeclaration() {
        declaration_.clear();
        candidateClosed_ = lastWordOpen_ = false;
    }

    void openList() {
        if (parens_++ == 0) {
            listOfDecorator_ = decoratorOpen_;
            inner_ = CFunction{};
            if (listOfDecorator_) {
            } else if (lastWordOpen_ && !isKeyword(lastWord_.name)) {
                candidate_ = lastWord_;
            } else if (!candidateClosed_) {
                candidate_ = CFunction{};
            }
            // Right after the candidate's list: the parameters of the
            // function pointer it returns, "void (*signal(int, ...))(int)".
        } else if (parens_ == 2 && innerWordOpen_ && !isKeyword(innerWord_.name)) {
            inner_ = innerWord_;
        }
        lastWordOpen_ = decoratorOpen_ = innerWordOpen_ = false;
    }

    void closeList() {
        if (parens_ > 0 && --parens_ == 0 && !listOfDecorator_) {
            if (candidate_.name.empty()) candidate_ = inner_;  // the name inside "(*name(...))"
            candidate_.declaration = declaration_;
            candidateClosed_ = !candidate_.name.empty();
        }
        innerWordOpen_ = false;
    }

    void openBrace(char before) {
        if (parens_ != 0) return;
        if (before == '"') {  // extern "C" { holds definitions
            declaration_.clear();
            return;
        }
        if (candidateClosed_) {
            CFunction f = candidate_;
            while (!f.declaration.empty() && f.declaration.back() == ' ') f.declaration.pop_back();
            found.push_back(std::move(f));
        }
        braces_ = 1;
        candidateClosed_ = lastWordOpen_ = false;
    }

    int braces_ = 0, parens_ = 0;
    std::vector<Branches> branches_;
    std::string declaration_;  // the file-level text since the last ";", "}" or directive
    // The last word read at file level, and the candidate: the word before
    // the last parameter list that closed at file level.
    CFunction lastWord_, candidate_;
    // A name inside the first list, followed by its own list: the function
    // of "(*name(...))", which returns a function pointer.
    CFunction innerWord_, inner_;
    bool innerWordOpen_ = false;
    bool candidateClosed_ = false;   // the candidate's list was the last thing read
    bool listOfDecorator_ = false;   // the open list belongs to an attribute
    bool lastWordOpen_ = false;      // lastWord_ is the last thing read
    bool decoratorOpen_ = false;     // an attribute word is the last thing read
    char lastSignificant_ = ' ';     // the last character read that is not a blank ('a' for a word)
};

}  // namespace

std::vector<CFunction> findCFunctions(SourceLines lines) {
    CodeReader in(lines);
    DefinitionFinder finder;
    while (!in.done()) {
        const char c = in.next();
        const std::size_t line = in.line(), byte = in.byte();
        for (const std::string_view d : in.takeDirectives()) finder.directive(d);
        if (finder.inBody(c)) continue;
        if (isWordStart(c)) {
            std::string word(1, c);
            while (isWordChar(in.peek())) word += in.next();
            finder.word(word, line, byte);
        } else if (c == ' ') {
            finder.blank();
        } else {
            finder.punctuation(c);
        }
    }
    return std::move(finder.found);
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
