// A terminal without a terminal: a cell screen that tests read as text and
// attributes, and an input queue that tests fill.
#pragma once
#include <deque>
#include <string>

#include "term/osc52.h"
#include "term/terminal.h"

namespace term {

class HeadlessTerminal final : public Terminal {
public:
    explicit HeadlessTerminal(ScreenSize size = {80, 25});

    ScreenSize size() const override { return size_; }
    void present(const std::vector<Cell>& cells, int cursorX, int cursorY,
                 CursorShape shape) override;
    // Returns the next queued event; when the queue is empty it reports
    // nothing at once and counts the call, so a loop never waits on a test.
    std::optional<InputEvent> read(int timeoutMs) override;
    void beep() override { ++beeps_; }
    void suspend() override { suspended_ = true; ++suspends_; }
    void resume() override { suspended_ = false; }
    bool requestSize(ScreenSize wanted) override;
    void writeBottomLine(std::string_view text, std::uint8_t attr) override {
        bottomLine_ = std::string(text);
        bottomAttr_ = attr;
    }
    // Keeps what would have gone to the terminal.
    void copyToSystemClipboard(std::string_view text) override { clipboardOutput_ += osc52Copy(text); }
    const std::string& clipboardOutput() const { return clipboardOutput_; }

    // --- for tests ---
    void push(const InputEvent& e) { queue_.push_back(e); idleReads_ = 0; }
    void pushKey(KeyCode code, std::uint8_t mods = modNone, char32_t unicode = 0);
    // One key event per character, as the decoder delivers typed keys: the
    // code a keyboard gives ('a' is 0x1E61, 'A' 0x1E41, "\x0B" Ctrl+K) and
    // printable characters in `unicode`; "\n" and "\r" are Enter.
    // Characters beyond ASCII come as their code point in `unicode` (code:
    // the code point when below 256, else kbNoKey); a byte that is not
    // UTF-8 comes as itself.
    void pushText(const std::string& utf8);
    void pushMouse(MouseAction action, int x, int y, std::uint8_t buttons = mbLeft,
                   std::uint8_t mods = modNone, bool doubleClick = false);
    void resize(ScreenSize size);  // queues a Resize event
    bool inputEmpty() const { return queue_.empty(); }
    // Number of read() calls that found the queue empty since the last push.
    int idleReads() const { return idleReads_; }

    std::string line(int row) const;           // the row's text, UTF-8, trailing blanks kept
    std::vector<std::string> lines() const;    // every row
    std::string text() const;                  // rows joined by '\n', trailing blanks cut
    std::uint8_t attr(int x, int y) const;
    const Cell& cell(int x, int y) const;
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    CursorShape cursorShape() const { return shape_; }
    int beeps() const { return beeps_; }
    int frames() const { return frames_; }
    int suspends() const { return suspends_; }
    bool suspended() const { return suspended_; }
    // What writeBottomLine() wrote last, and in which attribute.
    const std::string& bottomLine() const { return bottomLine_; }
    std::uint8_t bottomAttr() const { return bottomAttr_; }
    // Sizes that requestSize() accepts; by default any.
    void setAcceptsResize(bool on) { acceptsResize_ = on; }

private:
    std::string clipboardOutput_;
    ScreenSize size_;
    std::vector<Cell> cells_;
    std::deque<InputEvent> queue_;
    int cursorX_ = 0, cursorY_ = 0;
    CursorShape shape_ = CursorShape::Hidden;
    int beeps_ = 0, frames_ = 0, suspends_ = 0, idleReads_ = 0;
    bool suspended_ = false, acceptsResize_ = true;
    std::string bottomLine_;
    std::uint8_t bottomAttr_ = 0;
};

}  // namespace term
