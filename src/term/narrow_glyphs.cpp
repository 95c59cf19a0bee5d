/*
 * Maps a code point to a line-drawing letter and an ASCII fallback, with no state; the ncurses
 * backend uses it for characters outside printable ASCII when the locale is not UTF-8.
 */
#include "term/narrow_glyphs.h"

namespace term {

NarrowGlyph narrowGlyph(char32_t ch) {
    // Printable ASCII stands for itself. Control codes and 0x7F miss this test, match no case
    // below and end as '?'.
    if (ch >= 0x20 && ch < 0x7F) return {0, static_cast<char>(ch)};
    switch (ch) {
    // Single and double frame lines alike: the set has single lines only.
    case U'\u2500': case U'\u2550': return {'q', '-'};
    case U'\u2502': case U'\u2551': return {'x', '|'};
    case U'\u250C': case U'\u2554': case U'\u2552': case U'\u2553': return {'l', '+'};
    case U'\u2510': case U'\u2557': case U'\u2555': case U'\u2556': return {'k', '+'};
    case U'\u2514': case U'\u255A': case U'\u2558': case U'\u2559': return {'m', '+'};
    case U'\u2518': case U'\u255D': case U'\u255B': case U'\u255C': return {'j', '+'};
    case U'\u251C': case U'\u2560': case U'\u255F': case U'\u255E': return {'t', '+'};
    case U'\u2524': case U'\u2563': case U'\u2562': case U'\u2561': return {'u', '+'};
    case U'\u252C': case U'\u2566': case U'\u2564': case U'\u2565': return {'w', '+'};
    case U'\u2534': case U'\u2569': case U'\u2567': case U'\u2568': return {'v', '+'};
    case U'\u253C': case U'\u256C': case U'\u256A': case U'\u256B': return {'n', '+'};
    case U'\u2591': case U'\u2592': return {'a', '#'};     // scroll bar page, desktop
    case U'\u2593': return {'h', '#'};
    // The '0' here is the character 0x30 and so counts as a letter of the set, unlike the plain 0
    // in the next case, which means none.
    case U'\u2588': case U'\u25A0': case U'\u25D8': return {'0', '#'};  // blocks, the scroll bar thumb
    // A space leaves just the cell's background colour to show.
    case U'\u2584': case U'\u2580': case U'\u258C': case U'\u2590': return {0, ' '};  // shadow halves
    // In the first field '-', '.', ',' and '+' select the set's up, down, left and right arrows;
    // they are not printed as they stand.
    case U'\u25B2': case U'\u2191': return {'-', '^'};
    case U'\u25BC': case U'\u2193': return {'.', 'v'};
    case U'\u25C4': case U'\u2190': return {',', '<'};
    case U'\u25BA': case U'\u2192': return {'+', '>'};
    case U'\u2195': return {0, '|'};
    case U'\u2022': case U'\u00B7': case U'\u2219': return {'~', '*'};
    case U'\u00B1': return {'g', '#'};
    case U'\u00B0': return {'f', 'o'};
    case U'\u25C6': case U'\u2666': return {'`', '+'};
    case U'\u00A0': return {0, ' '};
    default: return {0, '?'};
    }
}

}  // namespace term
