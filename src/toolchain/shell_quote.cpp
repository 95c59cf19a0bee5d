/*
 * Puts a name in single quotes unless it consists of plain characters; spaces, shell signs and
 * non-ASCII bytes all lead to quoting.
 */
#include "toolchain/shell_quote.h"

namespace toolchain {
namespace {

bool isPlain(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '_': case '.': case '/': case '+': case '-': case ',': case ':': case '@': case '%':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string shellQuote(std::string_view name) {
    bool plain = true;
    for (char c : name) plain = plain && isPlain(c);
    if (plain) return std::string(name);
    std::string out = "'";
    for (char c : name) {
        // A backslash has no effect inside single quotes, so the quotes are closed, an escaped
        // quote added, and new ones opened.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += '\'';
    return out;
}

}  // namespace toolchain
