/*
 * Turns the desktop's state into the bytes of the desktop file and back. The layouts of the fixed
 * block, a rectangle and a position are each written once, as a template that visits the fields,
 * and a reader or a writer passed to it decides the direction. Window records have a separate
 * writer and reader, which must be kept in step by hand. Encoding and decoding pass windows
 * through the same two tests, one for a single record and one for the list as a whole. Decoding
 * builds its result aside and hands it over once the stream has proved sound.
 */
#include "app/desktop_file.h"

#include "app/byte_reader.h"
#include "app/field_codec.h"

#include <algorithm>
#include <cassert>

namespace app {

namespace {

// Display views of the utility windows: stored by identifier, with no data.
constexpr std::uint16_t kAsciiChartView = 10030;
constexpr std::uint16_t kAsciiReportView = 10031;
constexpr std::uint16_t kCalculatorDisplay = 10040;
// The highest screen size setting that decodeDesktop accepts.
constexpr std::uint16_t kMaxScreenSizeOption = 6;

// The fixed block, in file order, visited by FieldReader and FieldWriter.
template <class V, class Block>
void visitFixedBlock(V& v, Block& b) {
    // The order here is the file format, so moving a field makes existing files unreadable. With
    // 15 windows the part up to the extra values takes 2 + 2 + 15 * 81 + 1 + 15 * 9 * 2 + 15 * 2 =
    // 1520 bytes, which is kDesktopWindowBlockSize; the Preferences fields bring it to 1565.
    v.u16(b.windowCount);
    v.u16(b.numberSet);
    for (auto& name : b.fileNames) v.str(name, kDesktopNameField);
    v.u8(b.currentWindow);
    for (auto& marks : b.bookmarks.marks)
        for (auto& m : marks) v.u16(m);
    for (auto& extra : b.bookmarks.extra) v.u16(extra);
    v.u16(b.preferences.screenSize);
    v.str(b.preferences.openMask, kOpenMaskMax);
    v.u16(b.preferences.flags);
}

// Rect is deduced as const when writing and as mutable when reading, so one body serves both
// directions.
template <class V, class Rect>
void visitRect(V& v, Rect& r) {
    v.i32(r.ax);
    v.i32(r.ay);
    v.i32(r.bx);
    v.i32(r.by);
}

template <class V, class Pos>
void visitPos(V& v, Pos& p) {
    v.i32(p.column);
    v.i32(p.line);
}

// Takes the raw number, since one read from a file may match no enumerator. End is not a window
// type; readStream tests for it first.
bool isWindowType(std::uint16_t t) {
    switch (static_cast<StoredType>(t)) {
        case StoredType::FileWindow:
        case StoredType::SourceWindow:
        case StoredType::AsciiTable:
        case StoredType::Calculator: return true;
        default: return false;
    }
}

bool isEditWindow(StoredType t) { return t == StoredType::FileWindow || t == StoredType::SourceWindow; }
bool isEditorType(StoredType t) { return t == StoredType::SourceEditor || t == StoredType::TextEditor; }

// The default branch lets through the three display views, which have no enumerator. They are
// still kept in `subviews` as StoredType values, by a cast.
bool isSubviewType(std::uint16_t t) {
    switch (static_cast<StoredType>(t)) {
        case StoredType::Frame:
        case StoredType::ScrollBar:
        case StoredType::Indicator:
        case StoredType::SourceEditor:
        case StoredType::TextEditor: return true;
        default: return t == kAsciiChartView || t == kAsciiReportView || t == kCalculatorDisplay;
    }
}

bool coordinateOk(std::int32_t v) { return v >= -kDesktopMaxCoordinate && v <= kDesktopMaxCoordinate; }

// Edges may coincide, so the all-zero rectangle of a fresh StoredWindow passes.
bool rectOk(const StoredRect& r) {
    return coordinateOk(r.ax) && coordinateOk(r.ay) && coordinateOk(r.bx) && coordinateOk(r.by) && r.ax <= r.bx &&
           r.ay <= r.by;
}

bool posOk(const StoredPos& p) { return p.column >= 0 && p.line >= 0; }

// With 4 subviews the valid references are 0 to 3 and kNoSubview. As a window has at most 16
// subviews, 0xFF can't be mistaken for an index.
bool refOk(std::uint8_t ref, std::size_t subviews) { return ref == kNoSubview || ref < subviews; }

// Doesn't check the values: a failed read shows in r.ok(), and bad coordinates are refused by
// windowStorable at the end of readWindow.
StoredRect readRect(ByteReader& r) {
    FieldReader v(r);
    StoredRect out;
    visitRect(v, out);
    return out;
}

StoredPos readPos(ByteReader& r) {
    FieldReader v(r);
    StoredPos p;
    visitPos(v, p);
    return p;
}

std::size_t editorCount(const StoredWindow& w) {
    return static_cast<std::size_t>(std::count_if(w.subviews.begin(), w.subviews.end(), isEditorType));
}

// Every check that the reader makes, so that nothing written is unreadable.
bool windowStorable(const StoredWindow& w) {
    if (!isWindowType(static_cast<std::uint16_t>(w.type)) || !rectOk(w.bounds) || !rectOk(w.zoomRect)) return false;
    if (w.subviews.size() > kDesktopMaxSubviews || !refOk(w.currentSubview, w.subviews.size())) return false;
    for (StoredType t : w.subviews)
        if (!isSubviewType(static_cast<std::uint16_t>(t))) return false;
    if (w.title.size() > kDesktopMaxStreamString) return false;
    if (w.number < 0 || w.number > kMaxFileWindows) return false;
    // Number 0 means no window number, which the clipboard and the utility windows may have but a
    // file window may not.
    if (w.type == StoredType::FileWindow && w.number == 0) return false;
    const std::size_t editors = editorCount(w);
    if (!isEditWindow(w.type)) return editors == 0;
    const StoredEditor& e = w.editor;
    // Exactly one editor, because StoredWindow has room for the data of one: writeWindow would
    // write the same data after each editor type it met.
    return editors == 1 && e.fileName.size() <= kDesktopMaxStreamString && refOk(e.hBar, w.subviews.size()) &&
           refOk(e.vBar, w.subviews.size()) && refOk(e.indicator, w.subviews.size()) && posOk(e.selectionStart) &&
           posOk(e.selectionEnd) && posOk(e.cursor);
}

void writeWindow(FieldWriter& w, const StoredWindow& win) {
    w.u16(static_cast<std::uint16_t>(win.type));
    visitRect(w, win.bounds);
    w.u16(win.state);
    w.u16(win.options);
    w.u16(win.helpCtx);
    w.u8(static_cast<std::uint8_t>(win.subviews.size()));
    for (StoredType t : win.subviews) {
        w.u16(static_cast<std::uint16_t>(t));
        // The editor's data stands in the middle of the subview list, right after its type
        // identifier. Other subviews are an identifier and nothing more, so readWindow must make
        // the same distinction to stay aligned.
        if (!isEditorType(t)) continue;
        w.u8(win.editor.hBar);
        w.u8(win.editor.vBar);
        w.u8(win.editor.indicator);
        w.text(win.editor.fileName);
        visitPos(w, win.editor.selectionStart);
        visitPos(w, win.editor.selectionEnd);
        visitPos(w, win.editor.cursor);
    }
    w.u8(win.currentSubview);
    w.u8(win.flags);
    visitRect(w, win.zoomRect);
    w.u16(static_cast<std::uint16_t>(win.number));
    w.text(win.title);
}

// One window record after its type identifier; false when damaged.
bool readWindow(ByteReader& r, StoredType type, StoredWindow& win) {
    win.type = type;
    win.bounds = readRect(r);
    win.state = r.u16();
    win.options = r.u16();
    win.helpCtx = r.u16();
    const std::size_t subviews = r.u8();
    // The count is checked before the loop, so a damaged byte such as 200 can't make it collect
    // subviews beyond the limit.
    if (!r.ok() || subviews > kDesktopMaxSubviews) return false;
    for (std::size_t i = 0; i < subviews && r.ok(); ++i) {
        const std::uint16_t t = r.u16();
        if (!isSubviewType(t)) return false;
        win.subviews.push_back(static_cast<StoredType>(t));
        if (!isEditorType(win.subviews.back())) continue;
        // A second editor would overwrite the first: the check below refuses it.
        win.editor.hBar = r.u8();
        win.editor.vBar = r.u8();
        win.editor.indicator = r.u8();
        win.editor.fileName = r.text(kDesktopMaxStreamString);
        win.editor.selectionStart = readPos(r);
        win.editor.selectionEnd = readPos(r);
        win.editor.cursor = readPos(r);
    }
    win.currentSubview = r.u8();
    win.flags = r.u8();
    win.zoomRect = readRect(r);
    win.number = static_cast<std::int16_t>(r.u16());
    win.title = r.text(kDesktopMaxStreamString);
    // References are checked last because the editor's indices may point to subviews that come
    // after it in the list.
    return r.ok() && windowStorable(win);
}

// Numbers of file windows are unique; the clipboard and each utility
// window appear once at most.
bool windowsConsistent(const std::vector<StoredWindow>& windows) {
    std::uint32_t numbers = 0;
    int clipboards = 0, ascii = 0, calculators = 0;
    for (const StoredWindow& w : windows) {
        switch (w.type) {
            case StoredType::FileWindow: {
                // Window number 3 gives bit 8; a second window with number 3 finds that bit set
                // and the list is refused.
                const std::uint32_t bit = 1u << w.number;
                if (numbers & bit) return false;
                numbers |= bit;
                break;
            }
            case StoredType::SourceWindow: ++clipboards; break;
            case StoredType::AsciiTable: ++ascii; break;
            case StoredType::Calculator: ++calculators; break;
            default: return false;
        }
    }
    return clipboards <= 1 && ascii <= 1 && calculators <= 1;
}

bool readStream(ByteReader& r, std::vector<StoredWindow>& windows) {
    std::vector<StoredWindow> read;
    for (;;) {
        const std::uint16_t type = r.u16();
        if (!r.ok()) return false;
        if (type == static_cast<std::uint16_t>(StoredType::End)) break;
        // The limit is tested before the record is read, so a 65th window ends the decoding at
        // once.
        if (!isWindowType(type) || read.size() >= kDesktopMaxWindows) return false;
        StoredWindow w;
        if (!readWindow(r, static_cast<StoredType>(type), w)) return false;
        read.push_back(std::move(w));
    }
    // Bytes left after the end record count as damage.
    if (!r.atEnd() || !windowsConsistent(read)) return false;
    windows = std::move(read);
    return true;
}

}  // namespace

DesktopFixedBlock desktopBlockFrom(const FileWindowTable& table, const IdeSettings& settings) {
    DesktopFixedBlock b;
    b.windowCount = static_cast<std::uint16_t>(std::clamp(table.count(), 0, kMaxFileWindows));
    // The shift makes bit n stand for number n: windows 1 and 3 turn a mask of 0b101 into 0b1010.
    // Bit 0 stays clear, which decodeDesktop insists on.
    b.numberSet = static_cast<std::uint16_t>(table.mask() << 1);
    for (int n = 1; n <= kMaxFileWindows; ++n) {
        const std::string& name = table.name(n);
        if (name.size() <= kDesktopNameField) b.fileNames[static_cast<std::size_t>(n - 1)] = name;
    }
    // A current window outside the table's range is stored as 0, since decodeDesktop refuses a
    // number above kMaxFileWindows.
    b.currentWindow =
        static_cast<std::uint8_t>(table.current >= 0 && table.current <= kMaxFileWindows ? table.current : 0);
    b.bookmarks = settings.bookmarks;
    b.preferences = settings.preferences;
    return b;
}

std::vector<std::uint8_t> encodeDesktopBlock(const DesktopFixedBlock& block) {
    std::vector<std::uint8_t> out;
    out.reserve(kDesktopFixedBlockSize);
    std::vector<std::string> leftOut;  // none: desktopBlockFrom keeps only the names that fit
    FieldWriter w(out, leftOut);
    visitFixedBlock(w, block);
    assert(out.size() == kDesktopFixedBlockSize);
    return out;
}

// Appends to `out`, which lets encodeDesktop put the stream right behind the fixed block. The
// checks come before the first byte is written, so a refusal adds nothing. An empty list gives the
// end record alone.
bool encodeWindowStream(const std::vector<StoredWindow>& windows, std::vector<std::uint8_t>& out) {
    if (windows.size() > kDesktopMaxWindows || !windowsConsistent(windows)) return false;
    for (const StoredWindow& win : windows)
        if (!windowStorable(win)) return false;
    std::vector<std::string> leftOut;  // none: every window was checked storable
    FieldWriter w(out, leftOut);
    for (const StoredWindow& win : windows) writeWindow(w, win);
    w.u16(static_cast<std::uint16_t>(StoredType::End));
    return true;
}

bool encodeDesktop(const DesktopImage& image, std::vector<std::uint8_t>& out) {
    // Built in a local vector, so `out` keeps its old contents when a window can't be stored.
    std::vector<std::uint8_t> bytes = encodeDesktopBlock(image.block);
    if (!encodeWindowStream(image.windows, bytes)) return false;
    out = std::move(bytes);
    return true;
}

DesktopDecodeResult decodeDesktop(std::span<const std::uint8_t> file) {
    DesktopDecodeResult result;
    if (file.size() < kDesktopFixedBlockSize) {
        result.error = DesktopError::FixedBlock;
        return result;
    }
    // The reader sees the fixed block alone, so a bad length there can't run on into the window
    // stream.
    ByteReader r(file.first(kDesktopFixedBlockSize));
    DesktopFixedBlock& b = result.image.block;
    FieldReader v(r);
    visitFixedBlock(v, b);
    const bool blockOk = r.ok() && b.windowCount <= kMaxFileWindows && (b.numberSet & 1) == 0 &&
                         b.currentWindow <= kMaxFileWindows && b.preferences.screenSize <= kMaxScreenSizeOption;
    if (!blockOk) {
        // Drops the fields already read, so a caller gets an empty image with the error and not
        // half of one.
        result = {};
        result.error = DesktopError::FixedBlock;
        return result;
    }
    if (!decodeWindowStream(file.subspan(kDesktopFixedBlockSize), result.image.windows)) {
        result = {};
        result.error = DesktopError::Stream;
    }
    return result;
}

bool decodeWindowStream(std::span<const std::uint8_t> stream, std::vector<StoredWindow>& windows) {
    ByteReader r(stream);
    return readStream(r, windows);
}

}  // namespace app
