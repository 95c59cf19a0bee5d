/*
 * Cuts one listing row into its parts by fixed column positions. A row without a positive line
 * number gives nothing, while an unreadable address or repeat count only leaves that part at its
 * default. The views in the result point into the caller's row, so its text must outlive them.
 */
#include "text/nasm_listing.h"

#include <algorithm>

#include "text/strings.h"

namespace text {

namespace {

std::optional<std::uint64_t> hexValue(std::string_view s) {
    // Sixteen hex digits fill 64 bits exactly, so the loop cannot overflow.
    if (s.empty() || s.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    return v;
}

}  // namespace

std::optional<NasmListingRow> readNasmListingRow(std::string_view row) {
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.size() < 7) return std::nullopt;
    const std::string_view number = trim(row.substr(0, 6));
    if (number.empty() || number.size() > 9 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    NasmListingRow r;
    for (char c : number) r.line = r.line * 10 + (c - '0');
    if (r.line <= 0) return std::nullopt;
    r.nested = row.size() > 36 && row[36] == '<';
    r.address = row.size() > 15 ? hexValue(trim(row.substr(7, 8))) : std::nullopt;
    std::string_view bytes = row.size() > 16 ? trim(row.substr(16, std::min<std::size_t>(20, row.size() - 16))) : std::string_view();
    if (const std::size_t rep = bytes.find("<rep "); rep != std::string_view::npos) {
        // The count is hex: "<rep 10h>" is cut down to "10", which gives 16.
        std::string_view count = bytes.substr(rep + 5);
        count = count.substr(0, count.find('h'));
        if (const std::optional<std::uint64_t> n = hexValue(count)) r.repeat = *n;
        bytes = bytes.substr(0, rep);
    }
    r.continues = !bytes.empty() && bytes.back() == '-';
    if (r.continues) bytes.remove_suffix(1);
    r.bytes = bytes.substr(0, bytes.find(' '));
    // substr throws when it starts past the end, so a short row gets an empty source instead.
    r.source = row.size() > 40 ? row.substr(40) : std::string_view();
    return r;
}

}  // namespace text
