/*
 * Draws a push button with its shadow and turns clicks, keys and broadcasts into one action,
 * press(). The flag bfDefault is permanent, while amDefault_ says whether Enter presses the button
 * at this moment: a plain button that gains the focus broadcasts cmGrabDefault, default ones step
 * down, and cmReleaseDefault restores them. The disabled state follows the command set through
 * cmCommandSetChanged, yet drawing and pressing also ask commandEnabled themselves.
 */
#include "tv/button.h"

#include "term/keys.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/hot_key.h"

namespace tv {

namespace {
// Button colour entries: 1 normal, 2 default, 3 selected, 4 disabled,
// 5 shortcut, 6 shadow.
constexpr char kButtonPalette[] = {dpColor::buttonNormal,   dpColor::buttonDefault,
                                   dpColor::buttonSelected, dpColor::buttonDisabled,
                                   dpColor::buttonShortcut, dpColor::buttonShadow};
constexpr char32_t kShadowBelow = U'\u2580';  // upper half block
constexpr char32_t kShadowRight = U'\u2584';  // lower half block
constexpr char32_t kShadowFull = U'\u2588';
}  // namespace

Button::Button(const Rect& bounds, std::string title, CommandCode command, std::uint8_t flags)
    : View(bounds), title_(std::move(title)), command_(command), flags_(flags),
      amDefault_((flags & bfDefault) != 0) {
    // Pre- and post-processing let the button see keys while another control has the focus, which
    // its shortcut needs; the broadcast mask lets the default and command-set messages in.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(command_)) state_ |= sfDisabled;
}

Palette Button::getPalette() const { return Palette(kButtonPalette, sizeof kButtonPalette); }

void Button::draw() { drawState(down_); }

void Button::drawState(bool down) {
    const bool focused = getState(sfSelected) && getState(sfActive);
    std::uint8_t color;
    const bool off = getState(sfDisabled) || !commandEnabled(command_);
    if (off) color = getColor(4);
    else if (focused) color = getColor(3);
    else if (amDefault_) color = getColor(2);
    else color = getColor(1);
    const std::uint8_t shadow = getColor(6);
    // The focused button's bar has a background of its own: its shortcut
    // letter stays in the bar's colour.
    const std::uint8_t hot = off || focused ? color : getColor(5);
    // For a 10 by 2 button w is 9 and the body is one row; a title of 6 letters starts at (9 - 6)
    // / 2 = 1, or at column 2 while pressed.
    const int w = size_.x - 1;  // the last column holds the shadow
    const int bodyRows = size_.y > 1 ? size_.y - 1 : 1;
    const int textRow = (bodyRows - 1) / 2;
    const int shift = down ? 1 : 0;  // a pressed button moves onto its shadow
    DrawBuffer b(size_.x);
    for (int y = 0; y < bodyRows; ++y) {
        b.moveChar(0, U' ', shadow, size_.x);
        b.moveChar(shift, U' ', color, w);
        // A pressed body covers columns 1 to w, so the shadow's column is already taken.
        if (!down) b.moveChar(w, y == 0 ? kShadowRight : kShadowFull, shadow, 1);
        if (y == textRow) {
            const int len = cstrLen(title_);
            const int x = (flags_ & bfLeftJust) ? 1 : std::max(0, (w - len) / 2);
            DrawBuffer t(w);
            t.moveChar(0, U' ', color, w);
            t.moveCStr(x, title_, color, hot);
            b.moveBuf(shift, t.data(), w);
        }
        writeLine(0, y, size_.x, 1, b);
    }
    if (size_.y > 1) {
        b.moveChar(0, U' ', shadow, size_.x);
        if (!down) b.moveChar(1, kShadowBelow, shadow, w);
        writeLine(0, size_.y - 1, size_.x, 1, b);
    }
}

void Button::makeDefault(bool enable) {
    // Without this check a release broadcast would turn plain buttons into default ones.
    if ((flags_ & bfDefault) == 0) return;
    const bool want = enable;
    if (amDefault_ != want) { amDefault_ = want; drawView(); }
}

void Button::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    if (flags & (sfSelected | sfActive | sfDisabled)) drawView();
    if ((flags & sfFocused) && !(flags_ & bfDefault) && owner()) {
        // While a plain button has the focus, Enter presses it instead of the default.
        View::message(owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    }
}

void Button::press() {
    // commandEnabled is asked as well, since sfDisabled follows the command set only when its
    // broadcast arrives.
    if (getState(sfDisabled) || !commandEnabled(command_)) return;
    if (flags_ & bfBroadcast) {
        if (owner()) View::message(owner(), evBroadcast, command_, this);
    } else {
        putEvent(Event::command(command_, this));
    }
}

void Button::handleEvent(Event& event) {
    if (event.what == evMouseDown) {
        if (getState(sfDisabled)) { clearEvent(event); return; }
        View::handleEvent(event);  // focuses the button
        // Follow the mouse: the button shows pressed while the pointer is on it.
        const Rect body(0, 0, size_.x - 1, size_.y > 1 ? size_.y - 1 : 1);
        // The click itself counts as inside even on the shadow, but the release is tested against
        // the body, so letting go on the shadow or outside presses nothing.
        bool inside = true;
        down_ = true;
        drawView();
        Event m = event;
        while (mouseEvent(m, evMouseMove | evMouseAuto)) {
            const bool now = body.contains(makeLocal(m.mouse.where));
            if (now != inside) { inside = now; down_ = now; drawView(); }
        }
        if (m.what == evMouseUp) inside = body.contains(makeLocal(m.mouse.where));
        // The button is drawn released before press() sends its message, so receivers do not run
        // with it still shown down.
        down_ = false;
        drawView();
        if (inside) press();
        clearEvent(event);
        return;
    }
    View::handleEvent(event);
    switch (event.what) {
    case evKeyDown: {
        if (getState(sfDisabled)) break;
        // A plain letter counts only after the focused control has left it, or when this button
        // has the focus; in the pre-process phase it would take letters typed into an input line.
        const bool post = owner() && owner()->phase() == Phase::PostProcess;
        const bool focused = getState(sfFocused) && owner() && owner()->phase() == Phase::Focused;
        // A focused button also takes its own plain letter: nothing else in
        // the dialog could want that key while the button has the focus.
        if (isHotKey(event, hotKey(title_), post || focused) ||
            (focused && (event.key.code == term::kbSpace || event.key.code == term::kbEnter))) {
            press();
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.message.command == cmDefault) {
            // A disabled default button does not clear the event, so cmDefault passes it by.
            if (amDefault_ && !getState(sfDisabled)) { press(); clearEvent(event); }
        } else if (event.message.command == cmGrabDefault || event.message.command == cmReleaseDefault) {
            // The sender skips its own message, and makeDefault ignores it in buttons without
            // bfDefault.
            if (event.message.infoPtr != this) makeDefault(event.message.command == cmReleaseDefault);
        } else if (event.message.command == cmCommandSetChanged) {
            const bool off = !commandEnabled(command_);
            // Acts only on a change, since setState redraws.
            if (off != getState(sfDisabled)) setState(sfDisabled, off);
        }
        break;
    default: break;
    }
}

}  // namespace tv
