// ZARN.CFG: the layout, the round trip, damaged files, the reads at start-up
// and from the menu, the save and the update at exit.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/settings/config_file.h"
#include "ui/recent_files.h"

namespace {

using namespace app;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Reads a little-endian word, low byte first: 0x30 at 47 and 0x01 at 48 give 0x0130 = 304. There
// is no bounds check, so the caller must know that off + 1 lies inside the buffer.
std::uint16_t u16At(const Bytes& b, std::size_t off) {
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
// Strings in the file are a length byte followed by the characters. At offset 305 the byte is 4
// and "/obj" occupies 306 to 309; what fills the rest of the field is not looked at.
std::string strAt(const Bytes& b, std::size_t off) {
    return std::string(reinterpret_cast<const char*>(b.data() + off + 1), b[off]);
}
// The inverse of u16At, used to forge the version word at 47: 303 is stored as 0x2F, 0x01. It
// overwrites in place and never grows the buffer.
void putU16(Bytes& b, std::size_t off, std::uint16_t v) {
    b[off] = static_cast<std::uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A record in which every block differs from the defaults.
IdeSettings changedSettings() {
    // Starting from the defaults matters for the round trip: a setting the file does not hold,
    // such as the mouse, stays equal to the record decoded into.
    IdeSettings s = defaultSettings();
    s.palette = programPalette();
    // Index 100 is the last of the 101 palette entries. The entries start at offset 50, so this
    // byte must turn up at 150.
    s.palette[100] = 0x4E;
    s.directories = {"/obj", "/exe", "/tmp/z", "/src"};
    s.runParameters = "-x 1";
    s.selectedAssembler = 2;
    s.selectedLinker = 3;
    s.selectedCompiler = 9;
    // The flag word sets both the top and the bottom bit, so swapped bytes or a lost high bit
    // show. The six numbers all differ; the first and the last are looked up at 962 and 972.
    s.toolSettings[0].assembler = {"/usr/bin/nasm", "-DX", "", "", 0x8001, {1, 2, 3, 4, 5, 6}};
    s.toolSettings[0].linker = {"/usr/bin/ld", "-s", "a.o b.o", "-lc", 0x0002, {7, 0, 0, 0, 0, 8}};
    // 161 is the longest defines string the compiler field takes. It fills the field completely:
    // 8280 + 1 + 161 = 8442, where the flag word begins. Using the last tool set also proves the
    // stride, 774 bytes per set: 1314 + 9 * 774 = 8280.
    s.toolSettings[9].compiler = {"/usr/bin/gcc", std::string(161, 'D'), "", "", 0xFFFF, {0, 0, 0, 0, 0, 9}};
    // The autosave flag is needed by the start-up tests: without it readConfigAtStartup empties
    // the recent files, and the record read would no longer equal the one written.
    s.preferences = {5, "*.S", static_cast<std::uint16_t>(prefAutosaveRecentFiles | prefSaveMarksAtExit)};
    s.editor.asmTabMode = 2;
    s.editor.asmTabSize = "123";
    s.editor.asmTabText = "t1";
    s.editor.cTabMode = 1;
    s.editor.cTabSize = "2";
    s.editor.cTabText = "t2";
    s.editor.cursorInsertSize = "3";
    s.editor.cursorOverwriteSize = "6";
    s.editor.backgroundChar = "#";
    s.editor.commentDelimiter = "#";
    s.editor.asmHighlightExtensions = "*.S;*.ASM";
    s.editor.cHighlightExtensions = "*.CC";
    s.editor.flags = 0x01FE;
    // Two of the five slots are used. A slot takes 185 bytes, so the second title is at 8690 + 185
    // = 8875, and the entry count follows the fifth slot at 8690 + 5 * 185 = 9615.
    s.userTools = {{"~G~rep", "/bin/grep", "-n $EDNAME", 3}, {"~M~ake", "/usr/bin/make", "", 0}};
    s.heuristicScan = 0;
    s.bookmarks.marks[0][0] = 12;
    // The last mark of the last row. Rows hold 9 words, so it is stored at 9618 + 2 * (14 * 9 + 8)
    // = 9886, and the extra words follow from 9888.
    s.bookmarks.marks[14][8] = 777;
    s.bookmarks.extra[14] = 5;
    KeyMacro m;
    m.trigger = term::keyCode(0x1E01);
    m.keys[0] = term::keyCode(0x1E61);
    m.keys[9] = term::keyCode(0x3062);
    // Ten is the most keys a macro can hold; 11 is rejected as damage. Keys 1 to 8 keep their
    // initial value but are still counted.
    m.count = 10;
    // The empty second macro counts as well, so the number of macros in the file is 2 and must
    // come back as 2.
    s.keyMacros = {m, KeyMacro{}};
    // Blank names between used ones must keep their slots through the round trip. The last name
    // has 80 characters, the most a recent-file field holds.
    s.recentFiles.names = {"/w/a.asm", "", "/w/c.asm", "", std::string(80, 'r')};
    s.lastDirectory = "/w";
    // After the fixed layout.
    s.editing = {false, 300};
    // This and the include paths below are stored in the trailer, so they are lost when the
    // trailer is cut short while the fixed layout is still read.
    s.schedulerProcessor = "znver3";
    s.toolSettings[0].assembler.IncludePath = "inc;/usr/include/x";
    s.toolSettings[9].compiler.IncludePath = "/c";
    return s;
}

// The stream buffer iterators copy raw bytes, white space included. A file that cannot be opened
// gives an empty vector, not an error.
Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces any earlier content. The stream is flushed and closed when the function returns, so the
// code under test sees the whole file at once.
void writeFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// --- The codec -------------------------------------------------------------

TEST(ConfigCodec, HeaderAndEveryBlockAtItsOffset) {
    // Offsets are written out as numbers here because a round trip alone would still pass if the
    // encoder and the decoder moved a field in the same way.
    const Bytes b = encodeConfig(changedSettings()).bytes;
    // 10865 is the end of the last-directory field: 10784 + 1 length byte + 80 characters. More
    // than that means a trailer was written.
    ASSERT_GT(b.size(), 10865u);
    EXPECT_EQ(std::string(b.begin() + 10865, b.begin() + 10869), "ZXT1") << "the trailer after the fixed layout";
    // The title has 28 characters and is padded with 18 spaces to fill 46 bytes.
    std::string header(b.begin(), b.begin() + 46);
    EXPECT_EQ(header, "Zarn v1.3 configuration file" + std::string(18, ' '));
    EXPECT_EQ(b[46], 0x1A);
    EXPECT_EQ(u16At(b, 47), 304);
    EXPECT_EQ(b[49], 101);  // palette length
    EXPECT_EQ(b[50], 0x15);
    EXPECT_EQ(b[150], 0x4E);  // entry 101

    // Each offset is that of the length byte, and the distance to the next field shows the
    // capacity: 386 - 305 = 81 is a length byte and 80 characters, 1015 - 974 = 41 leaves 40 for
    // the linker path.
    const std::pair<std::size_t, std::string> strings[] = {
        {305, "/obj"},      {386, "/exe"},       {467, "/tmp/z"},     {548, "/src"},
        {629, "-x 1"},      {716, "/usr/bin/nasm"}, {798, "-DX"},      {974, "/usr/bin/ld"},
        {1015, "-s"},       {1056, "a.o b.o"},   {1137, "-lc"},       {8198, "/usr/bin/gcc"},
        {8280, std::string(161, 'D')},           {8458, "*.S"},       {8503, "123"},
        {8507, "t1"},       {8550, "2"},         {8554, "t2"},        {8595, "3"},
        {8598, "6"},        {8601, "#"},         {8604, "#"},         {8606, "*.S;*.ASM"},
        {8647, "*.CC"},     {8690, "~G~rep"},    {8711, "/bin/grep"}, {8792, "-n $EDNAME"},
        {8875, "~M~ake"},   {10379, "/w/a.asm"}, {10541, "/w/c.asm"}, {10703, std::string(80, 'r')},
        {10784, "/w"},
    };
    for (const auto& [off, want] : strings) EXPECT_EQ(strAt(b, off), want) << "offset " << off;

    // The first and last elements of the arrays are checked, which pins both start and stride.
    // 9620 is the second mark, which changedSettings leaves alone, so it shows the value stored
    // for an unset one: 65000.
    const std::pair<std::size_t, std::uint16_t> words[] = {
        {710, 2},      {712, 3},       {714, 9},      {960, 0x8001}, {962, 1},     {972, 6},
        {1218, 0x0002}, {1230, 8},     {8442, 0xFFFF}, {8454, 9},    {8456, 5},    {8499, 0x0120},
        {8501, 2},     {8548, 1},      {8688, 0x01FE}, {8873, 3},    {9616, 0},    {9618, 12},
        {9620, 65000}, {9886, 777},    {9916, 5},     {9918, 0x1E01}, {9920, 0x1E61}, {9938, 0x3062},
    };
    for (const auto& [off, want] : words) EXPECT_EQ(u16At(b, off), want) << "offset " << off;

    // Counts are stored after the full array, not after the used part. With 23 bytes per macro and
    // room for 20, the macro count is at 9918 + 20 * 23 = 10378.
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {9615, 2},  // Tools-menu entries
        {9940, 10},  // key codes of macro 1
        {10378, 2},  // key macros
    };
    for (const auto& [off, want] : bytes) EXPECT_EQ(b[off], want) << "offset " << off;
}

TEST(ConfigCodec, RoundTripOfDefaultsAndOfAChangedRecord) {
    // All three records are decoded over plain defaults, so whatever differs from those must have
    // come out of the bytes.
    for (const IdeSettings& s : {defaultSettings(), defaultSettings(true), changedSettings()}) {
        const ConfigEncodeResult enc = encodeConfig(s);
        EXPECT_TRUE(enc.leftOut.empty());
        const ConfigDecodeResult dec = decodeConfig(enc.bytes, defaultSettings());
        ASSERT_EQ(dec.error, ConfigError::None);
        EXPECT_EQ(dec.settings, s);
    }
    // What the file does not hold comes from the record read into.
    IdeSettings base = defaultSettings();
    // The mouse setting is changed in the base alone, not in the encoded record; getting it back
    // shows that the decoder leaves it as it found it.
    base.mouse = {3, true};
    EXPECT_EQ(decodeConfig(encodeConfig(changedSettings()).bytes, base).settings.mouse, base.mouse);
}

TEST(ConfigCodec, EveryTruncatedFileIsDamagedAndTakesNothing) {
    const Bytes b = encodeConfig(changedSettings()).bytes;
    const IdeSettings base = defaultSettings();
    // Every prefix is tried, including the empty one and those that end exactly between two
    // blocks. kConfigFileSize is the length of the fixed layout, the least a file must have.
    for (std::size_t n = 0; n < kConfigFileSize; ++n) {
        const ConfigDecodeResult r = decodeConfig(std::span(b).first(n), base);
        ASSERT_EQ(r.error, ConfigError::Damaged) << "size " << n;
        ASSERT_EQ(r.settings, base) << "size " << n;
    }
    // A trailer cut short is ignored: the fixed layout is still taken.
    for (std::size_t n = kConfigFileSize; n < b.size(); ++n) {
        // The base is the changed record here, unlike in the loop above. Its editing preferences
        // and include path are not the defaults, so the checks below prove that a cut trailer
        // resets them instead of leaving the caller's values.
        const ConfigDecodeResult r = decodeConfig(std::span(b).first(n), changedSettings());
        ASSERT_EQ(r.error, ConfigError::None) << "size " << n;
        ASSERT_EQ(r.settings.runParameters, "-x 1") << "size " << n;
        ASSERT_EQ(r.settings.editing, EditingPreferences{}) << "size " << n;
        ASSERT_EQ(r.settings.toolSettings[0].assembler.IncludePath, "") << "size " << n;
    }
    Bytes longer = b;
    // Bytes after a complete trailer are ignored, and the trailer itself is still read.
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(decodeConfig(longer, base).settings, changedSettings());
}

// A byte changed in a sound file, and what the reader makes of it.
struct Mutation {
    // The byte at this offset is overwritten with value; want is the error that the decoder must
    // then report.
    std::size_t offset;
    std::uint8_t value;
    ConfigError want;
    const char* what;
};

TEST(ConfigCodec, HeaderVersionLengthsAndCountsAreChecked) {
    // Most limits are tested on both sides: 80 is accepted and 81 refused for a directory. For the
    // version, one byte changes at a time: 0x2F at 47 gives 303, and 0x02 at 48 gives 2 * 256 + 48
    // = 560.
    const Mutation cases[] = {
        {47, 0x2F, ConfigError::WrongVersion, "version 303"},
        {48, 0x02, ConfigError::WrongVersion, "version 560"},
        {0, 'z', ConfigError::Damaged, "header text"},
        {45, 'x', ConfigError::Damaged, "header padding"},
        {46, 0x00, ConfigError::Damaged, "end of header"},
        {305, 80, ConfigError::None, "object directory of 80"},
        {305, 81, ConfigError::Damaged, "object directory of 81"},
        {716, 81, ConfigError::None, "assembler path of 81"},
        {716, 82, ConfigError::Damaged, "assembler path of 82"},
        {974, 40, ConfigError::None, "linker path of 40"},
        {974, 41, ConfigError::Damaged, "linker path of 41"},
        {1137, 81, ConfigError::Damaged, "linker libraries of 81"},
        {1314, 162, ConfigError::Damaged, "compiler defines of 162"},
        {8458, 41, ConfigError::Damaged, "open mask of 41"},
        {8604, 2, ConfigError::Damaged, "comment delimiter of 2"},
        {8690, 21, ConfigError::Damaged, "tool title of 21"},
        {9615, 5, ConfigError::None, "5 Tools-menu entries"},
        {9615, 6, ConfigError::Damaged, "6 Tools-menu entries"},
        {9940, 11, ConfigError::Damaged, "11 keys in a macro"},
        {10378, 20, ConfigError::None, "20 key macros"},
        {10378, 21, ConfigError::Damaged, "21 key macros"},
        {10379, 81, ConfigError::Damaged, "recent file of 81"},
        {10784, 80, ConfigError::None, "last directory of 80"},
        {10784, 81, ConfigError::Damaged, "last directory of 81"},
    };
    const Bytes good = encodeConfig(defaultSettings()).bytes;
    // The base must differ from the encoded record; otherwise a decoder that had already copied
    // some blocks before finding the damage would go unnoticed.
    const IdeSettings base = changedSettings();
    for (const Mutation& m : cases) {
        Bytes b = good;
        b[m.offset] = m.value;
        const ConfigDecodeResult r = decodeConfig(b, base);
        EXPECT_EQ(r.error, m.want) << m.what;
        if (m.want != ConfigError::None) {
            EXPECT_EQ(r.settings, base) << m.what;
        }
    }
}

TEST(ConfigCodec, ShortPaletteAndEmptyToolsList) {
    Bytes b = encodeConfig(changedSettings()).bytes;
    // The remaining palette bytes are still in the file, among them 0x4E at 150, but lie past the
    // stated length. They must be skipped, and the later blocks must still be found at their fixed
    // offsets.
    b[49] = 2;  // two palette entries
    b[9615] = 0;  // no Tools-menu entries
    const ConfigDecodeResult r = decodeConfig(b, defaultSettings());
    ASSERT_EQ(r.error, ConfigError::None);
    EXPECT_EQ(r.settings.palette[0], programPalette()[0]);
    EXPECT_EQ(r.settings.palette[1], programPalette()[1]);
    for (std::size_t i = 2; i < kPaletteSize; ++i) EXPECT_EQ(r.settings.palette[i], standardPalette()[i]) << i;
    // The list is never empty.
    EXPECT_EQ(r.settings.userTools, ui::defaultUserTools());
}

TEST(ConfigCodec, NamesTooLongForTheirFieldAreLeftOutNotCut) {
    IdeSettings s = changedSettings();
    // 81 characters, one more than the field holds. The assembler path below has 82 against a
    // limit of 81, and the linker path 41 against 40.
    const std::string longRecent = "/" + std::string(80, 'a');
    const std::string longDir = "/" + std::string(99, 'd');
    const std::string longAsm = "/" + std::string(81, 'p');
    const std::string longLink = "/" + std::string(40, 'l');
    s.recentFiles.names[1] = longRecent;
    s.lastDirectory = longDir;
    s.toolSettings[0].assembler.ToolPath = longAsm;
    s.toolSettings[0].linker.ToolPath = longLink;
    const std::string longIncludes(162, 'i');
    s.toolSettings[3].compiler.IncludePath = longIncludes;
    const ConfigEncodeResult enc = encodeConfig(s);
    // The names are reported in the order of the file, not in the order they were set above: tool
    // paths, recent file, last directory, then the trailer's include path.
    EXPECT_EQ(enc.leftOut, (std::vector<std::string>{longAsm, longLink, longRecent, longDir, longIncludes}));
    const ConfigDecodeResult dec = decodeConfig(enc.bytes, defaultSettings());
    ASSERT_EQ(dec.error, ConfigError::None);
    // The long name leaves no free slot: the later names move up one.
    EXPECT_EQ(dec.settings.recentFiles.names,
              (std::array<std::string, 5>{"/w/a.asm", "/w/c.asm", "", std::string(80, 'r'), ""}));  // 80 fits
    // A name that does not fit is stored as an empty string; a shortened path would point to some
    // other file.
    EXPECT_EQ(dec.settings.lastDirectory, "");
    EXPECT_EQ(dec.settings.toolSettings[0].assembler.ToolPath, "");
    EXPECT_EQ(dec.settings.toolSettings[0].assembler.Defines, "-DX");
    EXPECT_EQ(dec.settings.toolSettings[0].linker.ToolPath, "");
    EXPECT_EQ(dec.settings.toolSettings[3].compiler.IncludePath, "");
    EXPECT_EQ(dec.settings.toolSettings[0].assembler.IncludePath, "inc;/usr/include/x") << "the others are kept";
    // One line per name, joined by line breaks, with none after the last.
    EXPECT_EQ(configLeftOutText({"/a", "/b"}),
              "Too long to keep in the config file: /a\nToo long to keep in the config file: /b");
}

// --- The file ------------------------------------------------------------

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so it needs a writable array, and
        // root_ can be set only after the call. Each test gets its own directory tree.
        char tmpl[] = "/tmp/zarn_cfg_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        fs::create_directories(cur());
        fs::create_directories(prog());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path cur() const { return root_ / "cur"; }
    fs::path prog() const { return root_ / "prog"; }
    // The start-up read and the save default take directories with a trailing slash; the update at
    // exit is given its directory without one.
    std::string dirOf(const fs::path& p) const { return p.string() + "/"; }

    // The output is cleared first, so a test sees the text of this call alone. state_ is not
    // cleared: the file name stays from one call to the next unless a test resets it.
    ConfigReadResult startup(IdeSettings& s, bool verbose = false) {
        out_.str("");
        return readConfigAtStartup(s, state_, dirOf(cur()), dirOf(prog()), verbose, out_);
    }

    fs::path root_;
    ConfigFileState state_;
    std::ostringstream out_;
};

TEST_F(ConfigFileTest, StartupPrefersTheCurrentDirectoryThenTheProgramDirectory) {
    IdeSettings inProg = changedSettings();
    inProg.runParameters = "program dir";
    IdeSettings inCur = changedSettings();
    inCur.runParameters = "current dir";
    // Both files exist at first, and they differ in the run parameters alone, so that string tells
    // which one was read.
    writeFile(prog() / "ZARN.CFG", encodeConfig(inProg).bytes);
    writeFile(cur() / "zarn.cfg", encodeConfig(inCur).bytes);  // found in any case

    IdeSettings s = defaultSettings();
    EXPECT_EQ(startup(s, true).error, ConfigError::None);
    EXPECT_EQ(s.runParameters, "current dir");
    EXPECT_EQ(state_.fileName, (cur() / "zarn.cfg").string());
    EXPECT_EQ(out_.str(), "Found " + (cur() / "zarn.cfg").string() + "...\n");

    fs::remove(cur() / "zarn.cfg");
    // Reset so that the comparison with inProg cannot pass on values left over from the first
    // read.
    s = defaultSettings();
    EXPECT_EQ(startup(s).error, ConfigError::None);
    EXPECT_EQ(s, inProg);
    EXPECT_EQ(state_.fileName, (prog() / "ZARN.CFG").string());
    EXPECT_EQ(out_.str(), "");

    fs::remove(prog() / "ZARN.CFG");
    // Without this the name found in the step before would still be there, and an empty name
    // afterwards would not show that a failed search sets none.
    state_ = {};
    s = defaultSettings();
    EXPECT_EQ(startup(s, true).error, ConfigError::NotFound);
    EXPECT_EQ(s, defaultSettings());
    EXPECT_EQ(state_.fileName, "");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ConfigFileTest, StartupWithABadFileKeepsTheDefaultsAndSaysWhy) {
    Bytes wrong = encodeConfig(changedSettings()).bytes;
    putU16(wrong, 47, 303);
    Bytes shortFile = encodeConfig(changedSettings()).bytes;
    // The cut falls on a block boundary: the blocks before the bookmarks are complete, yet none of
    // them may be taken.
    shortFile.resize(kConfigBookmarksOffset);
    const std::pair<Bytes, std::string> cases[] = {
        {wrong, "Configfile is wrong version !\n"},
        {shortFile, "Configfile is damaged !\n"},
    };
    for (const auto& [bytes, line] : cases) {
        writeFile(cur() / "ZARN.CFG", bytes);
        IdeSettings s = defaultSettings();
        startup(s);
        EXPECT_EQ(out_.str(), line);
        EXPECT_EQ(s, defaultSettings()) << line;
        // The name of the file found is remembered even though its content was refused.
        EXPECT_EQ(state_.fileName, (cur() / "ZARN.CFG").string()) << line;
    }
}

TEST_F(ConfigFileTest, RecentFilesSurviveOnlyWithAutosave) {
    IdeSettings saved = changedSettings();
    // With the flag off in the file, start-up empties the list in memory. The decoder itself still
    // returns the names, as the check on the file shows.
    saved.preferences.flags = 0;
    writeFile(cur() / "ZARN.CFG", encodeConfig(saved).bytes);
    IdeSettings s = defaultSettings();
    startup(s);
    EXPECT_EQ(s.recentFiles, ui::RecentFileList{});
    // The file keeps them.
    EXPECT_EQ(decodeConfig(readFile(cur() / "ZARN.CFG"), s).settings.recentFiles, saved.recentFiles);

    saved.preferences.flags = prefAutosaveRecentFiles;
    writeFile(cur() / "ZARN.CFG", encodeConfig(saved).bytes);
    startup(s);
    EXPECT_EQ(s.recentFiles, saved.recentFiles);
}

TEST_F(ConfigFileTest, ReadFromTheMenu) {
    IdeSettings s = changedSettings();
    const std::string name = (root_ / "OTHER.CFG").string();

    EXPECT_EQ(readConfigFromMenu(name, s, state_).message, "");  // missing: nothing at all
    EXPECT_EQ(s, changedSettings());
    EXPECT_EQ(state_.fileName, "");

    Bytes wrong = encodeConfig(defaultSettings()).bytes;
    putU16(wrong, 47, 0);
    writeFile(name, wrong);
    ConfigReadResult r = readConfigFromMenu(name, s, state_);
    EXPECT_EQ(r.error, ConfigError::WrongVersion);
    EXPECT_EQ(r.message, "Wrong version!");
    EXPECT_EQ(s, changedSettings());

    // Too short, and with a wrong header text as well, but the word at 47 is 0x2020 = 8224, and
    // the version complaint wins over the damage.
    writeFile(name, Bytes(100, 0x20));
    r = readConfigFromMenu(name, s, state_);
    EXPECT_EQ(r.message, "Wrong version!");  // bytes 47 and 48 are no version

    Bytes truncated = encodeConfig(defaultSettings()).bytes;
    // The version is right this time, so the missing bytes are what gets reported.
    truncated.resize(5000);
    writeFile(name, truncated);
    EXPECT_EQ(readConfigFromMenu(name, s, state_).message, "Damaged config file!");
    EXPECT_EQ(s, changedSettings());

    writeFile(name, encodeConfig(defaultSettings()).bytes);
    r = readConfigFromMenu(name, s, state_);
    EXPECT_EQ(r.error, ConfigError::None);
    EXPECT_EQ(r.message, "");
    // s held the changed record until now, so equality means that the file replaced all of it.
    EXPECT_EQ(s, defaultSettings());
    EXPECT_EQ(state_.fileName, name);
}

TEST_F(ConfigFileTest, SaveThenReadRestoresEverySetting) {
    const std::string name = (cur() / "ZARN.CFG").string();
    // No file has been read yet, so the proposal is ZARN.CFG in the given directory. After the
    // read below, the remembered name wins and the directory passed in no longer matters.
    EXPECT_EQ(configSaveDefault(state_, dirOf(cur())), name);
    const ConfigSaveResult saved = saveConfigFile(name, changedSettings());
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.message, "");
    IdeSettings s = defaultSettings();
    EXPECT_EQ(readConfigFromMenu(name, s, state_).error, ConfigError::None);
    EXPECT_EQ(s, changedSettings());
    EXPECT_EQ(configSaveDefault(state_, "/elsewhere/"), name);

