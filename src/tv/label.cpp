/*
 * Draws a control's caption and passes the focus to that control on a click or a shortcut. Focus
 * broadcasts set light_, which selects the colour in draw().
 */
#include "tv/label.h"

#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/hot_key.h"

namespace tv {

Label::Label(const Rect& bounds, std::string text, View* link)
    : StaticText(bounds, std::move(text)), link_(link) {
    // Pre- and post-processing show the label keys meant for the focused view, both before and
    // after that view has had them.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

Palette Label::getPalette() const {
    static const char p[] = {static_cast<char>(dpColor::labelNormal), static_cast<char>(dpColor::labelSelected),
                             static_cast<char>(dpColor::labelShortcut)};
    return Palette(p, 3);
}

void Label::draw() {
    const std::uint8_t color = getColor(light_ ? 2 : 1);
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', color, size_.x);
    // One blank before the text lines it up with the text of an input line.
    b.moveCStr(1, text_, color, getColor(3));
    writeLine(0, 0, size_.x, 1, b);
    for (int y = 1; y < size_.y; ++y) {
        DrawBuffer blank(size_.x);
        blank.moveChar(0, U' ', color, size_.x);
        writeLine(0, y, size_.x, 1, blank);
    }
}

void Label::focusLink(Event& event) {
    // A disabled or unselectable control is not focused, yet the event is consumed all the same.
    if (link_ && (link_->options & ofSelectable) && !link_->getState(sfDisabled)) link_->select();
    clearEvent(event);
}

void Label::handleEvent(Event& event) {
    StaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        // The plain letter counts only after the focused view has passed it up, so typing in an
        // input line does not trigger shortcuts.
        const bool post = owner() && owner()->phase() == Phase::PostProcess;
        if (isHotKey(event, hotKey(text_), post)) focusLink(event);
    } else if (event.what == evBroadcast && link_ &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // Asks the control itself, since the broadcast may concern another view.
        const bool lit = link_->getState(sfFocused);
        if (lit != light_) { light_ = lit; drawView(); }
    }
}

}  // namespace tv
