// The window of a source file: its title (the file name, a duplicate number
// when several windows show one file), the scroll bars and the position
// indicator on its frame, and the source editor inside. The clipboard is a
// window of this kind that hides instead of closing.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "tv/command_codes.h"
#include "tv/window.h"

namespace editor {
class TextEditor;
struct EditorContext;
}  // namespace editor

namespace tv {
class ScrollBar;
}

namespace asmtools {

class AsmEditor;
struct SourceToolsContext;
class SourceToolsHost;

class EditWindow;

// The question which window edits a file, and its answer: the window on the
// same file with the highest duplicate number (the asker while none).
struct FileWindowQuery {
    const EditWindow* asker = nullptr;
    EditWindow* answer = nullptr;
};

// The title of a file window: the file name relative to `currentDir` when
// the file lies below it (else the full path), shortened from the left by
// replacing leading directories with ".../" until it fits `maxWidth` (less 5
// columns for the suffix), then " (n)" for a duplicate number n above 0.
// Without a file name: "Untitled".
std::string editWindowTitle(std::string_view fileName, std::string_view currentDir, int duplicate, int maxWidth);

class EditWindow : public tv::Window {
public:
    // A window on `fileName` (full path; empty for an untitled text) with the
    // window number `number`. valid(cmValid) is false when the file could
    // not be read. The host is the program's and outlives the window.
    EditWindow(const tv::Rect& bounds, std::string fileName, int number, editor::EditorContext& context,
               SourceToolsContext& tools, SourceToolsHost& host);
    // The clipboard window: hidden, untitled, titled "Clipboard"; its editor
    // becomes the context's clipboard.
    static std::unique_ptr<EditWindow> makeClipboard(const tv::Rect& bounds, editor::EditorContext& context,
                                                     SourceToolsContext& tools, SourceToolsHost& host);
    ~EditWindow() override;

    bool isClipboardWindow() const { return clipboard_; }
    editor::TextEditor* editor() const { return editor_; }
    // The source editor; null for the clipboard, whose editor is a plain one.
    AsmEditor* asmEditor() const;
    const std::string& fileName() const;
    tv::ScrollBar* horizontalBar() const { return hBar_; }
    tv::ScrollBar* verticalBar() const { return vBar_; }
    tv::View* indicatorView() const { return indicatorView_; }

    int duplicateNumber() const { return duplicate_; }
    void setDuplicateNumber(int n);
    // Asks the other windows on this file for the highest duplicate number
    // and takes the next one. Runs by itself once the window is in a desktop.
    void numberAmongDuplicates();

    std::string getTitle(int maxWidth) const override;
    void handleEvent(tv::Event& event) override;
    // The clipboard hides. A file window asks its editor (saving a modified
    // text), renumbers the other windows on its file, tells the host and
    // closes.
    void close() override;
    void setState(std::uint16_t flags, bool enable) override;

private:
    EditWindow(const tv::Rect& bounds, std::string fileName, int number, editor::EditorContext& context,
               SourceToolsContext& tools, SourceToolsHost& host, bool clipboard);
    void becameFocused();
    void redrawTitle();

    SourceToolsContext& tools_;
    SourceToolsHost& host_;
    bool clipboard_;
    bool numbered_ = false;
    int duplicate_ = 0;
    editor::TextEditor* editor_ = nullptr;
    tv::ScrollBar* hBar_ = nullptr;
    tv::ScrollBar* vBar_ = nullptr;
    tv::View* indicatorView_ = nullptr;
};

// Closes every file window of `desktop` once all its windows agree to close
// (command 133); the clipboard stays.
void closeAllEditWindows(tv::Group& desktop);

}  // namespace asmtools
