/*
 * Connects the editing core to the screen, the program and the clipboards. The core reports back
 * through the observer calls, and a redraw report reaches applyRedraw, which either redraws the
 * whole view or writes only the damaged rows. Both ways end in drawLines, where a row is built in
 * rowCells_ from column 0, recoloured for the cursor line and the block, and written from the
 * scroll column on. Copy and cut fill the clipboard editor first and then share its block with the
 * system, while paste asks the system first and falls back on the clipboard editor.
 */
#include "text/utf8.h"
#include "editor/text_editor.h"

#include "editor/clipboard.h"
#include "editor/file_editor.h"
#include "editor/file_services.h"
#include "editor/text_watch.h"
#include "editor/utf8.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace editor {

TextEditor::TextEditor(const tv::Rect& bounds, tv::ScrollBar* hBar, tv::ScrollBar* vBar, EditorIndicator* indicator,
                       tv::View* indicatorView, EditorContext& context, EditorHost& host)
    : tv::View(bounds), host_(host), core_(context, *this), hBar_(hBar), vBar_(vBar), indicator_(indicator), indicatorView_(indicatorView) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    options |= tv::ofSelectable;
    eventMask = tv::evMouseDown | tv::evMouseWheel | tv::evKeyboard | tv::evCommand | tv::evBroadcast;
    // Called from the body, when the bars and the indicator pointers are already set, because a
    // report from the core may use them.
    core_.setViewSize(size_.x, size_.y);
    showCursor();
    updateCursorShape();
}

// The context still points here, so the watch is told while the core is alive, and the clipboard
// pointer is cleared before it can dangle.
TextEditor::~TextEditor() {
    if (TextWatch* w = context().textWatch) w->textGone(*this);
    if (context().clipboard == this) context().clipboard = nullptr;
}

void TextEditor::pushKey(term::KeyCode key) { putEvent(tv::Event::keyDown(key)); }

// Without a program there is no queue to wait for, so done runs before this returns.
void TextEditor::whenKeysHandled(std::function<void()> done) {
    if (tv::Program* p = program()) p->whenQueueDrained(std::move(done));
    else done();
}

void TextEditor::textChanged() {
    host_.sourceEdited();
    if (TextWatch* w = context().textWatch) w->textChanged(*this);
}

void TextEditor::beep() {
    if (tv::Program* p = program()) p->beep();
}

bool TextEditor::open(const std::string& name) {
    loaded_ = loadTextFile(name);
    // Tests the fileName member, not the argument: a load that leaves the text without a name is
    // not announced to the watch.
    if (TextWatch* w = context().textWatch; w && loaded_ && !fileName.empty()) w->fileOpened(*this);
    return loaded_;
}

bool TextEditor::loadTextFile(const std::string& name) { return loadTextFileInto(*this, name); }

bool TextEditor::isClipboard() const { return context().clipboard == this; }

void TextEditor::restoreCursor(TextPos pos) {
    core_.beginUpdate();
    core_.setCursorPos(pos.col, pos.line, bmNone);
    core_.keepCursorVisible(true);
    core_.endUpdate();
    indicatorStale = 1;
}

// --- indicator and commands ---

IndicatorState TextEditor::indicatorState() const {
    IndicatorState s;
    const TextPos c = core_.cursor();
    const TextStorage& t = core_.text();
    s.location = c;
    s.modified = core_.modified();
    s.overwrite = core_.overwrite();
    s.autoIndent = core_.autoIndent();
    s.columnMode = core_.block().columnMode;
    if (auto ch = charAtColumn(t.curText(), c.col, t.tabSize))
        s.charAtCursor = static_cast<std::uint8_t>(t.curText()[static_cast<std::size_t>(ch->at.value())]);
    else
        s.charAtCursor = c.line == t.lineCount() - LineIndex{1} ? 27 : 13;
    for (std::size_t i = 0; i < 10; ++i) s.markSet[i] = core_.marks()[i].isSet();
    return s;
}

