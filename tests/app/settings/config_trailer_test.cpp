// The extension trailer after ZARN.CFG's fixed layout: the round trip, a
// file from before it, unknown fields, and damaged or short trailers, which
// leave their settings at the defaults and the fixed layout taken.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings/config_file.h"
#include "app/settings/config_trailer.h"

namespace {

using namespace app;
using Bytes = std::vector<std::uint8_t>;

// Low byte first. The shift binds tighter than the mask, so 1025 (0x0401) goes out as 01 04; bits
// above the sixteenth are dropped.
void put16(Bytes& b, std::size_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
}
// Low byte first as well; each cast keeps the lowest eight bits of the shifted value.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The characters alone, with no terminating zero, so "ZXT1" gives four bytes.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Field {
    std::string name;
    Bytes value;
};

// A trailer made by hand; `count` and `length` other than -1 replace the true values.
Bytes trailer(const std::vector<Field>& fields, std::uint16_t version = 1, long count = -1, long length = -1,
              std::uint32_t crcFlip = 0) {
    Bytes payload;
    // Any negative `count` means the true one. A false count still goes into the payload before
    // the checksum is taken, so the checksum matches and only the count itself is wrong.
    put16(payload, count < 0 ? fields.size() : static_cast<std::size_t>(count));
    for (const Field& f : fields) {
        // The name's length takes one byte and the value's two. Neither is checked here, which
        // lets a test write an empty name or one of 33 characters.
        payload.push_back(static_cast<std::uint8_t>(f.name.size()));
        payload.insert(payload.end(), f.name.begin(), f.name.end());
        put16(payload, f.value.size());
        payload.insert(payload.end(), f.value.begin(), f.value.end());
    }
    // Order on disk: signature (4 bytes), version (2), payload length (4), payload, checksum (4).
    // A lone UndoLimitMiB field makes a payload of 2 + 1 + 12 + 2 + 2 = 19 bytes, so a trailer of
    // 33.
    Bytes out = text("ZXT1");
    put16(out, version);
    // Only the stated length changes; the payload that follows is written whole.
    put32(out, length < 0 ? static_cast<std::uint32_t>(payload.size()) : static_cast<std::uint32_t>(length));
    out.insert(out.end(), payload.begin(), payload.end());
    // The checksum covers the payload alone, not signature, version or length. Zero for `crcFlip`
    // leaves it correct; any set bit spoils it.
    put32(out, crc32Of(payload) ^ crcFlip);
    return out;
}

// One include-paths entry: kind, slot, 16-bit length, the paths.
Bytes includeEntry(std::uint8_t kind, std::uint8_t slot, const std::string& paths) {
    // Kind and slot are written unchecked, so that values out of range can reach the decoder.
    Bytes b{kind, slot};
    put16(b, paths.size());
    b.insert(b.end(), paths.begin(), paths.end());
    return b;
}
// `count` is independent of the entries given, so a test can make the two disagree.
Bytes includes(std::uint8_t count, const std::vector<Bytes>& entries) {
    Bytes b{count};
    for (const Bytes& e : entries) b.insert(b.end(), e.begin(), e.end());
    return b;
}
Bytes u16Value(std::size_t v) {
    Bytes b;
    put16(b, v);
    return b;
}

// The fixed layout of a record whose other blocks are not the defaults.
Bytes fixedPart() {
    IdeSettings s = defaultSettings();
    // A mark that decodeWith looks for, to show that the fixed layout was read whatever became of
    // the trailer.
    s.runParameters = "kept";
    Bytes b = encodeConfig(s).bytes;
    // Cuts off what encodeConfig put after the fixed layout; otherwise the tail under test would
    // not be the first thing behind it.
    b.resize(kConfigFileSize);
    return b;
}

// Decodes the fixed part with `tail` after it into a record whose trailer
// settings are all changed, so that defaults show.
IdeSettings decodeWith(const Bytes& tail) {
    Bytes file = fixedPart();
    file.insert(file.end(), tail.begin(), tail.end());
    IdeSettings base = defaultSettings();
    // Each value differs from its default (true, 64, empty), so a setting left over from the base
    // cannot pass for a default.
    base.editing = {false, 5};
    base.schedulerProcessor = "base";
    base.toolSettings[1].assembler.IncludePath = "/base";
    const ConfigDecodeResult r = decodeConfig(file, base);
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a record.
    EXPECT_EQ(r.error, ConfigError::None);
    EXPECT_EQ(r.settings.runParameters, "kept") << "the fixed layout is taken";
    return r.settings;
}

