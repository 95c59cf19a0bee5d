#include "tv/view.h"

namespace tv {

void View::dragView(Event&, std::uint8_t, const Rect&, Point, Point) {}

}  // namespace tv
