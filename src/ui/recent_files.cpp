/*
 * Keeps the list of recent files and turns it into menu entries and back into names. A slot's
 * position fixes both the number shown and the command, so a chosen command leads straight back to
 * its slot. Changing the list doesn't touch the menu: updateRecentFileEntries must be called
 * afterwards to rebuild the block there.
 */
#include "ui/recent_files.h"

namespace ui {

namespace {

constexpr std::size_t kShownTail = 18;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Start of the character that ends just before `end`: a UTF-8 sequence
// counts as one character, any other byte as one.
std::size_t charStart(const std::string& s, std::size_t end) {
    // `end` must be above 0, which lastChars ensures before each call.
    std::size_t start = end - 1;
    std::size_t back = 0;
    while (start > 0 && back < 3 && isContinuation(static_cast<unsigned char>(s[start]))) {
        --start;
        ++back;
    }
    const auto lead = static_cast<unsigned char>(s[start]);
    // The lead byte must announce exactly the continuation bytes stepped over. C3 A9 has one and
    // C3 announces one, so both count as one character; a mismatch makes the last byte a character
    // of its own.
    const std::size_t expected = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    return (back > 0 && back == expected) ? start : end - 1;
}

// The last `n` characters of `s`, never splitting a UTF-8 sequence.
std::string lastChars(const std::string& s, std::size_t n, bool& shortened) {
    std::size_t pos = s.size();
    for (std::size_t chars = 0; pos > 0 && chars < n; ++chars) pos = charStart(s, pos);
    // A name of exactly 18 characters reaches position 0 and so counts as not shortened.
    shortened = pos > 0;
    return s.substr(pos);
}

}  // namespace

std::string recentFileText(std::size_t slot, const std::string& name) {
    std::string text = "~" + std::to_string(slot) + "~. ";
    if (name.empty()) return text;
    bool shortened = false;
    std::string piece = lastChars(name, kShownTail, shortened);
    if (!shortened) return text + name;
    // "/home/user/projects/demo/main.asm" in slot 1 leaves the tail "ects/demo/main.asm", which is
    // cut to give "~1~. .../demo/main.asm". A tail without a slash stays whole.
    const auto sep = piece.find('/');
    if (sep != std::string::npos && sep > 0) piece.erase(0, sep);
    return text + "..." + piece;
}

std::vector<MenuEntry> recentFileEntries(const RecentFileList& list) {
    std::vector<MenuEntry> out;
    for (std::size_t i = 0; i < kRecentFileSlots; ++i) {
        // Free slots are left out without renumbering, so the entries after a gap keep their own
        // number and command.
        if (list.names[i].empty()) continue;
        out.push_back(MenuEntry::item(
            recentFileText(i + 1, list.names[i]), {}, KeyCode{0},
            cmd::recentFile(static_cast<int>(i) + 1), HelpCtx{0}));
    }
    return out;
}

void addRecentFile(RecentFileList& list, const std::string& name) {
    // Runs from the oldest slot down, so each name is copied before it is overwritten.
    for (std::size_t i = kRecentFileSlots - 1; i > 0; --i) list.names[i] = list.names[i - 1];
    list.names[0] = name;
}

std::optional<std::string> recentFileForCommand(const RecentFileList& list, CommandCode c) {
    const auto v = value(c);
    // Checking the lower bound first keeps the subtraction below from wrapping. The command range
    // is wider than the list: 238 gives index 5 and is turned away by the slot check.
    if (v < value(cmd::FirstRecentFile) || v > value(cmd::LastRecentFile)) return std::nullopt;
    const std::size_t i = v - value(cmd::FirstRecentFile);
    if (i >= kRecentFileSlots || list.names[i].empty()) return std::nullopt;
    return list.names[i];
}

void updateRecentFileEntries(MenuTree& tree, MenuPlaceholders& places,
                             const RecentFileList& list) {
    if (!places.recentFiles) return;
    replaceBlock(tree, places, *places.recentFiles, recentFileEntries(list));
}

}  // namespace ui
