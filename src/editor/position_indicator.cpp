/*
 * Draws the editor's state as one row of characters and turns mouse presses on that row into
 * commands. update stores the state and redraws; draw has indicatorRow lay it out afresh, and
 * commandAt reads the same stored state. The column numbers in indicatorRow and commandAt describe
 * one layout, so they must change together.
 */
#include "editor/position_indicator.h"

#include <cstdio>

#include "tv/command_codes.h"

namespace editor {

namespace {

// Colour 1 is the window's entry 2; highlighted fields use its entry 3.
constexpr char kIndicatorPalette[] = {2, 3};
constexpr std::uint8_t kNormal = 1, kHighlight = 2;

// The glyphs of code page 437 characters 30 and 16.
constexpr char32_t kColumnGlyph = U'\u25B2';
constexpr char32_t kStreamGlyph = U'\u25BA';

}  // namespace

IndicatorRow indicatorRow(const IndicatorState& s, int width) {
    IndicatorRow row;
    row.text.assign(static_cast<std::size_t>(std::max(width, 0)), U' ');
    row.highlighted.assign(row.text.size(), '0');
    // Cells outside the width are dropped, so a narrow view cuts fields off instead of writing
    // past the strings.
    auto put = [&](int x, char32_t c, bool hi) {
        if (x < 0 || x >= width) return;
        row.text[static_cast<std::size_t>(x)] = c;
        row.highlighted[static_cast<std::size_t>(x)] = hi ? '1' : '0';
    };
    auto putStr = [&](int x, const char* t, bool hi) {
        for (; *t; ++t, ++x) put(x, static_cast<unsigned char>(*t), hi);
    };
    put(0, s.modified ? U'M' : U' ', true);
    putStr(2, s.overwrite ? "O " : "I ", true);
    putStr(4, s.autoIndent ? "AI" : "NI", true);
    put(7, s.columnMode ? kColumnGlyph : kStreamGlyph, true);
    for (int i = 0; i < 10; ++i) put(9 + i, U'0' + static_cast<char32_t>(i), s.markSet[static_cast<std::size_t>(i)]);
    char pos[32];
    std::snprintf(pos, sizeof pos, "%5ld:%-4ld", static_cast<long>(s.location.line.value()) + 1,
                  static_cast<long>(s.location.col.value()) + 1);
    putStr(20, pos, true);
    return row;
}

PositionIndicator::PositionIndicator(const tv::Rect& bounds) : tv::View(bounds) {
    growMode = tv::gfGrowLoY | tv::gfGrowHiY;
    eventMask = tv::evMouseDown;
}

void PositionIndicator::update(const IndicatorState& state) {
    shown_ = state;
    drawView();
}

tv::Palette PositionIndicator::getPalette() const { return tv::Palette(kIndicatorPalette, sizeof kIndicatorPalette); }

void PositionIndicator::draw() {
    const IndicatorRow row = indicatorRow(shown_, size_.x);
    for (int x = 0; x < size_.x; ++x) {
        const auto i = static_cast<std::size_t>(x);
        writeChar(x, 0, row.text[i], row.highlighted[i] == '1' ? kHighlight : kNormal, 1);
    }
}

std::uint16_t PositionIndicator::commandAt(int x) const {
    // Columns 9 to 18 hold the digits 0 to 9, so a press at 12 jumps to bookmark 3; an unset mark
    // posts nothing.
    if (x >= 9 && x <= 18)
        return shown_.markSet[static_cast<std::size_t>(x - 9)] ? tv::value(cmd::jumpToBookmark(x - 9)) : 0;
    if (x == 2 || x == 3) return tv::value(cmd::InsMode);
    if (x == 4 || x == 5) return tv::value(cmd::IndentMode);
    if (x == 7) return tv::value(cmd::ToggleColumn);
    return 0;
}

void PositionIndicator::handleEvent(tv::Event& event) {
    tv::View::handleEvent(event);
    if (event.what != tv::evMouseDown || !containsMouse(event)) return;
    if (const std::uint16_t c = commandAt(makeLocal(event.mouse.where).x))
        putEvent(tv::Event::command(tv::command(c)));
    // The press is used up even where no field was hit, so nobody else handles it.
    clearEvent(event);
}

void PositionIndicator::setState(std::uint16_t flags, bool enable) {
    tv::View::setState(flags, enable);
    if (flags & tv::sfDragging) drawView();
}

}  // namespace editor
