// A bookmark of an editor.
#pragma once
#include "editor/text_types.h"

namespace editor {

// The cursor and scroll position when the bookmark was placed.
struct Mark {
    TextPos cursor{Column{0}, LineIndex{-1}};
    TextPos scroll;
    bool isSet() const { return cursor.line != LineIndex{-1}; }
};

}  // namespace editor
