/*
 * Turns the IDE settings into the bytes of the configuration file and back, and reads and writes
 * that file. Both directions walk the one list in visitBlocks, with ConfigReader filling the
 * settings and ConfigWriter appending bytes. Reads at start-up and from the menu go through
 * readWholeFile and takeImage to decodeConfig, which accepts an image only when its whole fixed
 * layout is sound. Saves go through encodeConfig and writeImage. The update at exit patches a few
 * blocks of the file named in ConfigFileState, a name the two read functions set.
 */
#include "app/settings/config_file.h"

#include "app/settings/config_trailer.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "text/byte_reader.h"
#include "text/field_codec.h"
#include "toolchain/tool_files.h"
#include "toolchain/tool_settings_codec.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using text::ByteReader;
using text::FieldReader;
using text::FieldWriter;

constexpr std::size_t kPaletteField = 255;

// --- The blocks in file order ---------------------------------------------

bool headerSound(std::span<const std::uint8_t> file) {
    // The text has 28 characters, so bytes 28 to 45 must be spaces and byte 46 the end mark. The
    // caller has already made sure that the file has at least 49 bytes.
    for (std::size_t i = 0; i < kConfigHeaderSize; ++i) {
        const char want = i < kConfigHeaderText.size() ? kConfigHeaderText[i] : ' ';
        if (file[i] != static_cast<std::uint8_t>(want)) return false;
    }
    return file[kConfigHeaderSize] == kConfigHeaderEnd;
}

// The one description of the blocks after the version word, in file order,
// visited by ConfigReader and ConfigWriter.
template <class Visitor, class Settings>
void visitBlocks(Visitor& v, Settings& s) {
    // The order and width of these calls are the file format. The palette takes 1 + 255 bytes,
    // offsets 49 to 304, so the directories begin at 305. Moving, adding or resizing a call shifts
    // all that follows and breaks the fixed offsets and kConfigFileSize.
    v.palette(s.palette);

    v.str(s.directories.objectDir, kDirectoryMax);
    v.str(s.directories.executablesDir, kDirectoryMax);
    v.str(s.directories.tempDir, kDirectoryMax);
    v.str(s.directories.sourceDir, kDirectoryMax);
    v.str(s.runParameters, kRunParametersMax);
    v.u16(s.selectedAssembler);
    v.u16(s.selectedLinker);
    v.u16(s.selectedCompiler);

    for (auto& slot : s.toolSettings) {
        v.tool(toolchain::ToolKind::Assembler, slot.assembler);
        v.tool(toolchain::ToolKind::Linker, slot.linker);
        v.tool(toolchain::ToolKind::Compiler, slot.compiler);
    }

    v.u16(s.preferences.screenSize);
    v.str(s.preferences.openMask, kOpenMaskMax);
    v.u16(s.preferences.flags);

    auto& ed = s.editor;
    v.u16(ed.asmTabMode);
    v.str(ed.asmTabSize, 3);
    v.str(ed.asmTabText, 40);
    v.u16(ed.cTabMode);
    v.str(ed.cTabSize, 3);
    v.str(ed.cTabText, 40);
    v.str(ed.cursorInsertSize, 2);
    v.str(ed.cursorOverwriteSize, 2);
    v.str(ed.backgroundChar, 2);
    v.str(ed.commentDelimiter, 1);
    v.str(ed.asmHighlightExtensions, 40);
    v.str(ed.cHighlightExtensions, 40);
    v.u16(ed.flags);

    v.list(s.userTools, ui::kMaxUserTools, [&v](auto& t) {
        v.str(t.title, ui::kToolTitleMax);
        v.str(t.path, ui::kToolPathMax);
        v.str(t.commandLine, ui::kToolCommandLineMax);
        v.u16(t.hotKey);
    });

    v.u16(s.heuristicScan);

    // patchConfigForExit finds the marks by kConfigBookmarksOffset and replaces 300 bytes there,
    // the room of 150 such 16-bit words.
    for (auto& window : s.bookmarks.marks)
        for (auto& mark : window) v.u16(mark);
    for (auto& extra : s.bookmarks.extra) v.u16(extra);

    v.list(s.keyMacros, kMaxKeyMacros, [&v](auto& m) {
        v.key(m.trigger);
        for (auto& k : m.keys) v.key(k);
        v.count(m.count, kKeysPerMacro);
    });

    // The recent files and the last directory close the layout in its last 486 bytes, 81 of them
    // for the last directory. The exit update relies on this: it rewrites either that whole tail
    // or just its end.
    v.names(s.recentFiles.names, kDirectoryMax);
    v.str(s.lastDirectory, kLastDirectoryMax);
}

