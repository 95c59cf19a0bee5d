// The editor view's event handler: the pending jump, key mapping, typed
// characters, paste, mouse, commands and broadcasts.
#include "editor/text_editor.h"
#include "editor/file_editor.h"
#include "editor/file_services.h"
#include "editor/utf8.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace editor {

namespace {

// Commands that change the text.
bool isEditingCommand(std::uint16_t c) {
    // handleEvent calls fileChangedBeforeEdit() just for the commands listed here, so a new
    // command that changes text has to be added or it runs without that check.
    static constexpr tv::CommandCode kEditing[] = {
        cmd::EditCut, cmd::EditPaste, cmd::EditClear, cmd::EditUndo, cmd::EditBlockComment,
        cmd::EditBlockUncomment, cmd::NewLine, cmd::BackSpace, cmd::DelChar, cmd::DelWord,
        cmd::DelStart, cmd::DelEnd, cmd::DelLine, cmd::CopyBlock, cmd::MoveBlock, cmd::UpperWord,
        cmd::LowerWord, cmd::CapitaliseWord, cmd::DupChar, cmd::ReadBlock, cmd::DelWordLeft,
        cmd::UpperBlock, cmd::LowerBlock, cmd::OpenLine,
    };
    for (const tv::CommandCode e : kEditing)
        if (tv::value(e) == c) return true;
    return false;
}

}  // namespace

bool TextEditor::fileChangedBeforeEdit() {
    // The clipboard test comes first, so a clipboard editor does not reach
    // fileReloadedBeforeEdit(). On true, the callers drop the key, paste or command that asked.
    return !isClipboard() && fileReloadedBeforeEdit(*this);
}

void TextEditor::handleEvent(tv::Event& event) {
    // Whatever this event changes is one undo step.
    const EditorCore::StepScope step(core_);
    EditorContext& ctx = context();
    // The settings are copied into the core on each event, so a changed tab size or undo limit
    // takes effect with the next event, whatever it is.
    core_.setIsClipboard(isClipboard());
    core_.text().tabSize = ctx.settings.tabSize;
    if (core_.history().limit() != ctx.settings.undoLimit) core_.history().setLimit(ctx.settings.undoLimit);
    if (ctx.pendingJump.set) {
        ctx.pendingJump.set = false;
        core_.beginUpdate();
        core_.setCursorPos(Column{ctx.pendingJump.column}, LineIndex{ctx.pendingJump.line - 1}, bmNone);
        core_.keepCursorVisible(true);
        core_.endUpdate();
    }
    tv::View::handleEvent(event);
    enableEditCommands();

    std::uint8_t mods = 0;
    if (event.what == tv::evKeyDown) {
        mods = event.key.mods;
        // The prefix state is taken out, passed through mapKey and written back even when no
        // command results, so a command of several keys can span several events.
        PrefixState prefix = core_.prefixState();
        const KeyMapping m = mapKey(event.key.code, event.key.mods, prefix);
        core_.setPrefixState(prefix);
        if (m.kind == KeyMapping::Kind::Prefix) {
            clearEvent(event);
            return;
        }
        if (m.kind == KeyMapping::Kind::Command) {
            // The key event is rewritten as a command and falls into the evCommand case below, on
            // the same path as a command from elsewhere. The key's modifiers survive in mods.
            event.what = tv::evCommand;
            event.message.command = tv::command(m.command);
            event.message.infoPtr = nullptr;
        }
    }
    // Read before the command can move the cursor or the view; the command case passes the inverse
    // to keepCursorVisible().
    const bool wasVisible = core_.cursorVisible();

    switch (event.what) {
    case tv::evMouseDown:
        handleMouse(event);
        return;
    case tv::evMouseWheel:
        // A wheel event outside this view is left uncleared, so another view can still take it.
        if (!containsMouse(event)) return;
        core_.scrollView(core_.scroll().col, core_.scroll().line + LineIndex{3 * event.mouse.wheel});
        clearEvent(event);
        return;
    case tv::evPaste:
        // A refused paste is still cleared below, so its text is dropped and not offered to
        // another view.
        if (!fileChangedBeforeEdit()) core_.pasteText(event.paste);
        clearEvent(event);
        return;
    case tv::evKeyDown: {
        term::KeyInput key{event.key.code, event.key.mods, event.key.unicode, {}};
        const std::uint8_t ch = event.key.charCode();
        // Tab counts as typed although it lies below 0x20. The character code decides only when
        // there is no Unicode value; a code such as 0x1B fails all three tests and goes to the
        // macros.
        const bool typed = ch == '\t' || key.unicode >= 0x20 || (key.unicode == 0 && ch >= 0x20);
        if (typed) {
            if (!fileChangedBeforeEdit()) core_.processKey(key);
            clearEvent(event);
        } else if (ch != 0) {
            core_.runMacros(event.key.code);  // the key itself stays for the owner
        }
        return;
    }
    case tv::evCommand: {
        const std::uint16_t c = tv::value(event.message.command);
        // These commands skip the core, the update bracket and the changed-file check. The search
        // test is a range, so SearchFind to SearchAgain must keep neighbouring codes; one in
        // between that handleViewCommand() does not know stays uncleared.
        if (c == value(cmd::SaveFile) || c == value(cmd::SaveFileAs) || (c >= value(cmd::SearchFind) && c <= value(cmd::SearchAgain)) || c == value(cmd::WindowCloseAll) ||
            c == value(cmd::LocalMenu)) {
            if (handleViewCommand(c)) clearEvent(event);
            return;
        }
        if (isEditingCommand(c) && fileChangedBeforeEdit()) {
            clearEvent(event);
            return;
        }
        // Shift extends the block only when a key produced the command, because mods is still 0
        // for a command that arrived as one.
        const int mode = (mods & term::modShift) && isCursorCommand(c) ? core_.chooseBlockMode() : bmNone;
        core_.beginUpdate();
        // The core is asked first, and handleViewCommand() sees just what it declines. Swapping
        // the two would change who answers a command both know.
        bool handled = core_.executeCommand(c, mode) || handleViewCommand(c);
        if (handled) core_.keepCursorVisible(!wasVisible);
        core_.endUpdate();
        if (handled) clearEvent(event);
        return;
    }
    case tv::evBroadcast: {
        const tv::CommandCode c = event.message.command;
        // The sender is compared before the cast, which is valid only for one of this editor's own
        // bars. The null test keeps a broadcast without a sender from matching a bar pointer that
        // is null.
        if (c == tv::cmScrollBarChanged && event.message.infoPtr &&
            (event.message.infoPtr == hBar_ || event.message.infoPtr == vBar_)) {
            const auto* bar = static_cast<const tv::ScrollBar*>(event.message.infoPtr);
            // Starts from the current scroll position, so the axis the bar does not control keeps
            // its value.
            TextPos s = core_.scroll();
            if (bar == hBar_) s.col = Column{bar->value};
            else s.line = LineIndex{bar->value};
            core_.scrollView(s.col, s.line);
            clearEvent(event);
        } else if (c == cmd::SaveIfModified) {
            // Left uncleared, like the one below: every editor on the desktop answers.
            if (modified() && !isClipboard()) {
                const bool saved = saveFile(*this);
                if (!saved && event.message.infoPtr) ++static_cast<SaveAllReport*>(event.message.infoPtr)->failed;
            }
        } else if (c == cmd::CheckFileTime) {
            checkFileTime(*this);
        }
        return;
    }
    default:
        return;
    }
}

