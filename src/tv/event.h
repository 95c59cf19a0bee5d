// Events that travel through the view tree: keys, mouse, commands and
// broadcasts. A view that has dealt with an event clears it.
#pragma once
#include <cstdint>
#include <string>

#include "term/input_event.h"
#include "tv/commands.h"
#include "tv/geometry.h"

namespace tv {

using term::KeyCode;

enum EventWhat : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evMouseWheel = 0x0010,
    evKeyDown = 0x0020,
    evPaste = 0x0040,       // bracketed paste from the terminal
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown | evPaste,
    evMessage = evCommand | evBroadcast,
};

struct KeyEvent {
    KeyCode code = term::kbNoKey;
    std::uint8_t mods = term::modNone;
    char32_t unicode = 0;
    std::string raw;  // the terminal's bytes for the key, when it came from one
    std::uint8_t charCode() const { return term::charOf(code); }
    std::uint8_t scanCode() const { return term::scanOf(code); }
};

struct MouseEvent {
    Point where;               // global screen position (made local by views as needed)
    std::uint8_t buttons = 0;  // term::MouseButton bits
    std::uint8_t mods = 0;
    bool doubleClick = false;
    int wheel = 0;             // -1 up, +1 down for evMouseWheel
};

struct MessageEvent {
    CommandCode command = cmNone;
    void* infoPtr = nullptr;   // the sender or a payload; never owned
    long infoLong = 0;
};

struct Event {
    std::uint16_t what = evNothing;
    KeyEvent key;
    MouseEvent mouse;
    MessageEvent message;
    std::string paste;         // evPaste text

    static Event command(CommandCode c, void* info = nullptr) {
        Event e; e.what = evCommand; e.message.command = c; e.message.infoPtr = info; return e;
    }
    static Event broadcast(CommandCode c, void* info = nullptr) {
        Event e; e.what = evBroadcast; e.message.command = c; e.message.infoPtr = info; return e;
    }
    static Event keyDown(KeyCode k, std::uint8_t mods = 0, char32_t unicode = 0) {
        Event e; e.what = evKeyDown; e.key.code = k; e.key.mods = mods; e.key.unicode = unicode; return e;
    }
};

}  // namespace tv
