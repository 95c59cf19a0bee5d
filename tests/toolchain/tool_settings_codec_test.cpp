/*
 * Checks the conversion between tool settings and their fixed-size byte record, in both directions
 * and at fixed offsets. A record starts with string fields, each a length byte followed by room
 * for its capacity; the option bits follow at byte 244 and then six radio choices, all as 16-bit
 * numbers with the low byte first. Linkers store four strings and the other kinds two, but the
 * strings take 244 bytes either way, so the numbers stand at the same place for all kinds. A
 * string too long for its field is stored empty and reported through complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolchain/tool_settings_codec.h"

namespace toolchain {
namespace {

TEST(ToolSettingsCodec, RoundTripAndLayout) {
    ToolUserSettings s;
    s.ToolPath = "/usr/bin/nasm";
    s.Defines = "-DX";
    s.ExternalObjects = "lib.o";
    s.LibraryFiles = "-lc";
    s.OptionBits = 0x8001;
    s.RadioChoice = {1, 2, 3, 4, 5, 0x0102};
    for (ToolKind kind : {ToolKind::Assembler, ToolKind::Linker}) {
        EncodedToolSettings e = encodeToolSettings(kind, s);
        EXPECT_TRUE(e.complete);
        // The length of "/usr/bin/nasm".
        EXPECT_EQ(e.bytes[0], 13);
        EXPECT_EQ(e.bytes[244], 0x01);
        EXPECT_EQ(e.bytes[245], 0x80);
        // The sixth choice stands at 244 + 2 + 5 * 2 = 256.
        EXPECT_EQ(e.bytes[256], 0x02);
        EXPECT_EQ(e.bytes[257], 0x01);
        ToolUserSettings back = decodeToolSettings(kind, e.bytes);
        if (kind == ToolKind::Assembler) {
            s.ExternalObjects.clear();  // an assembler's record has no such fields
            s.LibraryFiles.clear();
        }
        EXPECT_EQ(back, s);
    }
    EXPECT_EQ(encodeToolSettings(ToolKind::Assembler, s).bytes[82], 3) << "Defines after an 82-byte path";
    EXPECT_EQ(encodeToolSettings(ToolKind::Linker, s).bytes[41], 3) << "Defines after a 41-byte path";
}

TEST(ToolSettingsCodec, LongNamesAreNeverCut) {
    ToolUserSettings s;
    // 51 characters: within the 81 of an assembler's path, beyond the 40 of a linker's.
    s.ToolPath = "/" + std::string(50, 'p');  // fits an assembler, not a linker
    EXPECT_TRUE(encodeToolSettings(ToolKind::Assembler, s).complete);
    EncodedToolSettings e = encodeToolSettings(ToolKind::Linker, s);
    EXPECT_FALSE(e.complete);
    // Nothing is kept of the path, since a shortened one would name a different file.
    EXPECT_EQ(decodeToolSettings(ToolKind::Linker, e.bytes).ToolPath, "");

    ToolSettingsRecord bad{};
    bad[0] = 255;  // length byte beyond the field
    // The length is limited to the field's capacity, so decoding never runs on into Defines.
    EXPECT_EQ(decodeToolSettings(ToolKind::Assembler, bad).ToolPath.size(), 81u);
}

// The string fields of a kind in record order, with their sizes.
struct StringField {
    std::string ToolUserSettings::*member;
    // Characters only; the length byte in front comes on top.
    std::size_t capacity;
};
std::vector<StringField> stringFields(ToolKind kind) {
    if (kind == ToolKind::Linker)
        return {{&ToolUserSettings::ToolPath, kLinkToolPathMax},
                {&ToolUserSettings::Defines, kLinkDefinesMax},
                {&ToolUserSettings::ExternalObjects, kLinkObjectsMax},
                {&ToolUserSettings::LibraryFiles, kLinkLibrariesMax}};
    // A compiler's record has the same fields as an assembler's.
    return {{&ToolUserSettings::ToolPath, kAsmToolPathMax}, {&ToolUserSettings::Defines, kAsmDefinesMax}};
}

TEST(ToolSettingsCodec, RecordsComeBackFieldForField) {
    enum class Fill { Empty, Full, FirstOverlong, LastOverlong };
    const std::pair<Fill, const char*> cases[] = {
        {Fill::Empty, "empty strings"},
        {Fill::Full, "every field full"},
        {Fill::FirstOverlong, "the first field one too long"},
        {Fill::LastOverlong, "the last field one too long"},
    };
    for (ToolKind kind : {ToolKind::Assembler, ToolKind::Linker, ToolKind::Compiler}) {
        const std::vector<StringField> fields = stringFields(kind);
        for (const auto& [fill, what] : cases) {
            ToolUserSettings s;
            s.OptionBits = 0xFFFF;
            s.RadioChoice = {0, 1, 0x7F, 0x80, 0xFF, 0xFFFF};
            ToolUserSettings want = s;
            // The index of the field that gets one character too many; fields.size() matches no
            // field and so means none.
            const std::size_t overlong = fill == Fill::FirstOverlong ? 0
                                         : fill == Fill::LastOverlong ? fields.size() - 1
                                                                      : fields.size();
            for (std::size_t i = 0; i < fields.size() && fill != Fill::Empty; ++i) {
                // Each field is filled with a letter of its own, so that swapped or shifted fields
                // show up as a difference.
                std::string full(fields[i].capacity, static_cast<char>('a' + i));
                full.front() = '/';
                s.*fields[i].member = i == overlong ? full + "x" : full;
                want.*fields[i].member = i == overlong ? "" : full;  // stored empty, never cut
            }
            const EncodedToolSettings e = encodeToolSettings(kind, s);
            EXPECT_EQ(e.complete, overlong == fields.size()) << what;
            EXPECT_EQ(decodeToolSettings(kind, e.bytes), want) << what;
            // Each length byte stands where its field starts.
            std::size_t at = 0;
            for (const StringField& f : fields) {
                EXPECT_EQ(e.bytes[at], (want.*f.member).size()) << what << " at " << at;
                at += f.capacity + 1;
            }
            // The sum has to be the same for both layouts, 82 + 162 for an assembler, or the
            // numbers after the strings would move.
            EXPECT_EQ(at, 244u);
        }
    }
}

TEST(ToolSettingsCodec, ShortStringsLeaveTheRestOfTheirFieldUnread) {
    ToolSettingsRecord r{};
    r.fill('#');  // whatever a field holds after its string
    r[0] = 3;
    // The length byte of Defines, right behind the path's 81 characters; set to 0, it hides the
    // filler after it.
    r[kAsmToolPathMax + 1] = 0;
    const ToolUserSettings s = decodeToolSettings(ToolKind::Assembler, r);
    EXPECT_EQ(s.ToolPath, "###");
    EXPECT_EQ(s.Defines, "");
    EXPECT_EQ(s.OptionBits, 0x2323);
    // Written back, the unused bytes of a field are zero.
    const EncodedToolSettings e = encodeToolSettings(ToolKind::Assembler, s);
    // The first byte after the length and the three characters. Filler that was read past isn't
    // carried into a new record.
    EXPECT_EQ(e.bytes[4], 0);
    EXPECT_EQ(e.bytes[kAsmToolPathMax], 0);
    EXPECT_EQ(e.bytes[244], 0x23);
}

}  // namespace
}  // namespace toolchain
