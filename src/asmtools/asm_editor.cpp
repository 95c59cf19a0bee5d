/*
 * Extends the text editor with coloured and decorated source rows, an error-line mark and the
 * commands of the source tools. To draw, a text line is expanded to one entry per character,
 * coloured, turned into screen cells and put on the view. For input, the base editor handles an
 * event first, then a waiting error mark is served, and what is still a command goes to
 * sourceCommand. The mark, the source kind and the scheduler's state live in a context held by
 * reference, so editors given the same one share them.
 */
#include "text/utf8.h"
#include "asmtools/asm_editor.h"

#include <algorithm>

#include "asmtools/c_jump.h"
#include "asmtools/edit_window.h"
#include "asmtools/goto_line_dialog.h"
#include "asmtools/jump_destination.h"
#include "asmtools/print_command.h"
#include "asmtools/repeat_key.h"
#include "asmtools/scheduler_column.h"
#include "asmtools/source_row.h"
#include "asmtools/worksheet.h"
#include "editor/columns.h"
#include "editor/file_services.h"
#include "editor/search.h"
#include "editor/utf8.h"
#include "tv/message_box.h"

namespace asmtools {
namespace {

using editor::Column;
using editor::LineIndex;

// The operands after `word` on `line`, up to the comment: what the topic
// search tells same-named instructions apart by.
std::string operandsAfter(std::string_view line, std::string_view word, char commentDelimiter) {
    const std::size_t at = line.find(word);
    if (at == std::string_view::npos) return {};
    // For "add eax, ebx ; sum" with the word "add" and the delimiter ";" the result is " eax, ebx
    // ", blanks kept.
    std::string_view rest = line.substr(at + word.size());
    if (const std::size_t c = rest.find(commentDelimiter); c != std::string_view::npos) rest = rest.substr(0, c);
    return std::string(rest);
}

// Collects what the row decorations ask of the view: the block is painted
// on the screen cells afterwards, by the editor's own block painting.
class ViewRowHooks final : public RowHooks {
public:
    ViewRowHooks(SchedulerRecord& scheduler, editor::EditorSettings& settings, ScheduledRowPlace& place)
        : scheduler_(scheduler), settings_(settings), place_(place) {}
    void markBlock(RowCells&) override { blockWanted = true; }
    void schedule(RowCells& row, const AsmRowInfo& info) override {
        settings_.schedulerTextWidth = schedulerColumn(place_.viewWidth);
        scheduleSourceRow(scheduler_, row, info, place_, settings_.commentDelimiter);
        place_.firstOfDrawing = false;  // the scheduler has started afresh
    }
    bool blockWanted = false;

private:
    SchedulerRecord& scheduler_;
    editor::EditorSettings& settings_;
    ScheduledRowPlace& place_;
};

// The characters of a line as the colouring sees them, one entry per
// character, over `width` columns: the same cells as the editor's own line
// expansion (tabs to the next stop, UTF-8 by width, other bytes as their
// code page 437 glyph, a wide character that does not fit as a blank), with
// a quick path for printable ASCII.
void expandRow(RowCells& row, std::string_view bytes, int width, int tabSize, std::uint8_t attr) {
    row.clear();
    const int tab = tabSize < 1 ? 1 : tabSize;
    int x = 0;
    for (std::size_t i = 0; i < bytes.size() && x < width;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {
            row.push_back(RowCell{b, attr, 1});
            ++x;
            ++i;
            continue;
        }
        if (b == '\t') {
            // With tab size 8 and x at 3 the next stop is (3 / 8 + 1) * 8 = 8, so five blanks are
            // added, fewer when the row ends first.
            for (const int end = std::min(width, (x / tab + 1) * tab); x < end; ++x) row.push_back(RowCell{U' ', attr, 1});
            ++i;
            continue;
        }
        const text::Utf8Char c = text::decodeUtf8(bytes, i);
        const int w = c.valid ? editor::codePointWidth(c.cp) : 1;
        if (w == 2 && x + 1 >= width) row.push_back(RowCell{U' ', attr, 1});  // half a character does not fit
        else row.push_back(RowCell{editor::glyphOf(c), attr, static_cast<std::uint8_t>(w)});
        x += w;
        i += static_cast<std::size_t>(c.length);
    }
    // The row is filled up to width, so an empty line or one past the end of the text still covers
    // its whole view row.
    for (; x < width; ++x) row.push_back(RowCell{U' ', attr, 1});
}

void toScreenCells(const RowCells& row, std::vector<tv::Cell>& cells) {
    std::size_t x = 0;
    for (const RowCell& rc : row) {
        if (x >= cells.size()) return;
        cells[x++] = tv::Cell{rc.ch, rc.attr};
        // A wide character is one entry in the row but two screen cells, the second being a tail
        // cell.
        for (int i = 1; i < rc.width && x < cells.size(); ++i) cells[x++] = tv::Cell{term::kWideTail, rc.attr};
    }
}

}  // namespace

AsmEditor::AsmEditor(const tv::Rect& bounds, tv::ScrollBar* hBar, tv::ScrollBar* vBar,
                     editor::EditorIndicator* indicator, tv::View* indicatorView, editor::EditorContext& context,
                     SourceToolsContext& tools, SourceToolsHost& host)
    : TextEditor(bounds, hBar, vBar, indicator, indicatorView, context, host), tools_(tools), host_(host) {
    row_.reserve(static_cast<std::size_t>(editor::kMaxColumns.value()) + 1);
}

AsmEditor::~AsmEditor() {
    // The shared mark holds a plain pointer to its editor, which would dangle after this. A mark
    // meant for another editor stays.
    if (tools_.errorMark.editor == this) tools_.errorMark = {};
}

// --- drawing ---

void AsmEditor::drawAsmLines(LineIndex first, int count) { drawSourceLines(first, count); }
void AsmEditor::drawCLines(LineIndex first, int count) { drawSourceLines(first, count); }

// Both drawing entries end here, because the colouring is picked from tools_.source and not from
// which of the two was called.
void AsmEditor::drawSourceLines(LineIndex first, int count) {
    // This must come before the states are asked for: it drops those below the first edited line,
    // which would otherwise colour rows from the old text.
    cLineStates_.follow(core().text());
    const editor::TextStorage& text = core().text();
    const bool cRows = tools_.source.kind == SourceKind::C && tools_.source.colouring;
    const editor::TextPos scroll = core().scroll();
    const editor::TextPos cursor = core().cursor();
    // Rows are built from column 0 and not from the scroll column, since tabs, strings and
    // comments can be read only from the start of the line. A view of 80 columns scrolled by 20
    // needs 100.
    const int width = size_.x + scroll.col.value();
    if (width <= 0) return;
    rowCells_.resize(static_cast<std::size_t>(width));  // keeps its capacity
    const std::uint8_t normal = getColor(1);
    const SourceRowStyle style{tools_.source, &tools_.colours, context().settings.commentDelimiter};
    const bool errorShown = showsErrorLine();
    const auto& marks = core().marks();
    const bool debugFile = !tools_.debugLine.file.empty() && tools_.debugLine.file == fileName;

    // Negative when the first line lies above the view; the loop then counts those lines off
    // without drawing them.
    int row = (first - scroll.line).value();
    ScheduledRowPlace place{.firstOfDrawing = true, .rowsDrawn = count, .viewWidth = size_.x,
                            .scrollColumn = scroll.col.value()};
    place.text = &text;
    place.cursorLine = cursor.line.value();
    place.att = tools_.source.att;
    McaAssembler assembler;
    // The assembler is declared outside this block because place keeps a pointer to it for the
    // whole loop. C sources do not get one.
    if (tools_.schedulerOn && !tools_.scheduler.cpu.empty() && tools_.source.kind != SourceKind::C) {
        assembler = host_.mcaAssembler(fileName);
        place.assembler = &assembler;
        place.fileName = fileName;
        place.functionWords = &tools_.functionWords;
    }
    if (const editor::Block& b = core().block(); b.shown && b.start.line < b.end.line) {
        place.blockShown = true;
        place.blockFirst = b.start.line.value();
        // A block ending in column 0 leaves that line out.
        place.blockLast = b.end.line.value() - (b.end.col.value() == 0 ? 1 : 0);
    }
    for (LineIndex line = first; row < size_.y; ++line, ++row, --count) {
        // An edit that opened or closed a block comment recolours the rows below.
        if (count <= 0 && !(cRows && cLineStates_.changedAt(text, line))) break;
        if (row < 0) continue;
        SourceRowState state;
        state.pastEnd = line >= text.lineCount();
        expandRow(row_, state.pastEnd ? std::string_view() : text.lineText(line), width, text.tabSize, normal);
        state.errorLine = errorShown && line.value() == tools_.errorMark.line;
        // The lowest number wins when several bookmarks sit on one line: with 2 and 5 there, 2 is
        // shown.
        for (int n = 0; n < 10 && !state.pastEnd; ++n) {
            if (marks[static_cast<std::size_t>(n)].isSet() && marks[static_cast<std::size_t>(n)].cursor.line == line) {
                state.bookmark = n;
                break;
            }
        }
        state.breakpoint = !state.pastEnd && core().hasBreakpointLine(line);
        state.debugLine = debugFile && !state.pastEnd && line.value() == tools_.debugLine.line;
        state.cursorLine = line == cursor.line;
        state.cursorLineIndicator = context().settings.cursorLineIndicator;
        state.scrollColumn = scroll.col.value();
        state.schedulerOn = tools_.schedulerOn;
        if (cRows && !state.pastEnd) state.cStart = cLineStates_.at(text, line);

        place.topRow = row == 0;
        place.bookmarked = state.bookmark >= 0;
        place.line = line.value();
        ViewRowHooks hooks(tools_.scheduler, context().settings, place);
        decorateSourceRow(row_, state, style, scratch_, hooks);
        if (!state.pastEnd && !state.errorLine) drawLiveDecorations(row_, line, text.lineText(line), scroll.col.value());
        toScreenCells(row_, rowCells_);
        // The block is painted on the screen cells, so this has to stand between toScreenCells and
        // putRow.
        if (hooks.blockWanted) markBlockCells(rowCells_, line);
        putRow(row, rowCells_);
    }
}

void AsmEditor::drawLiveDecorations(RowCells& row, LineIndex line, std::string_view lineText, int scrollColumn) {
    const std::int32_t n = line.value();
    // Columns here count from the start of the line, as the row does. In an 80 column view
    // scrolled by 20 the right edge is 100, before the scheduler or the code column moves it left.
    int right = scrollColumn + size_.x;
    if (tools_.schedulerOn && tools_.source.kind == SourceKind::Assembly)
        right = scrollColumn + schedulerColumn(size_.x) - 1;
    // The code column is given up in a narrow view: at least 9 columns must remain for the text.
    if (codeColumn_ && right - scrollColumn > kCodeColumnWidth + 8) {
        right -= kCodeColumnWidth;
        // The last argument is true when the line's hash no longer matches the one kept with its
        // code. A line without code still gets the column, with empty text.
        if (const LineCode* code = liveMarks_.codeOn(n))
            writeCodeColumn(row, right, kCodeColumnWidth, codeColumnText(code->address, code->bytes, kCodeColumnWidth - 1),
                            code->textHash != lineHash(lineText));
        else
            writeCodeColumn(row, right, kCodeColumnWidth, {}, false);
    }
    if (const LiveMark* mark = liveMarks_.markOn(n)) markLiveRow(row, *mark, scrollColumn, right);
}

void AsmEditor::setLiveMarks(LiveMarks marks) {
    liveMarks_ = std::move(marks);
    drawView();
}

void AsmEditor::showCodeColumn(bool on) {
    if (on == codeColumn_) return;
    codeColumn_ = on;
    drawView();
}

// --- source kind, go to line, bookmarks ---

int AsmEditor::copyNumber() const {
    const auto* w = dynamic_cast<const EditWindow*>(owner());
    return w ? w->duplicateNumber() : 0;
}

void AsmEditor::chooseSourceKind() {
    tools_.source = asmtools::chooseSourceKind(tools_.source, fileName, tools_.kinds);
    context().settings.sourceKind = static_cast<int>(tools_.source.kind);
}

void AsmEditor::gotoLine(std::uint32_t n) {
    const std::int32_t target = gotoLineTarget(n, core().lineCount().value());
    beginUpdate();
    setCursorPos(Column{0}, LineIndex{target});
    // serveErrorMark relies on this: a mark past the end of the text takes the line the cursor was
    // sent to. The full redraw clears the row it stood on before.
    if (tools_.errorMark.pending) {
        tools_.errorMark.line = target;
        requestRedraw(editor::kRedrawAll);
    }
    keepCursorVisible(true);
    endUpdate();
}

void AsmEditor::clearBookmarks(int n) {
    auto& marks = core().marks();
    for (int i = 0; i < 10; ++i)
        if (n < 0 || i == n) marks[static_cast<std::size_t>(i)] = editor::Mark{};
    beginUpdate();
    requestRedraw(editor::kRedrawAll);
    endUpdate();
}

void AsmEditor::waitForBookmarkKey() {
    tv::Event key;
    keyEvent(key);
    if (key.what != tv::evKeyDown) return;
    const char c = static_cast<char>(key.key.charCode());
    if (c >= '0' && c <= '9') clearBookmarks(c - '0');
    else if (c == 'A' || c == 'a') clearBookmarks(-1);
}

// --- the error-line mark ---

bool AsmEditor::showsErrorLine() const {
    const ErrorLineMark& m = tools_.errorMark;
    return m.pending && m.shown && m.editor == this;
}

void AsmEditor::serveErrorMark() {
    ErrorLineMark& m = tools_.errorMark;
    // A mark with no editor goes to whichever editor has the focus; one that names an editor waits
    // until that editor asks.
    if (!m.pending || m.shown) return;
    if (m.editor ? m.editor != this : !getState(tv::sfFocused)) return;
    // Claimed before the cursor moves, so that drawing set off by gotoLine finds showsErrorLine
    // true, and a second call stops at the shown test.
    m.editor = this;
    m.shown = true;
    // The mark counts lines from 0 and gotoLine from 1, so 41 is passed as 42; a negative line
    // becomes 1.
    gotoLine(static_cast<std::uint32_t>(std::max(0, m.line)) + 1);
    if (m.byte > 0) {  // the tool named a column: the cursor goes to it
        const LineIndex line = core().cursor().line;
        const std::string_view t = core().text().lineText(line);
        // A byte past the end is held to the line's length, so 12 in a line of 5 bytes becomes 5,
        // just after the last character.
        const auto byte = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(m.byte), t.size()));
        beginUpdate();
        setCursorPos(editor::columnOfByte(t, editor::ByteOffset{byte}, core().text().tabSize), line);
        keepCursorVisible(false);
        endUpdate();
    }
    beginUpdate();
    requestRedraw(editor::kRedrawAll);
    endUpdate();
}

