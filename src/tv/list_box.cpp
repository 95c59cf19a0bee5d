/*
 * Feeds a list viewer from a vector of strings that it holds itself, giving an empty text for an
 * item outside the vector.
 */
#include "tv/list_box.h"

namespace tv {

ListBox::ListBox(const Rect& bounds, int numCols, ScrollBar* vScrollBar)
    : ListViewer(bounds, numCols, nullptr, vScrollBar) {}

ListBox::ListBox(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : ListViewer(bounds, numCols, hScrollBar, vScrollBar) {}

std::string ListBox::getText(int item, int) const {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<size_t>(item)];
}

void ListBox::newList(std::vector<std::string> items) {
    items_ = std::move(items);
    // These are reset before setRange(), which measures the new texts and passes focus and indent
    // to the scroll bars.
    focused_ = 0;
    topItem_ = 0;
    indent_ = 0;
    setRange(static_cast<int>(items_.size()));
    focusItemNum(0);
    drawView();
}

}  // namespace tv
