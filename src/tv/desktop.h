// The area between menu bar and status line that holds the windows, over
// a background of a fill character.
#pragma once
#include "tv/group.h"

namespace tv {

class Background : public View {
public:
    Background(const Rect& bounds, char32_t pattern);
    void draw() override;
    Palette getPalette() const override;
    char32_t pattern;
};

class Desktop : public Group {
public:
    explicit Desktop(const Rect& bounds);
    Background* background() const { return background_; }
    void setBackgroundChar(char32_t ch);
    // Arranges the tileable windows over `r` side by side, or overlapping.
    void tile(const Rect& r);
    void cascade(const Rect& r);
    void handleEvent(Event& event) override;

private:
    Background* background_ = nullptr;
};

}  // namespace tv