void TextEditor::updateIndicator() {
    if (indicator_) indicator_->update(indicatorState());
}

void TextEditor::enableEditCommands() {
    // Commands are shared by the whole program, so an editor in the background must not overwrite
    // the state set for the active one.
    if (!getState(tv::sfActive)) return;
    const bool clip = isClipboard();
    TextEditor* board = context().clipboard;
    // Paste is enabled by a block in the clipboard editor or by a configured reader. The reader is
    // not run here, so an enabled Paste does not promise that there is text.
    const auto set = [this](tv::CommandCode c, bool on) {
        if (on) enableCommand(c);
        else disableCommand(c);
    };
    set(cmd::EditCut, board && !clip && hasBlock());
    set(cmd::EditCopy, board && !clip && hasBlock());
    set(cmd::EditPaste, !clip && ((board && board->hasBlock()) || systemPasteOn()));
    set(cmd::ShowClipboard, !clip);
    set(cmd::EditUndo, !clip);
    set(cmd::EditRedo, !clip);
    set(cmd::EditClear, hasBlock());
    set(cmd::EditBlockComment, hasBlock());
    set(cmd::EditBlockUncomment, hasBlock());
    // From here on commands are only switched on; a condition that does not hold leaves their
    // state as it was.
    for (tv::CommandCode c : {cmd::SaveFile, cmd::SaveFileAs, cmd::SearchFind, cmd::SearchReplace, cmd::SearchAgain,
                              cmd::PrintFile, cmd::AssembleOrCompileFile, cmd::EditRepeatKey, cmd::ProcWorksheet,
                              cmd::SearchGotoLine, cmd::HeuristicScan, cmd::EditExpandTabs, cmd::MacroWorksheet,
                              cmd::DataWorksheet, cmd::HelpTopicSearch, cmd::WindowCloseAll, cmd::WindowTile,
                              cmd::WindowCascade, cmd::OptionsDebugging})
        set(c, true);
    if (!clip) {
        for (int n = 0; n <= 9; ++n) set(cmd::placeBookmark(n), true);
        for (tv::CommandCode c : {cmd::SearchClearBookmark, cmd::SearchClearAllBookmarks, cmd::SearchSaveBookmarks})
            set(c, true);
        for (int n = 0; n <= 9; ++n) set(cmd::jumpToBookmark(n), true);
    }
    if (!context().projectOpen)
        for (tv::CommandCode c : {cmd::Make, cmd::Link, cmd::RunFile, cmd::RunDebug}) set(c, true);
}

// --- clipboard ---

void TextEditor::copyToClipboard() {
    // The clipboard editor does not copy into itself. With no clipboard editor the core function
    // gets null and nothing is shared.
    if (TextEditor* board = context().clipboard; board != this) {
        editor::copyToClipboard(core_, board ? &board->core() : nullptr);
        if (board) shareClipboard(board->core());
    }
}

void TextEditor::cutToClipboard() {
    if (TextEditor* board = context().clipboard; board != this) {
        // Sharing reads the block in the clipboard editor, not the one in this text, so it does
        // not depend on what the cut leaves here.
        editor::cutToClipboard(core_, board ? &board->core() : nullptr);
        if (board) shareClipboard(board->core());
    }
}

void TextEditor::shareClipboard(EditorCore& board) {
    if (!context().settings.systemClipboard || !board.hasBlock()) return;
    // The line being edited goes back into the storage first, so that the bytes collected below
    // include its latest state.
    board.text().storeCurLine();
    std::string bytes;
    // Running out of memory here only gives up the sharing; the clipboard editor already has its
    // copy.
    try {
        bytes = blockBytes(board, "\n");
    } catch (const std::bad_alloc&) {
        return;
    }
    // Noted so that a later paste recognises this text as our own and takes the clipboard editor's
    // block instead of reading it back as newer.
    context().systemClipboard.noteShared(bytes);
    if (tv::Program* p = program()) p->terminal().copyToSystemClipboard(bytes);
    host_.copyToSystemClipboard(bytes);
}

