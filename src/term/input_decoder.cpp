/*
 * Turns the byte stream of a terminal into key, mouse and paste events. feed() appends bytes to
 * pending_ and run() calls step() until the buffer is empty or holds only the start of something
 * longer. step() picks a handler by the first byte, and each handler either consumes bytes or asks
 * for more. A lone ESC cannot be told from the start of a sequence, so the caller must wait no
 * longer than nextTimeoutMs() and then call expire(), which forces a decision. Button state, paste
 * state and click times live across calls.
 */
#include "text/utf8.h"
#include "term/input_decoder.h"

#include <algorithm>

#include "term/keys.h"
#include "term/unicode.h"

namespace term {

namespace {

// The order must match the rows of kNav, which navEvent() indexes by the enumerator's value.
enum class Nav { Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del };

// The key codes of one navigation key, by the modifier that decides the code.
struct NavCodes {
    std::uint16_t plain, ctrl, alt, shift;
};
constexpr NavCodes kNav[] = {
    {0x4800, 0x8D00, 0x9800, 0x4800},  // Up
    {0x5000, 0x9100, 0xA000, 0x5000},  // Down
    {0x4D00, 0x7400, 0x9D00, 0x4D00},  // Right
    {0x4B00, 0x7300, 0x9B00, 0x4B00},  // Left
    {0x4700, 0x7700, 0x9700, 0x4700},  // Home
    {0x4F00, 0x7500, 0x9F00, 0x4F00},  // End
    {0x4900, 0x8400, 0x9900, 0x4900},  // PgUp
    {0x5100, 0x7600, 0xA100, 0x5100},  // PgDn
    {0x5200, 0x0400, 0xA200, 0x0500},  // Ins: Ctrl+Ins and Shift+Ins have codes of their own
    {0x5300, 0x0600, 0xA300, 0x0700},  // Del: likewise
};

InputEvent keyEvent(KeyCode code, std::uint8_t mods, char32_t unicode = 0) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = {code, mods, unicode, {}};
    return e;
}

// One modifier picks the code, Ctrl before Alt before Shift, but the event keeps them all:
// Ctrl+Shift+Up has code 0x8D00 and both modifier bits.
InputEvent navEvent(Nav nav, std::uint8_t mods) {
    const NavCodes& c = kNav[static_cast<int>(nav)];
    const std::uint16_t code = (mods & modCtrl) ? c.ctrl : (mods & modAlt) ? c.alt
                             : (mods & modShift) ? c.shift : c.plain;
    return keyEvent(keyCode(code), mods);
}

InputEvent fnEvent(int n, std::uint8_t mods) { return keyEvent(functionKey(n, mods), mods); }

// The VT220-style "CSI n ~" keys. F13 and up are what the Linux console and
// rxvt send for Shift+F3..Shift+F10 (their Shift+F1/F2 are F11/F12).
InputEvent tildeEvent(int n, std::uint8_t mods) {
    // The numbering has gaps at 16, 22, 27 and 30, so the offset changes from group to group: 15
    // is F5 (15 - 10), 17 is F6 (17 - 11), and 25 is Shift+F3 (25 - 22). A number not listed gives
    // an event of kind None, which the callers drop.
    switch (n) {
    case 1: case 7: return navEvent(Nav::Home, mods);
    case 2: return navEvent(Nav::Ins, mods);
    case 3: return navEvent(Nav::Del, mods);
    case 4: case 8: return navEvent(Nav::End, mods);
    case 5: return navEvent(Nav::PgUp, mods);
    case 6: return navEvent(Nav::PgDn, mods);
    case 11: case 12: case 13: case 14: case 15: return fnEvent(n - 10, mods);
    case 17: case 18: case 19: case 20: case 21: return fnEvent(n - 11, mods);
    case 23: case 24: return fnEvent(n - 12, mods);
    case 25: case 26: return fnEvent(n - 22, mods | modShift);
    case 28: case 29: return fnEvent(n - 23, mods | modShift);
    case 31: case 32: case 33: case 34: return fnEvent(n - 24, mods | modShift);
    default: return {};
    }
}

// Keys of the "ESC O x" family (and the same letters after CSI).
InputEvent letterKeyEvent(char final, std::uint8_t mods) {
    // P to S are F1 to F4. An unknown letter gives kind None, which stepSs3() takes as its cue to
    // try the keypad.
    switch (final) {
    case 'A': return navEvent(Nav::Up, mods);
    case 'B': return navEvent(Nav::Down, mods);
    case 'C': return navEvent(Nav::Right, mods);
    case 'D': return navEvent(Nav::Left, mods);
    case 'H': return navEvent(Nav::Home, mods);
    case 'F': return navEvent(Nav::End, mods);
    case 'P': case 'Q': case 'R': case 'S': return fnEvent(final - 'P' + 1, mods);
    default: return {};
    }
}

// The numeric keypad in application mode (ESC O p .. ESC O y and friends).
InputEvent keypadEvent(char final, std::uint8_t mods) {
    // The operators with codes of their own carry their character only without Ctrl and Alt, so
    // that a command key does not also type text. The other keys act like their counterparts on
    // the main keyboard.
    switch (final) {
    case 'M': return keyFromCodePoint(13, mods);
    case 'j': return keyEvent(kbGrayStar, mods, (mods & (modCtrl | modAlt)) ? 0 : U'*');
    case 'k': return keyEvent(kbGrayPlus, mods, (mods & (modCtrl | modAlt)) ? 0 : U'+');
    case 'm': return keyEvent(kbGrayMinus, mods, (mods & (modCtrl | modAlt)) ? 0 : U'-');
    case 'o': return keyFromCodePoint(U'/', mods);
    case 'X': return keyFromCodePoint(U'=', mods);
    case 'l': return keyFromCodePoint(U',', mods);
    case 'n': return keyFromCodePoint(U'.', mods);
    default:
        if (final >= 'p' && final <= 'y') return keyFromCodePoint(U'0' + (final - 'p'), mods);
        return {};
    }
}

// Keys the kitty protocol numbers in the private use area.
InputEvent kittyFunctionalEvent(std::uint32_t code, std::uint8_t mods) {
    // The keypad digits are consecutive: 57399 is 0 and 57408 is 9.
    if (code >= 57399 && code <= 57408) return keyFromCodePoint(U'0' + (code - 57399), mods);
    switch (code) {
    case 57409: return keyFromCodePoint(U'.', mods);
    case 57410: return keyFromCodePoint(U'/', mods);
    case 57411: return keypadEvent('j', mods);
    case 57412: return keypadEvent('m', mods);
    case 57413: return keypadEvent('k', mods);
    case 57414: return keyFromCodePoint(13, mods);
    case 57415: return keyFromCodePoint(U'=', mods);
    case 57416: return keyFromCodePoint(U',', mods);
    case 57417: return navEvent(Nav::Left, mods);
    case 57418: return navEvent(Nav::Right, mods);
    case 57419: return navEvent(Nav::Up, mods);
    case 57420: return navEvent(Nav::Down, mods);
    case 57421: return navEvent(Nav::PgUp, mods);
    case 57422: return navEvent(Nav::PgDn, mods);
    case 57423: return navEvent(Nav::Home, mods);
    case 57424: return navEvent(Nav::End, mods);
    case 57425: return navEvent(Nav::Ins, mods);
    case 57426: return navEvent(Nav::Del, mods);
    default: return {};
    }
}

// Numeric parameters of a control sequence: ';' separates parameters, ':'
// their sub-parameters. Missing values are -1; values saturate.
struct Params {
    static constexpr int kMax = 16;
    int value[kMax][3];
    int count = 0;

