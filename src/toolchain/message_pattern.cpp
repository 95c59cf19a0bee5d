#include "toolchain/message_pattern.h"

#include "toolchain/build_text.h"

namespace toolchain {
namespace {

constexpr int kNoTerminator = -1;

bool isDriveColon(std::string_view value, std::string_view rest) {
    // A letter, ":" and a slash: only then is the ":" part of the name.
    if (value.size() != 1 || rest.size() < 2 || rest[0] != ':') return false;
    char d = value[0];
    bool letter = (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z');
    return letter && (rest[1] == '/' || rest[1] == '\\');
}

void keep(std::string& field, std::string_view value) {
    field = std::string(cutUtf8(value, kMaxCapturedValue));
}

// Nothing but one placeholder is left of the pattern: a line that ends
// here still gives every part the pattern asks for.
bool onlyPlaceholderLeft(std::string_view P) {
    if (P.empty()) return true;
    if (P.front() != '$' || (P.size() >= 2 && P[1] == '$')) return false;
    std::size_t end = P.find('_');
    return end == std::string_view::npos || trimSpaces(P.substr(end + 1)).empty();
}

// Matches L against P from their current fronts. With `whole` set the
// pattern must be used up: a file name that was stretched over spaces or
// terminators must be confirmed by everything the pattern asks after it.
// `budget` bounds the tries of longer names, so that a pattern with several
// file name placeholders cannot make one line cost more than a few passes.
bool matchFrom(std::string_view L, std::string_view P, PatternMatch& m, bool whole, int& budget) {
    if (--budget < 0) return false;
    for (;;) {
        L = trimSpaces(L);
        P = trimSpaces(P);
        if (P.empty()) return true;
        if (L.empty()) return !whole || onlyPlaceholderLeft(P);
        if (P.size() >= 2 && P[0] == '$' && P[1] == '$') {
            if (L.front() != '$') return false;
            P.remove_prefix(2);
            L.remove_prefix(1);
        } else if (P.front() != '$') {
            if (P.front() != L.front()) return false;
            P.remove_prefix(1);
            L.remove_prefix(1);
        } else {
            std::size_t end = P.find('_');
            std::size_t len = end == std::string_view::npos ? P.size() : end + 1;
            std::string name = upperAscii(P.substr(0, len));
            P.remove_prefix(len);
            // With nothing left of the pattern there is no terminator: the
            // placeholder then takes the rest of the line.
            int T = P.empty() ? kNoTerminator : static_cast<unsigned char>(P.front());
            const bool isMessage = name == "$ERRORMESSAGE_";
            const bool isFile = name == "$FILENAME_";
            std::size_t n = 1;  // at least one character
            while (n < L.size()) {
                unsigned char c = static_cast<unsigned char>(L[n]);
                if (isMessage) {
                    if (c == T) break;
                } else if (c == ' ') {
                    break;
                } else if (c == T) {
                    if (!(isFile && c == ':' && isDriveColon(L.substr(0, n), L.substr(n)))) break;
                }
                ++n;
            }
            if (isFile) {
                // The shortest name first, as the tools write most names;
                // then longer ones that hold spaces or the terminator
                // ("My Projects/a.asm", "a:b/c.asm", "err (v2).asm").
                const PatternMatch before = m;
                keep(m.fileName, L.substr(0, n));
                if (matchFrom(L.substr(n), P, m, whole, budget)) return true;
                for (std::size_t k = n + 1; k <= L.size(); ++k) {
                    const bool atEnd = k == L.size();
                    if (atEnd ? T != kNoTerminator : (T == kNoTerminator || static_cast<unsigned char>(L[k]) != T))
                        continue;
                    m = before;
                    keep(m.fileName, L.substr(0, k));
                    if (matchFrom(L.substr(k), P, m, true, budget)) return true;
                }
                m = before;
                return false;
            }
            std::string_view value = L.substr(0, n);
            L.remove_prefix(n);
            if (name == "$ERRORLINE_") keep(m.errorLine, value);
            else if (name == "$ERRORNUMBER_") keep(m.errorNumber, value);
            else if (name == "$ERRORCOLUMN_") keep(m.errorColumn, value);
            else if (isMessage) keep(m.message, value);
        }
    }
}

}  // namespace

PatternMatch matchPattern(std::string_view line, std::string_view pattern) {
    PatternMatch m;
    std::string_view L = trimSpaces(line);
    std::string_view P = trimSpaces(pattern);
    // An empty line or pattern never matches.
    if (L.empty() || P.empty()) return m;
    int budget = 256;
    if (!matchFrom(L, P, m, false, budget)) return {};
    m.matched = true;
    return m;
}

}  // namespace toolchain
