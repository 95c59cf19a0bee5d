// Upper-casing for comparisons (extension lists, keywords, patterns): ASCII
// letters and the national small letters of the DOS code pages that have a
// capital there. Never applied to a user's file names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

using UpcaseTable = std::array<std::uint8_t, 256>;

constexpr UpcaseTable makeUpcaseTable() {
    UpcaseTable t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<std::uint8_t>(c - 32);
    // Code page 437/865 small letters with a capital in the same page.
    constexpr std::uint8_t pairs[][2] = {
        {0x81, 0x9A},  // ü Ü
        {0x82, 0x90},  // é É
        {0x84, 0x8E},  // ä Ä
        {0x86, 0x8F},  // å Å
        {0x87, 0x80},  // ç Ç
        {0x91, 0x92},  // æ Æ
        {0x94, 0x99},  // ö Ö
        {0x9B, 0x9D},  // ø Ø (code page 865)
        {0xA4, 0xA5},  // ñ Ñ
    };
    for (const auto& p : pairs) t[p[0]] = p[1];
    return t;
}

inline constexpr UpcaseTable kUpcaseTable = makeUpcaseTable();

constexpr std::uint8_t upcase(std::uint8_t c) { return kUpcaseTable[c]; }

// Upper-cases a text byte by byte through the table, except that the bytes
// of a valid UTF-8 sequence are left alone: UTF-8 text must not turn into
// other characters (the continuation bytes overlap the national letters).
std::string upcaseText(std::string_view s);

}  // namespace app
