/*
 * Turns the settings record into a binary image of fixed size and back, and finds, reads and
 * replaces the file that holds it. A read goes from the file's bytes through decodeConfig to
 * readBlocks, and takeImage puts the result into the live settings only when the whole image was
 * sound. A full save runs the other way, through encodeConfig and writeBlocks to writeImage. The
 * update at exit patches a few blocks of the existing file instead. ConfigFileState carries the
 * name of the last opened file from the reads to the save dialog and the exit update. readBlocks
 * and writeBlocks must list the same fields in the same order.
 */
#include "app/config_file.h"

#include "app/byte_reader.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "toolchain/tool_files.h"
#include "toolchain/tool_settings_codec.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Bytes reserved for the palette after its length byte, however many of them kPaletteSize uses.
// kPaletteSize must not exceed this, since writeBlocks sizes its padding by the difference.
constexpr std::size_t kPaletteField = 255;

// --- Reading, field by field, never beyond the image ----------------------

class FieldWriter {
public:
    // Keeps references to both vectors, so they must outlive the writer.
    explicit FieldWriter(std::vector<std::uint8_t>& out, std::vector<std::string>& leftOut)
        : out_(out), leftOut_(leftOut) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    // Low byte first, whatever the machine: 0x1234 is stored as 34 12.
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // A value longer than its field is never cut: it is stored empty and
    // named in the left-out list.
    void str(const std::string& s, std::size_t capacity) {
        // A field takes capacity + 1 bytes whatever the text, which keeps later fields at their
        // offsets. With capacity 3, "8" gives 1, '8', 0, 0, while "1234" gives four zero bytes.
        // The length has to fit one byte, so a capacity may be 255 at most.
        const bool fits = s.size() <= capacity;
        if (!fits) leftOut_.push_back(s);
        out_.push_back(fits ? static_cast<std::uint8_t>(s.size()) : 0);
        if (fits) out_.insert(out_.end(), s.begin(), s.end());
        out_.insert(out_.end(), capacity - (fits ? s.size() : 0), 0);
    }
    // Adds neither length nor padding; the caller must pass exactly as many bytes as the layout
    // expects.
    void raw(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

private:
    std::vector<std::uint8_t>& out_;
    std::vector<std::string>& leftOut_;
};

// --- Tool records ----------------------------------------------------------

// Where the length bytes of one 258-byte record lie, with their fields.
struct ToolField {
    // Position of the length byte within the record; the text starts one byte later.
    std::size_t offset;
    std::size_t capacity;
};
// Each offset adds the capacities of the fields before it plus one length byte for each of them,
// hence + 1 for the second field, + 2 for the third and + 3 for the fourth.
constexpr ToolField kAsmToolFields[] = {{0, kAsmToolPathMax}, {kAsmToolPathMax + 1, kAsmDefinesMax}};
constexpr ToolField kLinkToolFields[] = {
    {0, kLinkToolPathMax},
    {kLinkToolPathMax + 1, kLinkDefinesMax},
    {kLinkToolPathMax + kLinkDefinesMax + 2, kLinkObjectsMax},
    {kLinkToolPathMax + kLinkDefinesMax + kLinkObjectsMax + 3, kLinkLibrariesMax}};

// Compilers share the assembler layout; just the linker has four fields.
std::span<const ToolField> toolFieldsOf(toolchain::ToolKind kind) {
    if (kind == toolchain::ToolKind::Linker) return kLinkToolFields;
    return kAsmToolFields;
}

// The build layer's decoder shortens an oversize length; here such a
// record makes the whole file damaged instead.
bool toolRecordSound(toolchain::ToolKind kind, std::span<const std::uint8_t> rec) {
    // Looks at the length bytes alone and indexes without a bounds check, so `rec` must be a
    // complete record.
    for (const ToolField& f : toolFieldsOf(kind))
        if (rec[f.offset] > f.capacity) return false;
    return true;
}

// Failure is recorded in the reader, not in the return value: the empty settings returned here are
// thrown away once decodeConfig sees that the reader is no longer ok. The ok test comes before the
// record is indexed, because a failed read may not have delivered all its bytes.
ToolUserSettings readTool(ByteReader& r, toolchain::ToolKind kind) {
    const auto rec = r.raw(toolchain::kToolSettingsBytes);
    if (!r.ok()) return {};
    if (!toolRecordSound(kind, rec)) {
        r.fail();
        return {};
    }
    return toolchain::decodeToolSettings(kind, rec.first<toolchain::kToolSettingsBytes>());
}

void writeTool(FieldWriter& w, toolchain::ToolKind kind, const ToolUserSettings& s,
               std::vector<std::string>& leftOut) {
    const toolchain::EncodedToolSettings enc = toolchain::encodeToolSettings(kind, s);
    // The encoder tells only that something did not fit. The names are found again here by
    // comparing each text with its capacity, so `fields` must keep the order of the layout tables.
    if (!enc.complete) {
        // The fields in record order; assemblers and compilers use the first two.
        const std::string* fields[] = {&s.ToolPath, &s.Defines, &s.ExternalObjects, &s.LibraryFiles};
        const auto layout = toolFieldsOf(kind);
        for (std::size_t i = 0; i < layout.size(); ++i)
            if (fields[i]->size() > layout[i].capacity) leftOut.push_back(*fields[i]);
    }
    // The encoded record already contains its own length bytes, so it goes out raw.
    w.raw(enc.bytes);
}

// --- The blocks in file order -------------------------------------------------

bool headerSound(std::span<const std::uint8_t> file) {
    // The text is expected to be padded with spaces up to kConfigHeaderSize and followed by the
    // end byte. The caller must have checked the file's length, since nothing here does.
    for (std::size_t i = 0; i < kConfigHeaderSize; ++i) {
        const char want = i < kConfigHeaderText.size() ? kConfigHeaderText[i] : ' ';
        if (file[i] != static_cast<std::uint8_t>(want)) return false;
    }
    return file[kConfigHeaderSize] == kConfigHeaderEnd;
}

// Fills `s` in file order and may leave it half changed when the reader fails; decodeConfig then
// puts the base settings back. A capacity that differs from the one in writeBlocks would shift the
// fields after it.
void readBlocks(ByteReader& r, IdeSettings& s) {
    const std::size_t paletteLen = r.u8();
    const auto palette = r.raw(kPaletteField);
    if (!r.ok()) return;
    // A shorter palette keeps the standard entries after its end.
    s.palette = standardPalette();
    // A stored length of 10 replaces the first 10 entries. A length above kPaletteSize is cut to
    // it, so the copy cannot run past the array.
    std::copy_n(palette.begin(), std::min(paletteLen, kPaletteSize), s.palette.begin());

    s.directories.objectDir = r.field(kDirectoryMax);
    s.directories.executablesDir = r.field(kDirectoryMax);
    s.directories.tempDir = r.field(kDirectoryMax);
    s.directories.sourceDir = r.field(kDirectoryMax);
    s.runParameters = r.field(kRunParametersMax);
    s.selectedAssembler = r.u16();
    s.selectedLinker = r.u16();
    s.selectedCompiler = r.u16();

    // The record starts as a copy of the settings in use, so the slots are emptied first and
    // nothing from before the read stays in them.
    for (ToolSlotSettings& slot : s.toolSettings) slot = ToolSlotSettings{};
    for (ToolSlotSettings& slot : s.toolSettings) {
        slot.assembler = readTool(r, toolchain::ToolKind::Assembler);
        slot.linker = readTool(r, toolchain::ToolKind::Linker);
        slot.compiler = readTool(r, toolchain::ToolKind::Compiler);
    }

    s.preferences.screenSize = r.u16();
    s.preferences.openMask = r.field(kOpenMaskMax);
    s.preferences.flags = r.u16();

    EditorBlock& ed = s.editor;
    ed.asmTabMode = r.u16();
    ed.asmTabSize = r.field(3);
    ed.asmTabText = r.field(40);
    ed.cTabMode = r.u16();
    ed.cTabSize = r.field(3);
    ed.cTabText = r.field(40);
    ed.cursorInsertSize = r.field(2);
    ed.cursorOverwriteSize = r.field(2);
    ed.backgroundChar = r.field(2);
    ed.commentDelimiter = r.field(1);
    ed.asmHighlightExtensions = r.field(40);
    ed.cHighlightExtensions = r.field(40);
    ed.flags = r.u16();

    // The number of valid entries is stored after the entries themselves. All slots are therefore
    // read into a local array first, and the list is cut to length afterwards.
    std::array<ui::UserTool, ui::kMaxUserTools> tools;
    for (ui::UserTool& t : tools) {
        t.title = r.field(ui::kToolTitleMax);
        t.path = r.field(ui::kToolPathMax);
        t.commandLine = r.field(ui::kToolCommandLineMax);
        t.hotKey = r.u16();
    }
    const std::size_t toolCount = r.u8();
    // fail() does not leave the function, so the std::min below is still needed to keep the assign
    // inside the array.
    if (toolCount > ui::kMaxUserTools) r.fail();
    // The list is never empty: no entries means the placeholder.
    if (toolCount == 0)
        s.userTools = ui::defaultUserTools();
    else
        s.userTools.assign(tools.begin(), tools.begin() + static_cast<std::ptrdiff_t>(std::min(toolCount, ui::kMaxUserTools)));

    s.heuristicScan = r.u16();

    for (auto& window : s.bookmarks.marks)
        for (auto& mark : window) mark = r.u16();
    for (auto& extra : s.bookmarks.extra) extra = r.u16();

    std::array<KeyMacro, kMaxKeyMacros> macros;
    for (KeyMacro& m : macros) {
        m.trigger = term::keyCode(r.u16());
        // All key slots are read, including those past the macro's count, because each macro takes
        // the same space in the file.
        for (auto& k : m.keys) k = term::keyCode(r.u16());
        m.count = r.u8();
        if (m.count > kKeysPerMacro) r.fail();
    }
    const std::size_t macroCount = r.u8();
    if (macroCount > kMaxKeyMacros) r.fail();
    s.keyMacros.assign(macros.begin(), macros.begin() + static_cast<std::ptrdiff_t>(std::min(macroCount, kMaxKeyMacros)));

    // These two blocks must stay last: patchConfigForExit overwrites from either of their offsets
    // to the end of the image.
    for (auto& name : s.recentFiles.names) name = r.field(kDirectoryMax);
    s.lastDirectory = r.field(kLastDirectoryMax);
}

void writeBlocks(FieldWriter& w, const IdeSettings& s, std::vector<std::string>& leftOut) {
    w.u8(static_cast<std::uint8_t>(kPaletteSize));
    w.raw(s.palette);
    // Zeros fill the palette field up to its 255 bytes, and the reader skips them by reading the
    // whole field.
    const std::array<std::uint8_t, kPaletteField - kPaletteSize> paletteRest{};
    w.raw(paletteRest);

    w.str(s.directories.objectDir, kDirectoryMax);
    w.str(s.directories.executablesDir, kDirectoryMax);
    w.str(s.directories.tempDir, kDirectoryMax);
    w.str(s.directories.sourceDir, kDirectoryMax);
    w.str(s.runParameters, kRunParametersMax);
    w.u16(s.selectedAssembler);
    w.u16(s.selectedLinker);
    w.u16(s.selectedCompiler);

    // writeTool gets the left-out list separately, because raw() does not check lengths the way
    // str() does.
    for (const ToolSlotSettings& slot : s.toolSettings) {
        writeTool(w, toolchain::ToolKind::Assembler, slot.assembler, leftOut);
        writeTool(w, toolchain::ToolKind::Linker, slot.linker, leftOut);
        writeTool(w, toolchain::ToolKind::Compiler, slot.compiler, leftOut);
    }

    w.u16(s.preferences.screenSize);
    w.str(s.preferences.openMask, kOpenMaskMax);
    w.u16(s.preferences.flags);

    const EditorBlock& ed = s.editor;
    w.u16(ed.asmTabMode);
    w.str(ed.asmTabSize, 3);
    w.str(ed.asmTabText, 40);
    w.u16(ed.cTabMode);
    w.str(ed.cTabSize, 3);
    w.str(ed.cTabText, 40);
    w.str(ed.cursorInsertSize, 2);
    w.str(ed.cursorOverwriteSize, 2);
    w.str(ed.backgroundChar, 2);
    w.str(ed.commentDelimiter, 1);
    w.str(ed.asmHighlightExtensions, 40);
    w.str(ed.cHighlightExtensions, 40);
    w.u16(ed.flags);

    // Unused slots are written as empty tools so that the block keeps its size. The count written
    // after them tells the reader how many are real.
    const std::size_t toolCount = std::min(s.userTools.size(), ui::kMaxUserTools);
    for (std::size_t i = 0; i < ui::kMaxUserTools; ++i) {
        const ui::UserTool t = i < toolCount ? s.userTools[i] : ui::UserTool{};
        w.str(t.title, ui::kToolTitleMax);
        w.str(t.path, ui::kToolPathMax);
        w.str(t.commandLine, ui::kToolCommandLineMax);
        w.u16(t.hotKey);
    }
    w.u8(static_cast<std::uint8_t>(toolCount));

    w.u16(s.heuristicScan);

    for (const auto& window : s.bookmarks.marks)
        for (auto mark : window) w.u16(mark);
    for (auto extra : s.bookmarks.extra) w.u16(extra);

    const std::size_t macroCount = std::min(s.keyMacros.size(), kMaxKeyMacros);
    for (std::size_t i = 0; i < kMaxKeyMacros; ++i) {
        const KeyMacro m = i < macroCount ? s.keyMacros[i] : KeyMacro{};
        w.u16(term::value(m.trigger));
        for (auto k : m.keys) w.u16(term::value(k));
        // Limited to kKeysPerMacro, since readBlocks rejects the whole file over a larger count.
        w.u8(std::min<std::uint8_t>(m.count, kKeysPerMacro));
    }
    w.u8(static_cast<std::uint8_t>(macroCount));

    for (const auto& name : s.recentFiles.names) w.str(name, kDirectoryMax);
    w.str(s.lastDirectory, kLastDirectoryMax);
}

// Writes `bytes` over the image at `offset`.
void overwrite(std::vector<std::uint8_t>& file, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    // Replaces bytes in place and never lengthens the image; a range past its end is a programming
    // error.
    assert(offset + bytes.size() <= file.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// --- Files -------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    // An empty file is not a failure here: it gives an empty vector, which decodeConfig then
    // reports as damaged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Makes the name independent of later changes of the current directory. If that fails, the name is
// returned as given.
std::string fullName(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec).lexically_normal();
    return ec ? path : full.string();
}

// The configuration file in `dir`, found in any case; its full name.
std::optional<std::string> findConfigIn(const std::string& dir) {
    // An empty directory name means there is nowhere to look, so it is not handed to the search. A
    // directory that happens to bear the file's name is passed over below.
    if (dir.empty()) return std::nullopt;
    auto found = toolchain::findCaseInsensitive(dir, kConfigFileName);
    if (!found) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*found, ec)) return std::nullopt;
    return fullName(found->string());
}

