// Terminal multiplexers (tmux, GNU screen) between Zarn and the terminal:
// requests for key modes stop at them unless passed through, and with the
// outer xterm's default an Alt key arrives as an 8-bit character ("æ" for
// Alt+F) that no program can tell from the character typed.
#pragma once
#include <string>
#include <string_view>

namespace term {

enum class Multiplexer : unsigned char { None, Tmux, Screen };

// From the environment's TMUX, STY and TERM (each may be null): tmux sets
// TMUX, screen sets STY; a TERM of "screen..." or "tmux..." without either
// still names one.
Multiplexer multiplexerFrom(const char* tmuxVar, const char* styVar, const char* termVar);
// The same for this process.
Multiplexer currentMultiplexer();

// "tmux", "GNU screen", "" for None.
std::string_view multiplexerName(Multiplexer m);

// `sequence` wrapped so that the multiplexer hands it on to the terminal
// outside: tmux's passthrough (only where `allow-passthrough` is on) or
// screen's; `sequence` itself for None.
std::string passedThrough(Multiplexer m, std::string_view sequence);

// The Alt key an 8-bit character stands for when the terminal sends Alt as
// the high bit (U+00E6 "æ" for Alt+F, U+00B1 "±" for Alt+1): the ASCII
// letter or digit, 0 for any other character.
char eightBitAltKey(char32_t ch);

}  // namespace term
