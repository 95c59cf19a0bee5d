/*
 * Recolours one drawn row in place by scanning a plain-character copy of it and painting the
 * matching cells through Painter. Character i of the copy stands for cell i, so the scanners carry
 * a column beside a view that shrinks from the front. Later phases paint over earlier ones, so
 * their order sets the priority: in an assembly row, labels and operation codes come first, then
 * numbers, registers and directives, then strings and memory references, and last the comment. A C
 * row gets a reduced assembly pass and then the C pass on top. The copies live in the caller's
 * scratch buffers, and the returned text after the operation code points into them.
 */
#include "asmtools/syntax_colouring.h"

#include <algorithm>

#include "text/strings.h"

namespace asmtools {
namespace {

// Stands for every character outside ASCII in the working text: it is no
// letter, digit, blank, quote or bracket, so it never starts or ends a token.
constexpr char kForeign = '\x7F';

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexLetter(char c) { return c >= 'A' && c <= 'F'; }
constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isCWordChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }
using text::upper;

constexpr bool isCOperator(char c) {
    return std::string_view("!%&*+,-./:<=>?[]^|~").find(c) != std::string_view::npos;
}

char textChar(char32_t ch) { return ch < 0x80 ? static_cast<char>(ch) : kForeign; }

// The cast to unsigned char keeps the range test right where char is signed; a delimiter outside
// ASCII matches no cell.
bool cellIs(const RowCell& cell, char c) {
    return static_cast<unsigned char>(c) < 0x80 && cell.ch == static_cast<char32_t>(c);
}

// A working text that only ever loses characters at its front, so the
// "restore from the copy" of the algorithm is a reset of the view.
// Positions are 1-based as in the algorithm; 0 means not found.
struct Work {
    const char* p;
    int n;

