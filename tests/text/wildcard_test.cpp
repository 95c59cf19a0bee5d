// File-name masks: characters, not bytes; ASCII letters in either case.
#include <gtest/gtest.h>

#include <string>

#include "text/wildcard.h"

namespace {

TEST(Wildcard, MatchesWholeCharacters) {
    struct Case {
        std::string mask;
        std::string name;
        bool match;
    };
    const Case cases[] = {
        // ASCII letters fold, nothing else does.
        {"*.ASM", "hello.asm", true},
        {"H?LLO.*", "hello.c", true},
        {"\xC3\xA4*.ASM", "\xC3\xA4x.asm", true},     // ä*.ASM, äx.asm
        {"\xC3\x84*", "\xC3\xA4x", false},             // Ä* does not list äx
        {"\xC4\x81", "\xC4\x9A", false},               // ā is not Ě (a byte-wise code page fold made them one)
        {"\x84.asm", "\x8E.asm", false},               // nor a code page's ä its Ä
        // "?" is one character however many bytes it has.
        {"?", "\xC3\xA9", true},                       // é
        {"??", "\xC3\xA9", false},
        {"h?llo.c", "h\xC3\xA4llo.c", true},
        {"h??llo.c", "h\xC3\xA4llo.c", false},
        {"?.txt", "\xF0\x9F\x98\x80.txt", true},       // a four-byte character
        {"?", "", false},
        // Invalid UTF-8: each byte is a character of its own.
        {"?", "\xA4", true},
        {"?", "\xC3", true},                           // a sequence cut short
        {"?", "\xC3(", false},
        {"??", "\xC3(", true},
        {"??", "\xC0\xAF", true},                      // an overlong "/" is two bytes
        {"\xFF*", "\xFF" "abc", true},
        {"\xFF", "\xFE", false},
        {"*\xB6", "f\xC3\xB6", false},                 // no match inside a character
        {"*\xC3\xB6", "f\xC3\xB6\xC3\xB6", true},
        // Runs of "*", empty masks and names.
        {"*", "", true},
        {"**", "", true},
        {"", "", true},
        {"", "a", false},
        {"a**b", "ab", true},
        {"a***", "a", true},
        {"*a*b*", "xaybz", true},
        {"*x*y", "\xC3\xA4x\xC3\xB6y", true},
        {"*.*", ".hidden", true},                      // every name
    };
    for (const Case& c : cases) EXPECT_EQ(text::wildcardMatch(c.mask, c.name), c.match) << c.mask << " | " << c.name;
}

TEST(Wildcard, KnowsAMask) {
    EXPECT_TRUE(text::hasWildcard("*.asm"));
    EXPECT_TRUE(text::hasWildcard("a?"));
    EXPECT_FALSE(text::hasWildcard("hello.asm"));
    EXPECT_FALSE(text::hasWildcard(""));
}

}  // namespace