// The file's own fields on top of the plain ones; the first short field or
// impossible length or count fails the reader.
class ConfigReader : public FieldReader {
public:
    using FieldReader::FieldReader;

    void key(term::KeyCode& k) { k = term::keyCode(r_.u16()); }
    // A count byte of at most `max`.
    void count(std::uint8_t& n, std::size_t max) {
        n = r_.u8();
        if (n > max) r_.fail();
    }
    // A length byte and a 255-byte field; a shorter palette keeps the
    // standard entries after its end.
    void palette(Palette& p) {
        const std::size_t len = r_.u8();
        const auto bytes = r_.raw(kPaletteField);
        if (!r_.ok()) return;
        p = standardPalette();
        // A length above kPaletteSize is no error: with 255, the first kPaletteSize entries are
        // taken and the others skipped.
        std::copy_n(bytes.begin(), std::min(len, kPaletteSize), p.begin());
    }
    // A tool record; a length beyond its field makes the file damaged.
    void tool(toolchain::ToolKind kind, ToolUserSettings& t) {
        // Clears what the base settings held, so that a value the record does not store cannot
        // survive from the earlier configuration.
        t = {};
        toolchain::visitToolSettings(*this, kind, t);
    }
    // `max` slots, then the count of those in use.
    template <class T, class Each>
    void list(std::vector<T>& items, std::size_t max, Each each) {
        // All `max` slots are read even when few are in use, because the count comes last and the
        // next block starts after it. With a count of 2 the first two items stay and the others
        // are dropped.
        std::vector<T> slots(max);
        for (T& slot : slots) each(slot);
        std::uint8_t n = 0;
        count(n, max);
        // A count above `max` has already failed the reader; the clamp keeps resize from adding
        // slots in that case.
        slots.resize(std::min<std::size_t>(n, max));
        items = std::move(slots);
    }
    template <std::size_t N>
    void names(std::array<std::string, N>& names, std::size_t capacity) {
        for (auto& name : names) str(name, capacity);
    }
};

// Each method must write as many bytes as its namesake in ConfigReader reads, since the offsets
// are fixed. What does not fit is cut or named in the left-out list; it does not stop the write.
class ConfigWriter : public FieldWriter {
public:
    using FieldWriter::FieldWriter;

