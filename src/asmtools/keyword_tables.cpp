/*
 * Matches words against fixed-width keyword tables. The opcode and directive lookups scan just the
 * group of the word's first character, taken from an index built at compile time, while jumps and
 * calls are compared with the whole table. C names are found by binary search, so their tables
 * must be sorted; the static assertions stop the build if an edit breaks that order or a table's
 * size.
 */
#include "asmtools/keyword_tables.h"

namespace asmtools {
namespace {

// Character `i` of `word` as the lookups see it: blanks past its end.
constexpr char at(std::string_view word, std::size_t i) {
    return i < word.size() ? word[i] : ' ';
}

// `n` must not exceed the entry's width, because `entry[i]` is read unchecked; `word` may have any
// length, even zero.
constexpr bool equalPadded(std::string_view word, std::string_view entry, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (at(word, i) != entry[i]) return false;
    return true;
}

// Signed difference at the first unequal character over `n` characters.
constexpr int compareSigned(std::string_view word, std::string_view entry, std::size_t n) {
    // A word that ends early supplies blanks: "INT" against "INTO" gives 32 - 79 = -47, so the
    // shorter name sorts first.
    for (std::size_t i = 0; i < n; ++i) {
        const int d = static_cast<signed char>(at(word, i)) - static_cast<signed char>(entry[i]);
        if (d != 0) return d;
    }
    return 0;
}

// The order must be strict: two entries that agree in their first width - 1 characters fail as
// well.
constexpr bool sortedInByteOrder(const KeywordTable& t) {
    for (int i = 1; i < t.count; ++i)
        if (compareSigned(t.entry(i - 1), t.entry(i), static_cast<std::size_t>(t.width - 1)) >= 0)
            return false;
    return true;
}

// A name padded one blank short or long would shift every entry after it; the total size exposes
// that. The extra 1 is the terminating zero.
static_assert(sizeof(data::kOpcodeNames) == data::kOpcodeCount * data::kOpcodeWidth + 1);
static_assert(sizeof(data::kDirectiveNames) == data::kDirectiveCount * data::kDirectiveWidth + 1);
static_assert(sizeof(data::kJumpCallNames) == data::kJumpCallCount * data::kJumpCallWidth + 1);
static_assert(sizeof(data::kCControlNames) == data::kCControlCount * data::kCControlWidth + 1);
static_assert(sizeof(data::kCKeywordNames) == data::kCKeywordCount * data::kCKeywordWidth + 1);
static_assert(sizeof(data::kCTypeNames) == data::kCTypeCount * data::kCTypeWidth + 1);
static_assert(sizeof(data::kCStructureNames) == data::kCStructureCount * data::kCStructureWidth + 1);
static_assert(sizeof(data::kCVariableNames) == data::kCVariableCount * data::kCVariableWidth + 1);
static_assert(sizeof(data::kCFunctionNames) == data::kCFunctionCount * data::kCFunctionWidth + 1);
// The binary search relies on the byte order.
static_assert(sortedInByteOrder(kCControlTable) &&
              sortedInByteOrder(kCKeywordTable) && sortedInByteOrder(kCTypeTable) &&
              sortedInByteOrder(kCStructureTable) && sortedInByteOrder(kCVariableTable) &&
              sortedInByteOrder(kCFunctionTable));

}  // namespace

std::optional<OpcodeNumber> findOpcode(std::string_view word) {
    const char c = at(word, 0);
    // Keeps the subscript within the 26 groups; an empty word reads as a blank and leaves here, as
    // does a lower-case one.
    if (c < 'A' || c > 'Z') return std::nullopt;
    const TableGroup g = kOpcodeIndex[c - 'A'];
    for (int i = g.first; i < g.first + g.count; ++i)
        if (equalPadded(word, kOpcodeTable.entry(i), 8)) return static_cast<OpcodeNumber>(i);
    return std::nullopt;
}

bool isDirective(std::string_view word) {
    const char c = at(word, 0);
    if (c == '=') return true;
    const int gi = directiveGroupOf(c);
    if (gi < 0) return false;
    const TableGroup g = kDirectiveIndex[gi];
    for (int i = g.first; i < g.first + g.count; ++i)
        if (equalPadded(word, kDirectiveTable.entry(i), 12)) return true;
    return false;
}

bool isJumpOrCall(std::string_view word) {
    for (int i = 0; i < kJumpCallTable.count; ++i)
        if (equalPadded(word, kJumpCallTable.entry(i), 8)) return true;
    return false;
}

bool findCName(std::string_view word, const KeywordTable& table) {
    const auto n = static_cast<std::size_t>(table.width - 1);
    int start = 0;
    int count = table.count;
    while (count != 0) {
        // Both branches leave out the middle entry. With count 5 the middle is start + 2, and 2
        // entries remain on either side.
        const int middle = start + count / 2;
        const int d = compareSigned(word, table.entry(middle), n);
        if (d == 0) return true;
        if (d > 0) {
            start = middle + 1;
            count = count - count / 2 - 1;
        } else {
            count = count / 2;
        }
    }
    return false;
}

}  // namespace asmtools
