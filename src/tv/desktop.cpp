#include "tv/desktop.h"

namespace tv {

Background::Background(const Rect& bounds, char32_t p) : View(bounds), pattern(p) { growMode = gfGrowHiX | gfGrowHiY; }

void Background::draw() { fillView(*this, pattern, 1); }

Palette Background::getPalette() const { return Palette("\x01", 1); }

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background_ = add(std::make_unique<Background>(getExtent(), U'\u2591'));
}

void Desktop::setBackgroundChar(char32_t ch) {
    background_->pattern = ch;
    background_->drawView();
}

void Desktop::tile(const Rect&) {}
void Desktop::cascade(const Rect&) {}

void Desktop::handleEvent(Event& event) { Group::handleEvent(event); }

}  // namespace tv
