/*
 * Edits one line of UTF-8 text, with the cursor, scroll offset and selection all held as byte
 * offsets into data_, while columns() and posAtColumn() convert between offsets and screen cells.
 * Keys, mouse and pastes arrive in handleEvent(), which changes the text or the cursor and ends in
 * moveCursor(), selectAll() or insertText(). Those bring the selection fields into line, let
 * adjustView() scroll the cursor into sight, and redraw. The selection is the range between
 * anchor_ and curPos_, so code that moves one must keep selStart_ and selEnd_ in step.
 */
#include "tv/input_line.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/dialog.h"

namespace tv {

namespace {
constexpr char kInputPalette[] = {dpColor::inputNormal, dpColor::inputSelected, dpColor::inputArrow};
constexpr char32_t kLeftArrow = U'\u25C4';
constexpr char32_t kRightArrow = U'\u25BA';

// Bytes from 0x80 up count as word characters, so a multi-byte character gets the same answer
// whether its first byte (wordRight) or its last (wordLeft) is tested.
bool isWordChar(unsigned char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// The lead byte holds the top bits and each following byte six more: U+20AC takes the third branch
// and becomes E2 82 AC.
void appendUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The text a key press types, empty for keys that type nothing.
std::string typedText(const KeyEvent& k) {
    std::string s;
    // Ctrl and Alt combinations type nothing, which makes handleEvent() leave them uncleared for
    // other views, such as a label with that shortcut.
    if (k.mods & (term::modCtrl | term::modAlt)) return s;
    if (k.unicode >= 0x20 && k.unicode != 0x7F) {
        appendUtf8(s, k.unicode);
        return s;
    }
    const std::uint8_t c = k.charCode();
    if (c >= 0x20 && c != 0x7F) s.push_back(static_cast<char>(c));
    return s;
}

// The longest prefix of `text` of at most `max` bytes that ends on a
// character boundary.
size_t fitBytes(std::string_view text, size_t max) {
    size_t p = 0;
    while (p < text.size()) {
        size_t n = p;
        decodeChar(text, n);
        // Two 2-byte characters with a `max` of 3 stop here at n = 4 and give 2, never half a
        // character.
        if (n > max) break;
        p = n;
    }
    return p;
}
}  // namespace

// A negative limit becomes 0, because later checks cast it to size_t, where -1 would be a huge
// number.
InputLine::InputLine(const Rect& bounds, int maxLen) : View(bounds), maxLen_(std::max(0, maxLen)) {
    options |= ofSelectable | ofFirstClick;
    state_ |= sfCursorVis;
}

Palette InputLine::getPalette() const { return Palette(kInputPalette, sizeof kInputPalette); }

void InputLine::setData(std::string text) {
    text.resize(fitBytes(text, static_cast<size_t>(maxLen_)));
    data_ = std::move(text);
    curPos_ = data_.size();
    firstPos_ = 0;
    selStart_ = selEnd_ = anchor_ = curPos_;
    // While focused, the new text is selected as a whole, so the next typed character replaces it.
    if (getState(sfFocused)) selectAll(true);
    adjustView();
    drawView();
}

size_t InputLine::nextPos(size_t p) const {
    if (p >= data_.size()) return data_.size();
    decodeChar(data_, p);
    return p;
}

size_t InputLine::prevPos(size_t p) const {
    if (p == 0) return 0;
    // Back over continuation bytes to a lead byte whose character ends at `p`.
    size_t q = p - 1;
    while (q > 0 && p - q < 4 && (static_cast<unsigned char>(data_[q]) & 0xC0) == 0x80) --q;
    size_t end = q;
    decodeChar(data_, end);
    // If the bytes at `q` do not decode to a character ending exactly at `p`, step back a single
    // byte, so malformed text can still be crossed.
    return end == p ? q : p - 1;
}

// Skips separators first, then the word before them: in "ab, cd" the end (6) leads to 4, and 4
// leads to 0.
size_t InputLine::wordLeft(size_t p) const {
    while (p > 0 && !isWordChar(static_cast<unsigned char>(data_[p - 1]))) p = prevPos(p);
    while (p > 0 && isWordChar(static_cast<unsigned char>(data_[p - 1]))) p = prevPos(p);
    return p;
}

// Stops at the start of the next word, not at the end of this one: in "ab, cd" 0 leads to 4.
size_t InputLine::wordRight(size_t p) const {
    while (p < data_.size() && isWordChar(static_cast<unsigned char>(data_[p]))) p = nextPos(p);
    while (p < data_.size() && !isWordChar(static_cast<unsigned char>(data_[p]))) p = nextPos(p);
    return p;
}

int InputLine::columns(size_t from, size_t to) const {
    if (to <= from) return 0;
    return textWidth(std::string_view(data_).substr(from, to - from));
}

// Both halves of a double-width character give its start, and a column past the text gives the end
// of the text.
size_t InputLine::posAtColumn(int col) const {
    size_t p = firstPos_;
    int c = 0;
    while (p < data_.size()) {
        size_t n = p;
        const int w = cellWidth(decodeChar(data_, n));
        if (c + w > col) break;
        c += w;
        p = n;
    }
    return p;
}

// The cursor is brought into view first; only then is firstPos_ pulled left, and only while the
// whole rest of the text fits, so the cursor stays visible.
void InputLine::adjustView() {
    // The text columns between the arrows; at the end of the text the cursor
    // may stand in the last cell, so a text as wide as the room shows whole.
    const int room = std::max(1, size_.x - 2);
    if (curPos_ < firstPos_) firstPos_ = curPos_;
    while (firstPos_ < curPos_ && columns(firstPos_, curPos_) > room) firstPos_ = nextPos(firstPos_);
    // Show as much text as fits when the end came into view.
    while (firstPos_ > 0 && columns(prevPos(firstPos_), data_.size()) <= room) firstPos_ = prevPos(firstPos_);
    // Cell 0 belongs to the left arrow. In a view 10 wide with 10 ASCII characters and the cursor
    // at the end, firstPos_ becomes 2 and the cursor stands in cell 9.
    setCursor(1 + columns(firstPos_, curPos_), 0);
}

void InputLine::selectAll(bool enable) {
    selStart_ = 0;
    selEnd_ = enable ? data_.size() : 0;
    curPos_ = anchor_ = enable ? data_.size() : 0;
    // With the anchor at the start and the cursor at the end, Shift+Left shortens the selection
    // from its right side.
    if (enable) anchor_ = 0;
    firstPos_ = 0;
    adjustView();
    drawView();
}

// Without `extend` the anchor moves along and the selection becomes empty; with it, an anchor at 5
// and a move to 2 select [2, 5).
void InputLine::moveCursor(size_t to, bool extend) {
    if (!extend) anchor_ = to;
    curPos_ = to;
    selStart_ = std::min(anchor_, curPos_);
    selEnd_ = std::max(anchor_, curPos_);
    adjustView();
    drawView();
}

// Neither scrolls nor redraws; callers follow it with moveCursor().
void InputLine::deleteSelection() {
    if (selStart_ >= selEnd_) return;
    data_.erase(selStart_, selEnd_ - selStart_);
    curPos_ = anchor_ = selStart_;
    selEnd_ = selStart_;
}

bool InputLine::insertText(std::string_view text) {
    size_t removed = selEnd_ - selStart_;
    size_t at = selStart_ < selEnd_ ? selStart_ : curPos_;
    size_t replaced = removed;
    if (removed == 0 && overwrite_ && curPos_ < data_.size()) {
        // Overwrite replaces as many characters as it types.
        size_t end = curPos_;
        // Counts characters, not bytes: typing one ASCII letter over a 2-byte character replaces
        // both of its bytes.
        for (size_t i = 0; i < text.size() && end < data_.size();) {
            decodeChar(text, i);
            end = nextPos(end);
        }
        replaced = end - curPos_;
    }
    // Bytes about to be replaced do not count: with a limit of 5, "abcde" with two bytes selected
    // takes two new bytes but refuses three.
    if (data_.size() - replaced + text.size() > static_cast<size_t>(maxLen_)) return false;
    data_.replace(at, replaced, text);
    curPos_ = anchor_ = at + text.size();
    selStart_ = selEnd_ = curPos_;
    adjustView();
    drawView();
    return true;
}

void InputLine::draw() {
    const std::uint8_t normal = getColor(1), selected = getColor(2), arrow = getColor(3);
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', normal, size_.x);
    const int room = std::max(0, size_.x - 2);
    b.moveStr(1, std::string_view(data_).substr(firstPos_), normal, room);
    if (getState(sfFocused) && selStart_ < selEnd_) {
        // A selection that begins left of the view is coloured from the first visible character:
        // [0, 5) in ASCII text with firstPos_ at 2 covers cells 1 to 3.
        const size_t from = std::max(selStart_, firstPos_);
        if (from < selEnd_) {
            const int l = 1 + columns(firstPos_, from);
            const int r = std::min(1 + columns(firstPos_, selEnd_), 1 + room);
            b.moveChar(l, 0, selected, r - l);
        }
    }
    if (firstPos_ > 0) b.moveChar(0, kLeftArrow, arrow, 1);
    if (columns(firstPos_, data_.size()) > room) b.moveChar(size_.x - 1, kRightArrow, arrow, 1);
    writeLine(0, 0, size_.x, size_.y, b);
}

void InputLine::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    // Receiving the focus selects everything; losing it keeps cursor and
    // selection (shown again when the focus comes back).
    if ((flags & sfFocused) && enable) selectAll(true);
    if (flags & (sfSelected | sfActive)) drawView();
}

void InputLine::handleEvent(Event& event) {
    View::handleEvent(event);
    if (!getState(sfSelected)) return;
    if (event.what == evMouseDown) {
        if (event.mouse.doubleClick) { selectAll(true); clearEvent(event); return; }
        // The loop works on a copy, so the original press is still there to be cleared at the end.
        Event m = event;
        bool first = true;
        do {
            const Point p = makeLocal(m.mouse.where);
            size_t to;
            if (p.x < 1) to = prevPos(firstPos_);
            else if (p.x >= size_.x - 1) to = nextPos(posAtColumn(size_.x - 3));
            else to = posAtColumn(p.x - 1);
            if (p.x < 1 && firstPos_ > 0) firstPos_ = prevPos(firstPos_);
            // The press itself sets the anchor; later passes extend the selection from it.
            moveCursor(to, !first);
            first = false;
        } while (mouseEvent(m, evMouseMove | evMouseAuto));
        clearEvent(event);
        return;
    }
    // Control characters are dropped, so a paste of several lines joins into one.
    if (event.what == evPaste) {
        std::string clean;
        for (char c : event.paste)
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
        clean.resize(fitBytes(clean, static_cast<size_t>(maxLen_)));
        insertText(clean);
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const bool shift = (event.key.mods & term::modShift) != 0;
    const KeyCode k = event.key.code;
    if (k == term::kbLeft) moveCursor(prevPos(curPos_), shift);
    else if (k == term::kbRight) moveCursor(nextPos(curPos_), shift);
    else if (k == term::kbCtrlLeft) moveCursor(wordLeft(curPos_), shift);
    else if (k == term::kbCtrlRight) moveCursor(wordRight(curPos_), shift);
    else if (k == term::kbHome) moveCursor(0, shift);
    else if (k == term::kbEnd) moveCursor(data_.size(), shift);
    else if (k == term::kbBack) {
        if (selStart_ < selEnd_) deleteSelection();
        else if (curPos_ > 0) { const size_t p = prevPos(curPos_); data_.erase(p, curPos_ - p); curPos_ = p; }
        // Resets anchor and selection to the new cursor position and scrolls; without it they
        // could point past the shortened text.
        moveCursor(curPos_, false);
    } else if (k == term::kbDel) {
        if (selStart_ < selEnd_) deleteSelection();
        else if (curPos_ < data_.size()) data_.erase(curPos_, nextPos(curPos_) - curPos_);
        moveCursor(curPos_, false);
    } else if (k == term::kbCtrlY) {
        data_.clear();
        firstPos_ = 0;
        moveCursor(0, false);
    } else if (k == term::kbIns) {
        overwrite_ = !overwrite_;
        setState(sfCursorIns, overwrite_);
    } else {
        const std::string typed = typedText(event.key);
        // The event stays uncleared, so a key that types nothing can still serve another view; a
        // character refused for length is consumed.
        if (typed.empty()) return;
        insertText(typed);
    }
    clearEvent(event);
}

}  // namespace tv
