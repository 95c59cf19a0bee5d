/*
 * Converts code page 437 bytes to the texts and key events of the ASCII chart, and Unicode
 * characters back to bytes. An insertion takes three steps: the scan code selects the kind,
 * asciiInsertText forms the characters, and typedKeyEvent wraps each one as a key press. The
 * functions keep no state.
 */
#include "text/utf8.h"
#include "utils/ascii_chart_text.h"

#include <cstdio>

#include "term/cell.h"
#include "term/keys.h"
#include "term/unicode.h"

namespace utils {

std::string asciiReportText(std::uint8_t code) {
    // The formatted tail has a fixed length of 23 characters, which fits with its terminator.
    char tail[32];
    std::snprintf(tail, sizeof tail, " Decimal: %3u Hex: %02X  ", static_cast<unsigned>(code),
                  static_cast<unsigned>(code));
    return "  Char: " + text::encodeUtf8(term::cp437ToUnicode(code)) + tail;
}

std::optional<AsciiInsert> asciiInsertOfScan(std::uint8_t scan) {
    if (scan == term::scanCodeOf('c')) return AsciiInsert::Character;
    if (scan == term::scanCodeOf('d')) return AsciiInsert::Decimal;
    if (scan == term::scanCodeOf('g')) return AsciiInsert::Hexadecimal;
    return std::nullopt;
}

std::u32string asciiInsertText(std::uint8_t code, AsciiInsert what) {
    char buf[8];
    switch (what) {
    case AsciiInsert::Character:
        if (code == 0) return {};
        return std::u32string(1, term::cp437ToUnicode(code));
    case AsciiInsert::Decimal:
        std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(code));
        break;
    case AsciiInsert::Hexadecimal:
        // The high four bits decide on the extra zero: 200 is C8, whose first digit is 12, so it
        // gets one, while 65 is 41 and does not. The longest result has four characters.
        std::snprintf(buf, sizeof buf, "%s%02Xh", (code >> 4) >= 10 ? "0" : "", static_cast<unsigned>(code));
        break;
    }
    std::u32string out;
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<char32_t>(*p));
    return out;
}

tv::Event typedKeyEvent(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return tv::Event::keyDown(term::charKey(static_cast<char>(ch)), term::modNone, ch);
    // Beyond ASCII the key carries the code point, and as its code the code
    // point when that is below 256.
    return tv::Event::keyDown(term::keyCode(ch < 0x100 ? static_cast<std::uint16_t>(ch) : 0), term::modNone, ch);
}

std::optional<std::uint8_t> cp437OfUnicode(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
    // There is no reverse table, so the bytes are tried in ascending order and the first match
    // wins. Byte 0 is left out and is therefore never returned.
    for (int b = 1; b < 256; ++b)
        if (b != 0x20 && term::cp437ToUnicode(static_cast<std::uint8_t>(b)) == ch) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

}  // namespace utils
