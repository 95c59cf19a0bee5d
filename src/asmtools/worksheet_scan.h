// The scanners behind the worksheets: they read the lines of a source and
// list its procedures, macros, data definitions or C functions as worksheet
// rows, each with the place the cursor goes to when the row is chosen.
// Pure functions over the lines; no screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/function_words.h"
#include "editor/text_types.h"

namespace asmtools {

// One row of a worksheet.
struct WorksheetRow {
    std::string text;              // at most kMaxRowText bytes
    editor::Column column{0};      // of the cursor after the jump
    std::int32_t line = 0;         // of the cursor, from 1; 0: the row leads nowhere

    friend bool operator==(const WorksheetRow&, const WorksheetRow&) = default;
};

// Rows a worksheet lists; past them one more row says how many were left out.
inline constexpr std::size_t kMaxWorksheetRows = 50;
inline constexpr std::string_view kMoreRowsText = "     ... ";
inline constexpr std::string_view kMoreRowsTail = " more not listed";
inline constexpr std::size_t kMaxRowText = 120;

// The lines of a text, without line ends.
using SourceLines = std::span<const std::string_view>;
// Asked between lines by the scans that the user may stop; true ends the
// scan after the current line (Esc was pressed).
using StopRequest = std::function<bool()>;

// Cuts a row text to kMaxRowText bytes, never inside a UTF-8 sequence.
void limitRow(std::string& text);

// "001 : " for row 1: the number as three digits and " : ".
std::string rowPrefix(std::size_t number);

// Lines in which `keyword` ("PROC" or "MACRO") stands as a word (also
// after a first hit inside a name, as in "MYPROC PROC"): the row names the
// word after the keyword when only blanks precede it, else the word before
// it. The target is the keyword's column.
std::vector<WorksheetRow> scanKeywordItems(SourceLines lines, std::string_view keyword, int tabSize,
                                           const StopRequest& stop = {});
// The PROC lines (the whole line is read, comments too), and the other
// functions that FUNCTIONS.INI's words start (see function_bounds.h), in
// the order of the source.
std::vector<WorksheetRow> scanProcedures(SourceLines lines, int tabSize, const StopRequest& stop = {},
                                         char commentDelimiter = ';',
                                         const FunctionWords& words = defaultFunctionWords());
// The MACRO lines, and `%macro`, `%imacro`, `.macro` and fasm's `macro`;
// only the code before the comment delimiter is read.
std::vector<WorksheetRow> scanMacros(SourceLines lines, int tabSize, const StopRequest& stop = {},
                                     char commentDelimiter = ';');

// Where `keyword` stands as a word in `s`, or npos.
std::size_t findKeywordWord(std::string_view s, std::string_view keyword);

// Keeps the first kMaxWorksheetRows rows and adds one that says how many
// more there were.
void capRows(std::vector<WorksheetRow>& rows);

// EQU, DB, DW, DD, DF, DQ, DT and DP lines, grouped by keyword: name, the
// keyword and its value up to the comment. A keyword with nothing after it
// is listed with an empty value.
std::vector<WorksheetRow> scanData(SourceLines lines, char commentDelimiter, int tabSize);

}  // namespace asmtools
