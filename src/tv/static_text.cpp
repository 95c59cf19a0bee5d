#include "tv/static_text.h"

#include "tv/dialog.h"

namespace tv {

namespace {

// Wraps one paragraph (no line breaks in it) into rows of at most `width`
// columns, breaking after blanks where possible.
void wrapParagraph(std::string_view para, int width, bool centred, std::vector<TextRow>& out) {
    auto emit = [&](std::string_view row) {
        // Blanks where the row was broken are not drawn at its end.
        while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
        TextRow r;
        r.text = std::string(row);
        if (centred) r.indent = std::max(0, (width - textWidth(r.text)) / 2);
        out.push_back(std::move(r));
    };
    if (para.empty()) { emit({}); return; }
    size_t start = 0;
    while (start < para.size()) {
        int col = 0;
        size_t pos = start, lastBreak = std::string_view::npos, lastSlash = std::string_view::npos;
        while (pos < para.size()) {
            size_t next = pos;
            const int w = cellWidth(decodeChar(para, next));
            if (col + w > width) break;
            col += w;
            if (para[pos] == ' ') lastBreak = next;
            if (para[pos] == '/') lastSlash = next;
            pos = next;
        }
        if (pos >= para.size()) { emit(para.substr(start)); break; }
        // A word wider than the row (a path) breaks after a "/" rather than mid-name.
        if ((lastBreak == std::string_view::npos || lastBreak <= start) && lastSlash != std::string_view::npos &&
            lastSlash > start)
            lastBreak = lastSlash;
        size_t end = lastBreak != std::string_view::npos && lastBreak > start ? lastBreak : pos;
        if (end == start) {  // not even one character fits
            decodeChar(para, end);
        }
        emit(para.substr(start, end - start));
        start = end;
        // A continuation row does not start with the blanks it was broken at.
        while (start < para.size() && para[start] == ' ') ++start;
    }
}

}  // namespace

std::vector<TextRow> layoutText(const std::string& text, int width) {
    std::vector<TextRow> rows;
    if (width <= 0) return rows;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos) end = text.size();
        std::string_view para(text.data() + i, end - i);
        bool centred = false;
        if (!para.empty() && para.front() == '\x03') { centred = true; para.remove_prefix(1); }
        wrapParagraph(para, width, centred, rows);
        if (end >= text.size()) break;
        i = end + 1;
        if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
    return rows;
}

StaticText::StaticText(const Rect& bounds, std::string text) : View(bounds), text_(std::move(text)) {}

Palette StaticText::getPalette() const {
    static const char p[] = {static_cast<char>(dpColor::staticText)};
    return Palette(p, 1);
}

void StaticText::draw() {
    const std::uint8_t color = getColor(1);
    const std::vector<TextRow> rows = layoutText(getText(), size_.x);
    DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        b.moveChar(0, U' ', color, size_.x);
        if (static_cast<size_t>(y) < rows.size())
            b.moveStr(rows[static_cast<size_t>(y)].indent, rows[static_cast<size_t>(y)].text, color);
        writeLine(0, y, size_.x, 1, b);
    }
}

}  // namespace tv
