/*
 * Shows the time in a single row and redraws only when tick finds that the clock state has
 * changed. The time comes from the source given, or from the system's local time when there is
 * none.
 */
#include "app/screen/clock_view.h"

#include <ctime>

#include "tv/draw_buffer.h"

namespace app {

ClockView::ClockView(const tv::Rect& bounds, TimeSource now) : View(bounds), now_(std::move(now)) {
    // With all four edges following the lower right corner, the view moves with it and keeps its
    // size.
    growMode = tv::gfGrowLoX | tv::gfGrowHiX | tv::gfGrowLoY | tv::gfGrowHiY;
    // Fills in the text before the first draw.
    tick();
}

// Entry 2 of the application palette: normal text of menu bar and status line.
tv::Palette ClockView::getPalette() const { return tv::Palette("\x02", 1); }

void ClockView::draw() {
    tv::DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(1), size_.x);
    b.moveStr(0, clock_.text, getColor(1), size_.x);
    writeLine(0, 0, size_.x, 1, b);
}

void ClockView::tick() {
    const ui::TimeOfDay t = now_ ? now_() : localTimeOfDay();
    if (ui::updateClock(clock_, t)) drawView();
}

tv::Rect clockBounds(const tv::Rect& extent) {
    tv::Rect r = extent;
    r.a.x = r.b.x - ui::ClockState::kWidth;
    // The lower bound is exclusive, so this is the last row.
    r.a.y = r.b.y - 1;
    return r;
}

ui::TimeOfDay localTimeOfDay() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {static_cast<std::uint8_t>(tm.tm_hour), static_cast<std::uint8_t>(tm.tm_min),
            static_cast<std::uint8_t>(tm.tm_sec)};
}

}  // namespace app
