#include "tv/menu_bar.h"

namespace tv {

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) {
    options |= ofPreProcess;
    growMode = gfGrowHiX;
    eventMask |= evBroadcast;
}

void MenuBar::setMenu(Menu m) {
    menu_ = std::move(m);
    drawView();
}

Palette MenuBar::getPalette() const { return Palette("\x02\x03\x04\x05\x06\x07", 6); }

void MenuBar::draw() {
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(1), size_.x);
    int x = 1;
    for (const auto& t : menu_.items) x += b.moveCStr(x + 1, t.text, getColor(1), getColor(3)) + 2;
    writeLine(0, 0, size_.x, 1, b);
}

const MenuItem* MenuBar::findHotKey(KeyCode) const { return nullptr; }

void MenuBar::activate(int) {}

void MenuBar::handleEvent(Event& event) { View::handleEvent(event); }

}  // namespace tv
