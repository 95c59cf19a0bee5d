// A modal box of controls on the gray dialog palette: Esc cancels, Enter
// presses the default button, Tab and Shift+Tab move between the controls in
// insertion order, and the commands OK, Cancel, Yes and No (plus any the
// owner adds) end its modal run once the controls agree (valid()).
#pragma once
#include <string>
#include <vector>

#include "tv/window.h"

namespace tv {

// The dialog's 32 colour entries, mapped onto application entries 32 to 63:
// 1 frame passive, 2 frame active and background, 3 frame icons, 4 scroll
// bar page, 5 scroll bar icons, 6 static text, 7-9 label normal, selected,
// shortcut, 10-15 button normal, default, selected, disabled, shortcut,
// shadow, 16-18 cluster normal, selected, shortcut, 19-21 input line normal,
// selected, arrow, 22-23 history button and sides, 24-25 history bar page
// and icons, 26-29 list normal, focused, selected, divider, 30 information
// pane, 31-32 reserved.
namespace dpColor {
constexpr std::uint8_t framePassive = 1, frameActive = 2, frameIcons = 3, scrollPage = 4,
                       scrollIcons = 5, staticText = 6, labelNormal = 7, labelSelected = 8,
                       labelShortcut = 9, buttonNormal = 10, buttonDefault = 11,
                       buttonSelected = 12, buttonDisabled = 13, buttonShortcut = 14,
                       buttonShadow = 15, clusterNormal = 16, clusterSelected = 17,
                       clusterShortcut = 18, inputNormal = 19, inputSelected = 20,
                       inputArrow = 21, historyButton = 22, historySides = 23,
                       historyPage = 24, historyIcons = 25, listNormal = 26, listFocused = 27,
                       listSelected = 28, listDivider = 29, infoPane = 30;
}  // namespace dpColor

Palette dialogPalette();

class Dialog : public Window {
public:
    Dialog(const Rect& bounds, std::string title);

    void handleEvent(Event& event) override;
    // Keeps its size when the screen changes and stays on it where it fits.
    void calcBounds(Rect& bounds, Point delta) const override;
    Palette getPalette() const override;
    // Cancel is always allowed; other commands ask the controls.
    bool valid(CommandCode command) override;
    // Further commands that end the modal run (besides OK, Cancel, Yes, No).
    void addEndCommand(CommandCode c) { endCommands_.push_back(c); }
    bool endsWith(CommandCode c) const;

private:
    std::vector<CommandCode> endCommands_;
};

}  // namespace tv
