/*
 * Runs the keyboard and command side of a dialog on top of the window class. Events go to
 * Window::handleEvent() first, so Esc, Enter and Tab act here only when no control has cleared
 * them. Esc does not end the dialog itself but queues cmCancel, which comes back as a command and
 * takes the same path as a button: endsWith(), then valid(), then endModal().
 */
#include "tv/dialog.h"

#include <algorithm>

#include "term/keys.h"

namespace tv {

namespace {
constexpr char kDialogPalette[32] = {
    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Fills the inside of the frame with the dialog's background colour, under
// the controls.
class DialogBackground : public View {
public:
    explicit DialogBackground(const Rect& r) : View(r) { growMode = gfGrowHiX | gfGrowHiY; }
    void draw() override { fillView(*this, U' ', 1); }
    Palette getPalette() const override {
        // Colour 1 of this view becomes dialog entry 2, which kDialogPalette maps to application
        // entry 33.
        static const char p[] = {dpColor::frameActive};
        return Palette(p, 1);
    }
};

}  // namespace

Palette dialogPalette() { return Palette(kDialogPalette, sizeof kDialogPalette); }

Dialog::Dialog(const Rect& bounds, std::string title) : Window(bounds, std::move(title), wnNoNumber) {
    flags = wfMove | wfClose;
    paletteKind = WindowPalette::Gray;
    growMode = 0;
    Rect inside = getExtent();
    inside.grow(-1, -1);
    // Inserted before any control, so that the controls lie above it.
    insert(std::make_unique<DialogBackground>(inside));
}

Palette Dialog::getPalette() const { return dialogPalette(); }

bool Dialog::endsWith(CommandCode c) const {
    if (c == cmOK || c == cmCancel || c == cmYes || c == cmNo) return true;
    return std::find(endCommands_.begin(), endCommands_.end(), c) != endCommands_.end();
}

bool Dialog::valid(CommandCode command) {
    if (command == cmCancel) return true;
    return Window::valid(command);
}

void Dialog::handleEvent(Event& event) {
    // Closing a modal dialog through its frame icon is cancelling it.
    if (event.what == evCommand && event.message.command == cmClose && getState(sfModal) &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
        // Must happen before the window sees the event, so that closing takes the cancel path
        // below.
        event.message.command = cmCancel;
        event.message.infoPtr = nullptr;
    }
    Window::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.key.code == term::kbEsc) {
            putEvent(Event::command(cmCancel));
            clearEvent(event);
        } else if (event.key.code == term::kbEnter) {
            // Enter stays uncleared when nothing answers the broadcast.
            if (View::message(this, evBroadcast, cmDefault, nullptr)) clearEvent(event);
        } else if (event.key.code == term::kbTab || event.key.code == term::kbShiftTab) {
            selectNext(event.key.code == term::kbTab);
            clearEvent(event);
        }
        break;
    case evCommand:
        if (getState(sfModal) && endsWith(event.message.command)) {
            // Keep the command, since the event is cleared before valid() runs; a refused command
            // is used up as well.
            const CommandCode c = event.message.command;
            clearEvent(event);
            if (valid(c)) {
                // Controls are told to record their history while the dialog is still running, and
                // not on Cancel.
                if (c != cmCancel) View::message(this, evBroadcast, cmRecordHistory, nullptr);
                endModal(c);
            }
        }
        break;
    default: break;
    }
}

void Dialog::calcBounds(Rect& bounds, Point delta) const {
    Window::calcBounds(bounds, delta);
    if (!owner()) return;
    const Point os = owner()->size();
    // The lower bound wins: width 60 in an owner of 80 moves from x 30 to 20, while in an owner of
    // 50 it starts at 0 and runs over the right edge.
    const int x = std::max(0, std::min(bounds.a.x, os.x - bounds.width()));
    const int y = std::max(0, std::min(bounds.a.y, os.y - bounds.height()));
    bounds.move(x - bounds.a.x, y - bounds.a.y);
}

}  // namespace tv
