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

}  // namespace

PatternMatch matchPattern(std::string_view line, std::string_view pattern) {
    PatternMatch m;
    std::string_view L = trimSpaces(line);
    std::string_view P = trimSpaces(pattern);
    if (L.empty() || P.empty()) return m;

    for (;;) {
        if (P.size() >= 2 && P[0] == '$' && P[1] == '$') {
            if (L.front() != '$') return {};
            P.remove_prefix(2);
            L.remove_prefix(1);
        } else if (P.front() != '$') {
            if (P.front() != L.front()) return {};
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
            std::string_view value = L.substr(0, n);
            L.remove_prefix(n);
            if (isFile) keep(m.fileName, value);
            else if (name == "$ERRORLINE_") keep(m.errorLine, value);
            else if (name == "$ERRORNUMBER_") keep(m.errorNumber, value);
            else if (isMessage) keep(m.message, value);
        }
        L = trimSpaces(L);
        P = trimSpaces(P);
        if (L.empty() || P.empty()) {
            m.matched = true;
            return m;
        }
    }
}

}  // namespace toolchain
