// ZARN.CFG: the one codec of the settings record's file (a text header, a
// version and the blocks in fixed order), and the three uses of it: the read
// at start-up and from the menu, the save, and the partial update at exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/ide_settings.h"
#include "editor/file_io.h"

namespace app {

// --- Layout -----------------------------------------------------------------

inline constexpr std::string_view kConfigFileName = "ZARN.CFG";
inline constexpr std::string_view kConfigHeaderText = "Zarn v1.3 configuration file";
inline constexpr std::size_t kConfigHeaderSize = 46;  // the text padded with spaces
inline constexpr std::uint8_t kConfigHeaderEnd = 0x1A;
inline constexpr std::size_t kConfigVersionOffset = 47;
inline constexpr std::uint16_t kConfigVersion = 304;
inline constexpr std::size_t kConfigBlocksOffset = 49;
inline constexpr std::size_t kConfigFileSize = 10865;
// The places the exit update writes to.
inline constexpr std::size_t kConfigBookmarksOffset = 9618;
inline constexpr std::size_t kConfigRecentFilesOffset = kConfigFileSize - 486;
inline constexpr std::size_t kConfigLastDirectoryOffset = kConfigFileSize - 81;

// --- Messages ---------------------------------------------------------------

inline constexpr std::string_view kConfigWrongVersionLine = "Configfile is wrong version !";  // start-up
inline constexpr std::string_view kConfigWrongVersionBox = "Wrong version!";                 // Read config
// A file of the right version that is short or holds impossible lengths.
inline constexpr std::string_view kConfigDamagedLine = "Configfile is damaged !";
inline constexpr std::string_view kConfigDamagedBox = "Damaged config file!";
// A name too long for its field, left out of the file.
inline constexpr std::string_view kConfigLeftOutPrefix = "Too long to keep in the config file: ";

// "Found <name>..." (start-up, verbose).
std::string configFoundLine(const std::string& fileName);
// The warning box of a save that could not create the file:
// a line break, "Could not create ", the name and ".".
std::string configCouldNotCreateText(const std::string& fileName);
// One box text for the names a write left out (empty when none was).
std::string configLeftOutText(const std::vector<std::string>& leftOut);

// --- The pure codec ---------------------------------------------------------

enum class ConfigError {
    None,
    NotFound,      // no file could be opened
    WrongVersion,  // the version word is not 304
    Damaged,       // wrong header, too short, or a length or count beyond its field
};

struct ConfigDecodeResult {
    ConfigError error = ConfigError::None;
    IdeSettings settings;  // `base` with every stored block replaced; `base` itself on error
};

// Reads a whole file image. Nothing of the file is taken unless all of its
// fixed layout is sound; the settings that the file does not store (mouse)
// come from `base`. After the layout, the extension trailer
// (app/config_trailer.h) is read: without a sound one, its settings take
// their defaults. Other bytes after the layout are ignored.
ConfigDecodeResult decodeConfig(std::span<const std::uint8_t> file, const IdeSettings& base);

struct ConfigEncodeResult {
    std::vector<std::uint8_t> bytes;    // kConfigFileSize, then the extension trailer
    std::vector<std::string> leftOut;   // names longer than their field, stored empty
};

ConfigEncodeResult encodeConfig(const IdeSettings& settings);

// What the exit update writes, on a file image; the extension trailer and
// any bytes after the layout are kept. False (and the image unchanged)
// unless the image is a sound configuration file.
bool patchConfigForExit(std::vector<std::uint8_t>& file, const IdeSettings& settings,
                        std::vector<std::string>& leftOut);

// The working values taken from a freshly read record: without
// "A~u~tosave recent files" the recent files are emptied.
void deriveAfterRead(IdeSettings& settings);

// --- The file -------------------------------------------------------------

// Beside the record: the full name of the configuration file last read, the
// default of "~S~ave config" and the file the exit update writes to.
struct ConfigFileState {
    std::string fileName;
};

struct ConfigReadResult {
    ConfigError error = ConfigError::None;
    std::string message;  // the designed line (start-up) or box text (menu); empty when none
};

// Start-up: ZARN.CFG (any case) in `currentDir`, else in `userDir` (an
// installed program's, when not empty), else in `programDir`; all end in "/". With /V the "Found ..." line goes to `out`, and every failure
// but a missing file writes its line there. On success the record is
// replaced and derived, and with "~R~eturn to last dir" the process changes
// to the last directory. The temporary directory is chosen by the caller.
ConfigReadResult readConfigAtStartup(IdeSettings& settings, ConfigFileState& state,
                                     const std::string& currentDir, const std::string& programDir,
                                     bool verbose, std::ostream& out, const std::string& userDir = {});

// "~R~ead config" with the name from its dialog. A file that cannot be
// opened changes nothing and says nothing; otherwise `message` holds the
// error box text, if any.
ConfigReadResult readConfigFromMenu(const std::string& fileName, IdeSettings& settings,
                                    ConfigFileState& state);

// The name "~S~ave config" starts from: the file last read, else ZARN.CFG in
// `currentDir` (which ends in "/").
std::string configSaveDefault(const ConfigFileState& state, const std::string& currentDir);

struct ConfigSaveResult {
    bool saved = false;
    std::string message;               // the box text for a failure or left-out names; empty when none
    std::vector<std::string> leftOut;  // names stored empty
};

// "~S~ave config" with the name from its dialog: the whole record, replacing
// the file safely (the original is untouched on failure).
ConfigSaveResult saveConfigFile(const std::string& fileName, const IdeSettings& settings,
                                const editor::FileSystem& fs = editor::posixFileSystem());

// The exit update (only with one of "~R~eturn to last dir", "A~u~tosave
// recent files", "~C~lear all marks at exit", "~S~ave marks at exit"): clears
// the marks when asked, takes `currentDir` as the last directory and writes
// the marks, recent files and last directory into the file last read. Skipped
// silently when that file is missing or is not a sound configuration file.
// Returns the names left out, for a console line.
std::vector<std::string> updateConfigAtExit(IdeSettings& settings, const ConfigFileState& state,
                                            const std::string& currentDir,
                                            const editor::FileSystem& fs = editor::posixFileSystem());

}  // namespace app
