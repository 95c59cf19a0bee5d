// The border of a window: title, number, close and zoom icons.
#pragma once
#include "tv/view.h"

namespace tv {

class Frame : public View {
public:
    explicit Frame(const Rect& bounds);
};

}  // namespace tv
