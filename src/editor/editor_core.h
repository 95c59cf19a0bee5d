// The editing logic of one editor, without a screen: the text storage, the
// cursor and scroll position, the block, the marks, the prefix keys and every
// editing command. TextEditor wraps it into a view; tests and the fuzzer
// drive it directly.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_context.h"
#include "editor/key_maps.h"
#include "editor/mark.h"
#include "editor/text_storage.h"
#include "editor/undo_history.h"
#include "editor/text_types.h"
#include "term/input_event.h"
#include "tv/command_codes.h"

namespace editor {

// Which block corner follows the cursor when Shift is held.
enum BlockMode : std::uint8_t {
    bmNone = 0,
    bmNew = 1,         // a new block between the old and the new cursor
    bmStart = 2,       // the start follows
    bmEnd = 4,         // the end follows
    bmStartColEndLine = 8,   // column block: corner (start column, end line)
    bmEndColStartLine = 16,  // column block: corner (end column, start line)
};

enum class CaseMode : std::uint8_t { Upper, Lower, Capitalise };

// The commands that move the cursor (a shifted one extends the block).
constexpr bool isCursorCommand(std::uint16_t c) {
    using tv::value;
    return (c >= value(cmd::CharLeft) && c <= value(cmd::TextEnd)) || c == value(cmd::WindowTop) ||
           c == value(cmd::WindowBottom) || (c >= value(cmd::JumpToBookmark0) && c <= value(cmd::jumpToBookmark(9)));
}

// What the core tells the one who shows it (the editor view, or a test).
class CoreObserver {
public:
    // With the collected RedrawFlag bits, when the last update lock is released.
    virtual void redraw(unsigned flags) = 0;
    // Insert and overwrite mode changed places: the cursor shape follows.
    virtual void cursorShapeChanged() = 0;
    // A keystroke of a macro, for the event queue.
    virtual void pushKey(term::KeyCode key) = 0;
    // An insertion was refused.
    virtual void beep() = 0;
    // The text changed (also by undo and redo).
    virtual void textChanged() = 0;
    // Runs `done` once every key pushed so far has been handled (the view
    // asks its program); at once where nothing queues keys, so a macro's keys
    // are then no undo step of their own.
    virtual void whenKeysHandled(std::function<void()> done) { done(); }

protected:
    ~CoreObserver() = default;
};

class EditorCore : private TextStorageOwner {
public:
    EditorCore(EditorContext& context, CoreObserver& observer);
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    EditorContext& context() const { return ctx_; }
    TextStorage& text() { return text_; }
    const TextStorage& text() const { return text_; }

    // Replaces the whole text; the cursor goes to the top without a block.
    void loadText(std::string_view bytes);
    void loadChain(LineChain&& chain);

    // --- view geometry, set by the view ---
    void setViewSize(int width, int height);
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }

    // --- state ---
    TextPos cursor() const { return cursor_; }
    TextPos scroll() const { return scroll_; }
    const Block& block() const { return text_.block; }
    Block& block() { return text_.block; }
    bool overwrite() const { return text_.overwrite; }
    void setOverwrite(bool on) { text_.overwrite = on; }
    bool autoIndent() const { return autoIndent_; }
    void setAutoIndent(bool on) { autoIndent_ = on; }
    bool modified() const { return text_.modified(); }
    // Clearing the flag means the text is as on disk: undo coming back to
    // it clears the flag again.
    void setModified(bool on);
    PrefixState prefixState() const { return prefix_; }
    void setPrefixState(PrefixState s) { prefix_ = s; }
    const std::array<Mark, 10>& marks() const { return marks_; }
    std::array<Mark, 10>& marks() { return marks_; }
    // The lines holding a debugger breakpoint, sorted; they move with the
    // text like the bookmarks do.
    const std::vector<LineIndex>& breakpointLines() const { return breakpoints_; }
    // Sets or clears the breakpoint mark of `line`; true when it is set now.
    bool toggleBreakpointLine(LineIndex line);
    bool hasBreakpointLine(LineIndex line) const;
    bool isClipboard() const { return isClipboard_; }
    void setIsClipboard(bool on) { isClipboard_ = on; }
    LineIndex lineCount() const { return text_.lineCount(); }

    // --- redraw collection ---
    void beginUpdate() { ++lockDepth_; }
    void endUpdate();
    void requestRedraw(unsigned flags);
    unsigned pendingRedraw() const { return redrawFlags_; }
    // kRedrawBelow from `line`, which may lie above the cursor (a line split
    // by Enter, with the cursor now on the next one).
    void requestRedrawFrom(LineIndex line);
    // While the observer redraws: the first line kRedrawBelow covers, the
    // cursor line unless an edit asked for one above it.
    LineIndex redrawBelowFrom() const { return belowFrom_; }

    // --- cursor and scrolling ---
    void setCursorPos(Column col, LineIndex line, int blockMode);
    void keepCursorVisible(bool centre);
    void scrollView(Column col, LineIndex line);
    bool cursorVisible() const;
    // Width of the text area used for cursor tracking.
    int textAreaWidth() const;

