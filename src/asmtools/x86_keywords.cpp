#include "asmtools/x86_keywords.h"

#include <algorithm>
#include <iterator>

#include "asmtools/x86_keyword_data.h"

namespace asmtools {
namespace {

template <std::size_t N>
constexpr bool sorted(const std::string_view (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (!(table[i - 1] < table[i])) return false;
    return true;
}
static_assert(sorted(data::kX86Mnemonics) && sorted(data::kX86Registers) && sorted(data::kX86Directives));

template <std::size_t N>
bool inTable(const std::string_view (&table)[N], std::string_view word) {
    if (word.empty() || word.size() > 24) return false;
    return std::binary_search(std::begin(table), std::end(table), word);
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }

// Digits of `base` with "_" allowed between them; at least one digit.
bool digitsOf(std::string_view s, int base) {
    bool any = false;
    for (const char c : s) {
        if (c == '_' && any) continue;
        const bool ok = base == 16 ? isHexDigit(c) : base == 10 ? isDigit(c) : c >= '0' && c < '0' + base;
        if (!ok) return false;
        any = true;
    }
    return any;
}

}  // namespace

bool isX86Mnemonic(std::string_view word) { return inTable(data::kX86Mnemonics, word); }
bool isX86Register(std::string_view word) { return inTable(data::kX86Registers, word); }
bool isX86Directive(std::string_view word) { return inTable(data::kX86Directives, word); }

bool isAttMnemonic(std::string_view word) {
    if (isX86Mnemonic(word)) return true;
    // The sign and zero extensions carry two sizes (MOVZBL, MOVSLQ); the
    // conversions have names of their own (CLTQ is CDQE).
    static constexpr std::string_view kConversions[] = {"CBTW", "CLTD", "CLTQ", "CQTO", "CWTD", "CWTL"};
    if (std::find(std::begin(kConversions), std::end(kConversions), word) != std::end(kConversions)) return true;
    const auto size = [](char c) { return c == 'B' || c == 'W' || c == 'L' || c == 'Q'; };
    if (word.size() == 6 && (word.starts_with("MOVZ") || word.starts_with("MOVS")) && size(word[4]) && size(word[5]))
        return true;
    if (word.size() < 3) return false;
    const char last = word.back();
    if (last != 'B' && last != 'W' && last != 'L' && last != 'Q' && last != 'S' && last != 'T') return false;
    return isX86Mnemonic(word.substr(0, word.size() - 1));
}

bool isModernNumber(std::string_view w) {
    if (!w.empty() && w[0] == '$') {
        w.remove_prefix(1);
        if (w.empty()) return false;
        if (!isDigit(w[0])) return false;  // "$label" is an address, "$" alone the current place
        if (digitsOf(w, 16)) return true;  // nasm's $1F, AT&T's $1
    }
    if (w.size() < 2 || !isDigit(w[0])) return false;
    if (w[0] == '0' && w.size() > 2) {
        const std::string_view rest = w.substr(2);
        switch (w[1]) {
        case 'X': case 'H': return digitsOf(rest, 16);
        case 'B': case 'Y': return digitsOf(rest, 2);
        case 'O': case 'Q': return digitsOf(rest, 8);
        case 'D': case 'T': return digitsOf(rest, 10);
        default: break;
        }
    }
    // Suffix forms stay as the design reads them ("1010B" is no number there).
    return digitsOf(w, 10);
}

}  // namespace asmtools
