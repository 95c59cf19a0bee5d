// One character cell of the screen: a Unicode code point and an 8-bit
// text-mode attribute (foreground low nibble, background high nibble).
#pragma once
#include <cstdint>

namespace term {

struct Cell {
    // Code point drawn in this cell. A wide character fills two cells; the
    // second one holds kWideTail.
    char32_t ch = U' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

inline constexpr char32_t kWideTail = 0xFFFFFFFF;

// Code page 437 glyph of a byte, as the Unicode code point that draws it.
char32_t cp437ToUnicode(std::uint8_t byte);

}  // namespace term
