#include "asmtools/syntax_colouring.h"

#include <algorithm>

#include "asmtools/x86_keywords.h"
#include "text/strings.h"

namespace asmtools {
namespace {

// Stands for every character outside ASCII in the working text: it is no
// letter, digit, blank, quote or bracket, so it never starts or ends a token.
constexpr char kForeign = '\x7F';

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexLetter(char c) { return c >= 'A' && c <= 'F'; }
constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
using text::upper;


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
    AsmSyntax syntax = AsmSyntax::Intel;
};

// A word as the x86-64 tables take it: without its delimiter and trailing blanks or commas.
std::string_view bareWord(std::string_view word) {
    word = word.substr(0, std::min<std::size_t>(word.size(), 32));
    while (!word.empty() && (word.back() == ' ' || word.back() == ',')) word.remove_suffix(1);
    return word;
}

bool isModernMnemonic(std::string_view text, AsmSyntax syntax) {
    return syntax == AsmSyntax::Att ? isAttMnemonic(text) : isX86Mnemonic(text);
}

// Label and operation-code phase. Returns false when the row has no word
// before the limit (the later word phase is skipped then too).
bool labelAndOpcodes(Work w, int col, int limit, int cpos, Painter& out, const AsmColours& colours,
                     char delimiter, InstructionPass pass, AsmRowInfo& info) {
    if (cpos == 1) return false;
    int sp = w.find(' ');
    if (sp == 0 || sp >= limit) return false;
    const int colon = w.find(':');
    if (colon != 0 && colon < sp) {
        out.paintLabel(col, col + colon, colours.label);
        w.drop(colon);
        col += colon;
        col += w.dropBlanks();
        sp = w.find(' ');
        if (sp == 0 || sp >= limit) return false;
    }
    for (int word = 0; word < 2; ++word) {
        if (word == 1) {
            col += w.dropBlanks();
            sp = w.find(' ');
            if (sp == 0 || sp >= limit) return true;
        }
        const std::string_view text = w.view(sp - 1);
        w.drop(sp);
        if (mayBeOpcode(text)) {
            if (auto n = findOpcode(text)) {
                paintInstruction(out, col, colours, delimiter);
                info.opcode = n;
                info.afterOpcode = w.view(w.n);
            } else if (isModernMnemonic(text, pass.syntax)) {
                paintInstruction(out, col, colours, delimiter);
                info.afterOpcode = w.view(w.n);
            }
        }
        col += static_cast<int>(text.size()) + 1;
    }
    return true;
}

// Memory references: the cells between "[" and the next "]" (in AT&T
// syntax between "(" and ")").
int paintMemoryReference(Painter& out, int i, std::uint8_t colour, char32_t close = U']') {
    int j = i + 1;
    while (j < out.size() && out.at(j).ch != close) out.paint(j++, colour);
    return j + 1;
}

// A word the design's tables do not know, tried in the x86-64 tables:
// "0x1F", "$1", "R8D", "%RAX", "%MACRO", ".GLOBL". A register inside an
// AT&T memory operand ("8(%RSP)") is found from its "%".
bool isSegmentRegister(std::string_view w) {
    return w.size() == 2 && w[1] == 'S' && std::string_view("CDEFGS").find(w[0]) != std::string_view::npos;
}

// The register of an AVX-512 operand with its decorators, "ZMM1{K1}{Z}":
// the length of the register part, 0 when the word is none.
int decoratedRegisterLength(std::string_view w) {
    const std::size_t brace = w.find('{');
    if (brace == 0 || brace == std::string_view::npos || w.back() != '}') return 0;
    std::string_view reg = w.substr(0, brace);
    if (reg[0] == '%') reg.remove_prefix(1);
    return isX86Register(reg) ? static_cast<int>(brace) : 0;
}

void paintModernWord(Painter& out, int col, int n, std::string_view w, const AsmColours& colours) {
    if (w.empty()) return;
    // A segment override before the operand, "FS:[RAX]", AT&T's "%FS:0X28".
    if (const std::size_t colon = w.find(':'); colon != std::string_view::npos) {
        const std::string_view seg = w.substr(w[0] == '%' ? 1 : 0, colon - (w[0] == '%' ? 1 : 0));
        if (isSegmentRegister(seg)) {
            out.paintRange(col, col + static_cast<int>(colon), colours.reg);
            const int rest = static_cast<int>(colon) + 1;
            if (rest < n) paintModernWord(out, col + rest, n - rest, w.substr(colon + 1), colours);
            return;
        }
    }
    // The mask register in its braces is a register too ("{K1}", AT&T's "{%K1}").
    for (std::size_t open = w.find('{'); open != std::string_view::npos; open = w.find('{', open + 1)) {
        const std::size_t close = w.find('}', open);
        if (close == std::string_view::npos) break;
        std::string_view inner = w.substr(open + 1, close - open - 1);
        if (!inner.empty() && inner[0] == '%') inner.remove_prefix(1);
        if (isX86Register(inner)) out.paintRange(col + static_cast<int>(open) + 1, col + static_cast<int>(close), colours.reg);
    }
    if (const int reg = decoratedRegisterLength(w); reg > 0) {
        out.paintRange(col, col + reg, colours.reg);
        return;
    }
    if (isModernNumber(w)) {
        out.paintRange(col, col + n, colours.number);
        return;
    }
    if (w[0] == '%' && isX86Register(w.substr(1))) {
        out.paintRange(col, col + n, colours.reg);
        return;
    }
    // SS is no register to the design's colouring; it stays so in its rows.
    if (w != "SS" && isX86Register(w)) out.paintRange(col, col + n, colours.reg);
    else if (isX86Directive(w)) out.paintRange(col, col + n, colours.directive);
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
    // The names packed into integers, so one word is tested by integer
    // compares: two or three letters, first letter in the low byte.
    static constexpr auto pack = [](std::string_view n) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n.size(); ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(n[i])) << (8 * i);
        return v;
    };
    static constexpr std::uint32_t kRegisters[] = {
        pack("AL"), pack("AH"), pack("BL"), pack("BH"), pack("CL"), pack("CH"), pack("DL"), pack("DH"),
        pack("AX"), pack("BX"), pack("CX"), pack("DX"), pack("EAX"), pack("EBX"), pack("ECX"), pack("EDX"),
        pack("DI"), pack("SI"), pack("BP"), pack("SP"), pack("EDI"), pack("ESI"), pack("EBP"), pack("ESP"),
        pack("CS"), pack("DS"), pack("ES"), pack("FS"), pack("GS")};
    word = word.substr(0, 10);
    while (!word.empty() && (word.back() == ' ' || word.back() == ',')) word.remove_suffix(1);
    if (word.size() < 2 || word.size() > 3) return false;
    const std::uint32_t v = pack(word);
    return std::find(std::begin(kRegisters), std::end(kRegisters), v) != std::end(kRegisters);
}


