// The border of a window: a double line while the window is active, a single
// line otherwise; the title, the window number, the close [■] and zoom [↑]/[↕]
// icons. Mouse actions on it move, resize, zoom and close its window.
#pragma once
#include "tv/view.h"

namespace tv {

class Window;

class Frame : public View {
public:
    explicit Frame(const Rect& bounds);

    void draw() override;
    void handleEvent(Event& event) override;
    void setState(std::uint16_t flags, bool enable) override;

    // Columns of the icons on the top row (first column of "[x]").
    static constexpr int kCloseIconX = 2;
    int zoomIconX() const { return size_.x - 5; }

private:
    Window* window() const;
};

}  // namespace tv
