// Told of the editors' texts as they change: after every change of a text
// (the change is complete) and when an editor goes. The recovery copies keep
// their list of texts current through it, so that nothing reads a text
// after its window has closed.
#pragma once

namespace editor {

class TextEditor;

class TextWatch {
public:
    virtual ~TextWatch() = default;
    virtual void textChanged(TextEditor& editor) = 0;
    // `editor` goes: no pointer to it may stay.
    virtual void textGone(TextEditor& editor) = 0;
    // `editor` has read its file from disk.
    virtual void fileOpened(TextEditor& editor) { (void)editor; }
};

}  // namespace editor
