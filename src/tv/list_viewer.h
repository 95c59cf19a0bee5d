// A scrollable list of items in one or more columns with a focused item:
// arrows, PgUp/PgDn, Home/End (first and last item), Ctrl+PgUp/PgDn, the
// mouse and the wheel move the focus; Space, Enter or a double click
// selects the focused item, which broadcasts cmListItemSelected to the
// owner. Enter goes on to the dialog when no one takes that broadcast.
#pragma once
#include <string>

#include "tv/view.h"

namespace tv {

class ScrollBar;

class ListViewer : public View {
public:
    ListViewer(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    // The text of an item, at most `maxWidth` columns wanted.
    virtual std::string getText(int item, int maxWidth) const = 0;
    virtual bool isSelected(int item) const { return item == focused_; }
    // Broadcasts cmListItemSelected; true when a view took it.
    virtual bool selectItem(int item);
    virtual void focusItem(int item);
    // Focuses an item within the range, keeping it visible.
    void focusItemNum(int item);

    void setRange(int range);
    int range() const { return range_; }
    int focused() const { return focused_; }
    int topItem() const { return topItem_; }
    int numCols() const { return numCols_; }
    // The item shown at a point of the view, -1 when none.
    int itemAt(Point local) const;

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;
    void changeBounds(const Rect& bounds) override;

protected:
    ScrollBar* hScrollBar_;
    ScrollBar* vScrollBar_;
    int numCols_;
    int topItem_ = 0;
    int focused_ = 0;
    int range_ = 0;
    int indent_ = 0;  // columns scrolled off to the left
    int widest_ = 0;  // widest text, for the horizontal bar
    // Keeps the scroll bars in step with the list.
    void updateBars();
    // Reads a scroll bar that changed; true when it was one of ours.
    bool barChanged(void* bar);
};

}  // namespace tv
