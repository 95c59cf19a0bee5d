// Read-only keyword tables of the source tools and their lookups. Every
// table is an array of fixed-width, blank-padded names used in place; a
// lookup compares a fixed number of characters and allocates nothing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "asmtools/asm_keyword_data.h"
#include "asmtools/c_keyword_data.h"

namespace asmtools {

// A table of `count` names, each padded with blanks to `width` characters.
struct KeywordTable {
    const char* names;
    int count;
    int width;

    constexpr std::string_view entry(int i) const {
        return std::string_view(names + i * width, static_cast<std::size_t>(width));
    }
};

inline constexpr KeywordTable kOpcodeTable{data::kOpcodeNames, data::kOpcodeCount, data::kOpcodeWidth};
inline constexpr KeywordTable kDirectiveTable{data::kDirectiveNames, data::kDirectiveCount, data::kDirectiveWidth};
inline constexpr KeywordTable kJumpCallTable{data::kJumpCallNames, data::kJumpCallCount, data::kJumpCallWidth};
inline constexpr KeywordTable kCControlTable{data::kCControlNames, data::kCControlCount, data::kCControlWidth};
inline constexpr KeywordTable kCKeywordTable{data::kCKeywordNames, data::kCKeywordCount, data::kCKeywordWidth};
inline constexpr KeywordTable kCTypeTable{data::kCTypeNames, data::kCTypeCount, data::kCTypeWidth};
inline constexpr KeywordTable kCStructureTable{data::kCStructureNames, data::kCStructureCount, data::kCStructureWidth};
inline constexpr KeywordTable kCVariableTable{data::kCVariableNames, data::kCVariableCount, data::kCVariableWidth};
inline constexpr KeywordTable kCFunctionTable{data::kCFunctionNames, data::kCFunctionCount, data::kCFunctionWidth};

// Number of an operation code in the operation-code table, from 0 (AAA) to
// 290 (XADD). The instruction scheduler picks its timing record by it.
enum class OpcodeNumber : std::uint16_t {};
constexpr int toInt(OpcodeNumber n) { return static_cast<int>(n); }

// A run of consecutive table entries sharing their first character.
struct TableGroup {
    int first = 0;
    int count = 0;
};

// Groups of the operation codes by first letter, A to Z.
using OpcodeIndex = std::array<TableGroup, 26>;
// Groups of the directives: A to Z, then "%" (26) and "." (27).
using DirectiveIndex = std::array<TableGroup, 28>;

constexpr int directiveGroupOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c == '%') return 26;
    if (c == '.') return 27;
    return -1;
}

// Builds the index of `table` by scanning it; entries whose first character
// has no group (the "=" directive) belong to none.
template <std::size_t N, class GroupOf>
constexpr std::array<TableGroup, N> buildIndex(const KeywordTable& table, GroupOf groupOf) {
    std::array<TableGroup, N> index{};
    for (int i = 0; i < table.count; ++i) {
        const int g = groupOf(table.entry(i)[0]);
        if (g < 0) continue;
        if (index[g].count == 0) index[g].first = i;
        ++index[g].count;
    }
    return index;
}

inline constexpr OpcodeIndex kOpcodeIndex = buildIndex<26>(
    kOpcodeTable, [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' : -1; });
inline constexpr DirectiveIndex kDirectiveIndex = buildIndex<28>(kDirectiveTable, directiveGroupOf);

// The words passed to the lookups are prepared by the caller: upper case for
// the assembly tables. A word shorter than the compared width counts as
// padded with blanks.

// Compares the first 8 characters of `word` with the operation codes of its
// first letter's group; the number of the matching entry when found.
std::optional<OpcodeNumber> findOpcode(std::string_view word);

// "=" is a directive without comparison; otherwise the first 12 characters
// are compared within the group of the first character. Callers pass the
// word with its delimiter (blank or comma).
bool isDirective(std::string_view word);

// Compares the first 8 characters with the 46 jump and call mnemonics.
bool isJumpOrCall(std::string_view word);

// Binary search over a byte-ordered C table, comparing width - 1 characters
// as signed bytes (an entry's last character is never compared).
bool findCName(std::string_view word, const KeywordTable& table);

}  // namespace asmtools