    // --- the block ---
    void setBlock(Column c1, LineIndex l1, Column c2, LineIndex l2, bool columnMode, bool shown);
    void extendBlock(TextPos pos, int mode);
    void clampBlockToText();
    bool hasBlock() const;
    bool cursorInBlock() const;
    void collapseBlock();
    void toggleColumnMode();
    void selectLine();
    // The corner that follows the cursor while Shift is held; shows the block.
    int chooseBlockMode();
    // Shift+click: stretches the block to the position.
    void stretchBlockTo(TextPos pos);

    // --- keys and commands ---
    // The whole key path as the view runs it, without a screen: mapping,
    // typed characters, tabs, macros and commands. True when handled.
    bool processKey(const term::KeyInput& key);
    // A command with the block mode of its event. False when the command is
    // not one of the editor's own (it then stays for the owner).
    bool executeCommand(std::uint16_t command, int blockMode);
    // A typed character (UTF-8 bytes of one character), a tab, a paste.
    void typeChar(std::string_view bytes);
    void typeTab();
    void pasteText(std::string_view bytes);
    // Keystroke and text macros for a control key no map converted (the
    // keystrokes go to the observer's event queue).
    void runMacros(term::KeyCode key);

    // --- editing operations ---
    void newLine();
    void openLineBelow();
    void deleteLeft(bool centre);
    void deleteRight();
    void deleteWordLeft();
    void deleteWordRight();
    void deleteToLineStart();
    void deleteToLineEnd();
    void deleteLine();
    void duplicateChar();
    void changeWordCase(CaseMode mode);
    Column indentOfLineAbove(LineIndex line) const;
    std::string indentTextOfLineAbove(LineIndex line) const;  // its leading blanks as they are
    Column nextTabStop(LineIndex line, Column col) const;
    Column previousTabStop(LineIndex line, Column col) const;
    void insertMacroSection(const std::string& fileName, const std::string& section);
    void placeMark(int n);
    void jumpToMark(int n, int blockMode);

    // --- block operations ---
    void markWord();
    void blockBegin();
    void blockEnd();
    void selectAll();
    // Copies or moves the source's block to the destination's cursor; the
    // inserted text becomes the destination's block.
    static void insertFrom(EditorCore& dest, bool move, EditorCore& src);
    void deleteBlock();
    void changeBlockCase(bool upper);
    void commentBlock(bool comment);

    // --- undo and redo ---
    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }
    // The editor's state that a step restores.
    EditorSnapshot snapshot() const;
    // Ends the step of the changes so far: the next change starts a new one.
    void endStep();
    bool undo();
    bool redo();
    // Marks one command: the changes made while the outermost scope lives
    // form one step.
    class StepScope {
    public:
        explicit StepScope(EditorCore& core);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        EditorCore& core_;
    };

    // Debug check of every invariant of the editor; true when they hold.
    bool invariantsHold() const;

private:
    // What the storage reports.
    void refusedInsertion() override { observer_.beep(); }
    void limitReached(EditLimit limit) override;
    void outOfMemory() override;
    void textChanged() override;
    void redrawText(unsigned flags) override { requestRedraw(flags); }

    void restoreSnapshot(const EditorSnapshot& state);
    void cursorCommand(std::uint16_t command, int blockMode);
    bool editCommand(std::uint16_t command);
    void shiftMarks(LineIndex from, int delta);
    void afterTextChange();
    void moveBlockRect(EditorCore& src, bool move);
    void moveBlockStream(EditorCore& src, bool move);
    Column widthOfLine(LineIndex line) const { return text_.lineWidth(line); }
    LineIndex lastLine() const { return text_.lineCount() - LineIndex{1}; }

    // Pushes a keystroke macro's keys as one run of the context's macro run.
    void pushMacroKeys(const std::vector<term::KeyCode>& keys);

    EditorContext& ctx_;
    CoreObserver& observer_;
    // Alive as long as the core: a macro run keeps a weak hold on it.
    std::shared_ptr<EditorCore*> self_ = std::make_shared<EditorCore*>(this);
    // The limit notice was shown and no edit has succeeded since: further
    // refusals only beep.
    bool limitNoticeShown_ = false;
    UndoHistory history_;
    TextStorage text_;
    int stepDepth_ = 0;
    TextPos cursor_;
    TextPos scroll_;
    std::array<Mark, 10> marks_{};
    std::vector<LineIndex> breakpoints_;
    bool autoIndent_ = true;
    bool isClipboard_ = false;
    PrefixState prefix_ = PrefixState::None;
    int lockDepth_ = 0;
    unsigned redrawFlags_ = 0;
    bool belowFromSet_ = false;
    LineIndex belowFrom_{0};
    int viewWidth_ = 80;
    int viewHeight_ = 25;
};

}  // namespace editor