    // The 1-based result is also the number of characters to drop to get past the hit: in "MOV AX"
    // the blank is at 4, and drop(4) leaves "AX".
    int find(char c) const {
        for (int i = 0; i < n; ++i)
            if (p[i] == c) return i + 1;
        return 0;
    }
    int findBlankOrComma() const {
        for (int i = 0; i < n; ++i)
            if (p[i] == ' ' || p[i] == ',') return i + 1;
        return 0;
    }
    // Only the view moves and the characters stay in the buffer, so a view() taken before a drop
    // remains usable after it.
    void drop(int k) {
        k = std::min(k, n);
        p += k;
        n -= k;
    }
    int dropBlanks() {
        int k = 0;
        while (k < n && p[k] == ' ') ++k;
        drop(k);
        return k;
    }
    char first() const { return n > 0 ? p[0] : ' '; }
    std::string_view view(int len) const { return {p, static_cast<std::size_t>(std::min(len, n))}; }
};

// Fills `buf` with the characters of the first `len` row entries.
int loadText(const RowCells& row, char* buf, bool toUpper) {
    // Entries past the limit are not read as text. Loops that walk the cells themselves, such as
    // the one for strings in colourAsmRow, still reach them.
    const int len = static_cast<int>(std::min<std::size_t>(row.size(), kMaxWorkingText));
    for (int i = 0; i < len; ++i) {
        const char c = textChar(row[static_cast<std::size_t>(i)].ch);
        buf[i] = toUpper ? upper(c) : c;
    }
    return len;
}

// Removes trailing blanks and appends two: the form both passes scan.
int trimAndPad(char* buf, int len) {
    while (len > 0 && buf[len - 1] == ' ') --len;
    // Both blanks are needed, because callers accept a word only if its blank lies below the
    // limit. "RET" becomes 5 characters with its blank at 4, and 4 < 5 passes; with a single blank
    // the limit would be 4 and the word would be lost. The buffer must have room for two more
    // characters than were loaded.
    buf[len++] = ' ';
    buf[len++] = ' ';
    return len;
}

// Writes into the caller's row, which must outlive it and keep its size, since the size is taken
// once at construction. Positions outside the row are ignored, so scanners may pass ends that lie
// in the appended blanks or one past an unclosed quote.
class Painter {
public:
    explicit Painter(RowCells& row) : row_(row), size_(static_cast<int>(row.size())) {}
    int size() const { return size_; }
    const RowCell& at(int i) const { return row_[static_cast<std::size_t>(i)]; }
    void paint(int i, std::uint8_t c) {
        if (i >= 0 && i < size_) {
            auto& a = row_[static_cast<std::size_t>(i)].attr;
            a = recolour(a, c);
        }
    }
    void paintRange(int from, int to, std::uint8_t c) {  // [from, to)
        for (int i = std::max(from, 0); i < std::min(to, size_); ++i) paint(i, c);
    }
    void paintLabel(int from, int to, std::uint8_t c) {
        for (int i = std::max(from, 0); i < std::min(to, size_); ++i) {
            auto& a = row_[static_cast<std::size_t>(i)].attr;
            a = recolourLabel(a, c);
        }
    }

private:
    RowCells& row_;
    int size_;
};

// Colours an operation code found at cell `col`: the word in the code
// colour, then the non-blank cells of its operands, up to the comment.
void paintInstruction(Painter& out, int col, const AsmColours& colours, char delimiter) {
    // Turns true at the first blank and stays so. In "MOV AX,BX ; x" cells 0-2 get the code
    // colour, 4-8 the operand colour, and the delimiter at 10 ends the loop. Blank cells keep
    // their attribute.
    bool operands = false;
    for (int i = col; i < out.size(); ++i) {
        const RowCell& cell = out.at(i);
        if (i > col && cellIs(cell, delimiter)) break;
        if (cell.ch == U' ') {
            operands = true;
            continue;
        }
        out.paint(i, operands ? colours.operand : colours.opcode);
    }
}

// Whether a word (not its delimiter) may be tried as an operation code.
bool mayBeOpcode(std::string_view word) {
    const char c = word.empty() ? ' ' : word[0];
    return c != '!' && c != '-' && !isDigit(c);
}

struct InstructionPass {
    bool cRules = false;  // C rows: never INT, and stop after the first found code
};

// Label and operation-code phase. Returns false when the row has no word
// before the limit (the later word phase is skipped then too).
bool labelAndOpcodes(Work w, int col, int limit, int cpos, Painter& out, const AsmColours& colours,
                     char delimiter, InstructionPass pass, AsmRowInfo& info) {
    // The delimiter is the very first character, so the whole row is a comment.
    if (cpos == 1) return false;
    int sp = w.find(' ');
    if (sp == 0 || sp >= limit) return false;
    const int colon = w.find(':');
    // Only a colon before the first blank makes a label. "LOOP1: MOV AX,1" has its colon at 6 and
    // its blank at 7, so six cells are painted, colon included, and the code word starts at column
    // 7. In "MOV AX,ES:[DI]" the blank comes first and there is no label.
    if (colon != 0 && colon < sp) {
        out.paintLabel(col, col + colon, colours.label);
        w.drop(colon);
        col += colon;
        col += w.dropBlanks();
        sp = w.find(' ');
        // A row with nothing but a label ends here, as only blanks were left and they are dropped.
        if (sp == 0 || sp >= limit) return false;
    }
    // The second word is tried even when the first was found. If both are operation codes, the
    // second repaints its own cells from operand to code colour and replaces the first in `info`.
    for (int word = 0; word < 2; ++word) {
        if (word == 1) {
            col += w.dropBlanks();
            sp = w.find(' ');
            if (sp == 0 || sp >= limit) return true;
        }
        const std::string_view text = w.view(sp - 1);
        w.drop(sp);
        bool found = false;
        // The text is in upper case, so the C type "int" would otherwise be looked up as the
        // instruction INT.
        if (mayBeOpcode(text) && !(pass.cRules && text == "INT")) {
            if (auto n = findOpcode(text)) {
                paintInstruction(out, col, colours, delimiter);
                info.opcode = n;
                // Starts behind the blank that ended the code word and runs to the end of the
                // working text, so a comment is still part of it.
                info.afterOpcode = w.view(w.n);
                found = true;
            }
        }
        if (found && pass.cRules) return true;
        col += static_cast<int>(text.size()) + 1;
    }
    return true;
}

// Memory references: the cells between "[" and the next "]".
int paintMemoryReference(Painter& out, int i, std::uint8_t colour) {
    // The brackets keep their colour. Without a "]" the cells are painted to the row's end and the
    // result is past the size, which ends the caller's loop.
    int j = i + 1;
    while (j < out.size() && out.at(j).ch != U']') out.paint(j++, colour);
    return j + 1;
}

}  // namespace

