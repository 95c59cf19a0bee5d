// What the terminal layer delivers: key presses with the 16-bit PC key codes
// (scan code high byte, character low byte) and a modifier state, mouse
// reports, pasted text and resizes.
#pragma once
#include <cstdint>
#include <string>

namespace term {

// A 16-bit key code: scan code in the high byte, character in the low byte.
enum class KeyCode : std::uint16_t {};
constexpr KeyCode keyCode(std::uint16_t v) { return KeyCode{v}; }
constexpr std::uint16_t value(KeyCode k) { return static_cast<std::uint16_t>(k); }
constexpr std::uint8_t scanOf(KeyCode k) { return static_cast<std::uint8_t>(value(k) >> 8); }
constexpr std::uint8_t charOf(KeyCode k) { return static_cast<std::uint8_t>(value(k) & 0xFF); }
constexpr KeyCode kbNoKey{0};

// Modifier state that takes the place of the BIOS shift flags.
enum Modifier : std::uint8_t {
    modNone = 0,
    modShift = 1,
    modCtrl = 2,
    modAlt = 4,
};

struct KeyInput {
    KeyCode code = kbNoKey;
    std::uint8_t mods = modNone;
    // The typed character as a Unicode code point, 0 for keys without one.
    // Characters beyond ASCII arrive here; `code` then holds their low byte
    // only when it is below 256 (see docs/keys.md).
    char32_t unicode = 0;
    // The bytes the terminal sent for this key, as far as the decoder keeps
    // them (for the key test); empty for keys made by the program.
    std::string raw;
};

enum class MouseAction : std::uint8_t { Down, Up, Move, Auto, WheelUp, WheelDown };

enum MouseButton : std::uint8_t {
    mbNone = 0,
    mbLeft = 1,
    mbRight = 2,
    mbMiddle = 4,
};

struct MouseInput {
    MouseAction action = MouseAction::Move;
    std::uint8_t buttons = mbNone;  // buttons held after this report
    std::uint8_t mods = modNone;
    bool doubleClick = false;       // a Down that completes a double click
    int x = 0;                      // zero-based screen column
    int y = 0;                      // zero-based screen row
};

enum class InputKind : std::uint8_t { None, Key, Mouse, Paste, Resize };

struct InputEvent {
    InputKind kind = InputKind::None;
    KeyInput key;
    MouseInput mouse;
    std::string paste;  // bracketed paste: the pasted bytes as they came
};

}  // namespace term
