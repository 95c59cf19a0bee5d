/*
 * Builds a dialog from a text and a word of flags, runs it modally through the program and returns
 * the command that ended it. The low two bits pick the title, and each button bit that is set adds
 * a button. The standard box and the out-of-memory report both go through messageBoxRect, where a
 * failed allocation is caught and answered as a cancel.
 */
#include "tv/message_box.h"

#include <memory>
#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace tv {

namespace {

struct ButtonKind {
    std::uint16_t flag;
    const char* title;
    CommandCode command;
};
// The order here is the order on screen, and the first button asked for becomes the default:
// mfOKCancel makes it OK.
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

const char* titleOf(std::uint16_t flags) {
    switch (flags & 0x0003) {
    case mfError: return "Error";
    case mfInformation: return "Information";
    case mfConfirmation: return "Confirm";
    default: return "Warning";
    }
}

}  // namespace

Rect centredOnDesktop(const Program& program, int width, int height) {
    const Point room = program.desktop() ? program.desktop()->size() : program.size();
    // A box larger than the room starts at 0, so its top-left corner stays visible and the excess
    // runs off the right and bottom.
    const int x = std::max(0, (room.x - width) / 2);
    const int y = std::max(0, (room.y - height) / 2);
    return Rect(x, y, x + width, y + height);
}

CommandCode messageBox(Program& program, std::string_view text, std::uint16_t flags) {
    return messageBoxRect(program, centredOnDesktop(program, 40, 9), text, flags);
}

CommandCode messageBoxRect(Program& program, const Rect& bounds, std::string_view text, std::uint16_t flags) {
    try {
        auto box = std::make_unique<Dialog>(bounds, titleOf(flags));
        const int w = bounds.width(), h = bounds.height();
        box->add(std::make_unique<StaticText>(Rect(3, 2, w - 2, h - 3), std::string(text)));
        std::vector<const ButtonKind*> chosen;
        for (const ButtonKind& b : kButtons)
            if (flags & b.flag) chosen.push_back(&b);
        const int n = static_cast<int>(chosen.size());
        // Buttons are 10 wide with gaps of 2: three take 34 columns, so in a box 40 wide the first
        // starts at column 3.
        const int total = n * 10 + (n > 0 ? (n - 1) * 2 : 0);
        int x = std::max(1, (w - total) / 2);
        for (int i = 0; i < n; ++i) {
            box->add(std::make_unique<Button>(Rect(x, h - 3, x + 10, h - 1), chosen[static_cast<size_t>(i)]->title,
                                              chosen[static_cast<size_t>(i)]->command,
                                              i == 0 ? bfDefault : bfNormal));
            x += 12;
        }
        // The first button has the focus.
        for (View* v : box->children())
            if (dynamic_cast<Button*>(v)) { v->select(); break; }
        return program.execView(*box);
    } catch (const std::bad_alloc&) {
        return cmCancel;
    }
}

void showOutOfMemory(Program& program) { messageBox(program, kOutOfMemoryText, mfError | mfOKButton); }

}  // namespace tv
