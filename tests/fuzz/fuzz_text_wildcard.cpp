// File-name masks and names of any bytes: the first line of the input is
// the mask, the rest the name. The matcher stays inside both, and a few
// matches hold whatever the bytes: a name matches itself with every "?" and
// "*" of it as they stand, "*" matches every name, "?" only one character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/utf8.h"
#include "text/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = input.find('\n');
    const std::string mask = input.substr(0, nl);
    const std::string name = nl == std::string::npos ? std::string() : input.substr(nl + 1);

    (void)text::wildcardMatch(mask, name);
    if (!text::wildcardMatch(name, name)) std::abort();
    if (!text::wildcardMatch("*", name)) std::abort();
    const text::Utf8Char first = text::decodeUtf8(name);
    const std::size_t firstLength = first.valid ? static_cast<std::size_t>(first.length) : 1;
    const bool oneCharacter = !name.empty() && firstLength == name.size();
    if (text::wildcardMatch("?", name) != oneCharacter) std::abort();
    return 0;
}
