// The project file (*.APF): a text header, the project block (name, twenty
// item slots, the build options, the item count), the window block of the
// desktop file and the project desktop's window stream. A project of more
// than twenty items marks its count byte and keeps the other items in an
// extension between the window block and the desktop; a project of up to
// twenty is written as it always was. One layout description is visited for
// reading and for writing, so the two cannot drift apart; every length and
// count is checked against its field.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/desktop_file.h"

namespace app {

inline constexpr std::string_view kProjectHeaderText = "Zarn Project File v1.1";
inline constexpr std::size_t kProjectHeaderSize = 32;
inline constexpr std::size_t kProjectBlockSize = 5560;
inline constexpr std::size_t kProjectItemSize = 259;
inline constexpr std::size_t kProjectMaxItems = 20;  // the item slots of the block
// Items a project may hold, the extension's included.
inline constexpr std::size_t kProjectItemLimit = 4000;
// The count byte of a project with an extension (its first 20 items are in
// the slots).
inline constexpr std::uint8_t kProjectExtendedCount = 0xFF;
// The extension: "ZPX" and 1Ah, a 16-bit version, a 16-bit count of the
// items after the twentieth, then those items in the slots' layout.
inline constexpr std::string_view kProjectExtensionMagic = "ZPX\x1A";
inline constexpr std::uint16_t kProjectExtensionVersion = 1;
inline constexpr std::size_t kProjectExtensionHeaderSize = 8;
inline constexpr std::size_t kProjectNameField = 11;
inline constexpr std::size_t kProjectPathField = 80;
inline constexpr std::size_t kProjectDescriptionField = 40;
// The local options block holds the item's own assembler switches.
inline constexpr std::size_t kProjectLocalOptionsField = 53;
// Where the window block starts, where a new file ends, where the desktop starts.
inline constexpr std::size_t kProjectWindowBlockAt = kProjectHeaderSize + kProjectBlockSize;
inline constexpr std::size_t kNewProjectFileSize = 6811;
inline constexpr std::size_t kProjectDesktopAt = kProjectWindowBlockAt + kDesktopWindowBlockSize;
// Build option flag: the target is a .COM file (kept for the file; Linux
// programs have no extension).
inline constexpr std::uint16_t kProjectComTarget = 0x1000;
// Build option flag: the project builds a static library (lib<name>.a, by
// ar) for other programs to link, not a program.
inline constexpr std::uint16_t kProjectLibraryTarget = 0x2000;

// The first byte after the build options (zero in a new project) holds the
// number of build steps that may run at once; 0: one per core.
inline constexpr std::size_t kProjectJobsByte = 0;

// Source items go to the tool their file's ending calls for; a C source
// item is compiled whatever its ending.
enum class ProjectItemType : std::uint8_t { Source = 0, Object = 1, Library = 2, CSource = 3 };

// Items that a build step turns into an object.
inline bool isBuiltItem(ProjectItemType type) { return type == ProjectItemType::Source || type == ProjectItemType::CSource; }

struct ProjectItem {
    std::string localOptions;  // extra assembler switches of this item
    std::string objectDir;     // empty: the object goes next to the source
    std::string fileName;      // relative to the project file's directory, or absolute
    std::string description;
    ProjectItemType type = ProjectItemType::Source;
    bool needsAssembling = true;
    bool operator==(const ProjectItem&) const = default;
};

struct ProjectBuildOptions {
    std::string objectList = " ";
    std::string unused;
    std::string libraryList = " ";
    std::string text = " ";
    std::uint16_t flags = 2;
    bool operator==(const ProjectBuildOptions&) const = default;
};

// The window block as a project keeps it (the desktop file's first 1520
// bytes). Files of 6811 bytes end before the current window number.
struct ProjectWindows {
    std::uint16_t windowCount = 0;
    std::uint16_t numberSet = 0;
    std::array<std::string, kMaxFileWindows> fileNames;
    std::uint8_t currentWindow = 0;
    BookmarkTables bookmarks;
    bool operator==(const ProjectWindows&) const = default;
};

struct ProjectImage {
    std::string name;  // the name field: the file's name, cut to 11 bytes
    std::vector<ProjectItem> items;  // at most kProjectItemLimit
    ProjectBuildOptions options;
    std::array<std::uint8_t, 81> reserved{};  // stored unchanged
    ProjectWindows windows;
    bool hasDesktop = false;              // false: the file ended at 6811 bytes
    std::vector<StoredWindow> desktop;    // front to back
    bool operator==(const ProjectImage&) const = default;
};

enum class ProjectError : std::uint8_t { None, Header, Size, Block, Desktop };

struct ProjectDecodeResult {
    ProjectError error = ProjectError::None;
    ProjectImage image;  // complete unless error is Header, Size or Block
};

// "MYPROG" for "/dir/MYPROG.APF": the name without directory and extension.
std::string projectNameOf(std::string_view fileName);
// What the name field holds for `fileName`: its name cut to 11 bytes (never
// inside a UTF-8 character). The title and the built program take the
// whole name from the file name.
std::string projectNameField(std::string_view fileName);

// The 6811 bytes of a project created for `fileName`.
std::vector<std::uint8_t> encodeNewProject(std::string_view fileName);
// The whole file. False (and `out` unchanged) when the image breaks a
// bound: more than kProjectItemLimit items, a string longer than its field,
// a window stream that cannot be written. With `hasDesktop` false the file
// ends at 6811 bytes (a project of more than 20 items always has the
// window block whole, as its extension follows it).
bool encodeProject(const ProjectImage& image, std::vector<std::uint8_t>& out);
// Decodes a whole file. A damaged desktop stream (error Desktop) keeps the
// project part: the items can still be opened without their windows.
ProjectDecodeResult decodeProject(std::span<const std::uint8_t> file);

}  // namespace app
