/*
 * Answers queries about the marks and code lines of a checked text, and paints both into rows of
 * display cells. The queries use binary search, so `marks` and `code` must stay sorted by line.
 * The painting functions first bring a row to the width they need and then overwrite cells,
 * counting display columns and not cells, because one character can take more than one column.
 */
#include "asmtools/live_marks.h"

#include <algorithm>
#include <cstdio>

#include "text/utf8.h"

namespace asmtools {

// The pointer leads into `marks` and is valid only until that vector changes; null means the line
// has no mark.
const LiveMark* LiveMarks::markOn(std::int32_t line) const {
    auto it = std::lower_bound(marks.begin(), marks.end(), line,
                               [](const LiveMark& m, std::int32_t l) { return m.line < l; });
    return it != marks.end() && it->line == line ? &*it : nullptr;
}

const LineCode* LiveMarks::codeOn(std::int32_t line) const {
    auto it = std::lower_bound(code.begin(), code.end(), line,
                               [](const LineCode& c, std::int32_t l) { return c.line < l; });
    return it != code.end() && it->line == line ? &*it : nullptr;
}

// `line` itself is skipped and need not be marked. With marks on 3 and 9, going forward from 9
// gives 3 and going back from 3 gives 9; a single mark leads back to itself.
std::int32_t LiveMarks::nextMarked(std::int32_t line, bool forward) const {
    if (marks.empty()) return -1;
    if (forward) {
        auto it = std::upper_bound(marks.begin(), marks.end(), line,
                                   [](std::int32_t l, const LiveMark& m) { return l < m.line; });
        return it != marks.end() ? it->line : marks.front().line;
    }
    auto it = std::lower_bound(marks.begin(), marks.end(), line,
                               [](const LiveMark& m, std::int32_t l) { return m.line < l; });
    return it != marks.begin() ? std::prev(it)->line : marks.back().line;
}

int LiveMarks::errors() const {
    return static_cast<int>(std::count_if(marks.begin(), marks.end(), [](const LiveMark& m) { return m.error; }));
}

int LiveMarks::warnings() const { return static_cast<int>(marks.size()) - errors(); }

std::uint64_t lineHash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The bytes must be unsigned: a negative char would be sign-extended and flip the high bits of
    // the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string codeColumnText(std::uint64_t address, const std::vector<std::uint8_t>& bytes, int width) {
    if (width <= 0) return {};
    char buf[24];
    std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(address));
    std::string out = buf;
    // An address that fills the column by itself is cut on the right, keeping its leading digits.
    if (static_cast<int>(out.size()) >= width) return out.substr(0, static_cast<std::size_t>(width));
    static constexpr char kHex[] = "0123456789ABCDEF";
    int used = static_cast<int>(out.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // With width 30 and an 8-digit address, 7 bytes fit whole (8 + 7 * 3 = 29), but of 8 bytes
        // only 6 are shown, followed by the ellipsis.
        const bool last = i + 1 == bytes.size();
        // A byte takes " XX"; one that is not the last leaves room for " …".
        if (used + 3 + (last ? 0 : 2) > width) {
            // Fails only when the address alone leaves less than two columns, since each byte
            // written before kept that room free.
            if (used + 2 <= width) out += " \xE2\x80\xA6";
            return out;
        }
        out += ' ';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
        used += 3;
    }
    return out;
}

namespace {

// The row cut or padded to exactly `columns` display columns.
void fitRow(RowCells& row, int columns, std::uint8_t attr) {
    // A wide character that would cross the end is dropped whole, and blanks fill the columns it
    // leaves.
    int x = 0;
    std::size_t keep = 0;
    while (keep < row.size() && x + row[keep].width <= columns) x += row[keep++].width;
    row.resize(keep);
    for (; x < columns; ++x) row.push_back(RowCell{U' ', attr, 1});
}

void writeText(RowCells& row, int start, int end, std::string_view utf8, std::uint8_t attr) {
    int x = 0;
    std::size_t k = 0;
    while (k < row.size() && x < start) x += row[k++].width;
    std::size_t at = 0;
    // Once the text is used up, blanks are written as far as `end`, so nothing of the old content
    // shows through. The row is never lengthened here; callers widen it first.
    while (k < row.size() && x < end) {
        char32_t ch = U' ';
        if (at < utf8.size()) {
            const text::Utf8Char d = text::decodeUtf8(utf8.substr(at));
            ch = d.valid ? d.cp : U'?';
            // Moves on by at least one byte, so a malformed sequence shows as "?" and the text
            // after it still appears.
            at += d.length > 0 ? static_cast<std::size_t>(d.length) : 1;
        }
        row[k] = RowCell{ch, attr, 1};
        ++k;
        ++x;
    }
}

}  // namespace

void markLiveRow(RowCells& row, const LiveMark& mark, int firstColumn, int lastColumn) {
    if (lastColumn <= firstColumn) return;
    const int total = [&] {
        int w = 0;
        for (const RowCell& c : row) w += c.width;
        return w;
    }();
    // Taking the larger width means that this call only pads and cuts nothing off a row longer
    // than the view.
    fitRow(row, std::max(total, lastColumn), 0x07);
    // The text's end: the column after its last character that is not blank.
    int end = 0, x = 0;
    for (const RowCell& c : row) {
        x += c.width;
        if (c.ch != U' ') end = x;
        if (x >= lastColumn) break;
    }
    const std::uint8_t textAttr = mark.error ? kLiveErrorText : kLiveWarningText;
    const std::uint8_t markAttr = mark.error ? kLiveErrorAttr : kLiveWarningAttr;
    // Leaves two blank columns after the text. If the text ends at column 20, the mark stands at
    // 22 and the message starts at 24; the test below asks for room for at least two characters of
    // it.
    const int from = std::max(end + 2, firstColumn);
    if (from + 4 <= lastColumn) {
        writeText(row, from, from + 1, "\xE2\x97\x84", markAttr);  // ◄
        writeText(row, from + 1, lastColumn, " " + mark.text, textAttr);
        return;
    }
    // No room after the text: the mark alone in the last visible column, over
    // whatever stands there (a wide character there becomes a blank first).
    int col = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (col + row[k].width >= lastColumn) {
            row[k] = RowCell{U'\u25C4', markAttr, 1};
            // Replacing a wide character made the row a column shorter, so it is padded again.
            fitRow(row, std::max(total, lastColumn), 0x07);
            return;
        }
        col += row[k].width;
    }
}

void writeCodeColumn(RowCells& row, int start, int width, std::string_view text, bool stale) {
    if (width <= 0) return;
    int total = 0;
    for (const RowCell& c : row) total += c.width;
    // Split a wide character that straddles the column's start.
    int x = 0;
    for (RowCell& c : row) {
        // For a start of 40, a wide character on columns 39 and 40 becomes one blank on 39, and
        // the next cell begins exactly at 40.
        if (x < start && x + c.width > start) c = RowCell{U' ', c.attr, 1};
        x += c.width;
        if (x >= start) break;
    }
    // `total` was measured before the split, so this also restores the column lost there.
    fitRow(row, std::max(total, start + width), 0x07);
    const std::uint8_t attr = stale ? kStaleCodeAttr : kCodeAttr;
    // The leading blank sets the code off from the source text and leaves width - 1 columns for
    // `text`; longer text is cut.
    writeText(row, start, start + width, std::string(" ") + std::string(text), attr);
}

}  // namespace asmtools
