// The source editor that every file window holds: the text editor with
// syntax colouring and line decorations (bookmarks, the line of a tool
// message) in its row drawing, and the commands of the source tools.
#pragma once
#include <array>
#include <cstdint>

#include "asmtools/c_colouring.h"
#include "asmtools/live_marks.h"
#include "asmtools/row_cells.h"
#include "asmtools/source_tools_context.h"
#include "asmtools/source_tools_host.h"
#include "asmtools/syntax_colouring.h"
#include "editor/text_editor.h"
#include "tv/command_codes.h"

namespace asmtools {

// Help context of a source editor: F1 in an edit window shows the
// editor's keys and its local menu.
inline constexpr tv::HelpCtx hcEditWindow{1098};

class AsmEditor : public editor::TextEditor {
public:
    AsmEditor(const tv::Rect& bounds, tv::ScrollBar* hBar, tv::ScrollBar* vBar,
              editor::EditorIndicator* indicator, tv::View* indicatorView, editor::EditorContext& context,
              SourceToolsContext& tools, SourceToolsHost& host);
    ~AsmEditor() override;

    SourceToolsContext& tools() const { return tools_; }
    SourceToolsHost& sourceHost() const { return host_; }

    void handleEvent(tv::Event& event) override;
    // The editor's help context while no prefix key waits (the view's own,
    // else hcEditWindow), so F1 always finds the editor's help.
    tv::HelpCtx getHelpCtx() const override;
    // An editor that takes the focus shows a pending error line at once.
    void setState(std::uint16_t flags, bool enable) override;
    void drawAsmLines(editor::LineIndex first, int count) override;
    void drawCLines(editor::LineIndex first, int count) override;
    // The duplicate number of the window, shown in the close question.
    int copyNumber() const override;

    // Sets the program-wide source kind and colouring from this editor's
    // file name (when its window becomes the focused one).
    void chooseSourceKind();
    // Go to line n (1-based): column 0 of that line, limited to the text,
    // centred in the view; a pending error-line mark moves with it.
    void gotoLine(std::uint32_t n);
    // Clears bookmark n (0 to 9), or all ten for -1.
    void clearBookmarks(int n);
    // True while this editor shows the error-line mark.
    bool showsErrorLine() const;
    // Shows a pending error-line mark when it is meant for this editor.
    void serveErrorMark();
    // What the last live check said about this text, drawn with its rows.
    const LiveMarks& liveMarks() const { return liveMarks_; }
    void setLiveMarks(LiveMarks marks);
    // The machine-code column beside the text (the marks' code).
    bool codeColumnShown() const { return codeColumn_; }
    void showCodeColumn(bool on);

private:
    void drawSourceLines(editor::LineIndex first, int count);
    void endErrorMark();
    // The source tools' commands; true when the event is dealt with.
    void sourceCommand(tv::Event& event);
    bool autosaveFails();
    void waitForBookmarkKey();

    SourceToolsContext& tools_;
    SourceToolsHost& host_;
    ColourScratch scratch_;
    RowCells row_;  // the row as the colouring sees it, reused
    CLineStates cLineStates_;
    LiveMarks liveMarks_;
    bool codeColumn_ = false;
    void drawLiveDecorations(RowCells& row, editor::LineIndex line, std::string_view text, int scrollColumn);
};

}  // namespace asmtools
