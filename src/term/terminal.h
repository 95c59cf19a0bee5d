// The one interface through which Zarn talks to a terminal. Two backends
// implement it: the ncursesw terminal and the headless cell screen of tests.
#pragma once
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "term/cell.h"
#include "term/input_event.h"

namespace term {

struct ScreenSize {
    int cols = 80;
    int rows = 25;
    bool operator==(const ScreenSize&) const = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

class Terminal {
public:
    virtual ~Terminal() = default;

    virtual ScreenSize size() const = 0;

    // Replaces the whole frame; `cells` holds size().cols * size().rows cells,
    // row by row. Only what differs from the last frame reaches the terminal.
    virtual void present(const std::vector<Cell>& cells, int cursorX, int cursorY,
                         CursorShape shape) = 0;

    // Waits at most `timeoutMs` (negative: forever) for input. Returns nothing
    // on a timeout. A resize arrives as an event of kind Resize.
    virtual std::optional<InputEvent> read(int timeoutMs) = 0;

    virtual void beep() = 0;

    // Leaves full-screen mode so that an outside program can use the
    // terminal's normal screen; resume() comes back and redraws everything.
    virtual void suspend() = 0;
    virtual void resume() = 0;

    // While suspended: `text` (UTF-8) over the bottom row of the normal
    // screen in a text-mode attribute, the rest of the row cleared, the
    // cursor put back where the program left it.
    virtual void writeBottomLine(std::string_view text, std::uint8_t attr) = 0;

    // Asks the terminal to take this size (XTWINOPS). True when the size
    // read back afterwards is the one asked for.
    virtual bool requestSize(ScreenSize wanted) = 0;
    // Puts the text on the terminal's system clipboard (OSC 52); never waits
    // for an answer.
    virtual void copyToSystemClipboard(std::string_view text) { (void)text; }
};

// The ncursesw terminal on the controlling tty (standard input and output
// when there is none). Null when no terminal can be opened. Its destructor,
// and a handler for fatal signals, give the terminal back as it was.
std::unique_ptr<Terminal> openTerminal();
// The same; when it is null, `problem` says why when the reason is the
// terminal type (TERM), and stays empty when there is no terminal at all.
std::unique_ptr<Terminal> openTerminal(std::string& problem);

}  // namespace term