    IdeSettings tooLong = changedSettings();
    // One character over the limit of 80. The save still succeeds; the message names what was left
    // out.
    tooLong.lastDirectory = std::string(81, 'x');
    const ConfigSaveResult r = saveConfigFile(name, tooLong);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.message, "Too long to keep in the config file: " + tooLong.lastDirectory);
}

// Fails the rename that would put the new file in place.
struct FailingRename : editor::FileSystem {
    // Reports failure without touching either file and sets errno as a real rename would. The
    // other operations are inherited, so the new file really gets written before this step fails.
    bool rename(const std::string&, const std::string&) const override {
        errno = EACCES;
        return false;
    }
};

TEST_F(ConfigFileTest, AFailedSaveLeavesTheOriginalUntouched) {
    const fs::path name = cur() / "ZARN.CFG";
    const Bytes original = encodeConfig(defaultSettings()).bytes;
    writeFile(name, original);
    const ConfigSaveResult r = saveConfigFile(name.string(), changedSettings(), FailingRename{});
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "\nCould not create " + name.string() + ".");
    EXPECT_EQ(readFile(name), original);
    // One entry means that the original is alone in the directory: the new file written beside it
    // has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(cur()), fs::directory_iterator{}), 1);

    // The save does not create a missing directory; it fails.
    const std::string noDir = (root_ / "missing" / "ZARN.CFG").string();
    EXPECT_FALSE(saveConfigFile(noDir, changedSettings()).saved);
}

