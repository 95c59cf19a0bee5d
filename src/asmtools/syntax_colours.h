// The token colours of the syntax colouring and the rule that puts one on a
// cell. Each colour is a text attribute byte (background high nibble,
// foreground low nibble), copied from the application palette.
#pragma once
#include <cstdint>
#include <span>

namespace asmtools {

// Palette entries 72 to 80, in this order.
struct AsmColours {
    std::uint8_t opcode = 0x1A;
    std::uint8_t operand = 0x17;
    std::uint8_t label = 0x1F;
    std::uint8_t comment = 0x13;
    std::uint8_t directive = 0x1F;
    std::uint8_t string = 0x1A;
    std::uint8_t memory = 0x12;
    std::uint8_t number = 0x1F;
    std::uint8_t reg = 0x1B;
};

// Palette entries 87 to 97, in this order. No token uses `digits`.
struct CColours {
    std::uint8_t define = 0x31;
    std::uint8_t function = 0x1B;
    std::uint8_t keyword = 0x1F;
    std::uint8_t type = 0x1A;
    std::uint8_t structure = 0x1F;
    std::uint8_t variable = 0x12;
    std::uint8_t op = 0x13;
    std::uint8_t string = 0x12;
    std::uint8_t label = 0x1E;
    std::uint8_t digits = 0x1F;
    std::uint8_t comment = 0x17;
};

// The twenty colour bytes; the defaults are those of the standard palette.
struct SyntaxColours {
    AsmColours asmColours;
    CColours cColours;
};

// Copies entries 72-80 and 87-97 of an application palette whose entry 1
// is palette[0]. A palette shorter than 97 entries leaves the defaults.
SyntaxColours syntaxColoursFromPalette(std::span<const std::uint8_t> palette);

// Attributes of the row decorations (raw attributes, not palette entries).
inline constexpr std::uint8_t kBookmarkLineAttr = 0x30;
inline constexpr std::uint8_t kBookmarkNumberAttr = 0x31;
inline constexpr std::uint8_t kErrorLineAttr = 0x4F;
inline constexpr std::uint8_t kCursorLineAttr = 0x0F;
inline constexpr std::uint8_t kBreakpointLineAttr = 0x4E;
inline constexpr std::uint8_t kDebugLineAttr = 0x20;

// The attribute a cell gets for token colour `c`: a cell on a light grey
// background (the block) turns blue on grey, any other keeps its background
// and takes `c` over it.
constexpr std::uint8_t recolour(std::uint8_t attr, std::uint8_t c) {
    const auto bg = static_cast<std::uint8_t>(attr & 0xF0);
    return bg == 0x70 ? static_cast<std::uint8_t>(bg | 0x01) : static_cast<std::uint8_t>(bg | c);
}

// The same for labels, whose grey test ignores the blink bit, so that a
// background of 15 counts as grey too.
constexpr std::uint8_t recolourLabel(std::uint8_t attr, std::uint8_t c) {
    const auto bg = static_cast<std::uint8_t>(attr & 0xF0);
    return (attr & 0x70) == 0x70 ? static_cast<std::uint8_t>(bg | 0x01)
                                 : static_cast<std::uint8_t>(bg | c);
}

}  // namespace asmtools
