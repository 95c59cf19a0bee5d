/*
 * Rebuilds the operation-code list topic so that it also links to the x86-64 mnemonics. The text
 * up to the first empty line is copied with its links; below it, the older links and the new names
 * are merged, sorted and set out in rows of cells. Each link's offset is worked out while the text
 * grows, so text and links must be built together.
 */
#include "utils/opcode_list.h"

#include <algorithm>
#include <set>

#include "text/strings.h"
#include "utils/help_layout.h"

namespace utils {

namespace {

struct Entry {
    std::string text;
    std::string key;  // upper-cased, what sorting and duplicates go by
    tv::HelpCtx target{0};
};

// Offsets are stored in 16 bits and lengths in 8, hence the two limits tested before a link is
// added.
constexpr std::size_t kMaxText = 0xFFFF;  // what a link offset can reach

}  // namespace

void addModernNames(HelpFile& file) {
    const auto list = file.topics.find(tv::value(hcOpcodeList));
    if (list == file.topics.end()) return;
    const std::string prefix(kModernTopicPrefix);
    const bool anyModern = std::any_of(file.names.begin(), file.names.end(), [&](const auto& n) {
        return n.first.starts_with(prefix) && n.first != kModernIndexName;
    });
    if (!anyModern) return;

    const HelpTopic& old = list->second;
    const std::string text = old.text();
    // The design's part runs to its first empty line, which it keeps.
    std::size_t designEnd = text.find("\n\n");
    // Adding 2 keeps both newlines in the design's part. Without an empty line the whole text
    // belongs to it.
    designEnd = designEnd == std::string::npos ? text.size() : designEnd + 2;
    std::string heading = " x86-64:";
    if (designEnd < text.size()) {
        const std::size_t nl = text.find('\n', designEnd);
        const std::size_t end = nl == std::string::npos ? text.size() : nl;
        const bool holdsLink = std::any_of(old.links.begin(), old.links.end(),
                                           [&](const HelpLink& l) { return l.offset >= designEnd && l.offset < end; });
        // The line after the empty one is kept as heading only if it has text and no link starts
        // in it; otherwise the default stands.
        if (!holdsLink && end > designEnd) heading = text.substr(designEnd, end - designEnd);
    }

    HelpTopic built;
    std::string body = text.substr(0, designEnd);
    if (!body.empty() && body.back() != '\n') body += "\n";
    if (body.size() < 2 || body.substr(body.size() - 2) != "\n\n") body += "\n";
    std::set<std::string> listed;  // names already shown, and the part before "_" of each
    // MOVSD_SSE also enters MOVSD, so a later MOVSD counts as listed.
    const auto remember = [&](const std::string& key) {
        listed.insert(key);
        if (const std::size_t u = key.find('_'); u != std::string::npos && u > 0) listed.insert(key.substr(0, u));
    };
    std::vector<Entry> later;
    for (const HelpLink& l : old.links) {
        std::string t = text.substr(l.offset, l.length);
        if (l.offset < designEnd) {
            // The offset can stay as it is, because the new body begins with the same text.
            built.links.push_back(l);
            remember(text::upper(t));
        } else {
            std::string key = text::upper(t);
            if (listed.count(key)) continue;
            remember(key);
            later.push_back({std::move(t), std::move(key), l.target});
        }
    }
    for (const auto& [name, ctx] : file.names) {
        if (!name.starts_with(prefix) || name == kModernIndexName) continue;
        const std::string mnemonic = name.substr(prefix.size());
        if (mnemonic.empty() || listed.count(mnemonic)) continue;
        listed.insert(mnemonic);
        // A topic the help file itself has under this name takes precedence over the X64 one.
        const auto own = file.names.find(mnemonic);
        later.push_back({mnemonic, mnemonic, tv::HelpCtx{own != file.names.end() ? own->second : ctx}});
    }
    std::stable_sort(later.begin(), later.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    body += heading + "\n";
    std::string row = " ";
    std::size_t used = 1;  // the row up to the end of its last name: padding after it goes
    int cell = 0;
    const auto endRow = [&] {
        row.resize(used);  // never into a name, which may end in blanks of its own
        body += row + "\n";
        row.assign(1, ' ');
        used = 1;
        cell = 0;
    };
    for (const Entry& e : later) {
        // Leaves at least one blank after a name: 11 characters give 23 / 12 = 1 cell, 12 give 24
        // / 12 = 2.
        const int cells = std::max(1, (static_cast<int>(e.text.size()) + kModernCellWidth) / kModernCellWidth);
        if (cell > 0 && cell + cells > kModernCellsPerRow) endRow();
        row.resize(static_cast<std::size_t>(1 + cell * kModernCellWidth), ' ');
        // The link's offset counts the finished rows in body plus the padded current row, so it is
        // taken before the name is appended.
        const std::size_t at = body.size() + row.size();
        if (at + e.text.size() + 1 > kMaxText || e.text.size() > 255) break;
        built.links.push_back({e.target, static_cast<std::uint16_t>(at), static_cast<std::uint8_t>(e.text.size())});
        row += e.text;
        used = row.size();
        cell += cells;
        if (cell >= kModernCellsPerRow) endRow();
    }
    // Writes out a row left partly filled, also when the loop stopped at a limit.
    if (cell > 0) endRow();
    built.paragraphs.push_back({std::move(body), false});
    // Replaced last, since old refers to this same topic and its links are read above.
    list->second = std::move(built);
}

}  // namespace utils
