// Every colour pair the program draws, as a terminal shows it in 8, 16 and
// 256 colours, has a contrast a reader can use.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/settings/ide_settings.h"
#include "asmtools/syntax_colours.h"
#include "term/colour_model.h"

namespace {

using term::ColourMode;

// Text and the lines and symbols of frames and scroll bars alike: the
// ratio the accessibility guidelines ask of large text and of controls.
constexpr double kReadable = 3.0;
// Disabled menu entries and buttons are dim by design, yet must be seen.
constexpr double kDisabledVisible = 1.5;

// Reserved entries are never drawn; the desktop's colour is that of its
// fill pattern, which nobody reads.
bool reserved(int entry) {
    return entry == 1 || entry == 15 || entry == 23 || entry == 31 || entry == 62 || entry == 63 ||
           (entry >= 81 && entry <= 86) || entry >= 98;
}
bool disabled(int entry) { return entry == 3 || entry == 6 || entry == 44; }

struct Mode {
    ColourMode mode;
    const char* name;
};
constexpr Mode kModes[] = {{ColourMode::Eight, "8 colours"}, {ColourMode::Sixteen, "16 colours"},
                           {ColourMode::Full256, "256 colours"}};

std::string failures(const app::Palette& palette, const char* name) {
    std::string out;
    for (int entry = 1; entry <= static_cast<int>(palette.size()); ++entry) {
        if (reserved(entry)) continue;
        const std::uint8_t attr = palette[static_cast<std::size_t>(entry - 1)];
        const double bar = disabled(entry) ? kDisabledVisible : kReadable;
        for (const Mode& m : kModes) {
            const double ratio = term::contrastRatio(m.mode, attr);
            if (ratio < bar) {
                char line[128];
                std::snprintf(line, sizeof line, "%s entry %d (%02X) in %s: %.2f\n", name, entry, attr, m.name, ratio);
                out += line;
            }
        }
    }
    return out;
}

TEST(PaletteContrast, EveryDrawnEntryOfBothBuiltInPalettesIsReadable) {
    EXPECT_EQ(failures(app::standardPalette(), "standard"), "");
    EXPECT_EQ(failures(app::programPalette(), "program"), "");
}

TEST(PaletteContrast, TheEditorsLineMarksAndDefaultSourceColoursAreReadable) {
    const asmtools::SyntaxColours defaults;
    const asmtools::AsmColours& a = defaults.asmColours;
    const asmtools::CColours& c = defaults.cColours;
    const std::vector<std::pair<const char*, std::uint8_t>> pairs = {
        {"bookmark line", asmtools::kBookmarkLineAttr}, {"bookmark number", asmtools::kBookmarkNumberAttr},
        {"error line", asmtools::kErrorLineAttr},       {"cursor line", asmtools::kCursorLineAttr},
        {"breakpoint line", asmtools::kBreakpointLineAttr}, {"debugger line", asmtools::kDebugLineAttr},
        {"opcode", a.opcode}, {"operand", a.operand}, {"label", a.label}, {"comment", a.comment},
        {"directive", a.directive}, {"string", a.string}, {"memory", a.memory}, {"number", a.number},
        {"register", a.reg}, {"C define", c.define}, {"C function", c.function}, {"C keyword", c.keyword},
        {"C type", c.type}, {"C structure", c.structure}, {"C variable", c.variable}, {"C operator", c.op},
        {"C string", c.string}, {"C label", c.label}, {"C comment", c.comment}};
    for (const auto& [what, attr] : pairs)
        for (const Mode& m : kModes)
            EXPECT_GE(term::contrastRatio(m.mode, attr), kReadable) << what << " " << std::hex << int(attr) << " in " << m.name;
    // The source colours are the palette's own entries.
    const asmtools::SyntaxColours fromPalette = asmtools::syntaxColoursFromPalette(app::standardPalette());
    EXPECT_EQ(fromPalette.asmColours.comment, a.comment);
    EXPECT_EQ(fromPalette.cColours.type, c.type);
}

TEST(PaletteContrast, TheModelTellsTheFaintPairsFromTheClearOnes) {
    // Bright white on light grey, the old highlighted message: unreadable
    // in every mode; black on light grey reads well everywhere.
    for (const Mode& m : kModes) {
        EXPECT_LT(term::contrastRatio(m.mode, 0x7F), 2.5) << m.name;
        EXPECT_GT(term::contrastRatio(m.mode, 0x70), 7.0) << m.name;
    }
    EXPECT_DOUBLE_EQ(term::contrastRatio(ColourMode::Sixteen, 0x0F), 21.0);
    // Eight colours: a bright background is drawn dark.
    EXPECT_EQ(term::terminalColour(ColourMode::Eight, 0x9, true), 4);
    EXPECT_EQ(term::terminalColour(ColourMode::Sixteen, 0x9, false), 12);
    EXPECT_EQ(term::terminalColour(ColourMode::Full256, 0x9, true), 12) << "the 16 ANSI colours";
}

}  // namespace