void AsmEditor::endErrorMark() {
    tools_.errorMark = {};
    beginUpdate();
    requestRedraw(editor::kRedrawAll);
    endUpdate();
}

// --- events ---

void AsmEditor::handleEvent(tv::Event& event) {
    // The mark waits for a key or a click; that event is still carried out.
    if (showsErrorLine() && (event.what == tv::evKeyDown || event.what == tv::evMouseDown)) endErrorMark();
    if (indicatorStale) {
        indicatorStale = 0;
        updateIndicator();
    }
    // The base editor goes first, so sourceCommand sees only commands it left. The mark is served
    // in between, as the event may have moved the focus.
    TextEditor::handleEvent(event);
    serveErrorMark();
    if (event.what == tv::evCommand) sourceCommand(event);
}

tv::HelpCtx AsmEditor::getHelpCtx() const {
    const tv::HelpCtx own = TextEditor::getHelpCtx();
    return own == tv::hcNoContext ? hcEditWindow : own;
}

void AsmEditor::setState(std::uint16_t flags, bool enable) {
    TextEditor::setState(flags, enable);
    // Done after the base call, because serveErrorMark tests the focus flag that the call sets.
    if ((flags & tv::sfFocused) && enable) serveErrorMark();
}

bool AsmEditor::autosaveFails() {
    // False also when autosave is off or nothing was changed, so the command goes on to the
    // application.
    if (!tools_.autosave || !modified()) return false;
    return !editor::saveFile(*this);
}

