/*
 * Finds the letter that a control's text marks with tildes and tests key presses against it; 0
 * stands for no shortcut and matches nothing.
 */
#include "tv/hot_key.h"

#include <string>

#include "term/keys.h"
#include "text/strings.h"

namespace tv {

namespace {
using text::upper;
}  // namespace

char hotKey(std::string_view text) {
    const size_t p = text.find('~');
    // A tilde at the very end or an empty pair marks nothing; "O~K~" has its first tilde at 1 and
    // gives 'K'.
    if (p == std::string_view::npos || p + 1 >= text.size() || text[p + 1] == '~') return 0;
    const auto c = static_cast<unsigned char>(text[p + 1]);
    return c < 0x80 ? upper(static_cast<char>(c)) : 0;
}

bool isHotKey(const Event& event, char hot, bool plain) {
    if (event.what != evKeyDown || hot == 0) return false;
    if (term::altKeyLetter(event.key.code) == hot) return true;
    if (!plain || (event.key.mods & (term::modAlt | term::modCtrl))) return false;
    const char c = static_cast<char>(event.key.charCode());
    return c != 0 && upper(c) == hot;
}

std::string stripTildes(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != '~') s.push_back(c);
    return s;
}

}  // namespace tv
