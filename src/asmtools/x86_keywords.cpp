#include "asmtools/x86_keywords.h"

#include <algorithm>
#include <cstdint>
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

constexpr bool sortedSpellings() {
    for (std::size_t i = 1; i < std::size(data::kAttSpellings); ++i)
        if (!(data::kAttSpellings[i - 1].spelling < data::kAttSpellings[i].spelling)) return false;
    return true;
}
static_assert(sortedSpellings());

// Per first character: the range of entries starting with it and a bit per
// length (1 to 31) that occurs there. Most words that are none of these
// names (labels, operands, comment words) are turned away by the bit alone,
// so the old tables' words pay almost nothing for the new ones.
struct TableIndex {
    std::uint16_t first[128]{};
    std::uint16_t last[128]{};
    std::uint32_t lengths[128]{};
};

template <std::size_t N>
constexpr TableIndex indexOf(const std::string_view (&table)[N]) {
    TableIndex x{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto c = static_cast<unsigned char>(table[i][0]) & 0x7F;
        if (x.lengths[c] == 0) x.first[c] = static_cast<std::uint16_t>(i);
        x.last[c] = static_cast<std::uint16_t>(i + 1);
        if (table[i].size() < 32) x.lengths[c] |= 1u << table[i].size();
    }
    return x;
}

constexpr TableIndex kMnemonicIndex = indexOf(data::kX86Mnemonics);
constexpr TableIndex kRegisterIndex = indexOf(data::kX86Registers);
constexpr TableIndex kDirectiveIndex = indexOf(data::kX86Directives);

bool inTable(const std::string_view* table, const TableIndex& index, std::string_view word) {
    if (word.empty() || word.size() >= 32) return false;
    const auto c = static_cast<unsigned char>(word[0]);
    if (c >= 128 || (index.lengths[c] & (1u << word.size())) == 0) return false;
    std::size_t lo = index.first[c], hi = index.last[c];
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const std::string_view e = table[mid];
        // Entries of another length cannot match: compare as far as both go.
        const int d = e.compare(word);
        if (d == 0) return true;
        if (d < 0) lo = mid + 1;
        else hi = mid;
    }
    return false;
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

bool isX86Mnemonic(std::string_view word) { return inTable(data::kX86Mnemonics, kMnemonicIndex, word); }
bool isX86Register(std::string_view word) { return inTable(data::kX86Registers, kRegisterIndex, word); }
bool isX86Directive(std::string_view word) { return inTable(data::kX86Directives, kDirectiveIndex, word); }

std::optional<std::string_view> attBaseMnemonic(std::string_view word) {
    const auto* end = std::end(data::kAttSpellings);
    const auto* it = std::lower_bound(std::begin(data::kAttSpellings), end, word,
                                      [](const data::AttSpelling& s, std::string_view w) { return s.spelling < w; });
    if (it == end || it->spelling != word) return std::nullopt;
    return it->base;
}

bool isAttMnemonic(std::string_view word) { return isX86Mnemonic(word) || attBaseMnemonic(word).has_value(); }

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
