/*
 * Upper-cases a text for comparison by sending single bytes through the code page table and
 * stepping over valid UTF-8 sequences whole, so the length stays the same.
 */
#include "app/startup/upcase.h"

namespace app {

namespace {

// Length of the valid UTF-8 multi-byte sequence at `i`, 0 if there is none.
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (lead >= 0xC2 && lead <= 0xDF) len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
    else return 0;
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return len;
}

}  // namespace

std::string upcaseText(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        // Bytes C3 BC give 2 here and are stepped over, while a lone 0x81 gives 0 and becomes 0x9A
        // below.
        if (const auto len = utf8SequenceAt(out, i)) {
            i += len;
            continue;
        }
        out[i] = static_cast<char>(upcase(static_cast<std::uint8_t>(out[i])));
        ++i;
    }
    return out;
}

}  // namespace app
