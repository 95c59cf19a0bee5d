/*
 * Trims, compares, cuts and reads text bytewise, independent of the locale. The trimming and
 * cutting functions return views into the caller's text, so that text must outlive the result,
 * while upperAscii returns its own copy.
 */
#include "toolchain/build_text.h"

namespace toolchain {

std::string_view trimSpaces(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string_view trimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool iequalsAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string_view cutUtf8(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the split sequence,
    // but never more than a sequence can be long.
    std::size_t back = 0;
    // The size check above keeps s[cut] in range. For bytes 61 C3 A9 and a limit of 2, s[2] is a
    // continuation byte, so the cut moves to 1 and C3 is dropped too.
    while (cut > 0 && back < 3 &&
           (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) {
        --cut;
        ++back;
    }
    // Still on a continuation byte means this is not valid UTF-8, so the plain byte limit applies.
    if ((static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) cut = maxBytes;
    return s.substr(0, cut);
}

bool readBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return false;
    bool any = false;
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // Excess bytes are consumed but not stored, so the next call begins at the next line.
        if (line.size() < maxBytes) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line returns true, as does a last line without LF; only reading nothing at all
    // returns false.
    return any;
}

}  // namespace toolchain
