/*
 * Converts a project between its image in memory and the bytes of its file. The layout templates
 * name the fields once, in file order, and run with either the writer or the reader, so the two
 * directions cannot drift apart. Encoding checks the image, lays out copies of its parts and hands
 * over the bytes only when everything fitted. Decoding goes from the header to the size, the fixed
 * block and last the window stream, and stops at the first part that fails.
 */
#include "app/project_file.h"

#include <algorithm>
#include <cstring>

#include "app/byte_reader.h"

namespace app {

namespace {

// Blanks fill the space between the text and the closing 0x1A. The text must be shorter than the
// header, because the last byte is overwritten. The decoder compares the whole header, padding
// included.
std::array<std::uint8_t, kProjectHeaderSize> headerBytes() {
    std::array<std::uint8_t, kProjectHeaderSize> h{};
    std::fill(h.begin(), h.end(), static_cast<std::uint8_t>(' '));
    std::memcpy(h.data(), kProjectHeaderText.data(), kProjectHeaderText.size());
    h[kProjectHeaderSize - 1] = 0x1A;
    return h;
}

// Writes the fields of the layout; a string longer than its field marks
// the writer as failed, so nothing cut ever reaches the file.
class LayoutWriter {
public:
    explicit LayoutWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    bool ok() const { return ok_; }
    // The parameters are non-const references only because the reader assigns through the same
    // calls; the writer changes nothing it is given.
    void u8(std::uint8_t& v) { out_.push_back(v); }
    // Low byte first, whatever the machine: 0x1234 is written as 34 12.
    void u16(std::uint16_t& v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // A field takes capacity + 1 bytes whatever the string holds: a length byte, the characters,
    // then zeros. "AB" with a capacity of 5 gives 2, 'A', 'B', 0, 0, 0. The capacity must not
    // exceed 255, since the length has one byte.
    void field(std::string& s, std::size_t capacity) {
        if (s.size() > capacity) ok_ = false;
        const std::size_t n = std::min(s.size(), capacity);
        out_.push_back(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        out_.insert(out_.end(), capacity - n, 0);
    }
    template <std::size_t N>
    void bytes(std::array<std::uint8_t, N>& b) {
        out_.insert(out_.end(), b.begin(), b.end());
    }
    void skip(std::size_t n) { out_.insert(out_.end(), n, 0); }

private:
    std::vector<std::uint8_t>& out_;
    bool ok_ = true;
};

// Reads the same fields through the bounds-checked reader.
class LayoutReader {
public:
    explicit LayoutReader(std::span<const std::uint8_t> in, std::size_t pos = 0) : r_(in, pos) {}
    bool ok() const { return r_.ok(); }
    std::size_t pos() const { return r_.pos(); }
    void u8(std::uint8_t& v) { v = r_.u8(); }
    void u16(std::uint16_t& v) { v = r_.u16(); }
    void field(std::string& s, std::size_t capacity) { s = r_.field(capacity); }
    template <std::size_t N>
    void bytes(std::array<std::uint8_t, N>& b) {
        const auto s = r_.raw(N);
        // A short read leaves the array as it was, so its contents count only while ok() holds.
        if (s.size() == N) std::copy(s.begin(), s.end(), b.begin());
    }
    void skip(std::size_t n) { r_.raw(n); }

private:
    ByteReader r_;
};

// One item slot. The local options block is a string field of 53
// characters (zero in a new project, which reads as empty).
template <class Io>
void itemLayout(Io& io, ProjectItem& item) {
    io.field(item.localOptions, kProjectLocalOptionsField);
    io.field(item.objectDir, kProjectPathField);
    io.field(item.fileName, kProjectPathField);
    io.field(item.description, kProjectDescriptionField);
    // The byte passes through a local so that one body serves both ways: the writer stores it, the
    // reader replaces it. On reading, 0 is Source, 1 is Object and every other value becomes
    // Library.
    auto type = static_cast<std::uint8_t>(item.type);
    io.u8(type);
    item.type = type == 0 ? ProjectItemType::Source : type == 1 ? ProjectItemType::Object : ProjectItemType::Library;
    std::uint8_t flag = item.needsAssembling ? 1 : 0;
    io.u8(flag);
    item.needsAssembling = flag != 0;
}

template <class Io>
void optionsLayout(Io& io, ProjectBuildOptions& o) {
    io.field(o.objectList, kProjectPathField);
    io.field(o.unused, kProjectPathField);
    io.field(o.libraryList, kProjectPathField);
    io.field(o.text, kProjectDescriptionField);
    io.u16(o.flags);
}

// The project block. `slots` holds all twenty item slots; the count says
// how many are in use.
template <class Io>
void blockLayout(Io& io, std::string& name, std::array<ProjectItem, kProjectMaxItems>& slots,
                 ProjectBuildOptions& options, std::array<std::uint8_t, 81>& reserved, std::uint8_t& count) {
    io.field(name, kProjectNameField);
    for (ProjectItem& item : slots) itemLayout(io, item);
    optionsLayout(io, options);
    io.bytes(reserved);
    io.u8(count);
}

// The window block up to the current window number (what a new file has).
template <class Io>
void windowNamesLayout(Io& io, ProjectWindows& w) {
    io.u16(w.windowCount);
    io.u16(w.numberSet);
    for (std::string& name : w.fileNames) io.field(name, kDesktopNameField);
}

// Comes after the window names, and only in a file that has a desktop; both encodeProject and
// decodeProject decide this by hasDesktop.
template <class Io>
void windowMarksLayout(Io& io, ProjectWindows& w) {
    io.u8(w.currentWindow);
    for (auto& marks : w.bookmarks.marks)
        for (std::uint16_t& m : marks) io.u16(m);
    for (std::uint16_t& extra : w.bookmarks.extra) io.u16(extra);
}

// A slot not in use, as a new project leaves item 1: cleared, to be assembled.
ProjectItem clearedItem() { return ProjectItem{}; }

// Gives the layout its full set of slots, so later fields keep their offsets however many items
// there are. With two items, slots 0 and 1 are copied and the rest are cleared. Items beyond the
// last slot would be dropped silently, so encodeProject checks the count first.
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

// Applied when writing as well as when reading, so the encoder refuses window values that the
// decoder would reject. Bit 0 of the number set must be clear.
bool windowsOk(const ProjectWindows& w) {
    return w.windowCount <= kMaxFileWindows && (w.numberSet & 1) == 0 && w.currentWindow <= kMaxFileWindows;
}

}  // namespace

// Takes the part after the last slash and cuts its last extension: "work/a.b.prj" gives "a.b". A
// dot in first place is kept, so ".prj" does not become an empty name.
std::string projectNameOf(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
    return std::string(base);
}

bool encodeProject(const ProjectImage& image, std::vector<std::uint8_t>& out) {
    // Must come before the count is narrowed to one byte and before slotsOf, which ignores surplus
    // items.
    if (image.items.size() > kProjectMaxItems || !windowsOk(image.windows)) return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kProjectDesktopAt + 256);
    const auto header = headerBytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    LayoutWriter w(bytes);
    // The layout templates need objects they may assign to, so copies of the constant image's
    // parts are passed.
    std::string name = image.name;
    auto slots = slotsOf(image);
    ProjectBuildOptions options = image.options;
    auto reserved = image.reserved;
    auto count = static_cast<std::uint8_t>(image.items.size());
    blockLayout(w, name, slots, options, reserved, count);
    ProjectWindows windows = image.windows;
    windowNamesLayout(w, windows);
    if (image.hasDesktop) {
        windowMarksLayout(w, windows);
        if (!encodeWindowStream(image.desktop, bytes)) return false;
    }
    // The writer remembers a string that was too long, so one check covers all the fields. Until
    // here only the local buffer was filled, and a failure leaves the caller's bytes unchanged.
    if (!w.ok()) return false;
    out = std::move(bytes);
    return true;
}

std::vector<std::uint8_t> encodeNewProject(std::string_view fileName) {
    ProjectImage image;
    image.name = projectNameOf(fileName);
    // A name too long for its field would make encodeProject fail and return no bytes, so it is
    // left empty instead.
    if (image.name.size() > kProjectNameField) image.name.clear();
    std::vector<std::uint8_t> out;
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
    // Two forms are accepted: exactly the new project size, without a desktop, or at least the
    // full fixed part. Any other length is cut short.
    if (file.size() != kNewProjectFileSize && file.size() < kProjectDesktopAt) {
        result.error = ProjectError::Size;
        return result;
    }
    ProjectImage& image = result.image;
    // The reader sees only the fixed part, so a wrong layout makes it fail instead of running on
    // into the window stream.
    LayoutReader r(file.first(file.size() == kNewProjectFileSize ? kNewProjectFileSize : kProjectDesktopAt),
                   kProjectHeaderSize);
    std::array<ProjectItem, kProjectMaxItems> slots;
    std::uint8_t count = 0;
    blockLayout(r, image.name, slots, image.options, image.reserved, count);
    windowNamesLayout(r, image.windows);
    image.hasDesktop = file.size() != kNewProjectFileSize;
    if (image.hasDesktop) windowMarksLayout(r, image.windows);
    // The count is checked before it is used to form the end of the item range; a larger one would
    // reach past the slots. Resetting the result keeps half-read fields from the caller.
    if (!r.ok() || count > kProjectMaxItems || !windowsOk(image.windows)) {
        result = {};
        result.error = ProjectError::Block;
        return result;
    }
    image.items.assign(slots.begin(), slots.begin() + count);
    // A bad window stream does not cost the project: the items and options stay in the image, the
    // desktop is emptied, and the error tells the caller.
    if (image.hasDesktop && !decodeWindowStream(file.subspan(kProjectDesktopAt), image.desktop)) {
        image.desktop.clear();
        result.error = ProjectError::Desktop;
    }
    return result;
}

}  // namespace app
