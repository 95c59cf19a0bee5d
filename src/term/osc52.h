// The terminal's own clipboard: OSC 52 puts text on the system clipboard of
// the terminal (also over ssh and through tmux with set-clipboard on).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace term {

// Texts larger than this are not sent: terminals drop or truncate them.
inline constexpr std::size_t kMaxOsc52Text = 1u << 20;

std::string base64(std::string_view bytes);
// "ESC ] 52 ; c ; <base64> BEL"; empty for a text too large to send.
std::string osc52Copy(std::string_view text);

}  // namespace term