    void key(term::KeyCode k) { u16(term::value(k)); }
    void count(std::uint8_t n, std::size_t max) { u8(static_cast<std::uint8_t>(std::min<std::size_t>(n, max))); }
    void palette(const Palette& p) {
        u8(static_cast<std::uint8_t>(kPaletteSize));
        raw(p);
        raw(std::array<std::uint8_t, kPaletteField - kPaletteSize>{});
    }
    // A tool record; a field too long for it is named in the left-out list.
    void tool(toolchain::ToolKind kind, const ToolUserSettings& t) { toolchain::visitToolSettings(*this, kind, t); }
    template <class T, class Each>
    void list(const std::vector<T>& items, std::size_t max, Each each) {
        // With 3 items and room for more, slots 0 to 2 hold them, the others hold default items,
        // and the count byte is 3. Items beyond `max` are dropped.
        const std::size_t n = std::min(items.size(), max);
        for (std::size_t i = 0; i < max; ++i) {
            T slot = i < n ? items[i] : T{};
            each(slot);
        }
        u8(static_cast<std::uint8_t>(n));
    }
    // Names in fixed slots. A name too long for its field is left out and
    // the names after it move up a slot, so that it leaves no free slot
    // before them (the File menu numbers its entries by slot).
    template <std::size_t N>
    void names(const std::array<std::string, N>& names, std::size_t capacity) {
        std::array<std::string, N> kept;
        // The next free slot. For the names A, one too long, and C, the slots become A, C and then
        // empty ones.
        std::size_t k = 0;
        for (const auto& name : names) {
            if (name.size() > capacity)
                leftOut_.push_back(name);
            else
                kept[k++] = name;
        }
        for (const auto& name : kept) str(name, capacity);
    }
};

// Writes `bytes` over the image at `offset`.
void overwrite(std::vector<std::uint8_t>& file, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    assert(offset + bytes.size() <= file.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// --- Files -------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Makes the name absolute and removes "." and ".." parts, so that it does not depend on the
// current directory later. If that fails, the name comes back as given.
std::string fullName(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec).lexically_normal();
    return ec ? path : full.string();
}

// The configuration file in `dir`, found in any case; its full name.
std::optional<std::string> findConfigIn(const std::string& dir) {
    if (dir.empty()) return std::nullopt;
    auto found = toolchain::findCaseInsensitive(dir, kConfigFileName);
    if (!found) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*found, ec)) return std::nullopt;
    return fullName(found->string());
}

// Checks and takes an opened file's image.
ConfigError takeImage(const std::vector<std::uint8_t>& bytes, IdeSettings& settings) {
    ConfigDecodeResult r = decodeConfig(bytes, settings);
    if (r.error != ConfigError::None) return r.error;
    settings = std::move(r.settings);
    deriveAfterRead(settings);
    // Comes after the record is replaced, because both the flag and the directory must be the ones
    // just read.
    if ((settings.preferences.flags & prefReturnToLastDir) && !settings.lastDirectory.empty()) {
        std::error_code ec;
        fs::current_path(settings.lastDirectory, ec);  // a vanished directory is no error
    }
    return ConfigError::None;
}

bool writeImage(const std::string& path, const std::vector<std::uint8_t>& bytes, const editor::FileSystem& fs) {
    const editor::SaveResult r = editor::replaceFile(
        path,
        [&bytes](const std::function<bool(std::string_view)>& emit) {
            return emit(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        },
        editor::SaveOptions{}, fs);
    return r.ok();
}

}  // namespace

std::string configFoundLine(const std::string& fileName) { return "Found " + fileName + "..."; }

std::string configCouldNotCreateText(const std::string& fileName) {
    return "\nCould not create " + fileName + ".";
}

std::string configLeftOutText(const std::vector<std::string>& leftOut) {
    std::string text;
    for (const auto& name : leftOut) {
        if (!text.empty()) text += '\n';
        text += std::string(kConfigLeftOutPrefix) + name;
    }
    return text;
}

