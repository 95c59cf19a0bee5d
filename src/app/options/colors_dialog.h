// The Colors dialog: a list of colour groups, the items of the chosen group,
// foreground and background pickers and a sample, all working on a copy of
// the application palette. OK keeps the copy, "~D~efault" and
// "Bor~l~. default" put a built-in palette in place, Cancel keeps the old.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/ide_settings.h"
#include "tv/dialog.h"

namespace tv {
class ListBox;
class Program;
}  // namespace tv

namespace app {

class ColorSelector;
class ColorSample;

struct ColorItem {
    std::string name;
    std::uint8_t entry;  // palette entry 1..101
};

struct ColorGroup {
    std::string name;
    std::vector<ColorItem> items;
};

// The groups in the order the dialog lists them.
const std::vector<ColorGroup>& colorGroups();

constexpr int kColorsWidth = 61;
constexpr int kColorsHeight = 18;
constexpr std::uint16_t kColorsHelpCtx = 1058;
constexpr tv::CommandCode kColorsProgramDefault{12};   // "~D~efault"
constexpr tv::CommandCode kColorsStandardDefault{13};  // "Bor~l~. default"

class ColorsDialog : public tv::Dialog {
public:
    ColorsDialog(const tv::Rect& bounds, const Palette& palette);

    // The working copy.
    const Palette& palette() const { return palette_; }
    int group() const;
    int item() const;
    void selectGroup(int group);
    void selectItem(int item);
    // The palette entry of the selected item, 0 when none.
    std::uint8_t entry() const;
    void setForeground(int fg);
    void setBackground(int bg);

    ColorSelector* foreground() const { return fg_; }
    ColorSelector* background() const { return bg_; }

private:
    Palette palette_;
    tv::ListBox* groups_ = nullptr;
    tv::ListBox* items_ = nullptr;
    ColorSelector* fg_ = nullptr;
    ColorSelector* bg_ = nullptr;
    ColorSample* sample_ = nullptr;
    void groupChanged();
    void itemChanged();
    void setAttr(std::uint8_t attr);
};

// The application palette after the dialog ended with `ending` on the
// edited copy; nothing after Cancel (the palette stays).
std::optional<Palette> paletteAfterColors(tv::CommandCode ending, const Palette& edited);

// Runs the dialog centred on the desktop; true when `palette` was replaced.
bool runColorsDialog(tv::Program& program, Palette& palette);

}  // namespace app
