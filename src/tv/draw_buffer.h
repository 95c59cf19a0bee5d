// A row of cells that a view fills before writing it to its surface.
// Text is bytes: a valid UTF-8 sequence is one character of its display
// width, any other byte is drawn as its code page 437 glyph.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "term/cell.h"

namespace tv {

using term::Cell;

class DrawBuffer {
public:
    explicit DrawBuffer(int width = 0) : cells_(static_cast<size_t>(width > 0 ? width : 0)) {}

    int width() const { return static_cast<int>(cells_.size()); }
    void resize(int width) { cells_.resize(static_cast<size_t>(width > 0 ? width : 0)); }
    const Cell* data() const { return cells_.data(); }
    Cell& operator[](int x) { return cells_[static_cast<size_t>(x)]; }
    const Cell& operator[](int x) const { return cells_[static_cast<size_t>(x)]; }

    // Fills `count` cells from x with a character and attribute; a zero
    // character or attribute leaves that part of the cell unchanged.
    void moveChar(int x, char32_t ch, std::uint8_t attr, int count);
    // Writes text from x; returns the number of columns written.
    int moveStr(int x, std::string_view text, std::uint8_t attr, int maxWidth = -1);
    // Like moveStr, but "~" switches between the two attributes and is not drawn.
    int moveCStr(int x, std::string_view text, std::uint8_t normal, std::uint8_t highlight);
    // Writes cells from another buffer.
    void moveBuf(int x, const Cell* src, int count);
    void putChar(int x, char32_t ch);
    void putAttribute(int x, std::uint8_t attr);

private:
    std::vector<Cell> cells_;
};

// Display columns of text (UTF-8 sequences by width, other bytes 1 each).
int textWidth(std::string_view text);
// Display columns of a menu or control text without its "~" marks.
int cstrLen(std::string_view text);
// Decodes one character at `pos`, advancing it: a valid UTF-8 sequence gives
// its code point, any other byte its code page 437 glyph.
char32_t decodeChar(std::string_view text, size_t& pos);
// Display width of a code point in cells (1 or 2).
int cellWidth(char32_t ch);

}  // namespace tv
