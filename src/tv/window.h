// A framed, numbered, movable window on the desktop: moves and resizes by
// mouse (title bar, bottom-right corner) or keyboard (cmResize), zooms to the
// whole desktop (cmZoom), closes (cmClose), and selects itself when the
// desktop broadcasts its number (cmSelectWindowNum).
#pragma once
#include <string>

#include "tv/group.h"

namespace tv {

class Frame;
class ScrollBar;

enum WindowFlag : std::uint8_t {
    wfMove = 0x01,   // same bit as dmDragMove
    wfGrow = 0x02,   // same bit as dmDragGrow
    wfClose = 0x04,
    wfZoom = 0x08,
};

// Which eight application palette entries the window maps its colours to:
// 8-15, 16-23 or 24-31. The eight are: frame passive, frame active, frame
// icons, scroll bar page, scroll bar icons, normal text, selected text,
// reserved.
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

    // Asks valid(cmClose), then removes and destroys the window: the caller
    // must not touch it afterwards. A modal window ends its loop instead.
    virtual void close();
    // Between the whole owner (the largest size) and the bounds from before.
    virtual void zoom();
    bool zoomed() const;
    // Creates a scroll bar on the frame (vertical on the right or horizontal
    // at the bottom) and inserts it. With `handleKeys` the bar answers the
    // cursor keys that the window's other views leave.
    ScrollBar* standardScrollBar(bool vertical, bool handleKeys = false);

    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;
    void sizeLimits(Point& min, Point& max) const override;
    // The smallest size a window can be resized to.
    Point minSize{16, 6};
    Rect zoomRect;   // bounds before zooming

protected:
    // Makes the frame; called once by the constructor (so a derived class's
    // override is not seen there; replace the frame afterwards if needed).
    virtual std::unique_ptr<Frame> initFrame(const Rect& r);

private:
    std::string title_;
    int number_;
    Frame* frame_ = nullptr;
};

}  // namespace tv
