#include "text/wildcard.h"

#include <cstddef>

#include "text/strings.h"
#include "text/utf8.h"

namespace text {

namespace {

// The length of the character at `at`: a valid sequence whole, else one byte.
std::size_t charLength(std::string_view s, std::size_t at) {
    const Utf8Char c = decodeUtf8(s, at);
    return c.valid ? static_cast<std::size_t>(c.length) : 1;
}

// Do the characters at m[mi] and n[ni] match, given their lengths?
bool sameChar(std::string_view m, std::size_t mi, std::size_t mlen, std::string_view n, std::size_t ni,
              std::size_t nlen) {
    if (mlen != nlen) return false;
    if (mlen == 1) return upper(m[mi]) == upper(n[ni]);
    return m.substr(mi, mlen) == n.substr(ni, nlen);
}

}  // namespace

bool hasWildcard(std::string_view mask) { return mask.find_first_of("*?") != std::string_view::npos; }

bool wildcardMatch(std::string_view mask, std::string_view name) {
    if (mask == "*.*") return true;
    // Iterative, with backtracking over the last "*": after a mismatch the
    // last star takes one more character of the name.
    std::size_t mi = 0, ni = 0;
    std::size_t star = std::string_view::npos, mark = 0;
    while (ni < name.size()) {
        const std::size_t nlen = charLength(name, ni);
        if (mi < mask.size() && mask[mi] == '*') {
            star = mi++;
            mark = ni;
            continue;
        }
        if (mi < mask.size()) {
            const std::size_t mlen = charLength(mask, mi);
            if (mask[mi] == '?' || sameChar(mask, mi, mlen, name, ni, nlen)) {
                mi += mlen;
                ni += nlen;
                continue;
            }
        }
        if (star == std::string_view::npos) return false;
        mi = star + 1;
        mark += charLength(name, mark);
        ni = mark;
    }
    while (mi < mask.size() && mask[mi] == '*') ++mi;
    return mi == mask.size();
}

}  // namespace text
