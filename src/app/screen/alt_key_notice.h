// The notice, given once a run, that Alt keys reach Zarn as 8-bit
// characters: inside tmux or screen the outer xterm's default sends Alt+F as
// "æ", and the request that would change it may not get through.
#pragma once
#include <string>

#include "term/multiplexer.h"
#include "tv/event.h"
#include "ui/message_texts.h"

namespace app {

class AltKeyNotice {
public:
    explicit AltKeyNotice(term::Multiplexer multiplexer) : multiplexer_(multiplexer) {}
    // True for the first key press, inside a multiplexer, that is such a
    // character; false ever after.
    bool due(const tv::Event& event);

private:
    term::Multiplexer multiplexer_;
    bool shown_ = false;
};

// The notice: what happens, then the settings that free the keys.
std::string altKeyNoticeText(const ui::MessageTexts& messages, term::Multiplexer multiplexer);

}  // namespace app
