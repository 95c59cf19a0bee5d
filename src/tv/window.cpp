#include "tv/window.h"

#include "tv/frame.h"

namespace tv {

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number) {
    state_ |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
}

Window::~Window() = default;

void Window::setNumber(int n) { number_ = n; drawView(); }
void Window::setTitle(std::string t) { title_ = std::move(t); drawView(); }
std::string Window::getTitle(int) const { return title_; }
void Window::close() {
    if (valid(cmClose) && owner()) owner()->destroy(this);
}
void Window::zoom() {}
ScrollBar* Window::standardScrollBar(bool) { return nullptr; }
void Window::handleEvent(Event& event) { Group::handleEvent(event); }
Palette Window::getPalette() const { return Palette("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8); }
void Window::setState(std::uint16_t flags, bool enable) { Group::setState(flags, enable); }
void Window::sizeLimits(Point& min, Point& max) const { View::sizeLimits(min, max); min = minSize; }
std::unique_ptr<Frame> Window::initFrame(const Rect&) { return nullptr; }

}  // namespace tv

namespace tv {
Frame::Frame(const Rect& bounds) : View(bounds) {}
}  // namespace tv