// --- The update at exit ----------------------------------------------------

struct ExitCase {
    // The flags go into the running settings, not into the file; the booleans say which blocks of
    // the file must change. Clearing marks counts as writing them, as empty tables.
    std::uint16_t flags;
    bool marksWritten;
    bool marksCleared;
    bool recentWritten;
    bool lastDirWritten;
    const char* what;
};

TEST_F(ConfigFileTest, ExitUpdateWritesWhatTheFlagsAsk) {
    // Any of the four flags for marks, recent files or returning to the last directory also writes
    // the directory. The flags in the second row write nothing.
    const ExitCase cases[] = {
        {0, false, false, false, false, "no flag"},
        {prefDeleteObjAtExit | prefAutosaveDesktop, false, false, false, false, "other flags only"},
        {prefReturnToLastDir, false, false, false, true, "return to last dir"},
        {prefSaveMarksAtExit, true, false, false, true, "save marks"},
        {prefClearMarksAtExit, true, true, false, true, "clear marks"},
        {prefAutosaveRecentFiles, false, false, true, true, "autosave recent files"},
        {prefAutosaveRecentFiles | prefSaveMarksAtExit, true, false, true, true, "recent files and marks"},
    };
    const fs::path name = cur() / "ZARN.CFG";
    IdeSettings onDisk = defaultSettings();
    onDisk.recentFiles.names[0] = "/old.asm";
    onDisk.lastDirectory = "/old";
    onDisk.runParameters = "from the file";
    for (const ExitCase& c : cases) {
        // Written anew for each case, so that a block changed by one case cannot satisfy the next.
        writeFile(name, encodeConfig(onDisk).bytes);
        ConfigFileState state{name.string()};
        // The running settings differ from the file in the blocks checked below, so writing one
        // that was not asked for would show.
        IdeSettings now = changedSettings();
        now.preferences.flags = c.flags;
        updateConfigAtExit(now, state, "/now");

        IdeSettings file = decodeConfig(readFile(name), defaultSettings()).settings;
        const BookmarkTables wantMarks = c.marksCleared ? BookmarkTables{}
                                         : c.marksWritten ? changedSettings().bookmarks
                                                          : onDisk.bookmarks;
        EXPECT_EQ(file.bookmarks, wantMarks) << c.what;
        EXPECT_EQ(file.recentFiles, c.recentWritten ? now.recentFiles : onDisk.recentFiles) << c.what;
        EXPECT_EQ(file.lastDirectory, c.lastDirWritten ? "/now" : "/old") << c.what;
        EXPECT_EQ(file.runParameters, "from the file") << c.what;  // nothing else is written
        // Clearing also empties the tables in memory, through the now argument; in the other cases
        // they must be left as they were.
        EXPECT_EQ(now.bookmarks, c.marksCleared ? BookmarkTables{} : changedSettings().bookmarks) << c.what;
    }
}