// True means the command was recognised, not that it succeeded: the result of saveFile(), for one,
// is not passed on.
bool TextEditor::handleViewCommand(std::uint16_t c) {
    switch (c) {
    case value(cmd::EditCut): cutToClipboard(); return true;
    case value(cmd::EditCopy): copyToClipboard(); return true;
    case value(cmd::EditPaste): pasteFromClipboard(); return true;
    case value(cmd::SaveFile): saveFile(*this); return true;
    case value(cmd::SaveFileAs): saveFileAs(*this); return true;
    case value(cmd::SearchFind): findText(*this); return true;
    case value(cmd::SearchReplace): replaceText(*this); return true;
    case value(cmd::SearchAgain): searchAgain(*this); return true;
    case value(cmd::ReadBlock): readBlockFile(*this); return true;
    case value(cmd::WriteBlock):
        // Without a block nothing is written, but the command still counts as handled.
        if (hasBlock()) writeBlockFile(*this);
        return true;
    // Close all runs after this command has finished: it may close this
    // editor's own window.
    case value(cmd::WindowCloseAll): putEvent(tv::Event::broadcast(cmd::WindowCloseAll)); return true;
    case value(cmd::LocalMenu): openLocalMenu(*this, false, {}); return true;
    default: return false;
    }
}

void TextEditor::handleMouse(tv::Event& event) {
    if (event.mouse.doubleClick) {
        openLocalMenu(*this, true, event.mouse.where);
        clearEvent(event);
        return;
    }
    const std::uint8_t mods = event.mouse.mods;
    if (mods & term::modCtrl) core_.toggleColumnMode();
    core_.text().storeCurLine();
    core_.requestRedraw(kRedrawAll);
    blockCursor();
    const auto mouseText = [this](tv::Point local) {
        const TextPos s = core_.scroll();
        return TextPos{max(Column{0}, s.col + Column{std::max(0, local.x)}),
                       max(LineIndex{0}, s.line + LineIndex{std::max(0, local.y)})};
    };
    if ((mods & term::modShift) && core_.block().shown) {
        const tv::Point local = makeLocal(event.mouse.where);
        core_.stretchBlockTo(mouseText({std::min(local.x, size_.x - 1), std::min(local.y, size_.y - 1)}));
    }
    int mode = bmNone;
    // The first pass sets the cursor with bmNone, so a plain click moves it without extending a
    // block; later passes extend while the left button is down.
    bool first = true;
    do {
        // Dragging extends a block anchored where the press was.
        if (!first && (event.mouse.buttons & term::mbLeft)) mode = core_.chooseBlockMode();
        first = false;
        tv::Point local = makeLocal(event.mouse.where);
        core_.beginUpdate();
        // While the mouse is held outside the view, each auto event scrolls one cell towards it.
        // With a width of 80, local.x of 80 gives +1 and -1 gives -1; a corner scrolls both ways.
        if (event.what == tv::evMouseAuto && !mouseInView(event.mouse.where)) {
            const TextPos s = core_.scroll();
            const Column dc{local.x < 0 ? -1 : local.x >= size_.x ? 1 : 0};
            const LineIndex dl{local.y < 0 ? -1 : local.y >= size_.y ? 1 : 0};
            core_.scrollView(s.col + dc, s.line + dl);
        }
        // Clamped after the scroll test, which needs the raw position. The inner max keeps the
        // upper bound from falling below 0 in an empty view, where std::clamp would be undefined.
        local.x = std::clamp(local.x, 0, std::max(0, size_.x - 1));
        local.y = std::clamp(local.y, 0, std::max(0, size_.y - 1));
        const TextPos target = mouseText(local);
        core_.setCursorPos(target.col, target.line, mode);
        core_.keepCursorVisible(false);
        core_.endUpdate();
    } while (mouseEvent(event, tv::evMouseMove | tv::evMouseAuto));
    updateCursorShape();
    core_.requestRedraw(kRedrawCursor);
    clearEvent(event);
}

}  // namespace editor
