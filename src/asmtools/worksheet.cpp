/*
 * Lists what a scan found in an editor's text in a window and moves that editor to the row the
 * user picks. A scan command collects the rows and hands them to openWorksheet, which puts the
 * window on the desktop. A pick goes from the list to the window, which stores it and posts a
 * close command; close() then destroys the window and gives the jump to the source editor.
 * SheetsContext links the runs: its open pointer allows one worksheet at a time, and runWorksheet
 * takes the starting focus from its last chosen row.
 */
#include "asmtools/worksheet.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "asmtools/asm_editor.h"
#include "asmtools/c_functions.h"
#include "asmtools/edit_window.h"
#include "asmtools/jump_destination.h"
#include "editor/text_editor.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace asmtools {
namespace {

// Sent straight to the source editor after a choice, so that it is the
// editor that serves the pending jump.
constexpr tv::CommandCode cmServePendingJump{60100};

constexpr std::string_view kNoMemoryText = " Not enough memory to generate Workseet";
constexpr std::string_view kNoBugsText = "No possible bugs found!";
constexpr std::string_view kNoFunctionsText = "No function definitions found!";
constexpr std::string_view kScanIsForAssemblyText = "The heuristic scan is for assembly sources.";

// One row of the window's normal text.
class WorksheetHeadingView : public tv::View {
public:
    WorksheetHeadingView(const tv::Rect& bounds, std::string text) : tv::View(bounds), text_(std::move(text)) {
        growMode = tv::gfGrowHiX;
    }
    void draw() override {
        fillView(*this, U' ', 1);
        writeStr(0, 0, text_, 1);
    }
    tv::Palette getPalette() const override { return tv::Palette("\x06", 1); }

private:
    std::string text_;
};

// Normal text, focused and selected rows, divider: window entries 6, 7, 7, 5.
constexpr char kListPalette[] = {6, 7, 7, 5};

void show(AsmEditor& editor, std::string_view text, std::uint16_t flags) { editor.sourceHost().showMessage(text, flags); }

// Between lines of a scan: true when Esc was pressed. Looks at the input
// at the first line and then at most every few milliseconds, so a large
// file scans at full speed. Other input stays queued.
StopRequest escapeCheck(AsmEditor& editor) {
    tv::Program* program = editor.program();
    // Without a program there is no input to look at. The empty StopRequest means "never stop",
    // and the scanners test for it before calling.
    if (!program) return {};
    using Clock = std::chrono::steady_clock;
    // The lambda keeps the time of its last look between calls, hence mutable. It starts at the
    // clock's epoch, so that the first call is not held back by the 20 ms gate.
    return [program, last = Clock::time_point{}]() mutable {
        const Clock::time_point now = Clock::now();
        if (now - last < std::chrono::milliseconds(20)) return false;
        last = now;
        const int tick = program->tickMs;
        // The zero tick is for this one getEvent; the old value goes back right after it, before
        // any return.
        program->tickMs = 0;
        tv::Event e;
        program->getEvent(e);
        program->tickMs = tick;
        if (e.what == tv::evKeyDown && e.key.code == term::kbEsc) return true;
        // Events are handed back, not handled here, because handling one could change the text
        // that the scan's string views point into. Esc is not handed back: it is used up by ending
        // the scan.
        if (e.what != tv::evNothing) program->putEvent(e);
        return false;
    };
}

// Null when the editor does not sit directly in an EditWindow; openWorksheet then opens nothing.
EditWindow* sourceWindowOf(AsmEditor& editor) { return dynamic_cast<EditWindow*>(editor.owner()); }

// The comment character of the editor's source: "#" for GNU as in AT&T syntax.
char sourceDelimiter(AsmEditor& editor) {
    return editor.tools().source.att ? '#' : editor.context().settings.commentDelimiter;
}

}  // namespace

std::string worksheetHeading(SheetHeading heading) {
    const char* kind = " PROCEDURES";
    switch (heading) {
    case SheetHeading::Procedures: break;
    case SheetHeading::Functions: kind = " FUNCTIONS"; break;
    case SheetHeading::Macros: kind = " MACROS"; break;
    case SheetHeading::Data: kind = " DATA"; break;
    case SheetHeading::HeuristicScan: kind = " HEURISTIC SCAN"; break;
    }
    std::string s = std::string(kind) + "      Keys: Space = GOTO";
    // The key hint is 24 characters long and the longest kind, " HEURISTIC SCAN", has 15, which
    // makes 39, so the cut only matters for a longer kind added later.
    if (s.size() > 40) s.resize(40);
    return s;
}

// --- the list ---

WorksheetList::WorksheetList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, std::vector<WorksheetRow> rows,
                             WorksheetWindow& window)
    : tv::ListViewer(bounds, 1, nullptr, vScrollBar), rows_(std::move(rows)), window_(window) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    // Counts rows_, because the parameter `rows` has already been moved from.
    setRange(static_cast<int>(rows_.size()));
}

