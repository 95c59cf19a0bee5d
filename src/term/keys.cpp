/*
 * Computes 16-bit key codes from characters, modifiers and function key numbers, as a US PC
 * keyboard would report them, and turns Alt codes back into their letter or digit. The letter scan
 * table is the shared base: Ctrl, Alt and plain letters read the same entry and differ in the low
 * byte, so 'k' gives 0x256B plain, 0x250B with Ctrl and 0x2500 with Alt. The functions hold no
 * state. charKey names a few control bytes itself, leaves the other control bytes to ctrlKey and
 * takes the scan code of the remaining characters from scanCodeOf.
 */
#include "term/keys.h"
#include "text/strings.h"

namespace term {

namespace {
// Scan codes of the letter keys, 'A' to 'Z'.
constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr KeyCode make(std::uint8_t scan, std::uint8_t ch) {
    return KeyCode{static_cast<std::uint16_t>(scan << 8 | ch)};
}

// Tests plain ASCII ranges, whatever the locale, so that upper(c) - 'A' stays within 0..25 as an
// index into kLetterScan.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
using text::upper;
}  // namespace

KeyCode functionKey(int n, std::uint8_t mods) {
    if (n < 1 || n > 12) return kbNoKey;
    // F1..F10 run in blocks of ten per modifier; F11/F12 came later and sit
    // in a block of their own, two per modifier.
    std::uint8_t scan;
    if (n <= 10) {
        // n - 1 is the offset into the block: Ctrl+F5 is 0x5E + 4 = 0x62, so the code is 0x6200.
        const int base = (mods & modAlt) ? 0x68 : (mods & modCtrl) ? 0x5E : (mods & modShift) ? 0x54 : 0x3B;
        scan = static_cast<std::uint8_t>(base + n - 1);
    } else {
        const int base = (mods & modAlt) ? 0x8B : (mods & modCtrl) ? 0x89 : (mods & modShift) ? 0x87 : 0x85;
        scan = static_cast<std::uint8_t>(base + n - 11);
    }
    return make(scan, 0);
}

std::uint8_t scanCodeOf(char c) {
    if (isLetter(c)) return kLetterScan[upper(c) - 'A'];
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x02 + (c - '1'));
    switch (c) {
    case '0': case ')': return 0x0B;
    // A shifted character shares the scan code of its key: '!' gives 0x02, as '1' does.
    case '!': return 0x02;
    case '@': return 0x03;
    case '#': return 0x04;
    case '$': return 0x05;
    case '%': return 0x06;
    case '^': return 0x07;
    case '&': return 0x08;
    case '*': return 0x09;
    case '(': return 0x0A;
    case '-': case '_': return 0x0C;
    case '=': case '+': return 0x0D;
    case '[': case '{': return 0x1A;
    case ']': case '}': return 0x1B;
    case ';': case ':': return 0x27;
    case '\'': case '"': return 0x28;
    case '`': case '~': return 0x29;
    case '\\': case '|': return 0x2B;
    case ',': case '<': return 0x33;
    case '.': case '>': return 0x34;
    case '/': case '?': return 0x35;
    case ' ': return 0x39;
    case '\x1B': return 0x01;
    case '\b': case '\x7F': return 0x0E;
    case '\t': return 0x0F;
    case '\r': return 0x1C;
    default: return 0;
    }
}

KeyCode ctrlKey(char letter) {
    if (isLetter(letter)) {
        const int i = upper(letter) - 'A';
        return make(kLetterScan[i], static_cast<std::uint8_t>(i + 1));
    }
    switch (letter) {
    case '@': return kbCtrlAt;
    case '[': return kbCtrlLBracket;
    case '\\': return kbCtrlBackslash;
    case ']': return kbCtrlRBracket;
    case '^': return kbCtrlCaret;
    case '_': return kbCtrlUnderscore;
    default: return kbNoKey;
    }
}

KeyCode altKey(char letter) {
    if (isLetter(letter)) return make(kLetterScan[upper(letter) - 'A'], 0);
    if (letter >= '1' && letter <= '9') return make(static_cast<std::uint8_t>(0x78 + (letter - '1')), 0);
    if (letter == '0') return kbAlt0;
    if (letter == '-') return kbAltMinus;
    if (letter == '=') return kbAltEqual;
    return kbNoKey;
}

char altKeyLetter(KeyCode code) {
    // Ctrl+A (0x1E01) shares its scan code with Alt+A (0x1E00); the zero character byte tells the
    // Alt code apart.
    if (charOf(code) != 0) return 0;
    const std::uint8_t scan = scanOf(code);
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
    return 0;
}

KeyCode charKey(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    // These tests come before the Ctrl range, which would turn CR into Ctrl+M (0x320D) instead of
    // Enter (0x1C0D).
    if (c == '\x1B') return kbEsc;
    if (c == '\r') return kbEnter;
    if (c == '\t') return kbTab;
    if (c == '\b') return kbBack;
    if (c == '\x7F') return kbCtrlBack;
    if (c == '\n') return kbCtrlJ;
    if (byte == 0) return kbCtrlAt;
    if (byte < 0x20) {
        // The remaining control characters are Ctrl+letters and Ctrl+\ ] ^ _.
        return ctrlKey(static_cast<char>(byte + 0x40));
    }
    return make(scanCodeOf(c), byte);
}

}  // namespace term
