/*
 * Converts between byte offsets and display columns by walking a line from its first byte, one
 * character at a time. The walk cannot start in the middle, because a tab's width depends on the
 * column it begins on. Steps take their length and width from one shared helper, or from a
 * shortcut for plain ASCII that gives the same result, so measuring, searching and splitting
 * agree. The searches differ at a character that straddles the asked column: some stop before it,
 * others count it in.
 */
#include "text/utf8.h"
#include "editor/columns.h"

#include "editor/utf8.h"

namespace editor {

namespace {

// A tab size of zero would divide by zero in stepAt's `col % tab`, so anything below 1 counts as
// 1.
inline int safeTab(int tabSize) { return tabSize < 1 ? 1 : tabSize; }

// Bytes and width of the character at byte i drawn from column col.
struct Step { int len; int width; };
inline Step stepAt(std::string_view s, std::size_t i, int col, int tab) {
    const auto b = static_cast<unsigned char>(s[i]);
    // At column 5 with tab size 4 the width is 4 - 1 = 3, which ends at column 8; on a tab stop it
    // is the full 4.
    if (b == '\t') return {1, tab - col % tab};
    if (b < 0x80) return {1, 1};
    const text::Utf8Char c = text::decodeUtf8(s, i);
    return {c.length, c.valid ? codePointWidth(c.cp) : 1};
}

}  // namespace

CharSpan charAt(std::string_view s, ByteOffset i, Column col, int tabSize) {
    const Step st = stepAt(s, static_cast<std::size_t>(i.value()), col.value(), safeTab(tabSize));
    return {i, ByteOffset{st.len}, col, Column{st.width}};
}

Column columnWidth(std::string_view s, int tabSize) {
    const int tab = safeTab(tabSize);
    int col = 0;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x80) { ++col; ++i; continue; }
        const Step st = stepAt(s, i, col, tab);
        col += st.width;
        i += static_cast<std::size_t>(st.len);
    }
    return Column{col};
}

ByteOffset byteAtColumn(std::string_view s, Column column, int tabSize) {
    const int tab = safeTab(tabSize);
    const int target = column.value();
    int col = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const Step st = stepAt(s, i, col, tab);
        // With "\tx" and tab size 4, column 3 gives byte 0, since 0 + 4 > 3, and column 4 gives
        // byte 1.
        if (col + st.width > target) break;
        col += st.width;
        i += static_cast<std::size_t>(st.len);
    }
    return ByteOffset{static_cast<std::int32_t>(i)};
}

namespace {

// Walks whole characters until `width` columns are reached or passed: the
// bytes taken and the column reached.
struct Reach {
    std::size_t bytes;
    int col;
};

Reach reachWidth(std::string_view s, Column width, int tabSize) {
    const int tab = safeTab(tabSize);
    int col = 0;
    std::size_t i = 0;
    // The test looks at the column before the step, so with "\tx", tab size 4 and width 2 the
    // whole tab is taken and the result is {1, 4}.
    while (i < s.size() && col < width.value()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x80) { ++col; ++i; continue; }
        const Step st = stepAt(s, i, col, tab);
        col += st.width;
        i += static_cast<std::size_t>(st.len);
    }
    return {i, col};
}

}  // namespace

ByteOffset bytesForWidth(std::string_view s, Column width, int tabSize) {
    return ByteOffset{static_cast<std::int32_t>(reachWidth(s, width, tabSize).bytes)};
}

Column columnReached(std::string_view s, Column width, int tabSize) {
    return Column{reachWidth(s, width, tabSize).col};
}


std::optional<CharSpan> charAtColumn(std::string_view s, Column column, int tabSize) {
    const int tab = safeTab(tabSize);
    int col = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const Step st = stepAt(s, i, col, tab);
        if (col + st.width > column.value()) {
            return CharSpan{ByteOffset{static_cast<std::int32_t>(i)}, ByteOffset{st.len}, Column{col},
                            Column{st.width}};
        }
        col += st.width;
        i += static_cast<std::size_t>(st.len);
    }
    return std::nullopt;
}

Column columnOfByte(std::string_view s, ByteOffset i, int tabSize) {
    return columnWidth(prefix(s, min(i, byteCount(s))), tabSize);
}

ByteOffset countBlanks(std::string_view s, bool forward) {
    std::size_t n = 0;
    if (forward) {
        while (n < s.size() && isBlank(s[n])) ++n;
    } else {
        while (n < s.size() && isBlank(s[s.size() - 1 - n])) ++n;
    }
    return ByteOffset{static_cast<std::int32_t>(n)};
}

// "ab  cd" gives 4. When the bytes begin with blanks the first loop takes nothing, so "  ab" gives
// 2.
ByteOffset skipWord(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && !isBlank(s[i])) ++i;
    while (i < s.size() && isBlank(s[i])) ++i;
    return ByteOffset{static_cast<std::int32_t>(i)};
}

// "ab" cut at column 5 gives head 2, tail 0 and fill 3. A cut inside a tab or wide character
// leaves that whole character in the head and needs no fill.
SplitInfo splitInfo(std::string_view s, Column col, int tabSize) {
    SplitInfo r;
    r.length = byteCount(s);
    r.width = columnWidth(s, tabSize);
    r.column = col;
    if (col <= Column{0}) {
        r.head = ByteOffset{0};
        r.tail = r.length;
    } else if (col >= r.width) {
        r.head = r.length;
        r.tail = ByteOffset{0};
        r.fill = col - r.width;
    } else {
        r.head = bytesForWidth(s, col, tabSize);
        r.tail = r.length - r.head;
    }
    return r;
}

}  // namespace editor
