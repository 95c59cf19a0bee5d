// What an editor view needs from the program it runs in, beyond the editor
// layer. The program implements it and hands it to every editor view it
// makes, so no editor runs without one.
#pragma once
#include <string>

namespace editor {

class EditorHost {
public:
    // A text changed: what was assembled and linked from it is out of date.
    virtual void sourceEdited() = 0;
    // Text copied or cut, for the system clipboard's outside programs
    // (wl-copy, xclip, xsel); never waits for them.
    virtual void copyToSystemClipboard(const std::string& text) = 0;

protected:
    ~EditorHost() = default;
};

}  // namespace editor