AsmRowInfo colourAsmRow(RowCells& row, const AsmColours& colours, char delimiter,
                        ColourScratch& scratch, AsmSyntax syntax) {
    AsmRowInfo info;
    Painter out(row);
    char* text = scratch.upper.data();
    const int len = trimAndPad(text, loadText(row, text, true));
    const Work full{text, len};
    int cpos = full.find(delimiter);
    const int limit = cpos != 0 ? cpos : len;

    Work w = full;
    int col = w.dropBlanks();
    const bool words =
        labelAndOpcodes(w, col, limit, cpos, out, colours, delimiter, InstructionPass{syntax}, info);

    if (words) {  // numbers, registers, directives
        w = full;
        col = w.dropBlanks();
        for (;;) {
            const int d = w.findBlankOrComma();
            if (d == 0 || d >= limit) break;
            const std::string_view word = w.view(d);
            w.drop(d);
            const int n = d - 1;
            if (word[0] != '!' && word[0] != '-') {
                if (isAsmNumber(word)) out.paintRange(col, col + n, colours.number);
                else if (isAsmRegister(word)) out.paintRange(col, col + n, colours.reg);
                else if (isDirective(word)) out.paintRange(col, col + n, colours.directive);
                else paintModernWord(out, col, n, bareWord(word), colours);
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
                cpos = j + 2;
            }
            i = j + 1;
        } else if (ch == U'[') {
            i = paintMemoryReference(out, i, colours.memory);
        } else if (ch == U'(' && syntax == AsmSyntax::Att && (cpos == 0 || i < cpos - 1)) {
            i = paintMemoryReference(out, i, colours.memory, U')');
        } else {
            ++i;
        }
    }

    if (cpos != 0) {  // comment
        int start = cpos - 1;
        if (quotedDelimiter) {
            while (start < out.size() && !cellIs(out.at(start), delimiter)) ++start;
        }
        out.paintRange(start, out.size(), colours.comment);
    }
    return info;
}

}  // namespace asmtools
