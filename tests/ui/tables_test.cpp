// The fixed tables of key names, key texts and command names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/command_name_table.h"
#include "ui/key_name_table.h"
#include "ui/key_text_table.h"
#include "ui/name_compare.h"

using namespace ui;

// The three sizes are tied together: 111 key names less the 20 without text leave the 91 text
// rows. Adding a key means changing the first number and either the second or the twenty.
TEST(KeyTables, SizesAndEveryNameHasACode) {
    EXPECT_EQ(keyNameTable().size(), 111u);
    EXPECT_EQ(keyTextTable().size(), 91u);
    EXPECT_EQ(commandNameTable().size(), 131u);  // with the live check's, the debugger's three and the key test
    // Every text row names a key of the key-name table; exactly twenty key
    // names have no text.
    std::size_t withoutText = 0;
    // NOKEY is not among the twenty: its text is empty but present, so the optional holds a value.
    for (const auto& k : keyNameTable())
        if (!lookupKeyText(k.name)) ++withoutText;
    EXPECT_EQ(withoutText, 20u);
    for (const auto& t : keyTextTable()) EXPECT_TRUE(lookupKeyName(t.name)) << t.name;
}

TEST(KeyTables, LookupsIgnoreLetterCase) {
    struct Case {
        const char* name;
        std::optional<std::uint16_t> code;
        std::optional<std::string_view> text;
    };
    // A missing code means the name is unknown, while a code with a missing text is a known key
    // that has no text to show, as with ALTSPACE.
    const Case cases[] = {
        {"ALTA", 0x1E00, "Alt+A"},
        {"alta", 0x1E00, "Alt+A"},
        {"ALT4", 0x7B00, "Alt+4"},
        {"aLt0", 0x8100, "Alt+0"},
        {"altequal", 0x8300, "Alt+ ="},
        {"ShiftF10", 0x5D00, "Shift+F10"},
        {"CTRLPRTSC", 0x7200, "Ctrl+Prtsc"},
        {"ESC", 0x011B, "ESC"},
        {"CTRLENTER", 0x1C0A, "Ctrl+Enter"},
        {"shiftdel", 0x0700, "Shift+Del"},
        {"ALTSPACE", 0x0200, std::nullopt},
        {"CTRLPGUP", 0x8400, std::nullopt},
        {"NOKEY", 0x0000, ""},
        {"ALT", std::nullopt, std::nullopt},
        {"F11", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"ALT\x86", std::nullopt, std::nullopt},  // national letters name no key
    };
    for (const auto& c : cases) {
        const auto k = lookupKeyName(c.name);
        EXPECT_EQ(k.has_value(), c.code.has_value()) << c.name;
        // EXPECT_EQ does not stop the test, so this guard keeps a failed lookup from dereferencing
        // an empty optional.
        if (k && c.code) {
            EXPECT_EQ(value(*k), *c.code) << c.name;
        }
        EXPECT_EQ(lookupKeyText(c.name), c.text) << c.name;
    }
}

TEST(CommandTable, LookupsAndSharedCodes) {
    struct Case {
        const char* name;
        std::uint16_t code, ctx;
        bool found;
    };
    // Codes alone do not identify a row. SEARCHPLACEBOOKMARK9 and SEARCHJUMPTOBOOKMARK share code
    // 205 and context 1092, while RUNRUNDEBUG and RUNDEBUGGER share 128 but differ in context.
    // FILEMENU is found with code 0, and an unknown name still carries 154, so callers must look
    // at the found flag.
    const Case cases[] = {
        {"OPENFILE", 103, 15, true},
        {"openFile", 103, 15, true},
        {"FILEMENU", 0, 14, true},
        {"SEARCHPLACEBOOKMARK5", 201, 1092, true},
        {"SEARCHPLACEBOOKMARK9", 205, 1092, true},
        {"SEARCHJUMPTOBOOKMARK", 205, 1092, true},
        {"RUNRUNDEBUG", 128, 1079, true},
        {"RUNDEBUGGER", 128, 1034, true},
        {"OPTIONSCOMPILER", 228, 1097, true},
        {"HELPABOUT", 100, 12, true},
        {"NOTACOMMAND", 154, 0, false},
        {"", 154, 0, false},
    };
    for (const auto& c : cases) {
        const auto r = lookupCommandName(c.name);
        EXPECT_EQ(value(r.command), c.code) << c.name;
        EXPECT_EQ(value(r.helpCtx), c.ctx) << c.name;
        EXPECT_EQ(r.found, c.found) << c.name;
    }
    std::set<std::string> names;
    for (const auto& row : commandNameTable()) {
        // Only names have to be unique; codes may repeat. insert() reports false in its second
        // member when the name was already there.
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << "duplicate " << row.name;
        if (row.name.ends_with("MENU")) {
            EXPECT_EQ(value(row.code), 0) << row.name;
        }
    }
}