std::string WorksheetList::getText(int item, int) const {
    if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(item)].text;
}

bool WorksheetList::selectItem(int item) {
    if (item < 0 || item >= static_cast<int>(rows_.size())) return false;
    window_.sheets().lastChosenRow = item + 1;
    const WorksheetRow& row = rows_[static_cast<std::size_t>(item)];
    if (row.line != 0) window_.chooseTarget(row);
    return true;
}

tv::Palette WorksheetList::getPalette() const { return tv::Palette(kListPalette, sizeof kListPalette); }

// --- the window ---

WorksheetWindow::WorksheetWindow(const tv::Rect& bounds, SheetHeading heading, std::vector<WorksheetRow> rows,
                                 int focusRow, EditWindow& source, SheetsContext& sheets)
    : tv::Window(bounds, "Worksheet", tv::wnNoNumber),
      sheets_(sheets),
      source_(&source),
      sourceNumber_(source.number()),
      sourceFile_(source.fileName()) {
    paletteKind = tv::WindowPalette::Gray;
    flags = tv::wfMove | tv::wfGrow | tv::wfClose | tv::wfZoom;
    tv::Rect r = getExtent();
    r.grow(-1, -1);
    add(std::make_unique<WorksheetHeadingView>(tv::Rect(r.a.x, r.a.y, r.b.x, r.a.y + 1), worksheetHeading(heading)));
    tv::ScrollBar* bar = standardScrollBar(true, true);
    // Taken before `rows` is moved into the list below, since the focus check still needs the
    // count.
    const int count = static_cast<int>(rows.size());
    // The heading has the first row inside the frame and the list the rest. The max keeps the
    // list's bottom from rising above its top when the window is very low.
    list_ = add(std::make_unique<WorksheetList>(tv::Rect(r.a.x, r.a.y + 1, r.b.x, std::max(r.a.y + 1, r.b.y)), bar,
                                                std::move(rows), *this));
    // A remembered row may come from a longer list, or be -1 when none is stored; both fall back
    // to the first row.
    list_->focusItemNum(focusRow >= 0 && focusRow < count ? focusRow : 0);
    list_->select();
    sheets_.open = this;
}

void WorksheetWindow::handleEvent(tv::Event& event) {
    // Esc closes the worksheet, as it closes the other lists of the program.
    if (event.what == tv::evKeyDown && event.key.code == term::kbEsc) {
        // close() can destroy this window, so the event is cleared before it and the method
        // returns straight after it without touching a member.
        clearEvent(event);
        close();
        return;
    }
    tv::Window::handleEvent(event);
}

WorksheetWindow::~WorksheetWindow() {
    // Clears the shared pointer only if it still names this window. The context is held by
    // reference and so must outlive the window.
    if (sheets_.open == this) sheets_.open = nullptr;
}

void WorksheetWindow::chooseTarget(const WorksheetRow& row) {
    // The first choice wins. A second one arriving before the close command is handled would
    // replace the target and queue another close.
    if (chosen_) return;
    chosen_ = true;
    target_ = row;
    // Closing from inside the list's own key handling would pull the list
    // from under it: the window closes on its next event instead.
    tv::Event e = tv::Event::command(tv::cmClose);
    // Addresses the command to this window, so that another window that sees it does not close in
    // its place.
    e.message.infoPtr = this;
    putEvent(e);
}

EditWindow* WorksheetWindow::liveSource() const {
    tv::Group* desk = owner();
    if (!desk) return nullptr;
    // The source window may have been closed while the worksheet was open, so source_ is compared
    // with the desktop's children before it is followed. The number and file name then rule out a
    // new window that was allocated at the same address. A source whose name has changed since no
    // longer matches either.
    for (tv::View* v : desk->children())
        if (v == source_ && source_->number() == sourceNumber_ && source_->fileName() == sourceFile_) return source_;
    return nullptr;
}

void WorksheetWindow::close() {
    // Without a choice there is no jump to hand over, and a modal window must not be destroyed
    // from here, so both take the base class's way out.
    if (!chosen_ || getState(tv::sfModal)) {
        tv::Window::close();
        return;
    }
    tv::Group* desk = owner();
    EditWindow* source = liveSource();
    editor::TextEditor* target = source ? source->editor() : nullptr;
    // A copy, because target_ dies with the window in destroy() below, while the jump is filled in
    // after it.
    const WorksheetRow row = target_;
    // The source comes forward before the jump is set: the focus changes
    // reach every editor, and the jump is for this one alone.
    if (source) source->select();
    if (desk) desk->destroy(this);  // `this` is gone from here on
    // With the source gone, the worksheet still closes and the choice is dropped.
    if (!target) return;
    editor::PendingJump& jump = target->context().pendingJump;
    jump.set = true;
    jump.column = row.column.value();
    jump.line = row.line;
    tv::View::message(target, tv::evBroadcast, cmServePendingJump, nullptr);
}

