// Undo and redo of the editor: step boundaries around every command and the
// state a step brings back.
#include "editor/editor_core.h"

namespace editor {

EditorCore::StepScope::StepScope(EditorCore& core) : core_(core) {
    if (core_.stepDepth_++ == 0) core_.endStep();
}

EditorCore::StepScope::~StepScope() {
    if (--core_.stepDepth_ == 0) core_.endStep();
}

void EditorCore::setModified(bool on) {
    text_.setModified(on);
    if (on) return;
    endStep();
    history_.markSaved();
}

EditorSnapshot EditorCore::snapshot() const {
    EditorSnapshot s;
    s.cursor = cursor_;
    s.scroll = scroll_;
    s.block = text_.block;
    s.marks = marks_;
    return s;
}

void EditorCore::endStep() {
    history_.setEnabled(!isClipboard_);
    text_.finishBufferChange();
    // While a keystroke macro runs, its changes here are one step: the run's
    // end closes it (through join), whichever text has the focus then.
    const std::uint32_t run = ctx_.macroRun.current();
    if (run != 0 && history_.group() != run) ctx_.macroRun.join(self_);
    history_.setGroup(run);
    history_.boundary(snapshot());
}

void EditorCore::restoreSnapshot(const EditorSnapshot& state) {
    marks_ = state.marks;
    text_.block = state.block;
    clampBlockToText();
    scroll_ = state.scroll;
    cursor_ = state.cursor;
    cursor_.line = std::clamp(cursor_.line, LineIndex{0}, lastLine());
    if (cursor_.col < Column{0}) cursor_.col = Column{0};
    if (text_.curLine() != cursor_.line) text_.setCurLine(cursor_.line);
    keepCursorVisible(false);
    requestRedraw(kRedrawAll);
    history_.boundary(snapshot());
}

bool EditorCore::undo() {
    endStep();
    EditorSnapshot state;
    if (!history_.undo(text_, state)) {
        text_.beep();
        return false;
    }
    restoreSnapshot(state);
    return true;
}

bool EditorCore::redo() {
    endStep();
    EditorSnapshot state;
    if (!history_.redo(text_, state)) {
        text_.beep();
        return false;
    }
    restoreSnapshot(state);
    return true;
}

}  // namespace editor
