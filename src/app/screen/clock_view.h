// The clock in the bottom-right corner of the screen: 6 columns by 1 row,
// showing the time of day, refreshed when the application is idle.
#pragma once
#include <functional>

#include "tv/view.h"
#include "ui/status_line.h"

namespace app {

class ClockView : public tv::View {
public:
    using TimeSource = std::function<ui::TimeOfDay()>;
    // `now` reads the time of day; the local time when empty.
    explicit ClockView(const tv::Rect& bounds, TimeSource now = {});

    void draw() override;
    tv::Palette getPalette() const override;
    // Takes a new reading and redraws when the text changed.
    void tick();
    const std::string& text() const { return clock_.text; }

private:
    ui::ClockState clock_;
    TimeSource now_;
};

// The clock shows only on screens wider than this: on narrower ones it would
// cover the end of the status line's keys and hints.
inline constexpr int kClockMinScreenWidth = 40;

// The clock's place: the extent's bottom-right 6 x 1 cells.
tv::Rect clockBounds(const tv::Rect& extent);

ui::TimeOfDay localTimeOfDay();

}  // namespace app
