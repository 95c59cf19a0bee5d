// The desktop file ZARN.DSK: a fixed block (the file-window table, the
// bookmark tables and three Preferences fields) followed by the window
// stream, one record per desktop window from the front-most to the
// back-most, ended by an empty record. One codec, field by field; every
// length and count is checked against the record and the file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/files/file_window_table.h"
#include "app/settings/ide_settings.h"

namespace app {

inline constexpr std::string_view kDesktopFileName = "ZARN.DSK";
inline constexpr std::size_t kDesktopFixedBlockSize = 1565;
inline constexpr std::size_t kDesktopWindowBlockSize = 1520;  // also kept in project files
inline constexpr std::size_t kDesktopNameField = 80;
// Bounds of the stream records, far beyond what a real desktop holds.
inline constexpr std::size_t kDesktopMaxWindows = 64;
inline constexpr std::size_t kDesktopMaxSubviews = 16;
inline constexpr std::size_t kDesktopMaxStreamString = 4096;
inline constexpr std::int32_t kDesktopMaxCoordinate = 10000;

// Messages of saving and retrieving.
inline constexpr std::string_view kCouldNotSaveDesktop = "Could not save desktop (ZARN.DSK) !";
inline constexpr std::string_view kCouldNotCreateDesktop = "Could not create ZARN.DSK.";
inline constexpr std::string_view kCouldNotOpenDesktop = "Could not open desktop file";
inline constexpr std::string_view kErrorReadingDesktop = "Error reading desktop file";

// Type identifiers of the stream records.
enum class StoredType : std::uint16_t {
    End = 0,
    Frame = 6,
    ScrollBar = 3,
    FileWindow = 100,    // an edit window on a file
    SourceWindow = 74,   // the source-editor window kind: the clipboard
    SourceEditor = 2000,
    TextEditor = 72,
    Indicator = 73,
    AsciiTable = 10032,
    Calculator = 10041,
};

struct StoredRect {
    std::int32_t ax = 0, ay = 0, bx = 0, by = 0;
    bool operator==(const StoredRect&) const = default;
};

struct StoredPos {
    std::int32_t column = 0;
    std::int32_t line = 0;
    bool operator==(const StoredPos&) const = default;
};

inline constexpr std::uint8_t kNoSubview = 0xFF;

// What the editor record of an edit window holds. The file name is the
// whole name, however long.
struct StoredEditor {
    std::uint8_t hBar = kNoSubview, vBar = kNoSubview, indicator = kNoSubview;  // subview indices
    std::string fileName;
    StoredPos selectionStart, selectionEnd, cursor;
    bool operator==(const StoredEditor&) const = default;
};

// One window of the stream. Edit windows (FileWindow, SourceWindow) hold
// exactly one editor among their subviews; the utility windows none.
struct StoredWindow {
    StoredType type = StoredType::FileWindow;
    StoredRect bounds;
    std::uint16_t state = 0;
    std::uint16_t options = 0;
    std::uint16_t helpCtx = 0;
    std::vector<StoredType> subviews;  // front to back
    std::uint8_t currentSubview = kNoSubview;
    std::uint8_t flags = 0;
    StoredRect zoomRect;
    std::int16_t number = 0;
    std::string title;
    StoredEditor editor;  // meaningful for edit windows only
    bool operator==(const StoredWindow&) const = default;
};

// The fixed block as the program sees it. Window numbers run from 1 to 15;
// fileNames[n - 1] belongs to number n.
struct DesktopFixedBlock {
    std::uint16_t windowCount = 0;
    std::uint16_t numberSet = 0;  // bit n for window number n
    std::array<std::string, kMaxFileWindows> fileNames;
    std::uint8_t currentWindow = 0;
    BookmarkTables bookmarks;
    PreferencesBlock preferences;
    bool operator==(const DesktopFixedBlock&) const = default;
};

struct DesktopImage {
    DesktopFixedBlock block;
    std::vector<StoredWindow> windows;  // front to back
    bool operator==(const DesktopImage&) const = default;
};

// Clears the bookmark table of window number `number` (1 to 15): the nine
// lines back to "no mark", the extra value to 0. Other numbers: nothing.
void clearWindowSlot(BookmarkTables& marks, int number);

// The fixed block of a file-window table and the settings. A name longer
// than its field is left empty there (the window stream holds it whole).
DesktopFixedBlock desktopBlockFrom(const FileWindowTable& table, const IdeSettings& settings);

// The 1565 bytes of the fixed block.
std::vector<std::uint8_t> encodeDesktopBlock(const DesktopFixedBlock& block);
// The window stream with its end record; false when a record cannot be
// written (a window of no storable type, an edit window without editor).
bool encodeWindowStream(const std::vector<StoredWindow>& windows, std::vector<std::uint8_t>& out);
// The whole file; false as encodeWindowStream.
bool encodeDesktop(const DesktopImage& image, std::vector<std::uint8_t>& out);

enum class DesktopError : std::uint8_t { None, FixedBlock, Stream };

struct DesktopDecodeResult {
    DesktopError error = DesktopError::None;
    DesktopImage image;  // complete only without error
};

// Decodes a whole desktop file. A file shorter than the fixed block, a
// length beyond its field, an out-of-range count or a damaged stream is an
// error; the stream must end exactly at the end of the file.
DesktopDecodeResult decodeDesktop(std::span<const std::uint8_t> file);
// Decodes a window stream alone (the part of a project file after its own
// blocks); false when damaged. `windows` is filled only on success.
bool decodeWindowStream(std::span<const std::uint8_t> stream, std::vector<StoredWindow>& windows);

}  // namespace app
