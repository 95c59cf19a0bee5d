// Comparison of language-file names (key and command names) with the names
// of the fixed tables: letter case does not matter. The tables hold ASCII
// names only, so bytes beyond ASCII in a name never match any row.
#pragma once
#include <string_view>

#include "text/strings.h"

namespace ui {

constexpr bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (text::upper(a[i]) != text::upper(b[i])) return false;
    return true;
}

}  // namespace ui