ConfigDecodeResult decodeConfig(std::span<const std::uint8_t> file, const IdeSettings& base) {
    ConfigDecodeResult result{ConfigError::None, base};
    if (file.size() < kConfigBlocksOffset) {
        result.error = ConfigError::Damaged;
        return result;
    }
    // The version is checked before the header text and the full size, so that a file of another
    // version is reported as such: 49 bytes with version 303 give WrongVersion, with 304 Damaged.
    ByteReader version(file, kConfigVersionOffset);
    if (version.u16() != kConfigVersion) {
        result.error = ConfigError::WrongVersion;
        return result;
    }
    if (!headerSound(file) || file.size() < kConfigFileSize) {
        result.error = ConfigError::Damaged;
        return result;
    }
    // The view ends with the fixed layout, so no block can read on into the trailer.
    ByteReader r(file.first(kConfigFileSize), kConfigBlocksOffset);
    ConfigReader reader(r);
    visitBlocks(reader, result.settings);
    // The visit writes into result.settings as it goes, so a failure has to put `base` back. The
    // position check makes sure that the blocks add up to kConfigFileSize.
    if (!r.ok() || r.pos() != kConfigFileSize) {
        result.error = ConfigError::Damaged;
        result.settings = base;
        return result;
    }
    if (result.settings.userTools.empty())
        result.settings.userTools = ui::defaultUserTools();  // the list is never empty: none means the placeholder
    // What the fixed layout has no room for; without a sound trailer, the defaults.
    decodeConfigTrailer(file.subspan(kConfigFileSize), result.settings);
    return result;
}

ConfigEncodeResult encodeConfig(const IdeSettings& settings) {
    ConfigEncodeResult result;
    result.bytes.reserve(kConfigFileSize);
    ConfigWriter w(result.bytes, result.leftOut);
    std::string header(kConfigHeaderText);
    header.resize(kConfigHeaderSize, ' ');
    result.bytes.insert(result.bytes.end(), header.begin(), header.end());
    w.u8(kConfigHeaderEnd);
    w.u16(kConfigVersion);
    visitBlocks(w, settings);
    assert(result.bytes.size() == kConfigFileSize);
    encodeConfigTrailer(settings, result.bytes, result.leftOut);
    return result;
}

