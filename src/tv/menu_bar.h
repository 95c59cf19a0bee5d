// The top line of menu titles, and the boxes that drop from it.
#pragma once
#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, Menu menu);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    Menu& menu() { return menu_; }
    void setMenu(Menu m);
    // Finds the item whose hot key is `key` (also in submenus).
    const MenuItem* findHotKey(KeyCode key) const;
    // Opens the bar for keyboard use (F10) and runs it; sends the chosen command.
    void activate(int titleIndex = -1);

private:
    Menu menu_;
};

}  // namespace tv
