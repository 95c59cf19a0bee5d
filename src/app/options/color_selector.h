// The colour pickers of the Colors dialog: a grid of 16 foreground or 8
// background colours, four to a row and three columns each, with the chosen
// one marked. Arrows move the choice, a click picks a colour; every change
// calls `onChange`.
#pragma once
#include <cstdint>
#include <functional>

#include "tv/view.h"

namespace app {

class ColorSelector : public tv::View {
public:
    enum class Kind : std::uint8_t { Foreground, Background };
    ColorSelector(const tv::Rect& bounds, Kind kind);

    Kind kind() const { return kind_; }
    int colors() const { return kind_ == Kind::Foreground ? 16 : 8; }
    int color() const { return color_; }
    // Sets the choice (taken modulo the number of colours) without calling onChange.
    void setColor(int c);
    std::function<void(int)> onChange;

    void draw() override;
    void handleEvent(tv::Event& event) override;

private:
    Kind kind_;
    int color_ = 0;
    void choose(int c);
};

// An attribute with one nibble replaced.
std::uint8_t withForeground(std::uint8_t attr, int fg);
std::uint8_t withBackground(std::uint8_t attr, int bg);

}  // namespace app