bool TextEditor::systemPasteOn() const {
    return context().settings.systemClipboard && context().systemClipboard.canRead();
}

void TextEditor::pasteFromClipboard() {
    TextEditor* board = context().clipboard;
    if (board == this) return;
    // Stays None when the system is not asked, and also when the reader fails or finds nothing, so
    // those cases fall back without a message.
    PasteRefusal refused = PasteRefusal::None;
    if (systemPasteOn())
        if (const std::optional<std::string> text = context().systemClipboard.newerText(&refused)) {
            pasteOutsideText(*text);
            return;
        }
    // The system clipboard offered text that was not taken: the user is told
    // why before Zarn's own clipboard comes instead.
    if (refused == PasteRefusal::TooLarge) context().ask(DialogCode::SystemPasteTooLarge);
    // One value holds the reason, so at most one of the three messages appears, and the clipboard
    // editor's block is still pasted after it.
    if (refused == PasteRefusal::NotText) context().ask(DialogCode::SystemPasteNotText);
    if (refused == PasteRefusal::TooSlow) context().ask(DialogCode::SystemPasteTooSlow);
    if (board) editor::pasteFromClipboard(core_, &board->core());
}

void TextEditor::pasteOutsideText(std::string_view bytes) {
    // The terminal's paste puts the text in; then, as for Zarn's own
    // clipboard, the inserted text is the block and the cursor at its start.
    const EditorCore::StepScope step(core_);
    // Pasting "abc" at column 4 ends at column 7: the block covers 4 up to but not including 7,
    // and the cursor returns to 4. If the cursor did not advance, the block is left alone.
    const TextPos start = core_.cursor();
    core_.beginUpdate();
    core_.pasteText(bytes);
    const TextPos end = core_.cursor();
    if (start < end) {
        core_.setBlock(start.col, start.line, end.col, end.line, false, true);
        core_.setCursorPos(start.col, start.line, bmNone);
    }
    core_.endUpdate();
}

// --- drawing ---

tv::Palette TextEditor::getPalette() const { return tv::Palette("\x06\x07", 2); }

tv::HelpCtx TextEditor::getHelpCtx() const {
    switch (core_.prefixState()) {
    case PrefixState::CtrlQ: return tv::HelpCtx{kHelpCtrlQ};
    case PrefixState::CtrlK: return tv::HelpCtx{kHelpCtrlK};
    default: return tv::View::getHelpCtx();
    }
}

void TextEditor::expandLine(std::vector<tv::Cell>& cells, std::string_view bytes, int width, int tabSize,
                            std::uint8_t attr) {
    // The buffer grows but never shrinks, so rows can reuse it; cells past width keep what they
    // held.
    if (static_cast<int>(cells.size()) < width) cells.resize(static_cast<std::size_t>(width));
    // Keeps the division for the tab stops from dividing by zero.
    const int tab = tabSize < 1 ? 1 : tabSize;
    int x = 0;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n && x < width;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {  // printable ASCII, nearly every byte of a source
            cells[static_cast<std::size_t>(x++)] = {b, attr};
            ++i;
            continue;
        }
        if (b == '\t') {
            // Goes to the next multiple of the tab size, cut at the row's end: with size 8, x 5
            // goes to 8 and x 8 goes to 16.
            const int end = std::min(width, (x / tab + 1) * tab);
            for (; x < end; ++x) cells[static_cast<std::size_t>(x)] = {U' ', attr};
            ++i;
            continue;
        }
        const text::Utf8Char c = text::decodeUtf8(bytes, i);
        const char32_t glyph = glyphOf(c);
        // An invalid byte takes one cell, as does any character whose width is not 2.
        const int w = c.valid ? codePointWidth(c.cp) : 1;
        if (w == 2) {
            // The second cell gets a tail mark, so that cell numbers stay equal to screen columns.
            // At x 79 of width 80 only a blank is written; x becomes 81, which ends the loop and
            // skips the fill below.
            if (x + 1 < width) {
                cells[static_cast<std::size_t>(x)] = {glyph, attr};
                cells[static_cast<std::size_t>(x) + 1] = {term::kWideTail, attr};
            } else {
                cells[static_cast<std::size_t>(x)] = {U' ', attr};  // half a character does not fit
            }
            x += 2;
        } else {
            cells[static_cast<std::size_t>(x++)] = {glyph, attr};
        }
        // The loop advances only if the length is at least 1, for invalid bytes too.
        i += static_cast<std::size_t>(c.length);
    }
    for (; x < width; ++x) cells[static_cast<std::size_t>(x)] = {U' ', attr};
}