TEST(ConfigTrailer, RoundTripOfEveryField) {
    IdeSettings s = defaultSettings();
    // 1024 is the largest undo limit that can be kept; 1025 is refused further down.
    s.editing = {false, 1024, false, 2500, 512, false};
    s.schedulerProcessor = "skylake-avx512";
    for (std::size_t t = 0; t < kToolSlots; ++t) {
        // The slot number makes each path distinct, so paths that changed places would show. With
        // one digit the length is 1 + 1 + 1 + 150 = 153, under the 162 that is refused.
        s.toolSettings[t].assembler.IncludePath = "a" + std::to_string(t) + ";" + std::string(150, 'x');
        s.toolSettings[t].compiler.IncludePath = "/c" + std::to_string(t);
    }
    // One slot only: the linker paths of the other slots must come back as they were by default.
    s.toolSettings[4].linker.IncludePath = "/l";
    Bytes out;
    std::vector<std::string> leftOut;
    encodeConfigTrailer(s, out, leftOut);
    EXPECT_TRUE(leftOut.empty());
    IdeSettings back = defaultSettings();
    EXPECT_EQ(decodeConfigTrailer(out, back), TrailerStatus::Taken);
    EXPECT_EQ(back, s);
    // The round trip and the trailers made by hand use the same crc32Of on both sides and would
    // agree on a wrong sum too; the standard check value pins the algorithm.
    EXPECT_EQ(crc32Of(text("123456789")), 0xCBF43926u) << "the common CRC-32";
}