bool isAsmNumber(std::string_view word) {
    // The cut to ten characters comes before the trimming, so only the first ten decide: a decimal
    // number of twelve digits still passes.
    word = word.substr(0, 10);
    while (!word.empty() && (word.back() == ' ' || word.back() == ',')) word.remove_suffix(1);
    if (word.empty()) return false;
    if (word.size() == 1) return isDigit(word[0]);
    bool hex = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool last = i + 1 == word.size();
        if (isHexLetter(c)) hex = true;
        else if (!isDigit(c) && !(last && c == 'H')) return false;
    }
    // Hex letters demand a closing H and a leading digit: "0FFH" is a number, "FFH" and "12A" are
    // not, and "AH" is left for the register test. "10H" has no hex letter and passes without this
    // check.
    return !hex || (word.back() == 'H' && isDigit(word[0]));
}

bool isAsmRegister(std::string_view word) {
    static constexpr std::string_view kRegisters[] = {
        "AL", "AH", "BL", "BH", "CL", "CH", "DL", "DH", "AX", "BX",
        "CX", "DX", "EAX", "EBX", "ECX", "EDX", "DI", "SI", "BP", "SP",
        "EDI", "ESI", "EBP", "ESP", "CS", "DS", "ES", "FS", "GS"};
    word = word.substr(0, 10);
    while (!word.empty() && (word.back() == ' ' || word.back() == ',')) word.remove_suffix(1);
    return std::find(std::begin(kRegisters), std::end(kRegisters), word) != std::end(kRegisters);
}

AsmRowInfo colourAsmRow(RowCells& row, const AsmColours& colours, char delimiter,
                        ColourScratch& scratch) {
    AsmRowInfo info;
    Painter out(row);
    char* text = scratch.upper.data();
    const int len = trimAndPad(text, loadText(row, text, true));
    const Work full{text, len};
    // The first delimiter in the text, even one inside quotes; the string phase below moves it in
    // that case.
    int cpos = full.find(delimiter);
    const int limit = cpos != 0 ? cpos : len;

    Work w = full;
    int col = w.dropBlanks();
    const bool words =
        labelAndOpcodes(w, col, limit, cpos, out, colours, delimiter, InstructionPass{}, info);

    if (words) {  // numbers, registers, directives
        w = full;
        col = w.dropBlanks();
        for (;;) {
            const int d = w.findBlankOrComma();
            if (d == 0 || d >= limit) break;
            // The word includes the blank or comma that ended it, and n leaves that out of the
            // painting. A comma standing alone gives d = 1 and n = 0, so nothing is painted.
            const std::string_view word = w.view(d);
            w.drop(d);
            const int n = d - 1;
            if (word[0] != '!' && word[0] != '-') {
                if (isAsmNumber(word)) out.paintRange(col, col + n, colours.number);
                else if (isAsmRegister(word)) out.paintRange(col, col + n, colours.reg);
                else if (isDirective(word)) out.paintRange(col, col + n, colours.directive);
            }
            col += d;
            col += w.dropBlanks();
        }
    }

    bool quotedDelimiter = false;  // strings and memory references
    for (int i = 0; i < out.size();) {
        const char32_t ch = out.at(i).ch;
        if (ch == U'"' || ch == U'\'') {
            out.paint(i, colours.string);
            int j = i + 1;
            bool holdsDelimiter = false;
            for (; j < out.size() && out.at(j).ch != ch; ++j) {
                if (cellIs(out.at(j), delimiter)) holdsDelimiter = true;
                out.paint(j, colours.string);
            }
            out.paint(j, colours.string);
            if (holdsDelimiter && cpos != 0) {
                quotedDelimiter = true;
                // The 1-based position of the cell after the closing quote, from where the comment
                // phase searches again. In `DB ";" ; x` the first delimiter is at 5 and the quote
                // closes at index 5, so cpos becomes 7 and the search from index 6 finds the real
                // delimiter at 7.
                cpos = j + 2;
            }
            i = j + 1;
        } else if (ch == U'[') {
            i = paintMemoryReference(out, i, colours.memory);
        } else {
            ++i;
        }
    }

    // Runs last so that the comment colour covers whatever the earlier phases painted behind the
    // delimiter. If no further delimiter follows a quoted one, start reaches the row's end and
    // nothing is painted.
    if (cpos != 0) {  // comment
        int start = cpos - 1;
        if (quotedDelimiter) {
            while (start < out.size() && !cellIs(out.at(start), delimiter)) ++start;
        }
        out.paintRange(start, out.size(), colours.comment);
    }
    return info;
}

