/*
 * Decides from the key events when the Alt key notice is due, once per object, and joins its text
 * from two messages.
 */
#include "app/screen/alt_key_notice.h"

#include "text/fill_in.h"

namespace app {

bool AltKeyNotice::due(const tv::Event& event) {
    if (shown_ || multiplexer_ == term::Multiplexer::None || event.what != tv::evKeyDown) return false;
    // A key that arrives with modifiers does not use up the notice; a later plain one can still
    // bring it.
    if (event.key.mods != term::modNone || term::eightBitAltKey(event.key.unicode) == 0) return false;
    shown_ = true;
    return true;
}

std::string altKeyNoticeText(const ui::MessageTexts& messages, term::Multiplexer multiplexer) {
    return text::fillIn(messages[ui::MessageId::AltKeysAsCharacters],
                        {term::multiplexerName(multiplexer)}) +
           "\n\n" + messages[ui::MessageId::AltKeysSettings];
}

}  // namespace app
