/*
 * Works out from three environment values which multiplexer, if any, surrounds the program, and
 * wraps escape sequences so that they get through it.
 */
#include "term/multiplexer.h"

#include <cstdlib>
#include <cstring>

namespace term {

Multiplexer multiplexerFrom(const char* tmuxVar, const char* styVar, const char* termVar) {
    // The multiplexers' own variables are tested before TERM, so a TERM of "screen-256color"
    // inside tmux still gives Tmux. An empty variable counts as unset.
    if (tmuxVar && *tmuxVar) return Multiplexer::Tmux;
    if (styVar && *styVar) return Multiplexer::Screen;
    if (termVar && std::strncmp(termVar, "tmux", 4) == 0) return Multiplexer::Tmux;
    if (termVar && std::strncmp(termVar, "screen", 6) == 0) return Multiplexer::Screen;
    return Multiplexer::None;
}

Multiplexer currentMultiplexer() {
    return multiplexerFrom(std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM"));
}

std::string_view multiplexerName(Multiplexer m) {
    switch (m) {
    case Multiplexer::Tmux: return "tmux";
    case Multiplexer::Screen: return "GNU screen";
    case Multiplexer::None: break;
    }
    return "";
}

std::string passedThrough(Multiplexer m, std::string_view sequence) {
    switch (m) {
    case Multiplexer::Tmux: {
        // ESC P tmux; <sequence with every ESC doubled> ESC backslash
        std::string out = "\x1BPtmux;";
        // A single ESC inside could be taken for the start of the closing ESC backslash.
        for (char c : sequence) {
            if (c == '\x1B') out += '\x1B';
            out += c;
        }
        return out + "\x1B\\";
    }
    case Multiplexer::Screen: return "\x1BP" + std::string(sequence) + "\x1B\\";
    case Multiplexer::None: break;
    }
    return std::string(sequence);
}

char eightBitAltKey(char32_t ch) {
    if (ch < 0xA0 || ch > 0xFF) return 0;
    // U+00E6 gives 0x66, 'f'. U+00C6 gives 'F', which the next test refuses.
    const char low = static_cast<char>(ch & 0x7F);
    if ((low >= 'a' && low <= 'z') || (low >= '0' && low <= '9')) return low;
    return 0;
}

}  // namespace term