void colourCRow(RowCells& row, const SyntaxColours& colours, char delimiter,
                ColourScratch& scratch) {
    Painter out(row);
    const AsmColours& a = colours.asmColours;
    const CColours& c = colours.cColours;

    // Reduced assembly pass over the row's text as it stands.
    char* text = scratch.upper.data();
    // No blanks are appended here, so a word counts in this pass only if the row itself has a
    // blank after it.
    const int right = loadText(row, text, true);
    const Work full{text, right};
    const int cpos = full.find(delimiter);
    const int limit = cpos != 0 ? cpos : right;
    Work w = full;
    int col = w.dropBlanks();
    AsmRowInfo unused;
    if (labelAndOpcodes(w, col, limit, cpos, out, a, delimiter, InstructionPass{true}, unused)) {
        w = full;
        col = w.dropBlanks();
        for (;;) {
            const int d = w.find(' ');
            if (d == 0 || d >= limit) break;
            const std::string_view word = w.view(d);
            w.drop(d);
            if (mayBeOpcode(word) && isDirective(word)) out.paintRange(col, col + d - 1, a.directive);
            col += d;
            col += w.dropBlanks();
        }
    }
    for (int i = 0; i < out.size();) {
        if (out.at(i).ch == U'[') i = paintMemoryReference(out, i, a.memory);
        else ++i;
    }

    // C pass, on the text in its own case.
    char* p = scratch.plain.data();
    // Loaded again without the upper-casing, because C names depend on case.
    const int len = trimAndPad(p, loadText(row, p, false));
    col = 0;
    while (col < len && p[col] == ' ') ++col;
    Work rest{p + col, len - col};
    const int sp = rest.find(' ');
    // The first word is a label if its last character is a colon: for "done: x" the blank is at 6
    // and p[4] is the colon. The token loop starts behind it, so "default:" takes the label colour
    // and is not looked up as a keyword.
    if (sp > 1 && sp < len && rest.p[sp - 2] == ':') {
        out.paintLabel(col, col + sp - 1, c.label);
        col += sp - 1;
        while (col < len && p[col] == ' ') ++col;
    }
    if (col < len && p[col] == '#') {
        // The appended blanks are left out. Returning here keeps strings and comments on such a
        // row in the define colour.
        out.paintRange(col, len - 2, c.define);
        return;
    }
    static constexpr const KeywordTable* kTables[] = {&kCFunctionTable, &kCKeywordTable, &kCTypeTable,
                                                      &kCStructureTable, &kCVariableTable};
    // Matched to kTables by index, so both lists must keep the same order. A name found in several
    // tables takes the colour of the first.
    const std::uint8_t tableColours[] = {c.function, c.keyword, c.type, c.structure, c.variable};
    for (int i = col; i < len;) {
        const char ch = p[i];
        if (isCWordChar(ch)) {
            int end = i;
            while (end < len && isCWordChar(p[end])) ++end;
            const char next = end < len ? p[end] : ' ';
            // Words followed by anything else are not looked up: "int x" is coloured, the "int" of
            // "int*" is not.
            if (next == ' ' || next == '(' || next == ')' || next == ';') {
                const std::string_view word(p + i, static_cast<std::size_t>(end - i));
                for (std::size_t t = 0; t < std::size(kTables); ++t) {
                    if (findCName(word, *kTables[t])) {
                        out.paintRange(i, end, tableColours[t]);
                        break;
                    }
                }
            }
            i = end;
        } else if (ch == '"') {
            out.paint(i, c.string);
            int j = i + 1;
            for (; j < len; ++j) {
                out.paint(j, c.string);
                // A quote right after a backslash does not close the string. Without a closing
                // quote the rest of the text is painted and the outer loop ends.
                if (p[j] == '"' && p[j - 1] != '\\') break;
            }
            i = j + 1;
        } else if (ch == '/' && i + 1 < len && p[i + 1] == '/') {
            out.paintRange(i, len, c.comment);
            return;
        } else {
            if (ch != '\'' && ch != '(' && ch != ')' && isCOperator(ch)) out.paint(i, c.op);
            ++i;
        }
    }
}

}  // namespace asmtools