    // Parses "1;5" into two parameters, 1 and 5. An empty string still counts as one parameter
    // with no value, and what follows the sixteenth parameter is ignored so that the array is
    // never overrun.
    explicit Params(std::string_view s) {
        for (auto& p : value) p[0] = p[1] = p[2] = -1;
        int sub = 0;
        count = 1;
        for (char c : s) {
            if (c == ';') {
                if (count == kMax) break;
                ++count;
                sub = 0;
            } else if (c == ':') {
                if (sub < 2) ++sub;
            } else if (c >= '0' && c <= '9') {
                int& v = value[count - 1][sub];
                // The first digit replaces the -1. Capping at each digit keeps v * 10 within an
                // int however long the number is.
                v = v < 0 ? c - '0' : std::min(v * 10 + (c - '0'), 1 << 20);
            }
        }
    }
    // The fallback covers both a parameter past the end and one left empty, as the first in ";5";
    // an explicit 0 is returned as 0. The index i must be below kMax and not negative.
    int get(int i, int fallback, int sub = 0) const {
        if (i >= count || value[i][sub] < 0) return fallback;
        return value[i][sub];
    }
};

// These three ranges are the byte classes of a control sequence: parameters come first, then
// intermediates, and one final byte ends it.
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool isParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

// The parameter is one more than a bit mask, so 1 means no modifier, 5 is Ctrl (bits 4) and 6 is
// Shift+Ctrl (bits 5). Missing and zero values also mean none, and bits not tested here are
// ignored.
std::uint8_t modsFromParameter(int parameter) {
    if (parameter < 2) return modNone;
    const int bits = parameter - 1;
    std::uint8_t mods = modNone;
    if (bits & 1) mods |= modShift;
    if (bits & (2 | 8 | 32)) mods |= modAlt;  // Alt, Super and Meta all act as Alt
    if (bits & 4) mods |= modCtrl;
    return mods;
}

// The common end of nearly every key path: plain bytes, Alt prefixes and the numbered protocols
// all come here, so a key gets the same code however the terminal sent it. Control characters are
// settled first, then ASCII by modifier, then the rest. A value that is no character gives kind
// None.
InputEvent keyFromCodePoint(char32_t cp, std::uint8_t mods) {
    const bool ctrl = mods & modCtrl, alt = mods & modAlt, shift = mods & modShift;
    switch (cp) {
    case 27: return keyEvent(alt ? kbAltEsc : kbEsc, mods);
    case 13: return keyEvent(ctrl ? kbCtrlEnter : alt ? kbAltEnter : kbEnter, mods);
    // When several modifiers are held, the first test that holds picks the code, here Shift before
    // Ctrl before Alt; the event still lists them all.
    case 9: return keyEvent(shift ? kbShiftTab : ctrl ? kbCtrlTab : alt ? kbAltTab : kbTab, mods);
    case 8: case 127: return keyEvent(ctrl ? kbCtrlBack : alt ? kbAltBack : kbBack, mods);
    // A line feed is Ctrl+J and not Enter, which terminals in raw mode send as 13.
    case 10: return keyEvent(kbCtrlJ, mods | modCtrl);
    case 0: return keyEvent(kbCtrlAt, mods | modCtrl);
    case 32:
        if (alt) return keyEvent(kbAltSpace, mods);
        return keyEvent(kbSpace, mods, ctrl ? 0 : U' ');
    default: break;
    }
    // Adding 0x40 gives the letter pressed with Ctrl: byte 1 becomes 'A', hence Ctrl+A. Those with
    // keys of their own, such as Tab and Esc, have already returned above.
    if (cp < 0x20) return keyEvent(ctrlKey(static_cast<char>(cp + 0x40)), mods | modCtrl);
    if (cp < 0x7F) {
        char c = static_cast<char>(cp);
        // Tries the control code, then a few digits and signs that share a key with @, ^ and _ on
        // a US keyboard, then the Alt code, and last the plain character's code. The unicode field
        // stays 0, so the key is not taken for typed text.
        if (ctrl) {
            KeyCode k = ctrlKey(c);
            if (k == kbNoKey) {
                if (c == '2') k = kbCtrlAt;
                else if (c == '6') k = kbCtrlCaret;
                else if (c == '-') k = kbCtrlUnderscore;
            }
            if (k == kbNoKey && alt) k = altKey(c);
            if (k == kbNoKey) k = charKey(c);
            return keyEvent(k, mods);
        }
        if (alt) {
            // A character without an Alt code falls back to its scan code in the high byte with a
            // zero low byte, and to the plain character code if it has no scan code either.
            KeyCode k = altKey(c);
            if (k == kbNoKey && scanCodeOf(c) != 0) k = keyCode(static_cast<std::uint16_t>(scanCodeOf(c) << 8));
            if (k == kbNoKey) k = charKey(c);
            return keyEvent(k, mods);
        }
        // Some protocols report the unshifted letter plus a Shift bit; 'a' (97) becomes 'A' (65),
        // as a plain byte stream would give it.
        if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return keyEvent(charKey(c), mods, static_cast<char32_t>(c));
    }
    // Rejects surrogates and values above the Unicode range. A missing parameter cast from -1 ends
    // up here too, as a very large number.
    if (cp == 0x7F || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    // Key codes have room for a character only below 256: U+00E9 has the code 0x00E9, while U+20AC
    // has kbNoKey and is known by its unicode field alone.
    const KeyCode code = cp < 0x100 ? keyCode(static_cast<std::uint16_t>(cp)) : kbNoKey;
    return keyEvent(code, mods, (ctrl || alt) ? 0 : cp);
}

// Registers a terminal's own sequence for a key. It must start with ESC and have at least two
// bytes, so the bare Esc key cannot be redefined, and be no longer than kMaxSequence; anything
// else is ignored. Adding a sequence again replaces its key, so the last call wins.
void InputDecoder::addSequence(std::string seq, KeyCode code, std::uint8_t mods) {
    if (seq.size() < 2 || seq[0] != '\x1B' || seq.size() > kMaxSequence) return;
    for (auto& s : table_) {
        if (s.bytes == seq) {
            s.key = {code, mods, 0, {}};
            return;
        }
    }
    table_.push_back({std::move(seq), {code, mods, 0, {}}});
}

// Forgets half-read input, held buttons and the last click, but keeps the sequences added with
// addSequence().
void InputDecoder::reset() {
    pending_.clear();
    paste_.clear();
    inPaste_ = false;
    buttons_ = mbNone;
    haveLastDown_ = false;
}

std::vector<InputEvent> InputDecoder::feed(std::string_view bytes, std::int64_t nowMs) {
    std::vector<InputEvent> out;
    if (bytes.empty()) return out;
    // The wait counts from the first undecided byte, so later bytes that complete nothing do not
    // extend it.
    if (pending_.empty()) pendingSince_ = nowMs;
    if (inPaste_) lastPasteByte_ = nowMs;
    pending_.append(bytes);
    run(out, nowMs, false);
    return out;
}

// To be called when the time from nextTimeoutMs() has passed; calling it early does no harm, as
// each deadline is checked again. An open paste uses the stall time instead of the short escape
// time, because a long paste may arrive with pauses.
std::vector<InputEvent> InputDecoder::expire(std::int64_t nowMs) {
    std::vector<InputEvent> out;
    now_ = nowMs;
    if (inPaste_) {
        if (nowMs - lastPasteByte_ >= timing_.pasteStallMs) run(out, nowMs, true);
    } else if (!pending_.empty() && nowMs - pendingSince_ >= timing_.escapeMs) {
        run(out, nowMs, true);
    }
    // Repeats the last mouse event while a button is held. A late call gives one Auto event, not
    // one for each interval missed, because the next is timed from now.
    if (autoRepeat_ && buttons_ != mbNone && nowMs >= nextAuto_) {
        MouseInput m = lastMouse_;
        m.action = MouseAction::Auto;
        m.buttons = buttons_;
        m.doubleClick = false;
        InputEvent e;
        e.kind = InputKind::Mouse;
        e.mouse = m;
        out.push_back(e);
        nextAuto_ = nowMs + timing_.repeatIntervalMs;
    }
    return out;
}

// Gives the time until the nearest deadline, 0 if it has passed, or -1 if nothing is waiting and
// the caller can block for input.
int InputDecoder::nextTimeoutMs(std::int64_t nowMs) const {
    std::int64_t due = -1;
    auto consider = [&](std::int64_t at) {
        if (due < 0 || at < due) due = at;
    };
    if (inPaste_) consider(lastPasteByte_ + timing_.pasteStallMs);
    else if (!pending_.empty()) consider(pendingSince_ + timing_.escapeMs);
    if (autoRepeat_ && buttons_ != mbNone) consider(nextAuto_);
    if (due < 0) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(due - nowMs, 0, 1 << 30));
}

void InputDecoder::run(std::vector<InputEvent>& out, std::int64_t nowMs, bool force) {
    now_ = nowMs;
    bool consumed = false;
    // The second condition lets a stalled paste end even when every byte has already moved to
    // paste_ and pending_ is empty.
    while (!pending_.empty() || (force && inPaste_)) {
        const std::size_t before = pending_.size();
        const bool pasteBefore = inPaste_;
        const std::size_t eventsBefore = out.size();
        // The bytes are copied before step() erases them. Inside a paste no keys are produced, so
        // the copy is skipped.
        const std::string head = inPaste_ ? std::string() : pending_.substr(0, kMaxSequence);
        const Step s = step(out, force);
        // Each key carries the bytes it was read from.
        const std::size_t used = std::min(before - pending_.size(), head.size());
        for (std::size_t i = eventsBefore; i < out.size(); ++i)
            if (out[i].kind == InputKind::Key && out[i].key.raw.empty()) out[i].key.raw = head.substr(0, used);
        // Entering or leaving a paste counts as progress even if the buffer kept its size.
        if (pending_.size() != before || inPaste_ != pasteBefore) consumed = true;
        if (s == Step::NeedMore) break;
    }
    // What is left begins something new, so its wait starts now and not when the bytes already
    // decoded came in.
    if (consumed && !pending_.empty()) pendingSince_ = nowMs;
}

// Decodes one item from the front of pending_, which must not be empty unless a paste is open.
// Done can come without an event, for instance when a sequence was dropped; NeedMore stops run()
// until more bytes or a timeout arrive.
InputDecoder::Step InputDecoder::step(std::vector<InputEvent>& out, bool force) {
    if (inPaste_) {
        stepPaste(out, force);
        return inPaste_ ? Step::NeedMore : Step::Done;
    }
    const auto b = static_cast<unsigned char>(pending_[0]);
    if (b == 0x1B) return stepEscape(out, force);
    if (b >= 0x80) return stepUtf8(out, force);
    pending_.erase(0, 1);
    if (b == 0x08 && backspaceByte_ == 0x7F && otherKeysSequenced_) {
        out.push_back(keyFromCodePoint(127, modCtrl));  // Ctrl+H came as a sequence: this is Ctrl+Backspace
        return Step::Done;
    }
    if (b == 0x08 && backspaceByte_ == 0x7F) {
        out.push_back(keyFromCodePoint('h', modCtrl));  // Backspace sends DEL here
        return Step::Done;
    }
    out.push_back(keyFromCodePoint(b, modNone));
    return Step::Done;
}

InputDecoder::Step InputDecoder::stepUtf8(std::vector<InputEvent>& out, bool force) {
    const auto lead = static_cast<unsigned char>(pending_[0]);
    const int len = text::utf8SequenceLength(lead);
    // With E2 82 in the buffer it waits for the third byte; E2 41 is decoded at once, since 41
    // cannot continue the character. When forced, it decodes what is there.
    if (len > 1 && pending_.size() < static_cast<std::size_t>(len) && !force) {
        // Wait for the rest unless what came already cannot continue it.
        bool fine = true;
        for (std::size_t i = 1; i < pending_.size(); ++i)
            fine = fine && (static_cast<unsigned char>(pending_[i]) & 0xC0) == 0x80;
        if (fine) return Step::NeedMore;
    }
    const text::Utf8Char c = text::decodeUtf8(pending_);
    pending_.erase(0, static_cast<std::size_t>(c.length));
    // A byte that is not UTF-8 comes as itself, as a Latin-1 character.
    out.push_back(keyFromCodePoint(c.cp, modNone));
    return Step::Done;
}

// Decides what an ESC at the front means. Registered sequences come before the built-in rules, so
// they can override them. After that the second byte chooses: a control sequence, an SS3 key,
// another ESC, or Alt with a character.
InputDecoder::Step InputDecoder::stepEscape(std::vector<InputEvent>& out, bool force) {
    const Sequence* best = nullptr;
    bool prefixOfLonger = false;
    // Finds the longest registered sequence that the buffer starts with, and notes whether the
    // buffer could still grow into a longer one.
    for (const auto& s : table_) {
        if (pending_.size() >= s.bytes.size() && pending_.compare(0, s.bytes.size(), s.bytes) == 0) {
            if (!best || s.bytes.size() > best->bytes.size()) best = &s;
        } else if (s.bytes.size() > pending_.size() && s.bytes.compare(0, pending_.size(), pending_) == 0) {
            prefixOfLonger = true;
        }
    }
    // A complete match waits while a longer one is possible; after the timeout the shorter one is
    // taken.
    if (best && !(prefixOfLonger && !force)) {
        InputEvent e;
        e.kind = InputKind::Key;
        e.key = best->key;
        pending_.erase(0, best->bytes.size());
        out.push_back(e);
        return Step::Done;
    }
    if (prefixOfLonger && !force) return Step::NeedMore;

    if (pending_.size() == 1) {
        if (!force) return Step::NeedMore;
        pending_.erase(0, 1);
        out.push_back(keyFromCodePoint(27, modNone));
        return Step::Done;
    }
    const auto c = static_cast<unsigned char>(pending_[1]);
    // Runs the sequence parser and, only when forced, cleans up after a NeedMore. Something must
    // be consumed then, or the same bytes would stay at the front.
    auto introduced = [&](std::size_t start, std::uint8_t mods, bool csi) {
        const Step s = csi ? stepCsi(out, start, mods) : stepSs3(out, start, mods);
        if (s == Step::Done || !force) return s;
        // Timed out inside a sequence: ESC [ or ESC O alone was Alt+[ or
        // Alt+Shift+O; anything longer is a broken sequence and is dropped.
        if (pending_.size() == 2) {
            pending_.erase(0, 2);
            out.push_back(keyFromCodePoint(c, c == 'O' ? modAlt | modShift : modAlt));
        } else {
            pending_.clear();
        }
        return Step::Done;
    };
    if (c == '[') return introduced(2, modNone, true);
    if (c == 'O') return introduced(2, modNone, false);
    if (c == 0x1B) {
        // ESC ESC [ ...: a sequence with Alt, as rxvt sends it; otherwise
        // the first ESC is the Esc key.
        if (pending_.size() == 2 && !force) return Step::NeedMore;
        if (pending_.size() >= 3 && (pending_[2] == '[' || pending_[2] == 'O')) {
            const Step s = pending_[2] == '[' ? stepCsi(out, 3, modAlt) : stepSs3(out, 3, modAlt);
            if (s == Step::Done || !force) return s;
            pending_.clear();
            return Step::Done;
        }
        // Only the first ESC is removed; the second stays and may begin a sequence or an Alt key
        // of its own.
        pending_.erase(0, 1);
        out.push_back(keyFromCodePoint(27, modNone));
        return Step::Done;
    }
    if (c >= 0x80) {
        // Alt with a character beyond ASCII.
        const int len = text::utf8SequenceLength(c);
        // The extra 1 is for the ESC in front of the character.
        if (len > 1 && pending_.size() < static_cast<std::size_t>(len) + 1 && !force) return Step::NeedMore;
        const text::Utf8Char u = text::decodeUtf8(std::string_view(pending_).substr(1));
        // The bad byte stays in the buffer and is read on its own in the next step.
        if (!u.valid) {
            pending_.erase(0, 1);
            out.push_back(keyFromCodePoint(27, modNone));
            return Step::Done;
        }
        pending_.erase(0, 1 + static_cast<std::size_t>(u.length));
        out.push_back(keyFromCodePoint(u.cp, modAlt));
        return Step::Done;
    }
    // Control bytes pass through here as well, so ESC followed by 13 is Alt+Enter and ESC followed
    // by 127 is Alt+Backspace.
    pending_.erase(0, 2);
    const bool upperLetter = c >= 'A' && c <= 'Z';
    out.push_back(keyFromCodePoint(c, upperLetter ? modAlt | modShift : modAlt));
    return Step::Done;
}

InputDecoder::Step InputDecoder::stepCsi(std::vector<InputEvent>& out, std::size_t start,
                                         std::uint8_t extraMods) {
    // The index start is just past the introducer: 2 after ESC [ and 3 after ESC ESC [. For ESC [
    // 1 ; 5 A the scan stops at A with the parameters "1;5"; modifier 5 is Ctrl, and the result is
    // Ctrl+Up, 0x8D00. Nothing is erased before the final byte is found, so a sequence cut off by
    // the end of a read is scanned again from the start.
    std::size_t i = start;
    char marker = 0;
    if (i < pending_.size() && std::string_view("<=>?").find(pending_[i]) != std::string_view::npos)
        marker = pending_[i++];
    const std::size_t paramStart = i;
    bool intermediates = false;
    char final = 0;
    for (; i < pending_.size(); ++i) {
        const auto ch = static_cast<unsigned char>(pending_[i]);
        // Without this limit a stream of parameter bytes with no final byte would be buffered as
        // long as it kept coming.
        if (i >= kMaxSequence) {
            pending_.erase(0, i);  // runaway sequence
            return Step::Done;
        }
        if (isParam(ch) && !intermediates) continue;
        // rxvt ends modified keys with '$' (Shift), which is otherwise an
        // intermediate byte.
        if (ch == '$' && !marker && !intermediates && i > paramStart) {
            final = '$';
            break;
        }
        if (isIntermediate(ch)) {
            intermediates = true;
            continue;
        }
        if (isFinal(ch)) {
            final = static_cast<char>(ch);
            break;
        }
        // Not a control sequence byte: the sequence was broken off. Drop what
        // came of it and read on from this byte.
        pending_.erase(0, i);
        return Step::Done;
    }
    if (!final) return Step::NeedMore;

    const std::string_view params(pending_.data() + paramStart, i - paramStart);
    // These two forms go on after the final byte, so they are handled before the general erase
    // below. Both need an empty parameter list, which sets the old mouse report apart from others
    // ending in M.
    if (!marker && params.empty() && !intermediates) {
        if (final == 'M') return stepX10Mouse(out, i + 1);
        if (final == '[') {
            // Linux console F1..F5: ESC [ [ A .. ESC [ [ E.
            if (i + 1 >= pending_.size()) return Step::NeedMore;
            const char f = pending_[i + 1];
            pending_.erase(0, i + 2);
            if (f >= 'A' && f <= 'E') out.push_back(fnEvent(f - 'A' + 1, extraMods));
            return Step::Done;
        }
    }
    // The view points into pending_, so the numbers must be read out before the erase on the next
    // line.
    const Params p(params);
    pending_.erase(0, i + 1);
    // No key handled here uses intermediate bytes; the sequence is consumed without an event.
    if (intermediates) return Step::Done;

    InputEvent e;
    const std::uint8_t mods = static_cast<std::uint8_t>(modsFromParameter(p.get(1, 1)) | extraMods);
    // The report counts columns and rows from 1 and events count from 0. The final byte tells
    // press (M) from release (m), so the released button is known.
    if (marker == '<') {
        if (final == 'M' || final == 'm')
            mouseReport(out, p.get(0, 0), p.get(1, 1) - 1, p.get(2, 1) - 1, final == 'm');
        return Step::Done;
    }
    // xterm's answer to the modifyOtherKeys query (CSI > 4 ; level m): at
    // level 2 it sends Ctrl+H as a sequence of its own, so that a bare BS
    // byte can only be Ctrl+Backspace.
    if (marker == '>' && final == 'm' && p.get(0, -1) == 4) {
        // A reply without a level counts as level 0, which turns the distinction off.
        otherKeysSequenced_ = p.get(1, 0) >= 2;
        return Step::Done;
    }
    if (marker) return Step::Done;  // replies to queries we did not make
    switch (final) {
    case '~': {
        const int n = p.get(0, 0);
        // The bytes after this marker are already in pending_; run() goes on and hands them to
        // stepPaste(). The stall clock is set here because feed() sets it only for a paste that
        // was open before.
        if (n == 200) {
            inPaste_ = true;
            lastPasteByte_ = now_;
            paste_.clear();
            return Step::Done;
        }
        if (n == 27) {  // modifyOtherKeys: CSI 27 ; mods ; code ~
            e = keyFromCodePoint(static_cast<char32_t>(p.get(2, -1)), static_cast<std::uint8_t>(modsFromParameter(p.get(1, 1)) | extraMods));
            break;
        }
        e = tildeEvent(n, mods);
        break;
    }
    // rxvt puts the modifier in the final byte and not in a parameter: CSI 5 ^ is Ctrl+PgUp and
    // CSI 5 @ is Ctrl+Shift+PgUp.
    case '$': e = tildeEvent(p.get(0, 0), mods | modShift); break;
    case '^': e = tildeEvent(p.get(0, 0), mods | modCtrl); break;
    case '@': e = tildeEvent(p.get(0, 0), mods | modCtrl | modShift); break;
    // rxvt sends the arrows with Shift as lower-case letters; taking off 32 gives A to D.
    case 'a': case 'b': case 'c': case 'd':
        e = letterKeyEvent(static_cast<char>(final - 32), mods | modShift);
        break;
    case 'Z': e = keyFromCodePoint(9, mods | modShift); break;
    case 'u': {
        // kitty keyboard protocol and xterm's formatOtherKeys: CSI code ; mods u.
        if (p.get(1, 1, 1) == 3) return Step::Done;  // key release
        const int code = p.get(0, -1);
        if (code < 0) return Step::Done;
        // The range is U+E000 to U+F8FF, where a number stands for a key and not for a character.
        e = code >= 57344 && code <= 63743
                ? kittyFunctionalEvent(static_cast<std::uint32_t>(code), mods)
                : keyFromCodePoint(static_cast<char32_t>(code), mods);
        break;
    }
    default: e = letterKeyEvent(final, mods); break;
    }
    // An unknown key has been consumed all the same, so its bytes do not turn up as typed text.
    if (e.kind != InputKind::None) out.push_back(e);
    return Step::Done;
}

// Reads ESC O with an optional short parameter and one final byte, where start is the index after
// the O. A byte that does not fit drops what came before it and is read afresh.
InputDecoder::Step InputDecoder::stepSs3(std::vector<InputEvent>& out, std::size_t start,
                                         std::uint8_t extraMods) {
    std::size_t i = start;
    for (; i < pending_.size(); ++i) {
        const auto ch = static_cast<unsigned char>(pending_[i]);
        // Accepts at most eight parameter bytes; a ninth breaks the sequence off.
        if (isParam(ch) && i < start + 8) continue;
        if (isFinal(ch)) break;
        pending_.erase(0, i);
        return Step::Done;
    }
    if (i >= pending_.size()) return Step::NeedMore;
    const Params p(std::string_view(pending_.data() + start, i - start));
    const char final = pending_[i];
    pending_.erase(0, i + 1);
    // Some terminals put the modifier in the only parameter (ESC O 5 P),
    // others after a 1 (ESC O 1 ; 5 P).
    const int modParam = p.count > 1 ? p.get(1, 1) : p.get(0, 1);
    const std::uint8_t mods = static_cast<std::uint8_t>(modsFromParameter(modParam) | extraMods);
    InputEvent e;
    if (final >= 'a' && final <= 'd') e = letterKeyEvent(static_cast<char>(final - 32), mods | modCtrl);  // rxvt
    else e = letterKeyEvent(final, mods);
    // The cursor and function letters are tried first; the keypad uses other letters, so the order
    // does not hide a key.
    if (e.kind == InputKind::None) e = keypadEvent(final, mods);
    if (e.kind != InputKind::None) out.push_back(e);
    return Step::Done;
}

InputDecoder::Step InputDecoder::stepX10Mouse(std::vector<InputEvent>& out, std::size_t start) {
    // ESC [ M b x y with each value offset by 32, for terminals without SGR mouse.
    if (pending_.size() < start + 3) return Step::NeedMore;
    const int b = static_cast<unsigned char>(pending_[start]) - 32;
    // Positions count from 1 on top of the offset of 32, so 33 is the first column and becomes 0.
    const int x = static_cast<unsigned char>(pending_[start + 1]) - 33;
    const int y = static_cast<unsigned char>(pending_[start + 2]) - 33;
    pending_.erase(0, start + 3);
    if (b < 0) return Step::Done;
    // This format does not say which button was released: the low bits are 3 for any of them. The
    // motion and wheel bits must be clear, as 35 (32 + 3) is a move with no button held.
    const bool release = (b & 3) == 3 && !(b & 64) && !(b & 32);
    mouseReport(out, b, x, y, release);
    return Step::Done;
}

// Collects pasted text until the end marker, with no decoding of keys in between, so an ESC inside
// the text stays text. The marker is looked for in pending_ alone, which is why a possible
// beginning of it must not be moved to paste_.
void InputDecoder::stepPaste(std::vector<InputEvent>& out, bool force) {
    static constexpr std::string_view kEnd = "\x1B[201~";
    const std::size_t at = pending_.find(kEnd);
    if (at != std::string::npos) {
        paste_.append(pending_, 0, at);
        pending_.erase(0, at + kEnd.size());
        emitPaste(out);
        inPaste_ = false;
        return;
    }
    // The end marker never came in time; what was collected is delivered and normal decoding
    // resumes, or all later typing would be taken as paste.
    if (force) {
        paste_ += pending_;
        pending_.clear();
        emitPaste(out);
        inPaste_ = false;
        return;
    }
    // Keep a tail that may be the start of the end marker.
    std::size_t keep = 0;
    // Tries the longest tail first. If the buffer ends in ESC [ 2 0, those four bytes stay and the
    // rest moves to paste_; the next read shows whether they were the marker.
    for (std::size_t n = std::min(pending_.size(), kEnd.size() - 1); n > 0; --n) {
        if (pending_.compare(pending_.size() - n, n, kEnd.substr(0, n)) == 0) {
            keep = n;
            break;
        }
    }
    paste_.append(pending_, 0, pending_.size() - keep);
    pending_.erase(0, pending_.size() - keep);
    // A long paste is delivered as several Paste events while inPaste_ stays set, which keeps the
    // buffer from growing with its full length.
    if (paste_.size() >= kMaxPasteChunk) emitPaste(out);
}

// An empty paste gives no event. The clear() is needed because a moved-from string has no
// specified content.
void InputDecoder::emitPaste(std::vector<InputEvent>& out) {
    if (!paste_.empty()) {
        InputEvent e;
        e.kind = InputKind::Paste;
        e.paste = std::move(paste_);
        out.push_back(std::move(e));
    }
    paste_.clear();
}

// Decodes the button number shared by both mouse formats: the low two bits name the button, 4, 8
// and 16 are modifiers, 32 marks motion and 64 the wheel. For example 20 (4 + 16) is the left
// button with Shift and Ctrl, and 65 is the wheel turned down. It also keeps buttons_ up to date,
// on which auto-repeat depends.
void InputDecoder::mouseReport(std::vector<InputEvent>& out, int b, int x, int y, bool release) {
    if (b & 128) return;  // buttons 8 to 11
    static constexpr std::uint8_t kButton[4] = {mbLeft, mbMiddle, mbRight, mbNone};
    const std::uint8_t button = kButton[b & 3];
    MouseInput m;
    // A position left of or above the screen is moved to the edge.
    m.x = std::max(x, 0);
    m.y = std::max(y, 0);
    if (b & 4) m.mods |= modShift;
    if (b & 8) m.mods |= modAlt;
    if (b & 16) m.mods |= modCtrl;
    if (b & 64) {
        if (b & 32) return;
        if ((b & 3) > 1) return;  // sideways wheel
        m.action = (b & 3) == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    } else if (b & 32) {
        m.action = MouseAction::Move;
        // The report names the button held; none means every button is up,
        // even if we missed the release.
        if (button == mbNone) buttons_ = mbNone;
        else buttons_ |= button;
    } else if (release) {
        // With no button named, all are taken as up, so that auto-repeat cannot go on after the
        // release.
        if (button == mbNone) buttons_ = mbNone;
        else buttons_ &= static_cast<std::uint8_t>(~button);
        m.action = MouseAction::Up;
    } else {
        if (button == mbNone) return;
        m.action = MouseAction::Down;
        buttons_ |= button;
        // A double click needs the same button in the same cell within doubleClickMs, both limits
        // included. The times are those passed to feed(), not a clock read here.
        if (haveLastDown_ && lastDownButton_ == button && lastDownX_ == m.x && lastDownY_ == m.y &&
            now_ - lastDownTime_ <= timing_.doubleClickMs) {
            m.doubleClick = true;
            haveLastDown_ = false;  // a third click starts afresh
        } else {
            haveLastDown_ = true;
            lastDownButton_ = button;
            lastDownX_ = m.x;
            lastDownY_ = m.y;
            lastDownTime_ = now_;
        }
        // Only a press sets this first, longer delay; moving with the button held does not put the
        // repeat off.
        nextAuto_ = now_ + timing_.repeatDelayMs;
    }
    // Taken after the update, so a press includes its own button and a release lists only those
    // still held. The stored copy gives later Auto events their position and modifiers.
    m.buttons = buttons_;
    lastMouse_ = m;
    InputEvent e;
    e.kind = InputKind::Mouse;
    e.mouse = m;
    out.push_back(e);
}

}  // namespace term
