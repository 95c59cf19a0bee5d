/*
 * Reads a target out of the message text itself: leading digits for the line, parentheses for the
 * file. No file is opened or checked for existence.
 */
#include "toolchain/error_jump.h"

namespace toolchain {

std::optional<JumpTarget> jumpTarget(const MessageEntry& entry, StepMode mode,
                                     const std::string& sourceFile,
                                     const std::filesystem::path& currentDir) {
    if (mode == StepMode::Link) return std::nullopt;
    JumpTarget t;
    std::size_t i = 0;
    // The bound is tested before each multiplication, so the value stays at or below 999999999 and
    // fits a 32-bit long.
    while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && t.line < 100000000) {
        t.line = t.line * 10 + (entry[i] - '0');
        ++i;
    }
    std::string file = sourceFile;
    std::size_t open = entry.find('(');
    if (open != std::string::npos) {
        std::size_t close = entry.find(')', open + 1);
        // Without a ")" the name runs to the end of the entry.
        file = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    if (file.empty()) return std::nullopt;
    std::filesystem::path p(file);
    if (p.is_relative()) p = currentDir / p;
    t.file = p.lexically_normal().string();
    return t;
}

}  // namespace toolchain
