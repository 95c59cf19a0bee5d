// A list viewer over a list of strings: the usual list of a dialog.
#pragma once
#include <string>
#include <vector>

#include "tv/list_viewer.h"

namespace tv {

class ListBox : public ListViewer {
public:
    ListBox(const Rect& bounds, int numCols, ScrollBar* vScrollBar);
    ListBox(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    std::string getText(int item, int maxWidth) const override;
    // Takes a new list; the first item gets the focus.
    void newList(std::vector<std::string> items);
    const std::vector<std::string>& list() const { return items_; }

private:
    std::vector<std::string> items_;
};

}  // namespace tv
