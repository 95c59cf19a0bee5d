#include "editor/key_maps.h"

#include <array>

namespace editor {

namespace {

constexpr std::array<KeyMapEntry, 51> kMain{{
    {0x0001, 573}, {0x0002, 516}, {0x0003, 535}, {0x0004, 501}, {0x0005, 517},
    {0x0006, 503}, {0x0007, 244}, {0x2308, 521}, {0x1709, 527}, {0x000A, 172},
    {0x000B, kPrefixK}, {0x000C, 84}, {0x000D, 512}, {0x000E, 572}, {0x000F, 522},
    {0x0011, kPrefixQ}, {0x0012, 508}, {0x0013, 243}, {0x0014, 515}, {0x0015, 528},
    {0x0016, 519}, {0x1117, 563}, {0x0018, 507}, {0x0019, 518}, {0x1A1B, 529},
    {0x1B1D, 530}, {0x2B1C, 531}, {0x0E08, 513}, {0x0800, 23}, {0x4B00, 500},
    {0x4D00, 501}, {0x7300, 502}, {0x7400, 503}, {0x4700, 504}, {0x4F00, 505},
    {0x4800, 506}, {0x5000, 507}, {0x4900, 508}, {0x5100, 509}, {0x8400, 510},
    {0x7600, 511}, {0x5200, 519}, {0x5300, 514}, {0x0500, 22}, {0x0700, 20},
    {0x0400, 21}, {0x0600, 24}, {0x0E7F, 559}, {0x7700, 570}, {0x7500, 571},
    {0x8100, 232},
}};

constexpr std::array<KeyMapEntry, 21> kQuick{{
    {'A', 83}, {'B', 564}, {'C', 511}, {'D', 505}, {'F', 82}, {'H', 516}, {'K', 565},
    {'M', 206}, {'O', 188}, {'R', 510}, {'S', 504}, {'Y', 517},
    {'0', 245}, {'1', 246}, {'2', 247}, {'3', 248}, {'4', 249}, {'5', 250}, {'6', 251},
    {'7', 252}, {'8', 253},
}};

constexpr std::array<KeyMapEntry, 27> kBlock{{
    {'B', 520}, {'C', 525}, {'G', 166}, {'H', 521}, {'I', 527}, {'J', 167}, {'K', 524},
    {'R', 556}, {'T', 533}, {'L', 534}, {'U', 528}, {'V', 526}, {'W', 557}, {'Y', 24}, {'Z', 27},
    {'0', 196}, {'1', 197}, {'2', 198}, {'3', 199}, {'4', 200}, {'5', 201}, {'6', 202},
    {'7', 203}, {'8', 204}, {'9', 205}, {0x1A5B, 561}, {0x1B5D, 562},
}};

}  // namespace

std::span<const KeyMapEntry> keyMap(PrefixState state) {
    switch (state) {
    case PrefixState::CtrlQ: return kQuick;
    case PrefixState::CtrlK: return kBlock;
    default: return kMain;
    }
}

KeyMapping mapKey(term::KeyCode code, std::uint8_t mods, PrefixState& state) {
    std::uint16_t key = term::value(code);
    std::uint8_t scan = static_cast<std::uint8_t>(key >> 8);
    std::uint8_t ch = static_cast<std::uint8_t>(key & 0xFF);
    // Shift with a keypad key acts as the cursor key.
    if ((mods & term::modShift) && scan >= 71 && scan <= 81) ch = 0;
    const bool prefixed = state != PrefixState::None;
    if (prefixed) {
        // Ctrl+K Ctrl+B, Ctrl+K b and Ctrl+K B are the same.
        if (ch >= 1 && ch <= 26) ch = static_cast<std::uint8_t>(ch + 64);
        else if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 32);
    }
    key = static_cast<std::uint16_t>((scan << 8) | ch);
    const auto map = keyMap(state);
    state = PrefixState::None;
    for (const KeyMapEntry& e : map) {
        bool match = e.key < 256 ? (ch == e.key && ch != 0) : key == e.key;
        // A terminal may deliver [ and ] after a prefix without their scan code.
        if (!match && prefixed && e.key >= 256 && scan == 0) match = ch == (e.key & 0xFF);
        if (!match) continue;
        if (e.command == kPrefixQ) { state = PrefixState::CtrlQ; return {KeyMapping::Kind::Prefix, 0}; }
        if (e.command == kPrefixK) { state = PrefixState::CtrlK; return {KeyMapping::Kind::Prefix, 0}; }
        return {KeyMapping::Kind::Command, e.command};
    }
    return {};
}

}  // namespace editor
