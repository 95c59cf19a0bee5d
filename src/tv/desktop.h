// The area between menu bar and status line that holds the windows, over
// a background of a fill character. It arranges windows (tile, cascade),
// cycles through them (cmNext, cmPrev) and selects a window by its number.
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
    // Arranges the tileable, visible windows over `r` side by side (the
    // current one first, at the top left), or overlapping with the current
    // one in front and the others' title rows showing behind it.
    void tile(const Rect& r);
    void cascade(const Rect& r);
    // Broadcasts cmSelectWindowNum with the number in infoLong; true when a
    // window took it (and is now selected).
    bool selectWindowNum(int number);
    // Alt+1 .. Alt+9 as a window number, 0 for any other key.
    static int windowNumberOfKey(KeyCode code);

    // cmNext brings the bottom-most selectable window to the front; cmPrev
    // sends the current one to the back. cmTile and cmCascade arrange over
    // the whole desktop. Alt+1 .. Alt+9 select the window of that number.
    void handleEvent(Event& event) override;

private:
    Background* background_ = nullptr;
    std::vector<View*> tileable() const;  // visible tileable views, front first
};

}  // namespace tv