// A file written by another program from the layout above (the fuzzer's seed).
TEST(ConfigTrailer, AFileMadeFromTheLayoutReads) {
    std::ifstream in(std::string(ZARN_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_app_config/trailer.cfg", std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as the
    // declaration of a function.
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ConfigDecodeResult r = decodeConfig(file, defaultSettings());
    ASSERT_EQ(r.error, ConfigError::None);
    // The parentheses keep the macro from splitting its arguments at the comma within the braces.
    EXPECT_EQ(r.settings.editing, (EditingPreferences{false, 128}));
    EXPECT_EQ(r.settings.schedulerProcessor, "znver3");
    EXPECT_EQ(r.settings.toolSettings[0].assembler.IncludePath, "inc;/usr");
    EXPECT_EQ(r.settings.toolSettings[9].compiler.IncludePath, "/c");
}

TEST(ConfigTrailer, AFileFromBeforeReadsWithTheDefaults) {
    // No tail at all, bytes that are not the signature, and a signature one byte short: each
    // counts as no trailer, not as an error.
    for (const Bytes& tail : {Bytes{}, Bytes{1, 2, 3}, text("ZXT")}) {
        const IdeSettings s = decodeWith(tail);
        EXPECT_EQ(s.editing, EditingPreferences{});
        EXPECT_EQ(s.editing.undoLimitMiB, 64);
        EXPECT_TRUE(s.editing.autosaveOptions) << "on in a file from before the switch";
        EXPECT_EQ(s.schedulerProcessor, "");
        EXPECT_EQ(s.toolSettings[1].assembler.IncludePath, "");
    }
}

TEST(ConfigTrailer, UnknownFieldsAreSkippedAndMissingOnesKeepTheirDefaults) {
    // Unknown fields stand before and between the known ones, so the decoder must step over each
    // by its length, zero for "X", to find the next.
    const IdeSettings s = decodeWith(trailer({{"ComesLater", {1, 2, 3, 4}},
                                              {"UndoLimitMiB", u16Value(128)},
                                              {"X", {}},
                                              {"IncludePaths", includes(1, {includeEntry(2, 9, "/opt/inc")})}}));
    EXPECT_EQ(s.editing.undoLimitMiB, 128);
    EXPECT_TRUE(s.editing.systemClipboard) << "not in the file: the default";
    EXPECT_EQ(s.schedulerProcessor, "");
    // Kind 2 is the compiler's path, slot 9 the tool slot.
    EXPECT_EQ(s.toolSettings[9].compiler.IncludePath, "/opt/inc");
    EXPECT_EQ(s.toolSettings[1].assembler.IncludePath, "") << "not the base's";
    // Bytes after a sound trailer are ignored.
    Bytes more = trailer({{"McaProcessor", text("btver2")}});
    // These lie behind the checksum and outside the stated payload length.
    more.insert(more.end(), {0xFF, 0xFF});
    EXPECT_EQ(decodeWith(more).schedulerProcessor, "btver2");
}

TEST(ConfigTrailer, DamagedTrailersAreIgnoredWhole) {
    // Comes before the bad field in many of the cases: a decoder that stored fields as it read
    // them would leave 100 behind.
    const Field good{"UndoLimitMiB", u16Value(100)};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::string longName(33, 'n');
    // Cases with a bad count, name or value carry a correct checksum, so it is not the checksum
    // that gets them refused.
    const std::vector<Case> cases = {
        {"version 2", trailer({good}, 2)},
        {"payload longer than the limit", trailer({good}, 1, -1, 65536)},
        {"payload longer than the file", trailer({good}, 1, -1, 200)},
        {"payload shorter than its fields", trailer({good}, 1, -1, 5)},
        {"checksum", trailer({good}, 1, -1, -1, 1)},
        {"65 fields", trailer({good}, 1, 65)},
        {"count beyond the fields", trailer({good}, 1, 2)},
        {"count short of the fields", trailer({good, {"Other", {}}}, 1, 1)},
        {"empty name", trailer({good, {"", {}}})},
        {"name of 33", trailer({good, {longName, {}}})},
        {"a name twice", trailer({good, good})},
        {"flag of 2", trailer({good, {"SystemClipboard", {2}}})},
        {"flag of two bytes", trailer({good, {"SystemClipboard", {0, 0}}})},
        {"undo limit 0", trailer({{"UndoLimitMiB", u16Value(0)}})},
        {"undo limit 1025", trailer({{"UndoLimitMiB", u16Value(1025)}})},
        {"undo limit of one byte", trailer({{"UndoLimitMiB", {64}}})},
        {"processor with a blank", trailer({good, {"McaProcessor", text("a b")}})},
        {"processor with a quote", trailer({good, {"McaProcessor", text("x';rm")}})},
        {"processor of 65", trailer({good, {"McaProcessor", text(std::string(65, 'p'))}})},
        {"31 include entries", trailer({good, {"IncludePaths", includes(31, {})}})},
        {"include kind 3", trailer({good, {"IncludePaths", includes(1, {includeEntry(3, 0, "/i")})}})},
        {"include slot 10", trailer({good, {"IncludePaths", includes(1, {includeEntry(0, 10, "/i")})}})},
        {"include entry twice",
         trailer({good, {"IncludePaths", includes(2, {includeEntry(0, 1, "/i"), includeEntry(0, 1, "/j")})}})},
        {"include paths of 162",
         trailer({good, {"IncludePaths", includes(1, {includeEntry(0, 0, std::string(162, 'i'))})}})},
        {"include count beyond the entries", trailer({good, {"IncludePaths", includes(2, {includeEntry(0, 0, "/i")})}})},
        {"bytes after the include entries",
         trailer({good, {"IncludePaths", includes(0, {includeEntry(0, 0, "/i")})}})},
    };
    for (const Case& c : cases) {
        IdeSettings direct = defaultSettings();
        direct.editing.undoLimitMiB = 7;
        // Called directly first, because decodeConfig reports no error for a damaged trailer; the
        // status is seen only here.
        EXPECT_EQ(decodeConfigTrailer(c.bytes, direct), TrailerStatus::Damaged) << c.what;
        const IdeSettings s = decodeWith(c.bytes);
        EXPECT_EQ(s.editing, EditingPreferences{}) << c.what;
        EXPECT_EQ(s.schedulerProcessor, "") << c.what;
        EXPECT_EQ(s.toolSettings[0].assembler.IncludePath, "") << c.what;
        // Slots 0 and 1 are the ones the bad include lists name, and slot 1 has a path in the
        // base.
        EXPECT_EQ(s.toolSettings[1].assembler.IncludePath, "") << c.what;
    }
    // Every cut of a sound trailer is damaged, and none reads beyond its bytes.
    const Bytes whole = trailer({good, {"IncludePaths", includes(1, {includeEntry(0, 0, "/i")})}});
    // Starts at 4, since a shorter cut lacks the full signature and counts as no trailer. The
    // whole is 14 + 41 = 55 bytes, so the cuts run from 4 to 54.
    for (std::size_t n = 4; n < whole.size(); ++n) {
        IdeSettings s = defaultSettings();
        EXPECT_EQ(decodeConfigTrailer(std::span(whole).first(n), s), TrailerStatus::Damaged) << "size " << n;
    }
}

TEST(ConfigTrailer, ValuesThatCannotBeKeptAreLeftOutAndNamed) {
    IdeSettings s = defaultSettings();
    // Blanks are refused in a processor name when reading, so writing this one would cost the
    // whole trailer.
    s.schedulerProcessor = "not a name";
    s.toolSettings[0].assembler.IncludePath = std::string(162, 'i');
    s.toolSettings[1].assembler.IncludePath = "/fits";
    Bytes out;
    std::vector<std::string> leftOut;
    encodeConfigTrailer(s, out, leftOut);
    // The values themselves are reported, not their field names, with the processor before the
    // paths.
    EXPECT_EQ(leftOut, (std::vector<std::string>{"not a name", std::string(162, 'i')}));
    IdeSettings back = defaultSettings();
    // Leaving values out must still give a sound trailer, or "/fits" would be lost with them.
    ASSERT_EQ(decodeConfigTrailer(out, back), TrailerStatus::Taken);
    EXPECT_EQ(back.schedulerProcessor, "");
    EXPECT_EQ(back.toolSettings[0].assembler.IncludePath, "");
    EXPECT_EQ(back.toolSettings[1].assembler.IncludePath, "/fits");
}

}  // namespace
