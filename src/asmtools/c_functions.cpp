#include "asmtools/c_functions.h"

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
    // True when a preprocessor line was passed over since the last call.
    bool tookDirective() {
        const bool d = directive_;
        directive_ = false;
        return d;
    }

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
            directive_ = true;
            bool continued = true;
            while (continued && line_ < lines_.size()) {
                const std::string_view t = lines_[line_];
                const std::size_t last = t.find_last_not_of(" \t\r");
                continued = last != std::string_view::npos && t[last] == '\\';
                ++line_;
            }
        }
    }

    SourceLines lines_;
    std::size_t line_ = 0;
    std::size_t byte_ = 0;
    std::size_t lastLine_ = 0, lastByte_ = 0;
    bool inComment_ = false;
    bool directive_ = false;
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
    std::string declaration;  // the file-level text since the last ";", "}" or directive
    // The last word read at file level, and the candidate: the word before
    // the last parameter list that closed at file level.
    CFunction lastWord, candidate;
    bool candidateClosed = false;  // the candidate's list was the last thing read
    bool afterDecorator = false;   // the list that closed belonged to an attribute
    bool lastWordOpen = false;     // lastWord is the last thing read
    bool decoratorOpen = false;    // an attribute word is the last thing read
    char lastSignificant = ' ';    // the last character read that is not a blank ('a' for a word)

    while (!in.done()) {
        const char c = in.next();
        const std::size_t line = in.line(), byte = in.byte();
        if (in.tookDirective() && braces == 0) {
            declaration.clear();
            candidateClosed = lastWordOpen = false;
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
                if (!afterDecorator) {
                    if (lastWordOpen && !isKeyword(lastWord.name)) candidate = lastWord;
                    else candidate = CFunction{};
                }
            }
            lastWordOpen = decoratorOpen = false;
            break;
        case ')':
            if (parens > 0 && --parens == 0) {
                if (!afterDecorator) {
                    candidate.declaration = declaration;
                    candidateClosed = !candidate.name.empty();
                }
            }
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
