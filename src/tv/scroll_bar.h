// A vertical or horizontal scroll bar: a value between min and max, arrows
// that step by `arStep`, page areas that step by `pgStep` and a thumb that
// can be dragged. Every change of the value is broadcast to the owner as
// cmScrollBarChanged with the bar as infoPtr; a press on the bar first
// broadcasts cmScrollBarClicked.
#pragma once
#include "tv/view.h"

namespace tv {

class ScrollBar : public View {
public:
    // Vertical when the bounds are one column wide.
    explicit ScrollBar(const Rect& bounds);

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;
    bool vertical() const { return vertical_; }

    void setParams(int value, int min, int max, int pgStep, int arStep);
    void setValue(int v) { setParams(v, minVal, maxVal, pgStep, arStep); }
    void setRange(int min, int max) { setParams(value, min, max, pgStep, arStep); }
    void setStep(int pg, int ar) { setParams(value, minVal, maxVal, pg, ar); }

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;

    // Parts of the bar under a point, in view coordinates.
    enum class Part { None, ArrowLo, ArrowHi, PageLo, PageHi, Thumb };
    Part partAt(Point local) const;
    // Position of the thumb along the bar (1 .. length-2).
    int thumbPos() const;

    // Keyboard: with ofPostProcess set (the owner asked for it), the bar
    // answers Up/Down/PgUp/PgDn/Ctrl+PgUp/Ctrl+PgDn (vertical) or
    // Left/Right/Ctrl+Left/Ctrl+Right/Home/End (horizontal).

private:
    bool vertical_;
    int length() const { return vertical_ ? size_.y : size_.x; }
    int stepOf(Part part) const;
    void changed();
};

}  // namespace tv
