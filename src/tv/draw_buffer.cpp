/*
 * Turns text into cells and clips it to the row. The measuring functions and the writers share
 * decodeChar() and cellWidth(), so a width computed beforehand matches the columns that the text
 * takes when drawn. Writers for text go through put(), which handles wide characters and the
 * limits, while the other writers check each cell index themselves.
 */
#include "tv/draw_buffer.h"

#include "term/unicode.h"

namespace tv {

// `pos` must be below s.size(). Each return moves it on by at least one byte, which is what ends
// the callers' loops.
char32_t decodeChar(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) { ++pos; return b0; }
    int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (len == 0 || pos + static_cast<size_t>(len) > s.size()) { ++pos; return term::cp437ToUnicode(b0); }
    // Keeps the payload bits of the lead byte. For E2 82 AC that is 2, and the loop makes it 0x82
    // and then 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh by
        // the next call.
        if ((b & 0xC0) != 0x80) { ++pos; return term::cp437ToUnicode(b0); }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Reject overlong forms, surrogates and values past Unicode.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return term::cp437ToUnicode(b0);
    }
    pos += static_cast<size_t>(len);
    return cp;
}

// Any width other than 2 counts as 1, so each character takes at least one cell.
int cellWidth(char32_t ch) { return term::charWidth(ch) == 2 ? 2 : 1; }

int textWidth(std::string_view text) {
    int w = 0;
    for (size_t i = 0; i < text.size();) w += cellWidth(decodeChar(text, i));
    return w;
}

int cstrLen(std::string_view text) {
    int w = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '~') { ++i; continue; }
        w += cellWidth(decodeChar(text, i));
    }
    return w;
}

void DrawBuffer::moveChar(int x, char32_t ch, std::uint8_t attr, int count) {
    for (int i = 0; i < count; ++i) {
        const int at = x + i;
        if (at < 0 || at >= width()) continue;
        if (ch != 0) cells_[static_cast<size_t>(at)].ch = ch;
        if (attr != 0) cells_[static_cast<size_t>(at)].attr = attr;
    }
}

namespace {
// Puts one character at x; returns its width. A wide character that does not
// fit in the remaining room is drawn as a blank.
int put(std::vector<Cell>& cells, int x, char32_t ch, std::uint8_t attr, int limit) {
    const int w = cellWidth(ch);
    // Nothing is drawn left of the row, but the width still counts, so text starting at a negative
    // x appears with its head cut off.
    if (x < 0) return w;
    if (x >= limit) return w;
    if (w == 2 && x + 1 >= limit) {
        cells[static_cast<size_t>(x)] = {U' ', attr ? attr : cells[static_cast<size_t>(x)].attr};
        return w;
    }
    Cell& c = cells[static_cast<size_t>(x)];
    c.ch = ch;
    if (attr) c.attr = attr;
    if (w == 2) {
        Cell& t = cells[static_cast<size_t>(x + 1)];
        // The second cell is marked as the tail of the wide character.
        t.ch = term::kWideTail;
        if (attr) t.attr = attr;
    }
    return w;
}
}  // namespace

int DrawBuffer::moveStr(int x, std::string_view text, std::uint8_t attr, int maxWidth) {
    const int limit = maxWidth < 0 ? width() : std::min(width(), x + maxWidth);
    int col = x;
    for (size_t i = 0; i < text.size() && col < limit;) col += put(cells_, col, decodeChar(text, i), attr, limit);
    // A wide character at the last column moves col one past the limit, so it is capped: from x 9
    // in a row of 10 the result is 1.
    return std::min(col, limit) - x;
}

int DrawBuffer::moveCStr(int x, std::string_view text, std::uint8_t normal, std::uint8_t highlight) {
    int col = x;
    bool hi = false;
    for (size_t i = 0; i < text.size() && col < width();) {
        // An unpaired mark leaves the highlight on to the end of the text.
        if (text[i] == '~') { hi = !hi; ++i; continue; }
        col += put(cells_, col, decodeChar(text, i), hi ? highlight : normal, width());
    }
    return col - x;
}

void DrawBuffer::moveBuf(int x, const Cell* src, int count) {
    for (int i = 0; i < count; ++i)
        if (x + i >= 0 && x + i < width()) cells_[static_cast<size_t>(x + i)] = src[i];
}

void DrawBuffer::putChar(int x, char32_t ch) {
    if (x >= 0 && x < width()) cells_[static_cast<size_t>(x)].ch = ch;
}

void DrawBuffer::putAttribute(int x, std::uint8_t attr) {
    if (x >= 0 && x < width()) cells_[static_cast<size_t>(x)].attr = attr;
}

}  // namespace tv