TEST_F(ConfigFileTest, ALongRecentFileLeavesNoGapInTheMenuAfterTheExitUpdate) {
    const fs::path name = cur() / "ZARN.CFG";
    IdeSettings now = defaultSettings();
    now.preferences.flags = prefAutosaveRecentFiles;
    // The file has to exist, because the update does not create one. It also has to hold the
    // autosave flag, or the start-up read further down would empty the list.
    writeFile(name, encodeConfig(now).bytes);
    // 1 + 90 + 4 = 95 characters, too long for a recent-file field of 80.
    const std::string longName = "/" + std::string(90, 'x') + ".asm";
    for (const std::string& closed : {std::string("/w/b.asm"), std::string("/w/a.asm"), longName})
        ui::addRecentFile(now.recentFiles, closed);  // the long one is the newest, slot 1

    EXPECT_EQ(updateConfigAtExit(now, ConfigFileState{name.string()}, "/now"), std::vector<std::string>{longName});

    IdeSettings next = defaultSettings();
    startup(next);
    EXPECT_EQ(next.recentFiles.names, (std::array<std::string, 5>{"/w/a.asm", "/w/b.asm", "", "", ""}));
    const std::vector<ui::MenuEntry> entries = ui::recentFileEntries(next.recentFiles);
    // Blank names give no entry, and the digits below run on from 1 without a gap.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text.substr(0, 4), "~1~.");
    EXPECT_EQ(entries[1].text.substr(0, 4), "~2~.");
}

