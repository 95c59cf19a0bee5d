// Palettes map a view's colour index (1-based) to an index of its owner's
// palette, up to the program's palette whose entries are attributes.
#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

using Palette = std::string_view;

// Attribute shown when a colour index falls outside a palette.
inline constexpr std::uint8_t kErrorAttr = 0xCF;

}  // namespace tv
