// The editor's three key maps (no prefix, after Ctrl+Q, after Ctrl+K) as data,
// and the mapping of a key to a command through them.
#pragma once
#include <cstdint>
#include <span>

#include "term/input_event.h"

namespace editor {

struct KeyMapEntry {
    std::uint16_t key;      // below 256: any key with that character; else scan and character
    std::uint16_t command;  // a command code, or one of the prefix codes below
};

inline constexpr std::uint16_t kPrefixQ = 0xFF01;
inline constexpr std::uint16_t kPrefixK = 0xFF02;

// Which map the next key goes through.
enum class PrefixState : std::uint8_t { None = 0, CtrlQ = 1, CtrlK = 2 };

// Help contexts while a prefix is pending (the status line shows its keys).
inline constexpr std::uint16_t kHelpCtrlQ = 0xFF2A;
inline constexpr std::uint16_t kHelpCtrlK = 0xFF2B;

std::span<const KeyMapEntry> keyMap(PrefixState state);

struct KeyMapping {
    enum class Kind : std::uint8_t { None, Command, Prefix } kind = Kind::None;
    std::uint16_t command = 0;
};

// Maps one key through the map of `state`; the state becomes the new prefix
// (after a prefix key) or None (after any other key).
KeyMapping mapKey(term::KeyCode code, std::uint8_t mods, PrefixState& state);

}  // namespace editor
