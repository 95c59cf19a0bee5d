/*
 * Shortens a line without allocating; compressSpaces walks a read and a write position along with
 * the display column.
 */
#include "editor/line_text.h"

#include <cstring>

#include "editor/columns.h"

namespace editor {

std::size_t trimmedLength(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) --n;
    return n;
}

// With tab size 4, "a   b" fills columns 1 to 3 with spaces, reaches the stop at 4 and becomes a,
// tab, b: length 3.
std::size_t compressSpaces(char* buf, std::size_t len, int tabSize) {
    if (tabSize < 1 || len <= static_cast<std::size_t>(tabSize)) return len;
    const std::string_view in(buf, len);
    std::size_t r = 0, w = 0;  // read and write positions; w never passes r
    int col = 0;
    std::size_t runStart = 0, runLen = 0;
    while (r < len) {
        const char c = buf[r];
        if (c == ' ') {
            if (runLen == 0) runStart = w;
            buf[w++] = ' ';
            ++r;
            ++runLen;
            ++col;
            if (col % tabSize == 0) {
                // A single space before a stop stays, as a tab would save nothing.
                if (runLen >= 2) {
                    w = runStart;
                    buf[w++] = '\t';
                }
                runLen = 0;
            }
            continue;
        }
        const CharSpan ch = charAt(in, ByteOffset{static_cast<std::int32_t>(r)}, Column{col}, tabSize);
        const auto n = static_cast<std::size_t>(ch.length.value());
        // Source and target can overlap, which memcpy does not allow.
        std::memmove(buf + w, buf + r, n);
        w += n;
        r += n;
        col += ch.width.value();
        runLen = 0;
    }
    return w;
}

}  // namespace editor
