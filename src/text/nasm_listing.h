// One row of nasm's listing (-l), the one reader of its columns for the
// machine-code column and the scheduler:
//
//   "     5 00000000 B801000000                  mov eax, 1"
//   "     8 0000000C 68656C6C6F20776F72-         db 'hello world'"   (goes on)
//   "     2 00000005 90                  <1>  nop"                   (a macro's line)
//   "     9 00000026 90<rep 3h>                  times 3 nop"
//
// Columns 0-5 the line number (the main file's, or the macro's or included
// file's own), 7-14 the address, 16-35 the bytes (a trailing '-' when the
// next row goes on with them; bytes a relocation fills in stand in
// brackets), 36-39 "<n>" for nested lines, the source from column 40.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

struct NasmListingRow {
    long line = 0;
    bool nested = false;                    // "<n>": a line of a macro or an included file
    std::optional<std::uint64_t> address;   // none on rows that made no code
    std::string_view bytes;                 // hex digits, brackets kept, "-" and "<rep n>" taken off
    bool continues = false;                 // the next row goes on with these bytes
    std::uint64_t repeat = 1;               // "<rep n>": the bytes stand n times
    std::string_view source;
};

// The row's parts; nothing for a row without a line number.
std::optional<NasmListingRow> readNasmListingRow(std::string_view row);

}  // namespace text
