// The editor view: shows one text in a window with its scroll bars and
// position indicator, draws the visible lines with the block, and routes
// keys, mouse, paste, commands and broadcasts to the editing logic of
// EditorCore. AsmEditor derives from it and recolours the lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_context.h"
#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "tv/view.h"

namespace tv {
class ScrollBar;
}

namespace editor {

class TextEditor;

// What the position indicator shows of its editor.
struct IndicatorState {
    TextPos location;
    bool modified = false;
    bool overwrite = false;
    bool autoIndent = false;
    bool columnMode = false;
    std::uint8_t charAtCursor = 0;  // 13 past a line's end, 27 past the last line's end
    std::array<bool, 10> markSet{};
};

// The position indicator's side of the connection (a view of its own).
class EditorIndicator {
public:
    virtual ~EditorIndicator() = default;
    virtual void update(const IndicatorState& state) = 0;
};

class TextEditor : public tv::View, private CoreObserver {
public:
    // The bars and the indicator are peers in the same window and may be
    // null; the host is the program's and outlives the view.
    TextEditor(const tv::Rect& bounds, tv::ScrollBar* hBar, tv::ScrollBar* vBar, EditorIndicator* indicator,
               tv::View* indicatorView, EditorContext& context, EditorHost& host);
    ~TextEditor() override;

    // Loads the named file through loadTextFile() and remembers whether that
    // worked: valid(cmValid) answers it. Call once after construction.
    bool open(const std::string& fileName);
    // Reads the file into the text through the file commands' one loader:
    // a missing file (or an empty name) gives one empty line, split long
    // lines are told once; any other open or read failure answers false.
    virtual bool loadTextFile(const std::string& fileName);

    EditorCore& core() { return core_; }
    const EditorCore& core() const { return core_; }
    EditorContext& context() const { return core_.context(); }
    EditorHost& host() const { return host_; }
    TextStorage& storage() { return core_.text(); }

    // --- file identity, kept for the file operations ---
    std::string fileName;          // full path as the file commands keep it; empty when untitled
    // The name was made up for a new window (NONAME01.ASM): until something
    // is saved under it the text counts as untitled.
    bool madeUpName = false;
    std::int64_t fileTimeNs = 0;   // modification time when the file was read
    std::int64_t fileSize = 0;     // and its size then
    bool loadReported = false;     // a failed load has told the user why
    std::uint8_t indicatorStale = 0;

    tv::ScrollBar* horizontalBar() const { return hBar_; }
    tv::ScrollBar* verticalBar() const { return vBar_; }
    EditorIndicator* indicator() const { return indicator_; }

    // --- operations for the other parts of the editor and the source tools ---
    void setCursorPos(Column col, LineIndex line, int blockMode = bmNone) { core_.setCursorPos(col, line, blockMode); }
    void keepCursorVisible(bool centre) { core_.keepCursorVisible(centre); }
    void scrollView(Column col, LineIndex line) { core_.scrollView(col, line); }
    void beginUpdate() { core_.beginUpdate(); }
    void endUpdate() { core_.endUpdate(); }
    void requestRedraw(unsigned flags) { core_.requestRedraw(flags); }
    bool hasBlock() const { return core_.hasBlock(); }
    bool isClipboard() const;
    TextPos cursorPos() const { return core_.cursor(); }
    bool modified() const { return core_.modified(); }
    void setModified(bool on) { core_.setModified(on); }
    // Restores a cursor from a stored desktop: no block, the cursor centred.
    void restoreCursor(TextPos pos);

    IndicatorState indicatorState() const;
    void updateIndicator();
    virtual void enableEditCommands();
    // The window's copy number for messages (" (2)"); 0 when it has none.
    virtual int copyNumber() const { return 0; }

    // Clipboard commands through the context's clipboard editor (the
    // free functions of clipboard.h on the two cores).
    void copyToClipboard();
    // Hands the clipboard's newest entry to the system clipboard.
    void shareClipboard(EditorCore& board);
    void cutToClipboard();
    // The system clipboard's text when it is newer than what copy last put
    // there (see SystemClipboard), else the clipboard editor's block.
    void pasteFromClipboard();
    // Text from outside through the paste path (line ends, limits, bytes
    // kept); it becomes the block, the cursor at its start.
    void pasteOutsideText(std::string_view bytes);
    // Paste asks the system clipboard: the setting is on and a reader is set.
    bool systemPasteOn() const;

    // --- view ---
    void draw() override;
    tv::Palette getPalette() const override;
    tv::HelpCtx getHelpCtx() const override;
    void handleEvent(tv::Event& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    void changeBounds(const tv::Rect& bounds) override;
    bool valid(tv::CommandCode command) override;
    // Asks before an edit when the file changed on disk; true when it was
    // reloaded and the edit should be dropped.
    bool fileChangedBeforeEdit();

    // Row drawing: the base versions draw plain text; AsmEditor colours.
    virtual void drawAsmLines(LineIndex first, int count);
    virtual void drawCLines(LineIndex first, int count);
    // Builds the cells of a line (tabs expanded, UTF-8 by width, other bytes
    // as code page 437 glyphs) up to `width` cells.
    static void expandLine(std::vector<tv::Cell>& cells, std::string_view bytes, int width, int tabSize,
                           std::uint8_t attr);
    // Paints the block part of a row built by expandLine.
    void markBlockCells(std::vector<tv::Cell>& cells, LineIndex line) const;

protected:
    // Draws `count` rows from the text line `first`, by the source kind.
    void drawLines(LineIndex first, int count);
    void drawPlainLines(LineIndex first, int count);
    // Writes one built row to the view at its row, from the scroll column.
    void putRow(int row, std::vector<tv::Cell>& cells);
    void applyRedraw(unsigned flags);
    void handleMouse(tv::Event& event);
    bool handleViewCommand(std::uint16_t command);
    std::vector<tv::Cell> rowCells_;  // the one row buffer, reused

private:
    // What the core reports.
    void redraw(unsigned flags) override { applyRedraw(flags); }
    void cursorShapeChanged() override { updateCursorShape(); }
    void pushKey(term::KeyCode key) override;
    void beep() override;
    void textChanged() override;
    void whenKeysHandled(std::function<void()> done) override;

    void updateCursorShape();
    EditorHost& host_;
    EditorCore core_;
    tv::ScrollBar* hBar_;
    tv::ScrollBar* vBar_;
    EditorIndicator* indicator_;
    tv::View* indicatorView_;
    bool loaded_ = true;
};

}  // namespace editor
