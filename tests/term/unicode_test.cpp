/*
 * Checks the mapping of code page 437 bytes to Unicode, the column width of characters, and UTF-8
 * encoding and decoding. The width check is also run over the mapping's results, since a byte must
 * fill exactly one screen cell.
 */
#include "text/utf8.h"
#include "term/unicode.h"

#include <gtest/gtest.h>

#include "term/cell.h"

namespace term {
namespace {

TEST(Cp437, GlyphsOfEveryRange) {
    struct Case { std::uint8_t byte; char32_t glyph; };
    const Case cases[] = {
        {0x00, U' '},    {0x01, 0x263A}, {0x03, 0x2665}, {0x10, 0x25BA}, {0x18, 0x2191},
        {0x1A, 0x2192},  {0x1F, 0x25BC}, {'A', U'A'},    {0x7F, 0x2302}, {0x80, 0x00C7},
        {0xB0, 0x2591},  {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xCD, 0x2550},
        {0xDB, 0x2588},  {0xE1, 0x00DF}, {0xF1, 0x00B1}, {0xFA, 0x00B7}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
    // Every byte draws as a single-width glyph.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(charWidth(cp437ToUnicode(std::uint8_t(b))), 1) << b;
}

TEST(Unicode, Widths) {
    struct Case { char32_t ch; int width; };
    // A combining accent (0x0301) takes no column, and CJK, Hangul, fullwidth letters and emoji
    // take two. The control code 0x01 still counts as one.
    const Case cases[] = {{U'a', 1}, {0x01, 1}, {0xE9, 1}, {0x0301, 0}, {0x4E2D, 2},
                          {0xAC00, 2}, {0xFF21, 2}, {0x1F600, 2}, {0x2550, 1}, {0x10FFFF, 1}};
    for (const auto& c : cases) EXPECT_EQ(charWidth(c.ch), c.width) << std::hex << std::uint32_t(c.ch);
}

TEST(Unicode, EncodeDecodeRoundTripAndRejectBadSequences) {
    // Covers encoded lengths of one, two, three and four bytes, and the last valid code point.
    for (char32_t ch : {char32_t(0x41), char32_t(0xE9), char32_t(0x20AC), char32_t(0x1F600), char32_t(0x10FFFF)}) {
        const std::string s = text::encodeUtf8(ch);
        const text::Utf8Char d = text::decodeUtf8(s);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.cp, ch);
        EXPECT_EQ(d.length, int(s.size()));
    }
    // A surrogate and a value past 0x10FFFF are both encoded as U+FFFD.
    EXPECT_EQ(text::encodeUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(text::encodeUtf8(0x110000), "\xEF\xBF\xBD");
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xC3", "\xE2\x82", "\xC3(", "\xFF"}) {
        const text::Utf8Char d = text::decodeUtf8(bad);
        EXPECT_FALSE(d.valid) << bad;
        // A bad sequence uses up one byte and yields that byte's value, so a caller moves on and
        // can still read the "(" after a stray 0xC3.
        EXPECT_EQ(d.length, 1) << bad;
        EXPECT_EQ(d.cp, char32_t(static_cast<unsigned char>(bad[0]))) << bad;
    }
    // Length 0 is left for empty input, so a decoding loop has to stop at the end by itself.
    EXPECT_EQ(text::decodeUtf8("").length, 0);
}

}  // namespace
}  // namespace term