void AsmEditor::sourceCommand(tv::Event& event) {
    const tv::CommandCode command = event.message.command;
    switch (command) {
    case cmd::RunFile:
    case cmd::AssembleOrCompileFile:
    case cmd::Make:
        // Left for the application unless saving first failed.
        if (autosaveFails()) clearEvent(event);
        return;
    case cmd::OpenFileAtCursor:
        tools_.sheets.fileNameAtCursor = fileNameAtCursor(*this);
        return;  // the application opens the file
    default:
        break;
    }

    // The commands below end here, so each clears its event before it starts work; a command not
    // listed keeps its event for other views.
    switch (command) {
    case cmd::PrintFile: clearEvent(event); printFile(*this, tools_.printer); return;
    case cmd::EditRepeatKey: clearEvent(event); repeatKey(*this); return;
    case cmd::SearchGotoLine: clearEvent(event); gotoLineCommand(*this); return;
    case cmd::ProcWorksheet:
        clearEvent(event);
        runWorksheet(*this, tools_.sheets,
                     tools_.source.kind == SourceKind::C ? WorksheetKind::Functions : WorksheetKind::Procedures);
        return;
    case cmd::MacroWorksheet: clearEvent(event); runWorksheet(*this, tools_.sheets, WorksheetKind::Macros); return;
    case cmd::DataWorksheet: clearEvent(event); runWorksheet(*this, tools_.sheets, WorksheetKind::Data); return;
    case cmd::HeuristicScan: clearEvent(event); runHeuristicScan(*this, tools_.sheets); return;
    case cmd::JumpToDestination:
        clearEvent(event);
        if ((tools_.source.kind == SourceKind::C ? jumpToCFunction(*this, tools_.sheets)
                                                 : jumpToDestination(*this, tools_.functionWords)) == JumpResult::NotFound)
            host_.showMessage(kDestinationNotFound, tv::mfInformation | tv::mfOKButton);
        return;
    case cmd::EditBlockComment:
    case cmd::EditBlockUncomment:
        clearEvent(event);
        core().commentBlock(command == cmd::EditBlockComment);
        return;
    case cmd::EditExpandTabs:
    case cmd::EditCompressSpaces: clearEvent(event); return;  // accepted, no effect
    case cmd::HelpTopicSearch: {
        clearEvent(event);
        // No word at the cursor: nothing to look up, no help opens.
        const std::string word = editor::wordAtCursor(core());
        if (word.empty()) return;
        // The word and its operands are handed over before the event is queued, because the help
        // opens from that later event.
        host_.searchHelpTopic(word, operandsAfter(core().text().lineText(core().cursor().line), word,
                                                  context().settings.commentDelimiter));
        putEvent(tv::Event::command(cmd::HelpOpcodes));
        return;
    }
    case cmd::SearchClearBookmark: clearEvent(event); waitForBookmarkKey(); return;
    case cmd::SearchClearAllBookmarks: clearEvent(event); clearBookmarks(-1); return;
    case cmd::ToggleScheduler:
    case cmd::SchedulerResetMode:
        clearEvent(event);
        if (command == cmd::ToggleScheduler) toggleScheduler(*this, tools_.scheduler);
        else stepSchedulerReset(*this, tools_.scheduler);
        drawView();
        return;
    default: return;
    }
}

}  // namespace asmtools
