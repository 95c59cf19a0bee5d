#include "tv/path_fit.h"

#include "tv/draw_buffer.h"

namespace tv {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

std::string fitPath(std::string_view path, int columns) {
    if (columns < 1 || textWidth(path) <= columns) return std::string(path);
    // Drop leading components while "…/rest" is too wide.
    std::string_view rest = path;
    for (;;) {
        const std::size_t slash = rest.find('/', 1);
        if (slash == std::string_view::npos || slash + 1 >= rest.size()) break;
        rest.remove_prefix(slash + 1);
        if (1 + 1 + textWidth(rest) <= columns) return std::string(kEllipsis) + "/" + std::string(rest);
    }
    // The name alone is too wide: its end, after the ellipsis.
    std::string_view tail = rest;
    while (!tail.empty() && 1 + textWidth(tail) > columns) {
        std::size_t cut = 1;  // one character, never part of one
        while (cut < tail.size() && (static_cast<unsigned char>(tail[cut]) & 0xC0) == 0x80) ++cut;
        tail.remove_prefix(cut);
    }
    return std::string(kEllipsis) + std::string(tail);
}

}  // namespace tv
