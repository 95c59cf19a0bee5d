// UTF-8 for the whole program: one definition of a valid sequence (no
// overlong forms, no surrogates, nothing past U+10FFFF), its decoder and its
// encoder.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// One decoded character. Invalid bytes decode one at a time: the byte itself
// as `cp`, length 1, valid == false. Empty input gives length 0.
struct Utf8Char {
    char32_t cp = 0;
    int length = 0;
    bool valid = false;
};

// How many bytes the UTF-8 sequence that starts with `lead` has: 1 for ASCII,
// 2..4 for lead bytes, 0 for bytes that cannot start one.
int utf8SequenceLength(unsigned char lead);

// The first character of `bytes`.
Utf8Char decodeUtf8(std::string_view bytes);

// The character that starts at byte `at` of `s` (at < s.size()).
inline Utf8Char decodeUtf8(std::string_view s, std::size_t at) { return decodeUtf8(s.substr(at)); }

// The character that starts at p (n > 0 bytes available).
inline Utf8Char decodeUtf8(const unsigned char* p, std::size_t n) {
    return decodeUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

// Writes the UTF-8 bytes of a code point to `out`; returns how many (0 for
// a surrogate or a value past U+10FFFF, which have none).
int encodeUtf8(char32_t cp, char out[4]);

// The UTF-8 bytes of a code point; U+FFFD's for one that has none.
std::string encodeUtf8(char32_t cp);

// True when byte index i does not start inside a multi-byte sequence, that
// is, when cutting the text at i splits no character.
bool isCharBoundary(std::string_view s, std::size_t i);

// The largest boundary at or below i.
std::size_t boundaryAtOrBefore(std::string_view s, std::size_t i);

}  // namespace text
