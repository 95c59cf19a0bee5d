/*
 * Picks the token colours out of an application palette by entry numbers counted from 1, so entry
 * 72 is palette[71], filling both structs in declaration order.
 */
#include "asmtools/syntax_colours.h"

namespace asmtools {

SyntaxColours syntaxColoursFromPalette(std::span<const std::uint8_t> palette) {
    SyntaxColours s;
    if (palette.size() < 97) return s;
    auto e = [&](int entry) { return palette[static_cast<std::size_t>(entry - 1)]; };
    s.asmColours = {e(72), e(73), e(74), e(75), e(76), e(77), e(78), e(79), e(80)};
    s.cColours = {e(87), e(88), e(89), e(90), e(91), e(92), e(93), e(94), e(95), e(96), e(97)};
    return s;
}

}  // namespace asmtools
