// Quoting of file and directory names for /bin/sh command lines.
#pragma once
#include <string>
#include <string_view>

namespace toolchain {

// `name` unchanged when the shell would take every character literally,
// else in single quotes (a quote inside becomes '\''). Empty stays empty.
std::string shellQuote(std::string_view name);

}  // namespace toolchain
