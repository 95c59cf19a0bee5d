// A framed, numbered, movable window on the desktop.
#pragma once
#include <string>

#include "tv/group.h"

namespace tv {

class Frame;
class ScrollBar;

enum WindowFlag : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

enum class WindowPalette : std::uint8_t { Blue, Cyan, Gray };

constexpr int wnNoNumber = 0;

class Window : public Group {
public:
    Window(const Rect& bounds, std::string title, int number);
    ~Window() override;

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    WindowPalette paletteKind = WindowPalette::Blue;
    int number() const { return number_; }
    void setNumber(int n);
    const std::string& title() const { return title_; }
    void setTitle(std::string t);
    // The title as the frame shows it, cut to `maxWidth` columns.
    virtual std::string getTitle(int maxWidth) const;
    Frame* frame() const { return frame_; }

    virtual void close();   // asks valid(cmClose), then removes and destroys itself
    virtual void zoom();    // between the full desktop and the previous bounds
    // Creates a scroll bar on the frame (vertical on the right or horizontal
    // at the bottom) and inserts it.
    ScrollBar* standardScrollBar(bool vertical);

    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;
    void sizeLimits(Point& min, Point& max) const override;
    // The smallest size a window can be resized to.
    Point minSize{16, 6};
    Rect zoomRect;   // bounds before zooming

protected:
    virtual std::unique_ptr<Frame> initFrame(const Rect& r);

private:
    std::string title_;
    int number_;
    Frame* frame_ = nullptr;
};

}  // namespace tv