bool patchConfigForExit(std::vector<std::uint8_t>& file, const IdeSettings& settings,
                        std::vector<std::string>& leftOut) {
    // The decoded settings are thrown away. The call proves that the image is sound and so at
    // least kConfigFileSize long, which keeps the offsets below inside it.
    if (decodeConfig(file, settings).error != ConfigError::None) return false;
    // One full image gives every block at its place; the parts written lie
    // in the fixed layout, so the file's trailer stays as it is.
    const std::vector<std::uint8_t> image = encodeConfig(settings).bytes;
    const auto part = [&image](std::size_t from, std::size_t to) {
        return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(from),
                                         image.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const std::uint16_t f = settings.preferences.flags;
    if (f & (prefClearMarksAtExit | prefSaveMarksAtExit))
        overwrite(file, kConfigBookmarksOffset, part(kConfigBookmarksOffset, kConfigBookmarksOffset + 300));
    if (f & prefAutosaveRecentFiles) {
        // The left-out list of encodeConfig is not used, as it also covers blocks that this update
        // does not write. The checks here and below name just what is lost from the parts written.
        for (const auto& name : settings.recentFiles.names)
            if (name.size() > kDirectoryMax) leftOut.push_back(name);
        // Runs to the end of the layout and so takes the last directory along: 486 bytes here,
        // against 81 in the other branch.
        overwrite(file, kConfigRecentFilesOffset, part(kConfigRecentFilesOffset, kConfigFileSize));
    } else {
        overwrite(file, kConfigLastDirectoryOffset, part(kConfigLastDirectoryOffset, kConfigFileSize));
    }
    if (settings.lastDirectory.size() > kLastDirectoryMax) leftOut.push_back(settings.lastDirectory);
    return true;
}

void deriveAfterRead(IdeSettings& settings) {
    // Only the working list is emptied. The names in the file outlast the exit update, which
    // without this flag writes just the last directory of that part.
    if (!(settings.preferences.flags & prefAutosaveRecentFiles)) settings.recentFiles = ui::RecentFileList{};
}

ConfigReadResult readConfigAtStartup(IdeSettings& settings, ConfigFileState& state,
                                     const std::string& currentDir, const std::string& programDir,
                                     bool verbose, std::ostream& out, const std::string& userDir) {
    ConfigReadResult result;
    std::optional<std::string> path;
    std::optional<std::vector<std::uint8_t>> bytes;
    // An installed program's user directory comes before the shared one.
    for (const std::string* dir : {&currentDir, &userDir, &programDir}) {
        if (dir->empty() && dir == &userDir) continue;
        path = findConfigIn(*dir);
        // A file that is found but cannot be opened does not end the search. The path is set anew
        // for the next directory, so after the break it names the file that was read.
        if (path) bytes = readWholeFile(*path);
        if (bytes) break;
    }
    if (!bytes) {
        result.error = ConfigError::NotFound;
        return result;
    }
    if (verbose) out << configFoundLine(*path) << '\n';
    // The name is remembered once the file is open, before its version is checked.
    state.fileName = *path;
    // The remembered name stays even when this fails, so a save can start from it. The exit update
    // checks the file again and leaves an unsound one alone.
    result.error = takeImage(*bytes, settings);
    if (result.error == ConfigError::WrongVersion) result.message = kConfigWrongVersionLine;
    if (result.error == ConfigError::Damaged) result.message = kConfigDamagedLine;
    if (!result.message.empty()) out << result.message << '\n';
    return result;
}

ConfigReadResult readConfigFromMenu(const std::string& fileName, IdeSettings& settings,
                                    ConfigFileState& state) {
    ConfigReadResult result;
    const auto bytes = readWholeFile(fileName);
    if (!bytes) {
        result.error = ConfigError::NotFound;
        return result;
    }
    // Set before takeImage, which may change the current directory and with it the meaning of a
    // relative name.
    state.fileName = fullName(fileName);
    result.error = takeImage(*bytes, settings);
    if (result.error == ConfigError::WrongVersion) result.message = kConfigWrongVersionBox;
    if (result.error == ConfigError::Damaged) result.message = kConfigDamagedBox;
    return result;
}

std::string configSaveDefault(const ConfigFileState& state, const std::string& currentDir) {
    if (!state.fileName.empty()) return state.fileName;
    return (fs::path(currentDir) / kConfigFileName).string();
}

// The name saved to is not remembered here, as no ConfigFileState is passed in; whether the exit
// update follows it is up to the caller.
ConfigSaveResult saveConfigFile(const std::string& fileName, const IdeSettings& settings,
                                const editor::FileSystem& fs) {
    ConfigSaveResult result;
    ConfigEncodeResult enc = encodeConfig(settings);
    result.leftOut = std::move(enc.leftOut);
    result.saved = writeImage(fileName, enc.bytes, fs);
    result.message = result.saved ? configLeftOutText(result.leftOut) : configCouldNotCreateText(fileName);
    return result;
}

std::vector<std::string> updateConfigAtExit(IdeSettings& settings, const ConfigFileState& state,
                                            const std::string& currentDir, const editor::FileSystem& fs) {
    std::vector<std::string> leftOut;
    const std::uint16_t f = settings.preferences.flags;
    if (!(f & (prefReturnToLastDir | prefAutosaveRecentFiles | prefClearMarksAtExit | prefSaveMarksAtExit)))
        return leftOut;
    // The marks must be cleared before patchConfigForExit encodes the settings, or the old ones
    // would be written back.
    if (f & prefClearMarksAtExit) settings.bookmarks = BookmarkTables{};
    // Set before the file is looked for, so the caller's record gets the new directory even when
    // no file is written.
    settings.lastDirectory = currentDir;
    if (state.fileName.empty()) return leftOut;
    auto file = readWholeFile(state.fileName);
    if (!file) return leftOut;
    // The file is replaced as a whole, so that an interrupted update never
    // leaves half a record behind.
    std::vector<std::string> names;
    if (!patchConfigForExit(*file, settings, names)) return leftOut;
    // The names reach the caller only after a successful write; a failed one returns an empty
    // list, just like a skipped update.
    if (writeImage(state.fileName, *file, fs)) leftOut = std::move(names);
    return leftOut;
}

}  // namespace app
