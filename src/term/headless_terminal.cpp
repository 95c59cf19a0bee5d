/*
 * Stands in for a real terminal in memory, with output and input kept apart. Frames handed to
 * present() land in a cell array that line(), text() and cell() read back, while the push
 * functions fill a queue that read() empties in order. resize() touches both sides: it replaces
 * the cells and queues an event that tells the reader about it.
 */
#include "text/utf8.h"
#include "term/headless_terminal.h"

#include <algorithm>

#include "term/input_decoder.h"
#include "term/keys.h"
#include "term/unicode.h"

namespace term {

// A negative dimension counts as zero here, which leaves no cells rather than a huge allocation.
HeadlessTerminal::HeadlessTerminal(ScreenSize size)
    : size_(size), cells_(static_cast<size_t>(size.cols > 0 ? size.cols : 0) *
                          static_cast<size_t>(size.rows > 0 ? size.rows : 0)) {}

void HeadlessTerminal::present(const std::vector<Cell>& cells, int cursorX, int cursorY,
                               CursorShape shape) {
    // A frame of the wrong size (a resize raced it) fills what it covers.
    const size_t n = cells.size() < cells_.size() ? cells.size() : cells_.size();
    // Cells beyond a short frame keep their old content; the cursor and the frame count are
    // updated whatever the size.
    std::copy(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n), cells_.begin());
    cursorX_ = cursorX;
    cursorY_ = cursorY;
    shape_ = shape;
    ++frames_;
}

std::optional<InputEvent> HeadlessTerminal::read(int /*timeoutMs*/) {
    if (queue_.empty()) {
        ++idleReads_;
        return std::nullopt;
    }
    InputEvent e = std::move(queue_.front());
    queue_.pop_front();
    return e;
}

bool HeadlessTerminal::requestSize(ScreenSize wanted) {
    if (!acceptsResize_ || wanted.cols <= 0 || wanted.rows <= 0) return false;
    // Asking for the current size succeeds without queuing a Resize event.
    if (wanted != size_) resize(wanted);
    return true;
}

void HeadlessTerminal::pushKey(KeyCode code, std::uint8_t mods, char32_t unicode) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = {code, mods, unicode, {}};
    push(e);
}

void HeadlessTerminal::pushText(const std::string& utf8) {
    std::string_view rest = utf8;
    while (!rest.empty()) {
        const text::Utf8Char c = text::decodeUtf8(rest);
        // The loop ends only because each decoded character takes at least one byte off.
        rest.remove_prefix(static_cast<size_t>(c.length));
        // Keys come as the decoder gives them from a terminal, except that
        // a line feed is Enter, so tests can type lines.
        if (c.cp == U'\n' || c.cp == U'\r') pushKey(kbEnter);
        else if (InputEvent e = keyFromCodePoint(c.cp, modNone); e.kind == InputKind::Key) push(e);
    }
}

void HeadlessTerminal::pushMouse(MouseAction action, int x, int y, std::uint8_t buttons,
                                 std::uint8_t mods, bool doubleClick) {
    InputEvent e;
    e.kind = InputKind::Mouse;
    e.mouse.action = action;
    e.mouse.buttons = buttons;
    e.mouse.mods = mods;
    e.mouse.doubleClick = doubleClick;
    e.mouse.x = x;
    e.mouse.y = y;
    push(e);
}

void HeadlessTerminal::resize(ScreenSize size) {
    if (size.cols < 0) size.cols = 0;
    if (size.rows < 0) size.rows = 0;
    size_ = size;
    // The old content is not carried over: every cell is blank until the next present().
    cells_.assign(static_cast<size_t>(size.cols) * static_cast<size_t>(size.rows), Cell{});
    InputEvent e;
    e.kind = InputKind::Resize;
    push(e);
}

std::string HeadlessTerminal::line(int row) const {
    std::string out;
    if (row < 0 || row >= size_.rows) return out;
    for (int x = 0; x < size_.cols; ++x) {
        // Cells holding kWideTail add nothing, so the string can have fewer characters than the
        // row has columns.
        const char32_t ch = cells_[static_cast<size_t>(row) * size_.cols + x].ch;
        if (ch != kWideTail) out += text::encodeUtf8(ch);
    }
    return out;
}

std::vector<std::string> HeadlessTerminal::lines() const {
    std::vector<std::string> out;
    for (int y = 0; y < size_.rows; ++y) out.push_back(line(y));
    return out;
}

std::string HeadlessTerminal::text() const {
    std::string out;
    for (int y = 0; y < size_.rows; ++y) {
        std::string l = line(y);
        // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        l.erase(l.find_last_not_of(' ') + 1);
        if (y > 0) out += '\n';
        out += l;
    }
    return out;
}

// The reference for a position outside is to a static blank cell; one inside points into cells_
// and is good until the next resize.
const Cell& HeadlessTerminal::cell(int x, int y) const {
    static const Cell kOutside{};
    if (x < 0 || y < 0 || x >= size_.cols || y >= size_.rows) return kOutside;
    return cells_[static_cast<size_t>(y) * size_.cols + x];
}

std::uint8_t HeadlessTerminal::attr(int x, int y) const { return cell(x, y).attr; }

}  // namespace term