void TextEditor::markBlockCells(std::vector<tv::Cell>& cells, LineIndex line) const {
    const Block& b = core_.block();
    if (!b.shown || line < b.start.line || line > b.end.line) return;
    const int width = static_cast<int>(cells.size());
    int from = 0, to = width;
    if (b.columnMode || line == b.start.line) from = b.start.col.value();
    if (b.columnMode || line == b.end.line) to = b.end.col.value();
    from = std::max(0, from);
    to = std::min(width, to);
    const std::uint8_t attr = getColor(2);
    for (int x = from; x < to; ++x) cells[static_cast<std::size_t>(x)].attr = attr;
}

void TextEditor::putRow(int row, std::vector<tv::Cell>& cells) {
    const int from = core_.scroll().col.value();
    const int w = size_.x;
    // With no width the index of the last cell would fall before the first one shown.
    if (w <= 0) return;
    tv::Cell* first = &cells[static_cast<std::size_t>(from)];
    // A wide character cut by either edge of the view shows as a blank.
    if (first->ch == term::kWideTail) first->ch = U' ';
    tv::Cell& last = cells[static_cast<std::size_t>(from + w - 1)];
    if (from + w < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(from + w)].ch == term::kWideTail)
        last.ch = U' ';
    writeBuf(0, row, w, 1, first);
}

void TextEditor::drawPlainLines(LineIndex first, int count) {
    const TextStorage& t = core_.text();
    const TextPos scroll = core_.scroll();
    // Rows are built from column 0, because tab stops and wide characters to the left decide what
    // lands in view. With 80 columns scrolled by 20, 100 cells are built and the last 80 written.
    const int width = size_.x + scroll.col.value();
    const std::uint8_t normal = getColor(1);
    int row = (first - scroll.line).value();
    for (LineIndex line = first; count > 0 && row < size_.y; ++line, ++row, --count) {
        // Lines above the view are passed over but still use up count.
        if (row < 0) continue;
        if (line < t.lineCount()) {
            expandLine(rowCells_, t.lineText(line), width, t.tabSize, normal);
            // Coloured before the block is marked, so the block's colour wins where both apply.
            if (line == t.curLine() && context().settings.cursorLineIndicator)
                for (int x = scroll.col.value(); x < width; ++x) rowCells_[static_cast<std::size_t>(x)].attr = 0x0F;
        } else {
            // Rows past the last line are written as blanks, which wipes what stood there before.
            expandLine(rowCells_, {}, width, t.tabSize, normal);
        }
        markBlockCells(rowCells_, line);
        putRow(row, rowCells_);
    }
}

void TextEditor::drawAsmLines(LineIndex first, int count) { drawPlainLines(first, count); }
void TextEditor::drawCLines(LineIndex first, int count) { drawPlainLines(first, count); }

void TextEditor::drawLines(LineIndex first, int count) {
    // Any kind other than 0 and 1 draws no rows.
    const int kind = context().settings.sourceKind;
    if (kind == 0) drawAsmLines(first, count);
    else if (kind == 1) drawCLines(first, count);
}

void TextEditor::draw() {
    core_.setViewSize(size_.x, size_.y);
    drawLines(core_.scroll().line, size_.y);
}

