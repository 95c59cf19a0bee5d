// Colours arbitrary rows as assembly and as C and applies the decorations:
// nothing may read or write outside the row, and the row keeps its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "asmtools/row_decorations.h"
#include "asmtools/c_colouring.h"
#include "asmtools/syntax_colouring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char delimiter = static_cast<char>(data[0]);
    const std::uint8_t mode = data[1];
    asmtools::RowCells row;
    for (std::size_t i = 2; i < size; ++i) {
        const std::uint8_t b = data[i];
        // High bytes stand for wide characters, so rows mix widths.
        if (b >= 0xF8) row.push_back({static_cast<char32_t>(0x4E00 + b), static_cast<std::uint8_t>(b * 37), 2});
        else row.push_back({static_cast<char32_t>(b), static_cast<std::uint8_t>(b * 37), 1});
    }
    const std::size_t entries = row.size();
    const int columns = asmtools::rowColumns(row);

    static asmtools::ColourScratch scratch;
    const asmtools::SyntaxColours colours;
    if (mode & 1) {
        const auto info = asmtools::colourAsmRow(row, colours.asmColours, delimiter, scratch);
        if (info.opcode && asmtools::toInt(*info.opcode) >= asmtools::kOpcodeTable.count) std::abort();
    } else {
        asmtools::colourCRow(row, colours.cColours, static_cast<asmtools::CLineStart>((mode >> 3) % 3));
    }
    if (row.size() != entries) std::abort();
    if (mode & 2) asmtools::markCursorLine(row, mode >> 4);
    if (mode & 4) {
        asmtools::markBookmarkLine(row, mode % 10);
        if (asmtools::rowColumns(row) != columns) std::abort();
    }
    return 0;
}
