/*
 * Maps PC text-mode colours to terminal indexes, RGB values and contrast. terminalColour()
 * reorders the low three bits and keeps the bright bit where the mode has room for it.
 * shownColour() looks the result up in xterm's palette, and contrastRatio() splits an attribute
 * into two colours and compares their luminance.
 */
#include "term/colour_model.h"

#include <algorithm>
#include <cmath>

namespace term {

namespace {

// PC colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// xterm's default colours 0-15, ANSI order.
constexpr Rgb kXtermAnsi[16] = {
    {0, 0, 0},       {205, 0, 0},     {0, 205, 0},     {205, 205, 0},
    {0, 0, 238},     {205, 0, 205},   {0, 205, 205},   {229, 229, 229},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {92, 92, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Undoes the sRGB curve, since brightness adds up only in linear light: 205 becomes about 0.61,
// not 0.80.
double linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

}  // namespace

int terminalColour(ColourMode mode, int pcColour, bool background) {
    const int c = pcColour & 0x0F;
    switch (mode) {
    case ColourMode::Eight: return kPcToAnsi[c & 7];
    case ColourMode::Sixteen:
    case ColourMode::Full256: break;
    }
    (void)background;
    // Bright red, PC 12, becomes 1 + 8 = 9; with eight colours it is 1.
    return kPcToAnsi[c & 7] + (c & 8);
}

Rgb shownColour(ColourMode mode, int pcColour, bool background) {
    const int c = pcColour & 0x0F;
    switch (mode) {
    case ColourMode::Eight:
        // A bright foreground is drawn bold, which xterm shows bright.
        return kXtermAnsi[kPcToAnsi[c & 7] + (background ? 0 : (c & 8))];
    case ColourMode::Sixteen:
    case ColourMode::Full256: break;
    }
    return kXtermAnsi[terminalColour(mode, c, background)];
}

double contrastRatio(ColourMode mode, std::uint8_t attr) {
    const double fg = luminance(shownColour(mode, attr & 0x0F, false));
    const double bg = luminance(shownColour(mode, attr >> 4, true));
    // Equal colours give 1, and the 0.05 keeps the divisor above zero for black.
    return (std::max(fg, bg) + 0.05) / (std::min(fg, bg) + 0.05);
}

}  // namespace term
