/*
 * Turns the desktop into bytes and back: a block of fixed size first, then a stream of window
 * records closed by an end record. Both directions run through the same visit functions, handed
 * either a reader or a writer, so the field order is written down once. Reading takes two steps:
 * the fields are collected as the bytes give them, and only then are their values judged. Writing
 * puts the windows to the same judgement before the first record goes out. A caller's output is
 * changed only when the whole call succeeds.
 */
#include "app/desktop/desktop_file.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "text/byte_reader.h"
#include "text/field_codec.h"

namespace app {

namespace {

using text::ByteReader;
using text::FieldReader;
using text::FieldWriter;

// Display views of the utility windows: stored by identifier, with no data.
constexpr std::uint16_t kAsciiChartView = 10030;
constexpr std::uint16_t kAsciiReportView = 10031;
constexpr std::uint16_t kCalculatorDisplay = 10040;
// Highest screen size option that blockSound accepts in a file.
constexpr std::uint16_t kMaxScreenSizeOption = 6;

// The fixed block, in file order, visited by FieldReader and FieldWriter.
template <class V, class Block>
void visitFixedBlock(V& v, Block& b) {
    // The order of these calls is the file format. `Block` is const for the writer and mutable for
    // the reader, so a field added here changes both directions, and kDesktopFixedBlockSize has to
    // change with it.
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

bool blockSound(const DesktopFixedBlock& b) {
    // Windows are numbered from 1, so bit 0 of the number set has no window and must be clear. A
    // current window of 0 passes and stands for none.
    return b.windowCount <= kMaxFileWindows && (b.numberSet & 1) == 0 && b.currentWindow <= kMaxFileWindows &&
           b.preferences.screenSize <= kMaxScreenSizeOption;
}

// --- The window stream: its layout ------------------------------------------

// The stream's fields on top of the plain ones: record kinds, window
// numbers and lists with a count byte. The reader takes what the bytes
// hold; whether that makes sense is streamSound's question.
class StreamReader : public FieldReader {
public:
    using FieldReader::FieldReader;

    // Any 16-bit value is kept here, even one with no enumerator; windowSound turns unknown kinds
    // away later.
    void kind(StoredType& t) { t = static_cast<StoredType>(r_.u16()); }
    void i16(std::int16_t& n) { n = static_cast<std::int16_t>(r_.u16()); }
    template <class T, class Each>
    void list(std::vector<T>& items, Each each) {
        const std::size_t n = r_.u8();
        items.clear();
        // Stops at the first failed read, so a count byte of 200 with few bytes behind it does not
        // go on to add 200 items. The item is added before it is read, and the reference is good
        // only during that call.
        for (std::size_t i = 0; i < n && r_.ok(); ++i) each(items.emplace_back());
    }
};

class StreamWriter : public FieldWriter {
public:
    using FieldWriter::FieldWriter;

    void kind(StoredType t) { u16(static_cast<std::uint16_t>(t)); }
    void i16(std::int16_t n) { u16(static_cast<std::uint16_t>(n)); }
    // At most 255 entries (streamSound allows far fewer).
    template <class T, class Each>
    void list(const std::vector<T>& items, Each each) {
        u8(static_cast<std::uint8_t>(items.size()));
        for (const T& item : items) each(item);
    }
};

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

// Decides both where editor fields lie in a record and what editorCount counts, so the layout and
// the check cannot disagree.
bool isEditorType(StoredType t) { return t == StoredType::SourceEditor || t == StoredType::TextEditor; }

template <class V, class Editor>
void visitEditor(V& v, Editor& e) {
    // These three are indexes into the window's subview list. They may point at subviews that come
    // after the editor and are not read yet, so they can be checked only once the record is
    // complete.
    v.u8(e.hBar);
    v.u8(e.vBar);
    v.u8(e.indicator);
    v.text(e.fileName);
    visitPos(v, e.selectionStart);
    visitPos(v, e.selectionEnd);
    visitPos(v, e.cursor);
}

// One window record after its kind. An editor's fields follow its subview
// kind; a record holds one editor (a second one read would replace the
// first, and streamSound refuses such a window).
template <class V, class Window>
void visitWindow(V& v, Window& w) {
    visitRect(v, w.bounds);
    v.u16(w.state);
    v.u16(w.options);
    v.u16(w.helpCtx);
    v.list(w.subviews, [&](auto& type) {
        // The kind has to be visited before the test: when reading, it is what tells whether
        // editor fields follow. A kind that is not an editor is taken to carry no data.
        v.kind(type);
        if (isEditorType(type)) visitEditor(v, w.editor);
    });
    v.u8(w.currentSubview);
    v.u8(w.flags);
    visitRect(v, w.zoomRect);
    v.i16(w.number);
    v.text(w.title);
}

// The records up to the end record, as they stand. Only the bytes are
// checked here: every field is there, and nothing follows the end record.
std::optional<std::vector<StoredWindow>> readRecords(std::span<const std::uint8_t> stream) {
    ByteReader r(stream);
    StreamReader v(r);
    std::vector<StoredWindow> records;
    for (;;) {
        StoredType kind = StoredType::End;
        v.kind(kind);
        // Tested before the end kind, so a stream that runs out is not taken for one that was
        // closed properly.
        if (!r.ok()) return std::nullopt;
        if (kind == StoredType::End) break;
        StoredWindow& w = records.emplace_back();
        w.type = kind;
        visitWindow(v, w);
    }
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return records;
}

// --- The window stream: its checks ------------------------------------------

bool isWindowType(StoredType t) {
    switch (t) {
        case StoredType::FileWindow:
        case StoredType::SourceWindow:
        case StoredType::AsciiTable:
        case StoredType::Calculator: return true;
        default: return false;
    }
}

bool isEditWindow(StoredType t) { return t == StoredType::FileWindow || t == StoredType::SourceWindow; }

bool isSubviewType(StoredType t) {
    switch (t) {
        case StoredType::Frame:
        case StoredType::ScrollBar:
        case StoredType::Indicator:
        case StoredType::SourceEditor:
        case StoredType::TextEditor: return true;
        // The utility windows' views have no enumerator of their own and are compared by number.
        default: {
            const auto id = static_cast<std::uint16_t>(t);
            return id == kAsciiChartView || id == kAsciiReportView || id == kCalculatorDisplay;
        }
    }
}

bool coordinateOk(std::int32_t v) { return v >= -kDesktopMaxCoordinate && v <= kDesktopMaxCoordinate; }

// Edges may coincide, so an empty rectangle passes; a reversed one does not.
bool rectOk(const StoredRect& r) {
    return coordinateOk(r.ax) && coordinateOk(r.ay) && coordinateOk(r.bx) && coordinateOk(r.by) && r.ax <= r.bx &&
           r.ay <= r.by;
}

bool posOk(const StoredPos& p) { return p.column >= 0 && p.line >= 0; }

// With 4 subviews, 0 to 3 and kNoSubview pass, and 4 is refused.
bool refOk(std::uint8_t ref, std::size_t subviews) { return ref == kNoSubview || ref < subviews; }

std::size_t editorCount(const StoredWindow& w) {
    return static_cast<std::size_t>(std::count_if(w.subviews.begin(), w.subviews.end(), isEditorType));
}

// One window's kinds, counts, lengths, coordinates and references.
bool windowSound(const StoredWindow& w) {
    if (!isWindowType(w.type) || !rectOk(w.bounds) || !rectOk(w.zoomRect)) return false;
    if (w.subviews.size() > kDesktopMaxSubviews || !refOk(w.currentSubview, w.subviews.size())) return false;
    if (!std::all_of(w.subviews.begin(), w.subviews.end(), isSubviewType)) return false;
    if (w.title.size() > kDesktopMaxStreamString) return false;
    // This range also keeps the shift in windowsConsistent within its 32 bits. Number 0 is left to
    // the windows that are not file windows.
    if (w.number < 0 || w.number > kMaxFileWindows) return false;
    if (w.type == StoredType::FileWindow && w.number == 0) return false;
    const std::size_t editors = editorCount(w);
    // Without an editor subview no editor fields were stored, so there is nothing further to
    // check.
    if (!isEditWindow(w.type)) return editors == 0;
    const StoredEditor& e = w.editor;
    return editors == 1 && e.fileName.size() <= kDesktopMaxStreamString && refOk(e.hBar, w.subviews.size()) &&
           refOk(e.vBar, w.subviews.size()) && refOk(e.indicator, w.subviews.size()) && posOk(e.selectionStart) &&
           posOk(e.selectionEnd) && posOk(e.cursor);
}

// Numbers of file windows are unique; the clipboard and each utility
// window appear once at most.
bool windowsConsistent(const std::vector<StoredWindow>& windows) {
    std::uint32_t numbers = 0;
    int clipboards = 0, ascii = 0, calculators = 0;
    for (const StoredWindow& w : windows) {
        switch (w.type) {
            case StoredType::FileWindow: {
                // Window 3 sets bit 3, value 8; a second window 3 finds it set and the stream is
                // refused.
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

// Whether the windows can be built as they stand. The writer asks the same,
// so nothing written is unreadable.
bool streamSound(const std::vector<StoredWindow>& windows) {
    // The order matters: windowsConsistent relies on the numbers that windowSound has already
    // limited.
    return windows.size() <= kDesktopMaxWindows && std::all_of(windows.begin(), windows.end(), windowSound) &&
           windowsConsistent(windows);
}

}  // namespace

DesktopFixedBlock desktopBlockFrom(const FileWindowTable& table, const IdeSettings& settings) {
    DesktopFixedBlock b;
    b.windowCount = static_cast<std::uint16_t>(std::clamp(table.count(), 0, kMaxFileWindows));
    // The shift moves the table's lowest bit to bit 1, so a mask of 5 (binary 101) is stored as 10
    // (binary 1010) and bit 0 stays clear, as blockSound demands.
    b.numberSet = static_cast<std::uint16_t>(table.mask() << 1);
    for (int n = 1; n <= kMaxFileWindows; ++n) {
        const std::string& name = table.name(n);
        // A longer name is left out of the block rather than cut. The window's own record carries
        // its file name as well, and restoring goes by that one.
        if (name.size() <= kDesktopNameField) b.fileNames[static_cast<std::size_t>(n - 1)] = name;
    }
    // A current number outside the table's range is stored as 0, which blockSound accepts.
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
    // decodeDesktop splits the file at exactly this offset, so a block of another length would
    // shift the whole window stream.
    assert(out.size() == kDesktopFixedBlockSize);
    return out;
}

// Appends to `out`, which lets encodeDesktop put the stream right behind the block. The check
// comes first, so a refusal leaves `out` as it was.
bool encodeWindowStream(const std::vector<StoredWindow>& windows, std::vector<std::uint8_t>& out) {
    if (!streamSound(windows)) return false;
    std::vector<std::string> leftOut;  // none: every length was checked
    StreamWriter w(out, leftOut);
    for (const StoredWindow& win : windows) {
        w.kind(win.type);
        visitWindow(w, win);
    }
    // Written even when there are no windows, since readRecords refuses a stream without it.
    w.kind(StoredType::End);
    return true;
}

bool encodeDesktop(const DesktopImage& image, std::vector<std::uint8_t>& out) {
    // Built in a local buffer, so a refused window stream leaves no half desktop in `out`.
    std::vector<std::uint8_t> bytes = encodeDesktopBlock(image.block);
    if (!encodeWindowStream(image.windows, bytes)) return false;
    out = std::move(bytes);
    return true;
}

DesktopDecodeResult decodeDesktop(std::span<const std::uint8_t> file) {
    DesktopDecodeResult result;
    // Has to come before the spans are cut below, which need at least this many bytes.
    if (file.size() < kDesktopFixedBlockSize) {
        result.error = DesktopError::FixedBlock;
        return result;
    }
    ByteReader r(file.first(kDesktopFixedBlockSize));
    DesktopFixedBlock block;
    FieldReader v(r);
    visitFixedBlock(v, block);
    if (!r.ok() || !blockSound(block)) {
        result.error = DesktopError::FixedBlock;
        return result;
    }
    // The block is moved into the result only after the stream has passed too, so a failed decode
    // carries neither windows nor block.
    if (!decodeWindowStream(file.subspan(kDesktopFixedBlockSize), result.image.windows)) {
        result.error = DesktopError::Stream;
        return result;
    }
    result.image.block = std::move(block);
    return result;
}

// `windows` is replaced, not added to, and keeps its old content on failure.
bool decodeWindowStream(std::span<const std::uint8_t> stream, std::vector<StoredWindow>& windows) {
    std::optional<std::vector<StoredWindow>> records = readRecords(stream);
    if (!records || !streamSound(*records)) return false;
    windows = std::move(*records);
    return true;
}

}  // namespace app
