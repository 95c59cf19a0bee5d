/*
 * Builds a dialog around one input line, runs it through the program and copies the text back only
 * on cmOK. The short form works out a centred 60 by 8 rectangle and passes everything on to the
 * other.
 */
#include "tv/input_box.h"

#include <memory>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/draw_buffer.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace tv {

CommandCode inputBox(Program& program, std::string_view title, std::string_view label, std::string& text,
                     int maxLen, HistoryStore* history, std::uint8_t historyId) {
    return inputBoxRect(program, centredOnDesktop(program, 60, 8), title, label, text, maxLen, history, historyId);
}

CommandCode inputBoxRect(Program& program, const Rect& bounds, std::string_view title, std::string_view label,
                         std::string& text, int maxLen, HistoryStore* history, std::uint8_t historyId) {
    try {
        auto box = std::make_unique<Dialog>(bounds, std::string(title));
        const int w = bounds.width(), h = bounds.height();
        const int labelWidth = cstrLen(label);
        // The history button takes three columns: at width 60 the input line ends at 54 and the
        // button covers 54 to 57; without it the line ends at 57.
        const int inputRight = history ? w - 6 : w - 3;
        auto* input = box->add(std::make_unique<InputLine>(Rect(4 + labelWidth, 2, inputRight, 3), maxLen));
        box->add(std::make_unique<Label>(Rect(2, 2, 4 + labelWidth, 3), std::string(label), input));
        if (history) box->add(std::make_unique<History>(Rect(inputRight, 2, inputRight + 3, 3), input, historyId, *history));
        // The two buttons with their gap span 22 columns, so half of that centres them.
        const int x = std::max(1, w / 2 - 11);
        box->add(std::make_unique<Button>(Rect(x, h - 3, x + 10, h - 1), "O~K~", cmOK, bfDefault));
        box->add(std::make_unique<Button>(Rect(x + 12, h - 3, x + 22, h - 1), "Cancel", cmCancel, bfNormal));
        input->setData(text);
        input->select();
        const CommandCode c = program.execView(*box);
        if (c == cmOK) text = input->data();
        return c;
    } catch (const std::bad_alloc&) {
        // Running out of memory reads as a cancel, and `text` keeps its old value.
        return cmCancel;
    }
}

}  // namespace tv
