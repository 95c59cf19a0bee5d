#include <gtest/gtest.h>

#include "toolchain/message_pattern.h"

namespace toolchain {
namespace {

TEST(MessagePattern, Table) {
    struct Case {
        const char* pattern;
        const char* line;
        bool matched;
        const char* file;
        const char* errorLine;
        const char* number;
        const char* message;
    };
    const Case cases[] = {
        // Real tool output.
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "hello.asm:12: error: parser: instruction expected",
         true, "hello.asm", "12", "", "parser: instruction expected"},
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "hello.asm:5: warning: byte data exceeds bounds",
         false, "", "", "", ""},
        {"$FILENAME_:$ERRORLINE_:$ERRORNUMBER_: error: $ERRORMESSAGE_",
         "c.c:1:25: error: \xe2\x80\x98y\xe2\x80\x99 undeclared", true, "c.c", "1", "25",
         "\xe2\x80\x98y\xe2\x80\x99 undeclared"},
        {"$FILENAME_:$ERRORLINE_:$ERRORNUMBER_: error: $ERRORMESSAGE_", "c.c: In function 'main':",
         false, "", "", "", ""},
        {"$FILENAME_ [$ERRORLINE_]:", "f.asm [7]:", true, "f.asm", "7", "", ""},
        // Names hold spaces, parentheses, colons and UTF-8; the shortest
        // name that lets the rest of the pattern match wins.
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "/h/My Projects/err sp.asm:3: error: x y",
         true, "/h/My Projects/err sp.asm", "3", "", "x y"},
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "a:b/c.asm:3: error: x", true, "a:b/c.asm", "3", "", "x"},
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "err (v2).asm:3: error: m: n", true, "err (v2).asm",
         "3", "", "m: n"},
        {"$FILENAME_ [$ERRORLINE_]:", "/My Dir/f.asm [7]:", true, "/My Dir/f.asm", "7", "", ""},
        {"$FILENAME_:$ERRORLINE_: Error: $ERRORMESSAGE_", "\xc3\xa9 t.s:2: Error: bad", true, "\xc3\xa9 t.s", "2", "",
         "bad"},
        // A longer name must be confirmed by the whole pattern: these stay
        // unmatched although a line that ends early would match.
        {"$FILENAME_:$ERRORLINE_:$ERRORNUMBER_: error: $ERRORMESSAGE_", "In file included from c2.c:1:",
         false, "", "", "", ""},
        {"$FILENAME_:$ERRORLINE_: Error: $ERRORMESSAGE_", "g.s: Assembler messages:", false, "", "", "", ""},
        {"$FILENAME_:$ERRORLINE_: error: $ERRORMESSAGE_", "hello world", false, "", "", "", ""},
        {"$FILENAME_:($ERRORNUMBER_): $ERRORMESSAGE_", "l.asm:(.text+0x1): undefined reference to `f'",
         true, "l.asm", "", ".text+0x1", "undefined reference to `f'"},
        // A drive letter stays in the file name; other colons end it.
        {"Err $FILENAME_($ERRORLINE_): $ERRORMESSAGE_", "Err C:\\SRC\\A.ASM(12): Bad thing",
         true, "C:\\SRC\\A.ASM", "12", "", "Bad thing"},
        {"$FILENAME_:$ERRORLINE_: $ERRORMESSAGE_", "c:/x.asm:3: text", true, "c:/x.asm", "3", "", "text"},
        {"$FILENAME_:$ERRORLINE_: $ERRORMESSAGE_", "a:3: text", true, "a", "3", "", "text"},
        // The message at the end takes the rest of the line, spaces included.
        {"$ERRORMESSAGE_", "  all of   this  ", true, "", "", "", "all of   this"},
        // Spaces between parts do not count; a line that ends early matches.
        {"$FILENAME_(  $ERRORLINE_)  :  $ERRORMESSAGE_", "a.asm(   3):   m", true, "a.asm", "3", "", "m"},
        // A space right after a placeholder is its terminator.
        {"$FILENAME_ ($ERRORLINE_)", "a.asm(3)", true, "a.asm(3)", "", "", ""},
        {"$FILENAME_($ERRORLINE_): $ERRORMESSAGE_", "a.asm(3", true, "a.asm", "3", "", ""},
        {"Error", "Error and more", true, "", "", "", ""},
        {"error", "Error", false, "", "", "", ""},          // literals are case-sensitive
        {"$$ $ERRORMESSAGE_", "$ money", true, "", "", "", "money"},
        {"$$x", "x", false, "", "", "", ""},
        {"no placeholders", "no placeholders here", true, "", "", "", ""},
        {"$OTHER_: $ERRORMESSAGE_", "dropped: kept", true, "", "", "", "kept"},
        {"", "anything", false, "", "", "", ""},
        {"$ERRORMESSAGE_", "   ", false, "", "", "", ""},
        // At least one character is taken, even the terminator itself.
        {"$ERRORLINE_:", "::", true, "", ":", "", ""},
        // A message with byte 176 is not cut there.
        {"$ERRORMESSAGE_", "50\xc2\xb0 hot", true, "", "", "", "50\xc2\xb0 hot"},
    };
    for (const Case& c : cases) {
        PatternMatch m = matchPattern(c.line, c.pattern);
        SCOPED_TRACE(std::string("pattern '") + c.pattern + "' line '" + c.line + "'");
        EXPECT_EQ(m.matched, c.matched);
        EXPECT_EQ(m.fileName, c.file);
        EXPECT_EQ(m.errorLine, c.errorLine);
        EXPECT_EQ(m.errorNumber, c.number);
        EXPECT_EQ(m.message, c.message);
    }
}

TEST(MessagePattern, LongValuesAreKeptWhole) {
    std::string line = std::string(300, 'f') + ":1: " + std::string(300, 'm');
    PatternMatch m = matchPattern(line, "$FILENAME_:$ERRORLINE_: $ERRORMESSAGE_");
    ASSERT_TRUE(m.matched);
    EXPECT_EQ(m.fileName.size(), 300u);
    EXPECT_EQ(m.message.size(), 300u);
}

}  // namespace
}  // namespace toolchain
