/*
 * Keeps the bookkeeping of numbered windows in three parts that change together: a bit mask of
 * numbers, the names by number, and a count that also covers windows without a number. Each
 * claimNumber needs one matching release. The free functions supply what a new window needs: its
 * made-up name, its bounds and the full form of its path.
 */
#include "app/files/file_window_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace app {

int FileWindowTable::claimNumber() {
    ++count_;
    // With numbers 1 and 3 in use the mask is 0b101; n = 2 tests bit 0b010, finds it clear, sets
    // it and returns 2.
    for (int n = 1; n <= kMaxFileWindows; ++n) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (n - 1));
        if (!(mask_ & bit)) {
            mask_ |= bit;
            return n;
        }
    }
    return 0;
}

void FileWindowTable::release(int number) {
    if (number >= 1 && number <= kMaxFileWindows) {
        mask_ &= static_cast<std::uint16_t>(~(1u << (number - 1)));
        names_[static_cast<std::size_t>(number - 1)].clear();
    }
    // Lowered for number 0 too, since claimNumber counted that window as well.
    if (count_ > 0) --count_;
    if (current == number) current = 0;
}

void FileWindowTable::setName(int number, std::string path) {
    if (number >= 1 && number <= kMaxFileWindows) names_[static_cast<std::size_t>(number - 1)] = std::move(path);
}

const std::string& FileWindowTable::name(int number) const {
    static const std::string empty;
    if (number < 1 || number > kMaxFileWindows) return empty;
    return names_[static_cast<std::size_t>(number - 1)];
}

bool FileWindowTable::inUse(int number) const {
    return number >= 1 && number <= kMaxFileWindows && (mask_ & (1u << (number - 1)));
}

std::string maskExtension(std::string_view mask) {
    mask = mask.substr(0, mask.find(';'));
    const auto slash = mask.rfind('/');
    if (slash != std::string_view::npos) mask.remove_prefix(slash + 1);
    const auto dot = mask.rfind('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view ext = mask.substr(dot);
    // A lone dot, as in "*.", counts as no extension.
    if (ext.size() < 2 || ext.find_first_of("*?") != std::string_view::npos) return {};
    return std::string(ext);
}

std::string nonameFileName(int number, std::string_view openMask,
                           const std::function<bool(const std::string&)>& exists) {
    const std::string ext = maskExtension(openMask);
    // Number 3 tries NONAME03, then NONAME04 and so on; an empty `exists` accepts the first name.
    for (;; ++number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", number);
        std::string name = "NONAME" + std::string(digits) + ext;
        if (!exists || !exists(name)) return name;
    }
}

tv::Rect fileWindowBounds(const tv::Rect& extent, int openBefore) {
    tv::Rect r = extent;
    // Keep a window of at least the framework's smallest size on the desktop.
    const int maxX = std::max(extent.a.x, extent.b.x - 16);
    // On an extent from (0, 0) to (80, 23) the top edge stops at 17, however many windows are
    // open. The outer max keeps the corner inside an extent smaller than the minimum.
    const int maxY = std::max(extent.a.y, extent.b.y - 6);
    r.a.x = std::min(extent.a.x + openBefore, maxX);
    r.a.y = std::min(extent.a.y + openBefore, maxY);
    return r;
}

std::string fullPath(const std::string& name) {
    if (name.empty()) return name;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(name, ec);
    if (ec) return name;
    return p.lexically_normal().string();
}

}  // namespace app