void TextEditor::applyRedraw(unsigned flags) {
    const TextPos c = core_.cursor(), s = core_.scroll();
    setCursor((c.col - s.col).value(), (c.line - s.line).value());
    const EditorSettings& set = context().settings;
    // With the cursor line highlighted, a cursor move changes both the line it left and the one it
    // entered, so single rows are not enough.
    if ((flags & kRedrawAll) || set.cursorLineIndicator || set.schedulerShown) {
        drawView();
    } else if (flags & (kRedrawBelow | kRedrawLine)) {
        // Rows go straight into the view's cells; the program composes just
        // the damaged rows at its next frame, once per event.
        const LineIndex from = (flags & kRedrawBelow) ? max(s.line, core_.redrawBelowFrom()) : c.line;
        const int count = (flags & kRedrawBelow) ? size_.y - (from - s.line).value() : 1;
        // When a full draw is already pending it will cover these rows.
        if (!needsDraw()) drawLines(from, count);
    }
    if (hBar_) hBar_->setParams(s.col.value(), 0, std::max(0, (core_.text().maxColumns() - Column{size_.x}).value()),
                                std::max(1, size_.x / 2), 1);
    // The range ends at the last line, which may therefore stand at the top of the view, and a
    // page step keeps one line of the previous page in sight.
    if (vBar_) vBar_->setParams(s.line.value(), 0, (core_.lineCount() - LineIndex{1}).value(), std::max(1, size_.y - 1), 1);
    updateIndicator();
}

void TextEditor::updateCursorShape() {
    if (core_.overwrite()) blockCursor();
    else normalCursor();
}

void TextEditor::changeBounds(const tv::Rect& bounds) {
    // The base call comes first because it sets size_, which the core then needs to bring the
    // cursor back into view.
    tv::View::changeBounds(bounds);
    core_.setViewSize(size_.x, size_.y);
    core_.beginUpdate();
    core_.keepCursorVisible(false);
    core_.requestRedraw(kRedrawAll);
    core_.endUpdate();
}

void TextEditor::setState(std::uint16_t flags, bool enable) {
    tv::View::setState(flags, enable);
    if (flags & tv::sfActive) {
        // Bars and indicator are visible only while the editor is active; null ones are skipped.
        for (tv::View* v : {static_cast<tv::View*>(hBar_), static_cast<tv::View*>(vBar_), indicatorView_}) {
            if (!v) continue;
            if (enable) v->show();
            else v->hide();
        }
        enableEditCommands();
    }
    if ((flags & tv::sfExposed) && enable) core_.requestRedraw(kRedrawAll);
}

bool TextEditor::valid(tv::CommandCode command) {
    if (command == tv::cmValid) return loaded_;
    // Answers false only when the load failed and the user has already been told.
    if (command == tv::cmValidUnreported) return loaded_ || !loadReported;
    // The clipboard editor never asks to be saved.
    if (isClipboard() || !modified()) return true;
    tv::CommandCode answer;
    if (!fileName.empty()) {
        const std::size_t slash = fileName.rfind('/');
        std::string shown = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        // Cut to at most 67 bytes without splitting a UTF-8 character; the copy number is added
        // afterwards, so it is not cut off.
        if (shown.size() > 67) shown.resize(text::boundaryAtOrBefore(shown, 67));
        if (copyNumber() != 0) shown += " (" + std::to_string(copyNumber()) + ")";
        answer = context().ask(DialogCode::SaveModified, shown);
    } else {
        answer = context().ask(DialogCode::SaveUntitled);
    }
    // A failed save answers false, so the command does not go ahead and the text is kept.
    if (answer == tv::cmYes) return saveFile(*this);
    if (answer == tv::cmNo) {
        // Clearing the flag keeps a later call from asking again about the same changes; any
        // answer but Yes or No refuses the command.
        setModified(false);
        return true;
    }
    return false;
}

}  // namespace editor