tv::Rect worksheetBounds(tv::Point editorSize, tv::Point desktopSize) {
    constexpr int kMinWidth = 16, kMinHeight = 6;
    // An editor of 78 by 21 on a desktop of 80 by 23 gives columns 0 to 78 and rows 1 to 20. The
    // inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined behaviour. On a desktop smaller than 16 by 6 the minimum size wins and the window
    // sticks out.
    const int width = std::clamp(editorSize.x, kMinWidth, std::max(kMinWidth, desktopSize.x));
    const int top = std::min(1, std::max(0, desktopSize.y - kMinHeight));
    const int bottom = std::clamp(editorSize.y - 1, top + kMinHeight, std::max(top + kMinHeight, desktopSize.y));
    return tv::Rect(0, top, width, bottom);
}

std::vector<std::string_view> editorLines(editor::TextEditor& editor) {
    const editor::TextStorage& text = editor.core().text();
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(text.lineCount().value()));
    for (editor::LineIndex i{0}; i < text.lineCount(); ++i) lines.push_back(text.lineText(i));
    return lines;
}

WorksheetWindow* openWorksheet(AsmEditor& editor, SheetsContext& sheets, SheetHeading heading,
                               std::vector<WorksheetRow> rows, int focusRow) {
    if (sheets.open || rows.empty()) return nullptr;
    tv::Program* program = editor.program();
    EditWindow* source = sourceWindowOf(editor);
    if (!program || !program->desktop() || !source) return nullptr;
    // A copy for the program-wide list; it has to come before `rows` is moved into the window.
    sheets.rows = rows;
    const tv::Rect bounds = worksheetBounds(editor.size(), program->desktop()->size());
    auto window = std::make_unique<WorksheetWindow>(bounds, heading, std::move(rows), focusRow, *source, sheets);
    // Kept because the unique_ptr is empty once insertWindow has taken it.
    WorksheetWindow* w = window.get();
    if (!program->insertWindow(std::move(window))) return nullptr;
    w->select();
    return w;
}

void runWorksheet(AsmEditor& editor, SheetsContext& sheets, WorksheetKind kind) {
    if (sheets.open) return;
    // The try spans reading the lines, scanning and building the window, so running out of memory
    // in any of them ends in a message.
    try {
        const std::vector<std::string_view> lines = editorLines(editor);
        const int tab = editor.core().text().tabSize;
        std::vector<WorksheetRow> rows;
        SheetHeading heading = SheetHeading::Procedures;
        switch (kind) {
        case WorksheetKind::Procedures:
            // A scan stopped with Esc still returns the rows found so far, and they are shown like
            // a full result.
            rows = scanProcedures(lines, tab, escapeCheck(editor), sourceDelimiter(editor), editor.tools().functionWords);
            break;
        case WorksheetKind::Functions:
            heading = SheetHeading::Functions;
            rows = scanCFunctions(lines, tab);
            // Only this kind reports an empty result; for the others openWorksheet returns without
            // opening anything.
            if (rows.empty()) {
                show(editor, kNoFunctionsText, tv::mfInformation | tv::mfOKButton);
                return;
            }
            break;
        case WorksheetKind::Macros:
            heading = SheetHeading::Macros;
            rows = scanMacros(lines, tab, escapeCheck(editor), sourceDelimiter(editor));
            break;
        case WorksheetKind::Data:
            heading = SheetHeading::Data;
            rows = scanData(lines, editor.context().settings.commentDelimiter, tab);
            break;
        }
        // The remembered row is shared by all kinds of worksheet, so it may lie past the end of
        // this list; the window then focuses its first row.
        openWorksheet(editor, sheets, heading, std::move(rows), sheets.lastChosenRow - 1);
    } catch (const std::bad_alloc&) {
        show(editor, kNoMemoryText, tv::mfError | tv::mfOKButton);
    }
}

void runHeuristicScan(AsmEditor& editor, SheetsContext& sheets) {
    if (sheets.open) return;
    if (editor.tools().source.kind == SourceKind::C) {
        show(editor, kScanIsForAssemblyText, tv::mfInformation | tv::mfOKButton);
        return;
    }
    try {
        const HeuristicScanOptions options = editor.sourceHost().heuristicScanOptions();
        std::vector<WorksheetRow> rows =
            heuristicScanRows(editorLines(editor), options, sourceDelimiter(editor), editor.tools().functionWords);
        if (rows.empty()) {
            show(editor, kNoBugsText, tv::mfInformation | tv::mfOKButton);
            return;
        }
        // Focuses the third row, counting from 0, or the first if there are fewer than three.
        openWorksheet(editor, sheets, SheetHeading::HeuristicScan, std::move(rows), 2);
    } catch (const std::bad_alloc&) {
        show(editor, kNoMemoryText, tv::mfError | tv::mfOKButton);
    }
}

}  // namespace asmtools
