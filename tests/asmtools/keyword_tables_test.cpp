/*
 * Checks the lookup tables and their search functions against fixed expectations, using words and
 * index ranges written out in the tests. The first two tests check that the per-letter indexes
 * point at the right stretches of the opcode and directive tables. The others send words through
 * the lookups, both ones that must be found and near misses such as a wrong case, an extra letter
 * or a name from another table. Round trips over whole tables catch entries that the search cannot
 * reach. The tests share no state and can run in any order.
 */
#include "asmtools/keyword_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace asmtools {
namespace {

// One expected stretch of table indexes for a first character. 'X' with 287 to 290 means four
// entries, and the pair 1, 0 marks a character without entries.
struct GroupCase {
    char first;
    int from;
    int to;  // inclusive; from > to means no entries
};

TEST(KeywordTables, OpcodeGroupsByFirstLetter) {
    const GroupCase cases[] = {{'A', 0, 7},     {'B', 8, 15},    {'C', 16, 32},   {'D', 33, 36},
                               {'E', 37, 38},   {'F', 39, 122},  {'G', 1, 0},     {'H', 123, 123},
                               {'I', 124, 133}, {'J', 134, 168}, {'K', 1, 0},     {'L', 169, 199},
                               {'M', 200, 207}, {'N', 208, 210}, {'O', 211, 215}, {'P', 216, 225},
                               {'Q', 1, 0},     {'R', 226, 239}, {'S', 240, 281}, {'T', 282, 282},
                               {'U', 1, 0},     {'V', 283, 284}, {'W', 285, 286}, {'X', 287, 290},
                               {'Y', 1, 0},     {'Z', 1, 0}};
    for (const auto& c : cases) {
        const TableGroup g = kOpcodeIndex[c.first - 'A'];
        // The range is inclusive, hence the + 1: 'B' from 8 to 15 gives 8. The pair 1, 0 would
        // also come to 0 by the formula, but the test makes the empty case explicit.
        const int count = c.from > c.to ? 0 : c.to - c.from + 1;
        EXPECT_EQ(g.count, count) << c.first;
        // An empty group has no meaningful start, so its first index is left unchecked.
        if (count) {
            EXPECT_EQ(g.first, c.from) << c.first;
        }
    }
}

TEST(KeywordTables, DirectiveGroupsByFirstCharacter) {
    const GroupCase cases[] = {{'A', 0, 2},    {'B', 1, 0},     {'C', 3, 7},     {'D', 8, 18},
                               {'E', 19, 51},  {'F', 1, 0},     {'G', 52, 53},   {'I', 54, 71},
                               {'J', 72, 72},  {'L', 73, 75},   {'M', 76, 78},   {'N', 79, 83},
                               {'O', 84, 84},  {'P', 85, 104},  {'Q', 105, 105}, {'R', 106, 108},
                               {'S', 109, 115}, {'T', 116, 116}, {'U', 117, 120}, {'W', 121, 121},
                               {'%', 122, 123}, {'.', 124, 169}, {'Z', 1, 0}};
    for (const auto& c : cases) {
        // Directives also begin with '%' and '.', so plain letter arithmetic is not enough and
        // directiveGroupOf supplies the index.
        const TableGroup g = kDirectiveIndex[directiveGroupOf(c.first)];
        const int count = c.from > c.to ? 0 : c.to - c.from + 1;
        EXPECT_EQ(g.count, count) << c.first;
        if (count) {
            EXPECT_EQ(g.first, c.from) << c.first;
        }
    }
    // The '.' group ends at 169, so this is the entry right behind it. It shows the stored form
    // too: the name padded with blanks.
    EXPECT_EQ(kDirectiveTable.entry(170), "=           ");
}

TEST(KeywordTables, OpcodeLookupGivesTheNumber) {
    // Trailing blanks are accepted, but case counts, and a longer word such as MOVSBX must not
    // match its prefix MOVSB. Words starting with a digit or a sign, and the empty word, must be
    // turned away although they fall outside the letter index.
    const struct {
        const char* word;
        int number;  // -1: not found
    } cases[] = {
        {"AAA", 0},       {"XADD", 290},     {"MOVSB", 201},   {"CMPXCHG", 31},  {"F2XM1", 122},
        {"SETG", 281},    {"JMP", 167},      {"REP", 228},     {"MOV      ", 200},
        {"MOVSBX", -1},   {"mov", -1},       {"1AAA", -1},     {"-MOV", -1},     {"!MOV", -1},
        {"", -1},         {"INTX", -1},      {"GS", -1},       {"CMPXCHG8B", -1},
    };
    for (const auto& c : cases) {
        const auto n = findOpcode(c.word);
        if (c.number < 0) {
            EXPECT_FALSE(n.has_value()) << c.word;
        } else {
            // ASSERT leaves the test here, because reading an empty optional on the next line
            // would be undefined.
            ASSERT_TRUE(n.has_value()) << c.word;
            EXPECT_EQ(toInt(*n), c.number) << c.word;
        }
    }
    // Every entry is found under its own number.
    for (int i = 0; i < kOpcodeTable.count; ++i) {
        const auto n = findOpcode(kOpcodeTable.entry(i));
        ASSERT_TRUE(n.has_value()) << kOpcodeTable.entry(i);
        EXPECT_EQ(toInt(*n), i);
    }
}

TEST(KeywordTables, DirectiveLookupComparesTwelveCharacters) {
    // The blank behind a name takes part in the match: "DB " is found, "DB, " is not. "=" is the
    // exception, found even with text directly behind it.
    const struct {
        const char* word;
        bool found;
    } cases[] = {
        {"DB          ", true}, {"DB ", true},       {"=", true},          {"=FOO,", true},
        {".DATA? ", true},      {"%OUT ", true},     {".386P ", true},     {"ELSEIFNDEF ", true},
        {"DB, ", false},        {"DBX ", false},     {"db ", false},       {"A ", false},
        {"ELSEIFNDEFX ", false}, {"#DEFINE ", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isDirective(c.word), c.found) << '"' << c.word << '"';
}

TEST(KeywordTables, JumpOrCallLookup) {
    for (const char* w : {"CALL", "JMP", "JCXZ", "LOOPDNE", "JE  "}) EXPECT_TRUE(isJumpOrCall(w)) << w;
    // JMPF and LOOPDNEX begin with listed names, so a match on the prefix alone would fail here.
    for (const char* w : {"MOV", "JMPF", "RET", "call", "LOOPDNEX"}) EXPECT_FALSE(isJumpOrCall(w)) << w;
}

TEST(KeywordTables, CLookupFindsEveryEntryOfEveryTable) {
    for (const KeywordTable* t : {&kCControlTable, &kCKeywordTable, &kCTypeTable,
                                  &kCStructureTable, &kCVariableTable, &kCFunctionTable}) {
        for (int i = 0; i < t->count; ++i) {
            // Entries are padded, while findCName is given the bare name here, so the blanks come
            // off first. The empty check in the loop keeps back() from being called on an empty
            // string.
            std::string word(t->entry(i));
            while (!word.empty() && word.back() == ' ') word.pop_back();
            EXPECT_TRUE(findCName(word, *t)) << word;
        }
    }
}

TEST(KeywordTables, CLookupEdgeCases) {
    // Each word is tried against one named table, so a C word in the wrong table counts as not
    // found: "int" is expected to be missing from kCTypeTable.
    const struct {
        const char* word;
        const KeywordTable* table;
        bool found;
    } cases[] = {
        // today's names, and none of the DOS ones
        {"uint32_t", &kCTypeTable, true},
        {"size_t", &kCTypeTable, true},
        {"intmax_t", &kCTypeTable, true},
        {"bool", &kCKeywordTable, true},
        {"_Static_assert", &kCKeywordTable, true},
        {"restrict", &kCKeywordTable, true},
        {"far", &kCKeywordTable, false},
        {"_cs", &kCKeywordTable, false},
        {"MK_FP", &kCFunctionTable, false},
        {"snprintf", &kCFunctionTable, true},
        {"write", &kCFunctionTable, true},
        {"timespec", &kCStructureTable, true},
        {"stderr", &kCVariableTable, true},
        // every entry keeps two blanks after the longest name: a longer word never matches
        {"uint_least64_tX", &kCTypeTable, false},
        {"program_invocation_nameX", &kCVariableTable, false},
        {"strtou", &kCFunctionTable, false},
        {"printx", &kCFunctionTable, false},
        {"Printf", &kCFunctionTable, false},
        {"", &kCKeywordTable, false},
        {"zzz", &kCKeywordTable, false},
        {"AAA", &kCKeywordTable, false},
        {"int", &kCTypeTable, false},
        {"while", &kCControlTable, true},
    };
    for (const auto& c : cases) EXPECT_EQ(findCName(c.word, *c.table), c.found) << c.word;
}

}  // namespace
}  // namespace asmtools
