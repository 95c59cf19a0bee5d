/*
 * Turns a ProjectImage into the bytes of a project file and back. Both directions run through the
 * same layout templates: a FieldWriter appends each field and a FieldReader assigns it, so the
 * order of the calls in them is the file format. encodeProject fills the twenty slots, adds the
 * window marks, extension and desktop when the image needs them, and hands over its bytes only
 * after everything fitted. decodeProject checks header and size first, then the block, then the
 * extension, and the desktop last, because the count byte decides where the desktop starts.
 */
#include "app/project/project_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "text/byte_reader.h"
#include "text/field_codec.h"

namespace app {

namespace {

constexpr std::size_t kProjectMagicSize = 4;

using text::ByteReader;
using text::FieldReader;
using text::FieldWriter;

// The text takes 22 of the 32 bytes, spaces fill the rest and 1Ah ends it. decodeProject compares
// all 32, so a file with different padding is refused too.
std::array<std::uint8_t, kProjectHeaderSize> headerBytes() {
    std::array<std::uint8_t, kProjectHeaderSize> h{};
    std::fill(h.begin(), h.end(), static_cast<std::uint8_t>(' '));
    std::memcpy(h.data(), kProjectHeaderText.data(), kProjectHeaderText.size());
    h[kProjectHeaderSize - 1] = 0x1A;
    return h;
}

// One item slot, visited by FieldReader and FieldWriter. The local options
// block is a string field of 53 characters (zero in a new project, which
// reads as empty).
template <class V>
void itemLayout(V& v, ProjectItem& item) {
    // A string takes one byte more than its width, so 54 + 81 + 81 + 41 and the two single bytes
    // make the 259 of kProjectItemSize. The extension check multiplies by that constant, so a
    // field changed here must change it too.
    v.str(item.localOptions, kProjectLocalOptionsField);
    v.str(item.objectDir, kProjectPathField);
    v.str(item.fileName, kProjectPathField);
    v.str(item.description, kProjectDescriptionField);
    // The type passes through a local byte that a reader overwrites. Values other than 0, 1 and 3
    // become Library, so the enum never holds an unnamed value; when writing, the mapping gives
    // back the type it started from.
    auto type = static_cast<std::uint8_t>(item.type);
    v.u8(type);
    item.type = type == 0   ? ProjectItemType::Source
              : type == 1 ? ProjectItemType::Object
              : type == 3 ? ProjectItemType::CSource
                          : ProjectItemType::Library;
    // Any non-zero byte reads as set, but only 0 or 1 is written.
    std::uint8_t flag = item.needsAssembling ? 1 : 0;
    v.u8(flag);
    item.needsAssembling = flag != 0;
}

template <class V>
void optionsLayout(V& v, ProjectBuildOptions& o) {
    v.str(o.objectList, kProjectPathField);
    v.str(o.unused, kProjectPathField);
    v.str(o.libraryList, kProjectPathField);
    v.str(o.text, kProjectDescriptionField);
    v.u16(o.flags);
}

// The project block. `slots` holds all twenty item slots; the count says
// how many are in use.
template <class V>
void blockLayout(V& v, std::string& name, std::array<ProjectItem, kProjectMaxItems>& slots,
                 ProjectBuildOptions& options, std::array<std::uint8_t, 81>& reserved, std::uint8_t& count) {
    // The parts add up to kProjectBlockSize: name 12, slots 20 * 259 = 5180, options 286, reserved
    // 81 and count 1 make 5560.
    v.str(name, kProjectNameField);
    for (ProjectItem& item : slots) itemLayout(v, item);
    optionsLayout(v, options);
    for (std::uint8_t& b : reserved) v.u8(b);
    v.u8(count);
}

// The window block up to the current window number (what a new file has).
template <class V>
void windowNamesLayout(V& v, ProjectWindows& w) {
    v.u16(w.windowCount);
    v.u16(w.numberSet);
    for (std::string& name : w.fileNames) v.str(name, kDesktopNameField);
}

template <class V>
void windowMarksLayout(V& v, ProjectWindows& w) {
    v.u8(w.currentWindow);
    for (auto& marks : w.bookmarks.marks)
        for (std::uint16_t& m : marks) v.u16(m);
    for (std::uint16_t& extra : w.bookmarks.extra) v.u16(extra);
}

// A slot not in use, as a new project leaves item 1: cleared, to be assembled.
ProjectItem clearedItem() { return ProjectItem{}; }

// The slots are written whether used or not. Only an empty project leaves slot 0 marked for
// assembling; with three items, slots 3 to 19 are cleared and unmarked.
std::array<ProjectItem, kProjectMaxItems> slotsOf(const ProjectImage& image) {
    std::array<ProjectItem, kProjectMaxItems> slots;
    for (std::size_t i = 0; i < kProjectMaxItems; ++i) {
        if (i < image.items.size()) slots[i] = image.items[i];
        else {
            slots[i] = clearedItem();
            slots[i].needsAssembling = i == 0;
        }
    }
    return slots;
}

std::array<std::uint8_t, kProjectExtensionHeaderSize> extensionHeader(std::uint16_t extra) {
    std::array<std::uint8_t, kProjectExtensionHeaderSize> h{};
    std::memcpy(h.data(), kProjectExtensionMagic.data(), kProjectExtensionMagic.size());
    // Both numbers are stored low byte first: a project of 320 items has 300 extra ones, 012Ch,
    // written as 2Ch 01h.
    h[4] = static_cast<std::uint8_t>(kProjectExtensionVersion & 0xFF);
    h[5] = static_cast<std::uint8_t>(kProjectExtensionVersion >> 8);
    h[6] = static_cast<std::uint8_t>(extra & 0xFF);
    h[7] = static_cast<std::uint8_t>(extra >> 8);
    return h;
}

// Used before writing and after reading, so a window block that breaks these bounds is neither
// produced nor accepted. Bit 0 of the number set must be clear.
bool windowsOk(const ProjectWindows& w) {
    return w.windowCount <= kMaxFileWindows && (w.numberSet & 1) == 0 && w.currentWindow <= kMaxFileWindows;
}

}  // namespace

std::string projectNameField(std::string_view fileName) {
    std::string name = projectNameOf(fileName);
    if (name.size() <= kProjectNameField) return name;
    // name[cut] is the first byte dropped. While it continues a UTF-8 character the cut moves
    // back: ten ASCII letters and a two-byte character make 12 bytes, byte 11 is a continuation,
    // and the name is cut to 10.
    std::size_t cut = kProjectNameField;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

std::string projectNameOf(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    // Only the last extension goes, so "a.b.APF" gives "a.b". A dot in first place is kept, or
    // ".APF" would give an empty name.
    if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
    return std::string(base);
}

bool encodeProject(const ProjectImage& image, std::vector<std::uint8_t>& out) {
    if (image.items.size() > kProjectItemLimit || !windowsOk(image.windows)) return false;
    const bool extended = image.items.size() > kProjectMaxItems;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kProjectDesktopAt + 256 + (extended ? image.items.size() * kProjectItemSize : 0));
    const auto header = headerBytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    // A value longer than its field fails the whole file: nothing is cut.
    std::vector<std::string> leftOut;
    FieldWriter w(bytes, leftOut);
    // The layouts take references they may assign to, so they are given copies and the caller's
    // image stays as it is.
    std::string name = image.name;
    auto slots = slotsOf(image);
    ProjectBuildOptions options = image.options;
    auto reserved = image.reserved;
    // Exactly 20 items still store the plain count 20; the 21st switches to FFh and one item in
    // the extension.
    auto count = extended ? kProjectExtendedCount : static_cast<std::uint8_t>(image.items.size());
    blockLayout(w, name, slots, options, reserved, count);
    ProjectWindows windows = image.windows;
    windowNamesLayout(w, windows);
    // An extended project writes the marks even without a desktop, because decodeProject looks for
    // the extension at kProjectDesktopAt, right behind them. Read back, such a file has hasDesktop
    // set.
    if (image.hasDesktop || extended) {
        windowMarksLayout(w, windows);
        if (extended) {
            const auto ext = extensionHeader(static_cast<std::uint16_t>(image.items.size() - kProjectMaxItems));
            bytes.insert(bytes.end(), ext.begin(), ext.end());
            for (std::size_t i = kProjectMaxItems; i < image.items.size(); ++i) {
                ProjectItem item = image.items[i];
                itemLayout(w, item);
            }
        }
        if (!encodeWindowStream(image.desktop, bytes)) return false;
    }
    if (!leftOut.empty()) return false;
    // The only assignment to `out`, after the last check, so a failure leaves the caller's bytes
    // alone.
    out = std::move(bytes);
    return true;
}

std::vector<std::uint8_t> encodeNewProject(std::string_view fileName) {
    ProjectImage image;
    image.name = projectNameField(fileName);
    std::vector<std::uint8_t> out;
    // The result can be ignored: there are no items, the windows are zero and the name was cut to
    // its field.
    encodeProject(image, out);
    return out;
}

ProjectDecodeResult decodeProject(std::span<const std::uint8_t> file) {
    ProjectDecodeResult result;
    const auto header = headerBytes();
    if (file.size() < kProjectHeaderSize || !std::equal(header.begin(), header.end(), file.begin())) {
        result.error = ProjectError::Header;
        return result;
    }
    // Either the file ends exactly where a new one does or it holds the whole window block;
    // lengths in between are refused.
    if (file.size() != kNewProjectFileSize && file.size() < kProjectDesktopAt) {
        result.error = ProjectError::Size;
        return result;
    }
    ProjectImage& image = result.image;
    // The reader sees only the fixed part, so a field can't run on into the extension or the
    // desktop.
    ByteReader bytes(file.first(file.size() == kNewProjectFileSize ? kNewProjectFileSize : kProjectDesktopAt),
                     kProjectHeaderSize);
    FieldReader r(bytes);
    std::array<ProjectItem, kProjectMaxItems> slots;
    std::uint8_t count = 0;
    blockLayout(r, image.name, slots, image.options, image.reserved, count);
    windowNamesLayout(r, image.windows);
    image.hasDesktop = file.size() != kNewProjectFileSize;
    if (image.hasDesktop) windowMarksLayout(r, image.windows);
    const bool extended = count == kProjectExtendedCount;
    // An extended count in a file of new-project size is refused, since the extension would lie
    // past its end.
    if (!bytes.ok() || (count > kProjectMaxItems && !extended) || (extended && !image.hasDesktop) ||
        !windowsOk(image.windows)) {
        result = {};
        result.error = ProjectError::Block;
        return result;
    }
    image.items.assign(slots.begin(), slots.begin() + (extended ? kProjectMaxItems : count));
    std::size_t desktopAt = kProjectDesktopAt;
    if (extended) {
        // The extension: its header, then every further item, each checked
        // as the slots are. A newer version is not guessed at.
        ByteReader ext(file, kProjectDesktopAt);
        const auto magic = ext.raw(kProjectMagicSize);
        const std::uint16_t version = ext.u16();
        const std::uint16_t extra = ext.u16();
        // The order matters: the magic is compared only after the reads succeeded, and `extra` is
        // bounded before it is multiplied. At most 4000 - 20 = 3980 items pass, and their bytes
        // must be present before the first is read.
        const bool headerOk = ext.ok() &&
                              std::equal(magic.begin(), magic.end(), kProjectExtensionMagic.begin()) &&
                              version == kProjectExtensionVersion && extra > 0 &&
                              extra <= kProjectItemLimit - kProjectMaxItems && ext.left() >= extra * kProjectItemSize;
        if (headerOk) {
            FieldReader er(ext);
            for (std::size_t i = 0; i < extra && ext.ok(); ++i) {
                ProjectItem item;
                itemLayout(er, item);
                image.items.push_back(std::move(item));
            }
        }
        if (!headerOk || !ext.ok()) {
            result = {};
            result.error = ProjectError::Block;
            return result;
        }
        // The desktop follows the last extra item: with 5 of them it starts 8 + 5 * 259 = 1303
        // bytes after kProjectDesktopAt.
        desktopAt = ext.pos();
    }
    if (image.hasDesktop && !decodeWindowStream(file.subspan(desktopAt), image.desktop)) {
        // Windows decoded before the damage are dropped, while the items and options stay in the
        // result.
        image.desktop.clear();
        result.error = ProjectError::Desktop;
    }
    return result;
}

}  // namespace app
