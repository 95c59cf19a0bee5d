// The texts of the ASCII table: its report line and what Ctrl+Alt+C, D and
// G type into the previous window. Codes are bytes of code page 437.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tv/event.h"

namespace utils {

// "  Char: A Decimal:  65 Hex: 41  ", the character as its glyph (UTF-8).
std::string asciiReportText(std::uint8_t code);

enum class AsciiInsert : std::uint8_t { Character, Decimal, Hexadecimal };
// Which insertion a Ctrl+Alt key asks for, by its scan code (C, D or G).
std::optional<AsciiInsert> asciiInsertOfScan(std::uint8_t scan);

// The characters to type: the glyph the table shows (printable ASCII as
// itself; code 0 has no character and gives nothing), the decimal code
// without padding ("65"), or the hexadecimal code with suffix h and a
// leading 0 before a letter ("41h", "0C8h").
std::u32string asciiInsertText(std::uint8_t code, AsciiInsert what);

// A key event that types `ch` as the terminal would deliver it.
tv::Event typedKeyEvent(char32_t ch);

// The code page 437 byte whose glyph is `ch`, if any (ASCII maps to itself).
std::optional<std::uint8_t> cp437OfUnicode(char32_t ch);

}  // namespace utils
