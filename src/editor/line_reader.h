// Reading a file into line records: CR LF and LF line ends, lines longer than
// the line limit split into pieces, a final empty line after a final line end.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "editor/line_record.h"
#include "editor/text_buffer.h"

namespace editor {

enum class ReadStatus { Ok, ReadError, OutOfMemory };

// A chain of lines with the buffer its records borrow from.
struct LineChain {
    TextBuffer buffer;               // the bytes the borrowed records point into
    std::vector<LineRecord> lines;
    bool lastEndedWithLf = false;    // a final empty line was appended for it
    std::size_t crlfLines = 0;       // lines that ended in CR LF
    std::size_t lfLines = 0;         // lines that ended in a lone LF
    ReadStatus status = ReadStatus::Ok;
    bool ok() const { return status == ReadStatus::Ok; }
};

// Splits bytes into line records borrowing from `buffer` (which must hold
// `size` bytes and is moved into the chain). Never fails except on memory.
LineChain splitLines(TextBuffer buffer, std::size_t size);

// Copies the bytes first; for tests and small texts.
LineChain splitLines(std::string_view bytes);

// Reads everything from an open file descriptor with one buffer of the
// file's size (growing only when the file grows while it is read) and splits
// it. On a read error or an allocation failure the lines read so far stay in
// the chain and the status says what went wrong.
LineChain readLines(int fd);

}  // namespace editor