TEST_F(ConfigFileTest, ExitUpdateSkipsAMissingOrUnsoundFile) {
    IdeSettings now = changedSettings();
    now.preferences.flags = prefAutosaveRecentFiles | prefSaveMarksAtExit;
    const fs::path name = cur() / "ZARN.CFG";

    updateConfigAtExit(now, ConfigFileState{name.string()}, "/now");
    EXPECT_FALSE(fs::exists(name));  // never created
    updateConfigAtExit(now, ConfigFileState{}, "/now");  // no file was read

    Bytes wrong = encodeConfig(defaultSettings()).bytes;
    // One above the accepted 304: a newer version is refused just like an older one.
    putU16(wrong, 47, 305);
    Bytes shortFile = encodeConfig(defaultSettings()).bytes;
    // 10784 bytes: just the last-directory field and the trailer are missing, and the file still
    // counts as damaged.
    shortFile.resize(10865 - 81);
    for (const Bytes& bytes : {wrong, shortFile}) {
        writeFile(name, bytes);
        updateConfigAtExit(now, ConfigFileState{name.string()}, "/now");
        EXPECT_EQ(readFile(name), bytes);
    }

    // A longer file keeps its tail, the trailer as it was and what follows
    // it; the blocks stay at their fixed places.
    IdeSettings onDisk = defaultSettings();
    // The running settings hold other trailer values, so writing the trailer afresh would change
    // these two.
    onDisk.editing.undoLimitMiB = 8;
    onDisk.toolSettings[2].assembler.IncludePath = "/inc";
    Bytes longer = encodeConfig(onDisk).bytes;
    longer.insert(longer.end(), {9, 9, 9});
    writeFile(name, longer);
    const auto names = updateConfigAtExit(now, ConfigFileState{name.string()}, "/now");
    EXPECT_TRUE(names.empty());
    const Bytes after = readFile(name);
    // Stops the test on a size mismatch, since std::equal below reads the second range without
    // knowing its end.
    ASSERT_EQ(after.size(), longer.size());
    EXPECT_TRUE(std::equal(after.begin() + 10865, after.end(), longer.begin() + 10865));
    const IdeSettings read = decodeConfig(after, defaultSettings()).settings;
    EXPECT_EQ(read.lastDirectory, "/now");
    EXPECT_EQ(read.editing.undoLimitMiB, 8);
    EXPECT_EQ(read.toolSettings[2].assembler.IncludePath, "/inc");
}

TEST_F(ConfigFileTest, ExitUpdateLeavesOutALongCurrentDirectory) {
    const fs::path name = cur() / "ZARN.CFG";
    IdeSettings onDisk = defaultSettings();
    onDisk.lastDirectory = "/old";
    writeFile(name, encodeConfig(onDisk).bytes);
    IdeSettings now = defaultSettings();
    now.preferences.flags = prefReturnToLastDir;
    const std::string longDir = "/" + std::string(90, 'q');
    EXPECT_EQ(updateConfigAtExit(now, ConfigFileState{name.string()}, longDir),
              std::vector<std::string>{longDir});
    // The directory has 91 characters. The old one is cleared as well, so the file does not keep
    // "/old" as though it were current.
    EXPECT_EQ(decodeConfig(readFile(name), defaultSettings()).settings.lastDirectory, "");
}

}  // namespace
