// Fixed text in a dialog. "\n" or "\r" (and "\r\n") break the line; words
// wrap at the view's width; a line that starts with "\x03" is centred, its
// wrapped continuation lines too.
#pragma once
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class StaticText : public View {
public:
    StaticText(const Rect& bounds, std::string text);

    void draw() override;
    Palette getPalette() const override;
    virtual std::string getText() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); drawView(); }

protected:
    std::string text_;
};

// The rows that `text` shows in a width of `width` columns, each with its
// left offset (centring applied). Pure, for drawing and for sizing boxes.
struct TextRow {
    int indent = 0;
    std::string text;
};
std::vector<TextRow> layoutText(const std::string& text, int width);

}  // namespace tv
