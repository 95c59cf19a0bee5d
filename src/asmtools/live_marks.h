// What the last live check said about an edit window's text: the lines with
// an error or a warning, and the code each line became (the machine-code
// column). Kept by the source editor and drawn with its rows; a line whose
// text changed since the check shows its code dimmed, never as current.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/row_cells.h"

namespace asmtools {

struct LiveMark {
    std::int32_t line = 0;  // 0-based
    bool error = true;      // else a warning
    std::string text;
};

struct LineCode {
    std::int32_t line = 0;  // 0-based
    std::uint64_t address = 0;
    std::vector<std::uint8_t> bytes;
    std::uint64_t textHash = 0;  // of the line's text when it was checked
};

inline constexpr std::uint8_t kLiveErrorAttr = 0x4F;    // white on red: the mark of an error line
inline constexpr std::uint8_t kLiveWarningAttr = 0x70;  // black on light grey: a warning line
inline constexpr std::uint8_t kLiveErrorText = 0x0C;    // light red on black: the message after the text
inline constexpr std::uint8_t kLiveWarningText = 0x0E;  // yellow on black
inline constexpr std::uint8_t kCodeAttr = 0x0A;         // light green on black: current code
inline constexpr std::uint8_t kStaleCodeAttr = 0x08;    // dark grey on black: the line changed since
inline constexpr int kCodeColumnWidth = 30;

struct LiveMarks {
    std::vector<LiveMark> marks;  // by line; at most one per line (the first message)
    int elsewhere = 0;            // messages in included files
    std::vector<LineCode> code;   // by line
    bool haveCode = false;

    const LiveMark* markOn(std::int32_t line) const;
    const LineCode* codeOn(std::int32_t line) const;
    // The next (or previous) marked line after (before) `line`, wrapping
    // round; -1 when there is none.
    std::int32_t nextMarked(std::int32_t line, bool forward) const;
    int errors() const;
    int warnings() const;
};

// A line's text hash, to tell that it changed since it was checked.
std::uint64_t lineHash(std::string_view text);

// "0000002A 48 8B 04 25 …": the address and as many bytes as fit in
// `width` columns, a run that does not fit ending in "…".
std::string codeColumnText(std::uint64_t address, const std::vector<std::uint8_t>& bytes, int width);

// Marks a row of a line with a live message: the message in the row's blank
// end ("◄ text"), or, where the text leaves no room, the mark alone in the
// last visible column. `firstColumn` and `lastColumn` are the visible text
// columns of the row (the last one exclusive).
void markLiveRow(RowCells& row, const LiveMark& mark, int firstColumn, int lastColumn);

// Writes the machine-code column into the row from text column `start` on,
// `width` columns wide; `stale` dims it.
void writeCodeColumn(RowCells& row, int start, int width, std::string_view text, bool stale);

}  // namespace asmtools
