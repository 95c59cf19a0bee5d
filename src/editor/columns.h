// Column arithmetic on the bytes of one line: display columns with tabs
// expanded at the tab size and UTF-8 characters at their display width.
// Pure functions; the tab size is an argument of every call.
#pragma once
#include <optional>
#include <string_view>

#include "editor/text_types.h"

namespace editor {

// One character of a line: where its bytes start, how many there are, the
// column it starts on and the columns it covers.
struct CharSpan {
    ByteOffset at;
    ByteOffset length;
    Column start;
    Column width;
    Column end() const { return start + width; }
};

// The character that starts at byte i, drawn from column col.
CharSpan charAt(std::string_view s, ByteOffset i, Column col, int tabSize);

// Display width of all the bytes.
Column columnWidth(std::string_view s, int tabSize);

// Index of the character that covers the column (a column inside a tab or a
// wide character yields its index); the byte count when the column lies past
// the end.
ByteOffset byteAtColumn(std::string_view s, Column col, int tabSize);

// Smallest number of bytes whose display reaches at least the width; a
// character that straddles the width is counted in.
ByteOffset bytesForWidth(std::string_view s, Column width, int tabSize);
// The column where those bytes end: `width`, or past it when a character
// straddles it (or less when the text is shorter). One pass.
Column columnReached(std::string_view s, Column width, int tabSize);

// The character that covers the column, if the column lies within the line.
std::optional<CharSpan> charAtColumn(std::string_view s, Column col, int tabSize);

// Column at which byte i starts (i must be a character boundary).
Column columnOfByte(std::string_view s, ByteOffset i, int tabSize);

// Spaces and tabs at the start (forward) or the end (backward) of the bytes.
ByteOffset countBlanks(std::string_view s, bool forward);

// Bytes up to the end of the first run of blanks after the first run of
// non-blanks: the start of the next word.
ByteOffset skipWord(std::string_view s);

// How a line falls apart at a column.
struct SplitInfo {
    ByteOffset length;  // bytes of the line
    Column width;       // display width of the line
    Column column;      // the column asked for
    ByteOffset head;    // bytes before the cut
    ByteOffset tail;    // bytes after the cut
    Column fill;        // spaces needed to reach the column past the end
};
SplitInfo splitInfo(std::string_view s, Column col, int tabSize);

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
// Word characters stay ASCII: digits, letters and the underscore.
inline bool isWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline ByteOffset byteCount(std::string_view s) { return ByteOffset{static_cast<std::int32_t>(s.size())}; }
inline std::string_view prefix(std::string_view s, ByteOffset n) {
    return s.substr(0, static_cast<std::size_t>(n.value()));
}
inline std::string_view suffixFrom(std::string_view s, ByteOffset at) {
    return s.substr(static_cast<std::size_t>(at.value()));
}

}  // namespace editor
