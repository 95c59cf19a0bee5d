// The help's program-wide state: whether a help window is up, where it was
// last, and the keyword a topic search left for it. One per program.
#pragma once
#include <optional>
#include <string>

#include "tv/geometry.h"

namespace utils {

struct HelpState {
    bool open = false;
    std::optional<tv::Rect> bounds;  // remembered at Esc, until the program ends
    // The topic search's keyword, looked for when the viewer sees its first event.
    bool searchPending = false;
    std::string keyword;
};

}  // namespace utils