// Checks and takes an opened file's image.
ConfigError takeImage(const std::vector<std::uint8_t>& bytes, IdeSettings& settings) {
    // Decodes into a separate record, so `settings` stays untouched on an error. On success it may
    // also change the current directory of the whole process.
    ConfigDecodeResult r = decodeConfig(bytes, settings);
    if (r.error != ConfigError::None) return r.error;
    settings = std::move(r.settings);
    deriveAfterRead(settings);
    if ((settings.preferences.flags & prefReturnToLastDir) && !settings.lastDirectory.empty()) {
        std::error_code ec;
        fs::current_path(settings.lastDirectory, ec);  // a vanished directory is no error
    }
    return ConfigError::None;
}

// Inside this function `fs` is the file-system parameter and hides the std::filesystem alias. The
// image is emitted in one piece.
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

// An empty list gives an empty text, which callers take as "nothing to report".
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
    // This length test must come first, as the version and the header are read next.
    if (file.size() < kConfigBlocksOffset) {
        result.error = ConfigError::Damaged;
        return result;
    }
    ByteReader version(file, kConfigVersionOffset);
    // Tested before the header and the full length, so a file of another version is reported as
    // such even when those differ too.
    if (version.u16() != kConfigVersion) {
        result.error = ConfigError::WrongVersion;
        return result;
    }
    if (!headerSound(file) || file.size() < kConfigFileSize) {
        result.error = ConfigError::Damaged;
        return result;
    }
    // Bytes after kConfigFileSize are ignored, so a longer file is accepted.
    ByteReader r(file.first(kConfigFileSize), kConfigBlocksOffset);
    readBlocks(r, result.settings);
    // The position test catches a readBlocks that no longer adds up to the declared file size.
    if (!r.ok() || r.pos() != kConfigFileSize) {
        result.error = ConfigError::Damaged;
        result.settings = base;
    }
    return result;
}

