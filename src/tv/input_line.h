// A one-line text field: at most `maxLen` bytes (never a split UTF-8
// character), scrolled sideways when longer than the view, with a
// selection (Shift+cursor keys, the mouse, all of it on receiving the
// focus), insert and overwrite modes (Ins), and word moves (Ctrl+arrows).
#pragma once
#include <string>

#include "tv/view.h"

namespace tv {

class InputLine : public View {
public:
    InputLine(const Rect& bounds, int maxLen);

    const std::string& data() const { return data_; }
    // Takes a new text, cut to the maximum length; the cursor goes to its end.
    void setData(std::string text);
    int maxLen() const { return maxLen_; }

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;

    void selectAll(bool enable);
    bool overwrite() const { return overwrite_; }
    // Byte positions of the cursor and the selection [selStart, selEnd).
    size_t cursorPos() const { return curPos_; }
    size_t selStart() const { return selStart_; }
    size_t selEnd() const { return selEnd_; }
    size_t firstPos() const { return firstPos_; }

    // Replaces the selection (or inserts at the cursor) with `text`; false,
    // and nothing changes, when the result would be too long.
    bool insertText(std::string_view text);

private:
    std::string data_;
    int maxLen_;
    size_t curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0, anchor_ = 0;
    bool overwrite_ = false;

    size_t nextPos(size_t p) const;
    size_t prevPos(size_t p) const;
    size_t wordLeft(size_t p) const;
    size_t wordRight(size_t p) const;
    int columns(size_t from, size_t to) const;
    size_t posAtColumn(int col) const;  // in the visible part, from firstPos_
    void moveCursor(size_t to, bool extend);
    void deleteSelection();
    void adjustView();
};

}  // namespace tv
