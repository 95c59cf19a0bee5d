// The caption of a control: shows in the "selected" colour while its control
// has the focus; a click on it, or its shortcut (Alt+letter, or the plain
// letter when the focused control leaves it), focuses the control.
#pragma once
#include <string>

#include "tv/static_text.h"

namespace tv {

class Label : public StaticText {
public:
    Label(const Rect& bounds, std::string text, View* link);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    View* link() const { return link_; }

private:
    View* link_;
    bool light_ = false;
    void focusLink(Event& event);
};

}  // namespace tv