ConfigEncodeResult encodeConfig(const IdeSettings& settings) {
    ConfigEncodeResult result;
    result.bytes.reserve(kConfigFileSize);
    // The writer appends to result.bytes, and the header goes into the same vector directly, so
    // the order of these statements is the order in the file.
    FieldWriter w(result.bytes, result.leftOut);
    std::string header(kConfigHeaderText);
    header.resize(kConfigHeaderSize, ' ');
    result.bytes.insert(result.bytes.end(), header.begin(), header.end());
    w.u8(kConfigHeaderEnd);
    w.u16(kConfigVersion);
    writeBlocks(w, settings, result.leftOut);
    assert(result.bytes.size() == kConfigFileSize);
    return result;
}

bool patchConfigForExit(std::vector<std::uint8_t>& file, const IdeSettings& settings,
                        std::vector<std::string>& leftOut) {
    // Decoding serves only as a check here; the decoded values are dropped. A file that cannot be
    // read back is left unchanged.
    if (decodeConfig(file, settings).error != ConfigError::None) return false;
    // One full image gives every block at its place.
    const std::vector<std::uint8_t> image = encodeConfig(settings).bytes;
    const auto part = [&image](std::size_t from, std::size_t to) {
        return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(from),
                                         image.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const std::uint16_t f = settings.preferences.flags;
    // Clearing and saving marks need the same write, because updateConfigAtExit has already
    // emptied the tables when they are to be cleared. The 300 bytes are 150 values of two bytes.
    if (f & (prefClearMarksAtExit | prefSaveMarksAtExit))
        overwrite(file, kConfigBookmarksOffset, part(kConfigBookmarksOffset, kConfigBookmarksOffset + 300));
    if (f & prefAutosaveRecentFiles) {
        // The left-out list of the full image is not used, as it could name texts in blocks that
        // are not patched. Only names from the blocks written here are added.
        for (const auto& name : settings.recentFiles.names)
            if (name.size() > kDirectoryMax) leftOut.push_back(name);
        overwrite(file, kConfigRecentFilesOffset, part(kConfigRecentFilesOffset, kConfigFileSize));
    } else {
        // The last directory is written in both branches; without autosave the recent files in the
        // file stay as they were.
        overwrite(file, kConfigLastDirectoryOffset, part(kConfigLastDirectoryOffset, kConfigFileSize));
    }
    if (settings.lastDirectory.size() > kLastDirectoryMax) leftOut.push_back(settings.lastDirectory);
    return true;
}

// Without the autosave flag the recent files that came from the file are discarded.
void deriveAfterRead(IdeSettings& settings) {
    if (!(settings.preferences.flags & prefAutosaveRecentFiles)) settings.recentFiles = ui::RecentFileList{};
}

ConfigReadResult readConfigAtStartup(IdeSettings& settings, ConfigFileState& state,
                                     const std::string& currentDir, const std::string& programDir,
                                     bool verbose, std::ostream& out) {
    ConfigReadResult result;
    std::optional<std::string> path;
    std::optional<std::vector<std::uint8_t>> bytes;
    // The current directory goes before the program's. A file that is found but cannot be read
    // lets the search go on, whereas one that is read and proves damaged ends it.
    for (const std::string* dir : {&currentDir, &programDir}) {
        path = findConfigIn(*dir);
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
    // Must come before takeImage, which may change the current directory; a relative name would
    // then resolve to another place.
    state.fileName = fullName(fileName);
    result.error = takeImage(*bytes, settings);
    if (result.error == ConfigError::WrongVersion) result.message = kConfigWrongVersionBox;
    if (result.error == ConfigError::Damaged) result.message = kConfigDamagedBox;
    return result;
}

std::string configSaveDefault(const ConfigFileState& state, const std::string& currentDir) {
    // The last opened file wins, even if its contents were rejected.
    if (!state.fileName.empty()) return state.fileName;
    return (fs::path(currentDir) / kConfigFileName).string();
}

ConfigSaveResult saveConfigFile(const std::string& fileName, const IdeSettings& settings,
                                const editor::FileSystem& fs) {
    ConfigSaveResult result;
    ConfigEncodeResult enc = encodeConfig(settings);
    result.leftOut = std::move(enc.leftOut);
    result.saved = writeImage(fileName, enc.bytes, fs);
    // A message does not by itself mean failure: a successful save still lists the texts it left
    // out. Callers must look at `saved`.
    result.message = result.saved ? configLeftOutText(result.leftOut) : configCouldNotCreateText(fileName);
    return result;
}

// Returns the texts left out, and only if the file was really replaced. Each early return gives an
// empty list, so the caller cannot tell a failed update from a complete one.
std::vector<std::string> updateConfigAtExit(IdeSettings& settings, const ConfigFileState& state,
                                            const std::string& currentDir, const editor::FileSystem& fs) {
    std::vector<std::string> leftOut;
    const std::uint16_t f = settings.preferences.flags;
    if (!(f & (prefReturnToLastDir | prefAutosaveRecentFiles | prefClearMarksAtExit | prefSaveMarksAtExit)))
        return leftOut;
    // The settings are changed before the file is looked at, because patchConfigForExit encodes
    // them as they stand. The changes remain even when no file was opened and nothing is written.
    if (f & prefClearMarksAtExit) settings.bookmarks = BookmarkTables{};
    settings.lastDirectory = currentDir;
    if (state.fileName.empty()) return leftOut;
    auto file = readWholeFile(state.fileName);
    if (!file) return leftOut;
    // The file is replaced as a whole, so that an interrupted update never
    // leaves half a record behind.
    std::vector<std::string> names;
    if (!patchConfigForExit(*file, settings, names)) return leftOut;
    if (writeImage(state.fileName, *file, fs)) leftOut = std::move(names);
    return leftOut;
}

}  // namespace app
