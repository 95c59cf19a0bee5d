// A push button with a shadow. Pressing it (mouse, Space or Enter while
// focused, its shortcut, or Enter anywhere in the dialog for the default
// button) sends its command, or broadcasts it with bfBroadcast. A button
// whose command is disabled is drawn disabled and cannot be pressed.
#pragma once
#include <string>

#include "tv/view.h"

namespace tv {

enum ButtonFlag : std::uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
};

class Button : public View {
public:
    Button(const Rect& bounds, std::string title, CommandCode command, std::uint8_t flags);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;

    // Carries out the button's action, as a click does.
    virtual void press();
    // Marks this button as the one Enter presses (only for bfDefault).
    void makeDefault(bool enable);
    bool isDefault() const { return amDefault_; }
    const std::string& title() const { return title_; }
    CommandCode command() const { return command_; }

private:
    std::string title_;
    CommandCode command_;
    std::uint8_t flags_;
    bool amDefault_;
    bool down_ = false;
    void drawState(bool down);
};

}  // namespace tv
