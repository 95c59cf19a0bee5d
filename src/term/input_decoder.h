// Turns the bytes a terminal sends into key, mouse and paste events with the
// PC key codes. A pure state machine: the caller feeds bytes with the time
// they arrived and asks for expiries (a lone ESC, a sequence cut short, the
// mouse auto-repeat), so every decision depends only on the input and the
// clock values given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "term/input_event.h"

namespace term {

class InputDecoder {
public:
    struct Timing {
        int escapeMs = 40;           // wait before ESC alone counts as the Esc key
        int doubleClickMs = 400;     // two Downs at one place within this: a double click
        int repeatDelayMs = 400;     // held button: first Auto event after this
        int repeatIntervalMs = 50;   // then one every this many ms
        int pasteStallMs = 2000;     // a paste without its end marker ends after this silence
    };
    // Longest escape sequence kept while it is incomplete; longer ones are dropped.
    static constexpr std::size_t kMaxSequence = 64;
    // A paste larger than this comes as several Paste events.
    static constexpr std::size_t kMaxPasteChunk = 1 << 20;

    InputDecoder() = default;
    explicit InputDecoder(Timing timing) : timing_(timing) {}

    // Teaches the decoder a terminal's own sequence for a key (from terminfo,
    // say). It wins over the built-in reading of the same bytes. Ignored when
    // it does not start with ESC or is longer than kMaxSequence.
    void addSequence(std::string seq, KeyCode code, std::uint8_t mods);

    std::vector<InputEvent> feed(std::string_view bytes, std::int64_t nowMs);
    // Settles what waited too long: a lone ESC, an incomplete sequence or
    // UTF-8 character, a stalled paste; emits mouse auto-repeat events.
    std::vector<InputEvent> expire(std::int64_t nowMs);
    // Milliseconds until expire() has something to do; -1 when nothing waits.
    int nextTimeoutMs(std::int64_t nowMs) const;

    // Mouse auto-repeat (on by default).
    void setAutoRepeat(bool on) { autoRepeat_ = on; }
    // The byte the terminal's Backspace key sends (terminfo's kbs). Where it
    // is DEL, a BS byte is Ctrl+H; until told, both bytes are Backspace.
    void setBackspaceByte(char byte) { backspaceByte_ = byte; }
    // True once the terminal said it sends every modified key as a sequence
    // (xterm's reply to the modifyOtherKeys query, level 2): then a bare BS
    // is Ctrl+Backspace, since Ctrl+H has a sequence of its own.
    bool otherKeysSequenced() const { return otherKeysSequenced_; }
    // Forgets held buttons, partial input and a paste in progress (after the
    // terminal was left and entered again).
    void reset();

    std::size_t pendingBytes() const { return pending_.size() + paste_.size(); }
    bool inPaste() const { return inPaste_; }
    std::uint8_t buttonsHeld() const { return buttons_; }

private:
    char backspaceByte_ = 0;
    bool otherKeysSequenced_ = false;
    enum class Step { Done, NeedMore };
    Step step(std::vector<InputEvent>& out, bool force);
    Step stepEscape(std::vector<InputEvent>& out, bool force);
    Step stepCsi(std::vector<InputEvent>& out, std::size_t start, std::uint8_t extraMods);
    Step stepSs3(std::vector<InputEvent>& out, std::size_t start, std::uint8_t extraMods);
    Step stepUtf8(std::vector<InputEvent>& out, bool force);
    Step stepX10Mouse(std::vector<InputEvent>& out, std::size_t start);
    void stepPaste(std::vector<InputEvent>& out, bool force);
    void mouseReport(std::vector<InputEvent>& out, int b, int x, int y, bool release);
    void emitPaste(std::vector<InputEvent>& out);
    void run(std::vector<InputEvent>& out, std::int64_t nowMs, bool force);

    struct Sequence {
        std::string bytes;
        KeyInput key;
    };

    Timing timing_;
    std::vector<Sequence> table_;
    std::string pending_;
    std::int64_t pendingSince_ = 0;
    std::int64_t now_ = 0;
    bool inPaste_ = false;
    std::string paste_;
    std::int64_t lastPasteByte_ = 0;

    bool autoRepeat_ = true;
    std::uint8_t buttons_ = mbNone;
    MouseInput lastMouse_;
    std::int64_t nextAuto_ = 0;
    // The last Down, for double clicks.
    bool haveLastDown_ = false;
    std::uint8_t lastDownButton_ = mbNone;
    int lastDownX_ = 0, lastDownY_ = 0;
    std::int64_t lastDownTime_ = 0;
};

// The key event for a code point with modifiers, as the kitty protocol and
// modifyOtherKeys report keys: ('k', Ctrl) gives 0x250B, ('x', Alt) 0x2D00,
// (13, Ctrl) 0x1C0A. Unknown or unmappable code points give kind None.
InputEvent keyFromCodePoint(char32_t cp, std::uint8_t mods);

// Modifiers from an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...).
std::uint8_t modsFromParameter(int parameter);

}  // namespace term
