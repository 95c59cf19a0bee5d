// The numbered file windows: numbers 1 to 15 with the full path shown in
// each, the mask of numbers in use, the count of open file windows and the
// number of the window the build commands act on.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tv/geometry.h"

namespace app {

constexpr int kMaxFileWindows = 15;

class FileWindowTable {
public:
    // Marks the lowest free number (1..15) used, counts the window and
    // returns the number; 0 when all fifteen are in use (the window is still
    // counted, as it still is a file window).
    int claimNumber();
    // Empties the slot of `number` (0 allowed: an unnumbered window) and
    // lowers the count.
    void release(int number);

    void setName(int number, std::string fullPath);
    // The slot's full path, empty when free or out of range.
    const std::string& name(int number) const;
    bool inUse(int number) const;
    // Bit n-1 stands for number n.
    std::uint16_t mask() const { return mask_; }
    int count() const { return count_; }
    // Open and New are disabled while this holds.
    bool full() const { return count_ >= kMaxFileWindows; }
    // The window whose file the build commands act on; 0 for none.
    int current = 0;

private:
    std::array<std::string, kMaxFileWindows> names_;
    std::uint16_t mask_ = 0;
    int count_ = 0;
};

// The extension (with its dot) that new files get from the open mask:
// "*.ASM" gives ".ASM". A mask whose extension holds wildcards, or that has
// none, gives no extension; of a list "a;b" the first mask counts.
std::string maskExtension(std::string_view openMask);

// "NONAME" + the number as two digits + the mask's extension; while a file
// of that name exists the number is raised and the name tried again.
std::string nonameFileName(int number, std::string_view openMask,
                           const std::function<bool(const std::string&)>& exists);

// The bounds of a new file window: the desktop's extent with its top-left
// corner moved to (n, n), n the number of file windows already open. A corner
// that would leave too little room stays where the room ends.
tv::Rect fileWindowBounds(const tv::Rect& desktopExtent, int openBefore);

// The absolute, normalised form of a file name (relative to the current
// directory). The name itself is not changed otherwise.
std::string fullPath(const std::string& name);

}  // namespace app
