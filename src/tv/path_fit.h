// A path shown in a field of a few columns: shortened from the left, so
// that the file's name and the directories nearest it stay ("…/dir/name.asm").
#pragma once
#include <string>
#include <string_view>

namespace tv {

// The path as it is when it fits `columns`; else its last components after
// "…/", as many as fit; a name longer than the field alone keeps its end.
std::string fitPath(std::string_view path, int columns);

}  // namespace tv
