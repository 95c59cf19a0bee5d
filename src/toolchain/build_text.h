// Small text helpers shared by the tool-definition reader, the template
// expander and the message parser. Upper-casing is ASCII only: it serves
// comparisons of keys and macro names, never a user's file name.
#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace toolchain {

// Removes leading and trailing spaces (only ' ').
std::string_view trimSpaces(std::string_view s);
// Removes leading and trailing spaces, tabs and carriage returns.
std::string_view trimBlanks(std::string_view s);

std::string upperAscii(std::string_view s);
bool iequalsAscii(std::string_view a, std::string_view b);

// The first `maxBytes` bytes of `s`, moved back so that no UTF-8 sequence is
// split at the cut.
std::string_view cutUtf8(std::string_view s, std::size_t maxBytes);

// std::getline that keeps at most `maxBytes` of a line and skips the rest,
// so a tool's output without line ends cannot exhaust memory. Drops a CR
// before the LF. False at the end of the input.
bool readBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes);

// Splits a whole text into lines; accepts LF and CR LF line ends.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
    }
}

}  // namespace toolchain
