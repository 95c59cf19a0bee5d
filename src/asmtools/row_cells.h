// One screen row of an editor line as the colouring sees it: one entry per
// character (a wide character is one entry of width 2), tabs already
// expanded, starting at text column 0.
#pragma once
#include <cstdint>
#include <vector>

namespace asmtools {

struct RowCell {
    char32_t ch = U' ';
    std::uint8_t attr = 0x07;
    std::uint8_t width = 1;
    bool operator==(const RowCell&) const = default;
};

using RowCells = std::vector<RowCell>;

}  // namespace asmtools
