// How the sixteen text-mode colours appear on a terminal: which terminal
// colour each one becomes in the 8-, 16- and 256-colour modes, the RGB a
// terminal shows for it, and the contrast of an attribute's two colours.
#pragma once
#include <cstdint>

namespace term {

enum class ColourMode : std::uint8_t { Eight, Sixteen, Full256 };

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The terminal colour index drawn for a text-mode colour (0-15, PC order:
// blue 1, red 4): one of the terminal's 16 ANSI colours. With eight colours
// a bright foreground is the dark colour drawn bold, and a bright
// background falls back to its dark colour; a 256-colour terminal shows the
// 16 ANSI colours as its entries 0 to 15.
int terminalColour(ColourMode mode, int pcColour, bool background);

// What the screen shows for the colour: xterm's default colours (bold
// drawn bright with eight colours, as xterm does).
Rgb shownColour(ColourMode mode, int pcColour, bool background);

// The contrast ratio (1 to 21, as the web's accessibility guidelines
// compute it) between an attribute's foreground and background.
double contrastRatio(ColourMode mode, std::uint8_t attr);

}  // namespace term
