// The ncursesw backend: draws cells through ncurses, reads raw bytes from the
// tty itself and decodes them with InputDecoder, so every terminal's keys go
// through one tested decoder instead of curses' keypad translation.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <langinfo.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "term/colour_model.h"
#include "term/input_decoder.h"
#include "term/keys.h"
#include "term/multiplexer.h"
#include "term/narrow_glyphs.h"
#include "term/osc52.h"
#include "term/terminal.h"
#include "term/terminal_type.h"
#include "term/unicode.h"

namespace term {

namespace {

// Modes switched on while Zarn owns the screen: SGR mouse with drag reports,
// bracketed paste, modifyOtherKeys level 2 (so that xterm sends Ctrl+H,
// Ctrl+[ and Ctrl+Backspace as sequences of their own instead of BS, ESC and
// DEL) and the kitty keyboard protocol (flag 1: disambiguate), so that
// modified keys arrive as distinct sequences; and
// xterm's metaSendsEscape, since its default sends Alt+x as the character
// with the high bit set.
constexpr const char kEnterModes[] =
    "\x1B[?1000h\x1B[?1002h\x1B[?1006h\x1B[?2004h\x1B[?1036h\x1B[>4;2m\x1B[>1u";
// Undoes kEnterModes in reverse order. The kitty sequence there pushes a set of flags and the one
// here pops it, so each enterModes() needs one leaveModes() to pair with it.
constexpr const char kLeaveModes[] =
    "\x1B[<u\x1B[>4m\x1B[?1036l\x1B[?2004l\x1B[?1006l\x1B[?1002l\x1B[?1000l";

// Inside tmux or screen the request for metaSendsEscape stops at the
// multiplexer; passed through, it reaches the xterm outside, so that its Alt
// keys arrive as ESC-prefixed keys instead of 8-bit characters. tmux passes
// it only with `allow-passthrough on`.
constexpr const char kOuterMetaOn[] = "\x1B[?1036h";
constexpr const char kOuterMetaOff[] = "\x1B[?1036l";
// xterm's query of the modifyOtherKeys level (answered CSI > 4 ; level m),
// then "underline off" for a terminal that would take the query for SGR 4.
constexpr const char kQueryOtherKeys[] = "\x1B[?4m\x1B[24m";

// What a signal handler needs to give the terminal back. Signal handlers can
// only reach process-wide state, so this one record is it; only one
// NcursesTerminal exists at a time.
struct EmergencyRestore {
    // Nonzero while the handler has a terminal to give back. Set after the other fields are
    // filled, and cleared by the handler before it writes, so that a second signal does not
    // restore twice.
    volatile sig_atomic_t active = 0;
    int fd = -1;
    termios saved{};
    char bytes[512] = {};
    std::size_t length = 0;
    int winchPipe = -1;  // write end of the self-pipe
    // The handlers that were there before (the program's own clean-up),
    // called once the terminal is back; by signal number.
    void (*previous[65])(int) = {};
};
EmergencyRestore gRestore;

// Writes the prepared bytes and the saved tty modes with calls allowed in a signal handler, then
// hands over to the handler that was there before. With none to call, it puts the default action
// back and raises the signal again, so that the process ends with the status that belongs to it.
void onFatalSignal(int sig) {
    if (gRestore.active) {
        gRestore.active = 0;
        if (gRestore.length) {
            [[maybe_unused]] ssize_t n = ::write(gRestore.fd, gRestore.bytes, gRestore.length);
        }
        tcsetattr(gRestore.fd, TCSANOW, &gRestore.saved);
    }
    void (*previous)(int) = sig >= 0 && sig < 65 ? gRestore.previous[sig] : nullptr;
    if (previous && previous != SIG_DFL && previous != SIG_IGN && previous != onFatalSignal) {
        previous(sig);
        return;
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

// Wakes the poll() in read() through the self-pipe; the resize itself is done there, because
// curses calls are not allowed in a signal handler. errno is kept since the interrupted code may
// be about to test it.
void onWinch(int) {
    const int saved = errno;
    if (gRestore.winchPipe >= 0) {
        const char c = 'w';
        [[maybe_unused]] ssize_t n = ::write(gRestore.winchPipe, &c, 1);
    }
    errno = saved;
}

constexpr int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Monotonic milliseconds, so that a change of the wall clock cannot stretch or cut the decoder's
// timeouts.
std::int64_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Gives an empty string both for a capability the entry lacks (null) and for a name that is no
// string capability (-1). Call it after newterm(), which loads the terminfo entry.
std::string capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

class NcursesTerminal final : public Terminal {
public:
    NcursesTerminal() = default;
    bool open();
    ~NcursesTerminal() override;

    ScreenSize size() const override { return size_; }
    void present(const std::vector<Cell>& cells, int cursorX, int cursorY, CursorShape shape) override;
    std::optional<InputEvent> read(int timeoutMs) override;
    void beep() override { ::beep(); }
    void suspend() override;
    void resume() override;
    void writeBottomLine(std::string_view text, std::uint8_t attr) override;
    bool requestSize(ScreenSize wanted) override;
    void copyToSystemClipboard(std::string_view text) override {
        if (const std::string seq = osc52Copy(text); !seq.empty()) writeRaw(seq);
    }

private:
    void enterModes();
    void leaveModes();
    void writeRaw(std::string_view bytes);
    void seedDecoder();
    void applyWindowSize();
    ColourMode colourMode() const;
    short pairFor(std::uint8_t attr, attr_t& extra);
    void drawCell(int x, int y, const Cell& cell, const Cell* next);
    void queue(std::vector<InputEvent> events);

    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    int inFd_ = -1, outFd_ = -1;
    bool ownTty_ = false;
    SCREEN* screen_ = nullptr;
    int pipe_[2] = {-1, -1};
    struct sigaction oldWinch_ {};
    struct sigaction oldFatal_[std::size(kFatalSignals)] {};

    ScreenSize size_;
    std::vector<Cell> last_;  // the frame on the screen; empty forces a full redraw
    CursorShape shape_ = CursorShape::Hidden;
    bool shapeKnown_ = false;
    bool suspended_ = false;
    bool inputClosed_ = false;
    bool cursorStyles_ = true;
    bool utf8_ = true;        // the locale's characters are UTF-8
    Multiplexer mux_ = Multiplexer::None;
    bool askOtherKeys_ = false;  // an xterm: the modifyOtherKeys query is understood
    int colours_ = 0;         // 256 (drawn as 16), 16, 8 or 0
    bool pairMade_[257] = {};

    InputDecoder decoder_;
    std::deque<InputEvent> events_;
};

bool NcursesTerminal::open() {
    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
        inFd_ = outFd_ = tty;
        in_ = fdopen(tty, "r");
        out_ = fdopen(dup(tty), "w");
        ownTty_ = true;
    } else {
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
        inFd_ = STDIN_FILENO;
        outFd_ = STDOUT_FILENO;
        in_ = stdin;
        out_ = stdout;
    }
    if (!in_ || !out_) return false;
    outFd_ = fileno(out_);
    termios saved{};
    tcgetattr(inFd_, &saved);

    screen_ = newterm(nullptr, out_, in_);
    if (!screen_) return false;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        colours_ = COLOR_PAIRS < 257 ? 8 : COLORS >= 256 ? 256 : COLORS >= 16 ? 16 : 8;
    }
    const char* termName = std::getenv("TERM");
    cursorStyles_ = !(termName && std::strncmp(termName, "linux", 5) == 0);

    // The bytes that give the terminal back, prepared now for the signal handler.
    mux_ = currentMultiplexer();
    askOtherKeys_ = termName && std::strncmp(termName, "xterm", 5) == 0;
    std::string restore = kLeaveModes;
    if (mux_ != Multiplexer::None) restore += passedThrough(mux_, kOuterMetaOff);
    if (cursorStyles_) restore += "\x1B[0 q";
    restore += capability("sgr0") + capability("cnorm") + capability("rmcup");
    gRestore.fd = outFd_;
    gRestore.saved = saved;
    gRestore.length = std::min(restore.size(), sizeof gRestore.bytes);
    std::memcpy(gRestore.bytes, restore.data(), gRestore.length);

    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) gRestore.winchPipe = pipe_[1];
    struct sigaction sa {};
    sa.sa_handler = onWinch;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &oldWinch_);
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    sigemptyset(&fatal.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &fatal, &oldFatal_[i]);
        if (!(oldFatal_[i].sa_flags & SA_SIGINFO)) gRestore.previous[kFatalSignals[i]] = oldFatal_[i].sa_handler;
    }
    gRestore.active = 1;

    seedDecoder();
    applyWindowSize();
    curs_set(0);
    ::refresh();
    enterModes();
    return true;
}

NcursesTerminal::~NcursesTerminal() {
    if (screen_) {
        if (!suspended_) {
            leaveModes();
            endwin();
        }
        delscreen(screen_);
    }
    gRestore.active = 0;
    gRestore.winchPipe = -1;
    // The old signal handlers are back before the pipe closes, so that onWinch cannot write to a
    // closed or reused descriptor.
    sigaction(SIGWINCH, &oldWinch_, nullptr);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &oldFatal_[i], nullptr);
    if (pipe_[0] >= 0) ::close(pipe_[0]);
    if (pipe_[1] >= 0) ::close(pipe_[1]);
    if (ownTty_) {
        if (out_) fclose(out_);
        if (in_) fclose(in_);
    }
}

void NcursesTerminal::writeRaw(std::string_view bytes) {
    fflush(out_);
    while (!bytes.empty()) {
        const ssize_t n = ::write(outFd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void NcursesTerminal::enterModes() {
    writeRaw(kEnterModes);
    if (mux_ != Multiplexer::None) writeRaw(passedThrough(mux_, kOuterMetaOn));
    // Asks xterm itself (never through a multiplexer, which answers for
    // itself or not at all) whether modifyOtherKeys took: the answer tells
    // Ctrl+Backspace from Ctrl+H.
    else if (askOtherKeys_) writeRaw(kQueryOtherKeys);
    shapeKnown_ = false;
}

void NcursesTerminal::leaveModes() {
    writeRaw(kLeaveModes);
    if (mux_ != Multiplexer::None) writeRaw(passedThrough(mux_, kOuterMetaOff));
    if (cursorStyles_) writeRaw("\x1B[0 q");
}

// Adds the terminal's own key sequences from terminfo to the decoder; the
// decoder already knows xterm's, the Linux console's and rxvt's.
void NcursesTerminal::seedDecoder() {
    struct Cap {
        const char* name;
        KeyCode code;
        std::uint8_t mods;
    };
    static const Cap caps[] = {
        {"kf1", kbF1, modNone},   {"kf2", kbF2, modNone},   {"kf3", kbF3, modNone},
        {"kf4", kbF4, modNone},   {"kf5", kbF5, modNone},   {"kf6", kbF6, modNone},
        {"kf7", kbF7, modNone},   {"kf8", kbF8, modNone},   {"kf9", kbF9, modNone},
        {"kf10", kbF10, modNone}, {"kf11", kbF11, modNone}, {"kf12", kbF12, modNone},
        {"khome", kbHome, modNone}, {"kend", kbEnd, modNone}, {"kich1", kbIns, modNone},
        {"kdch1", kbDel, modNone}, {"kpp", kbPgUp, modNone}, {"knp", kbPgDn, modNone},
        {"kcuu1", kbUp, modNone}, {"kcud1", kbDown, modNone}, {"kcub1", kbLeft, modNone},
        {"kcuf1", kbRight, modNone}, {"kcbt", kbShiftTab, modShift},
        {"kLFT5", kbCtrlLeft, modCtrl}, {"kRIT5", kbCtrlRight, modCtrl},
        {"kUP5", kbCtrlUp, modCtrl}, {"kDN5", kbCtrlDown, modCtrl},
        {"kHOM5", kbCtrlHome, modCtrl}, {"kEND5", kbCtrlEnd, modCtrl},
        {"kPRV5", kbCtrlPgUp, modCtrl}, {"kNXT5", kbCtrlPgDn, modCtrl},
        {"kIC5", kbCtrlIns, modCtrl}, {"kDC5", kbCtrlDel, modCtrl},
        {"kIC", kbShiftIns, modShift}, {"kDC", kbShiftDel, modShift},
        {"kLFT", kbLeft, modShift}, {"kRIT", kbRight, modShift},
        {"kHOM", kbHome, modShift}, {"kEND", kbEnd, modShift},
    };
    for (const auto& c : caps) {
        std::string seq = capability(c.name);
        if (!seq.empty()) decoder_.addSequence(std::move(seq), c.code, c.mods);
    }
    // What the Backspace key sends: where it is DEL, a BS byte is Ctrl+H.
    if (const std::string kbs = capability("kbs"); kbs.size() == 1) decoder_.setBackspaceByte(kbs[0]);
}

// Brings curses, size_ and the frame memory into line with the tty. A failed query or a zero size
// keeps the size curses has. Clearing last_ makes the next present() redraw everything.
void NcursesTerminal::applyWindowSize() {
    winsize ws{};
    if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        if (ws.ws_row != LINES || ws.ws_col != COLS) resizeterm(ws.ws_row, ws.ws_col);
    }
    size_ = {COLS, LINES};
    last_.clear();
}

ColourMode NcursesTerminal::colourMode() const {
    return colours_ >= 256 ? ColourMode::Full256 : colours_ == 16 ? ColourMode::Sixteen : ColourMode::Eight;
}

short NcursesTerminal::pairFor(std::uint8_t attr, attr_t& extra) {
    const int fg = attr & 0x0F, bg = attr >> 4;
    extra = A_NORMAL;
    if (colours_ == 0) {
        if (bg != 0) extra |= A_REVERSE;
        if (fg & 8) extra |= A_BOLD;
        return 0;
    }
    const ColourMode mode = colourMode();
    // Eight colours: bright foregrounds become bold; bright backgrounds
    // fall back to their dark colour (terminalColour says so).
    const short pair = colours_ == 8 ? static_cast<short>(1 + (fg & 7) + (bg & 7) * 8)
                                     : static_cast<short>(1 + fg + bg * 16);
    if (!pairMade_[pair])
        init_pair(pair, static_cast<short>(terminalColour(mode, fg, false)),
                  static_cast<short>(terminalColour(mode, bg, true)));
    if (colours_ == 8 && (fg & 8)) extra |= A_BOLD;
    pairMade_[pair] = true;
    return pair;
}

void NcursesTerminal::drawCell(int x, int y, const Cell& cell, const Cell* next) {
    char32_t ch = cell.ch == kWideTail ? U' ' : cell.ch;  // the wide tail only reaches here without UTF-8
    wchar_t text[3] = {L' ', 0, 0};
    if (ch < 0x20) ch = cp437ToUnicode(static_cast<std::uint8_t>(ch));
    if (!isPrintable(ch)) ch = U'?';  // what the terminal library would show as an escape
    const int width = charWidth(ch);
    if (width == 2 && (x + 1 >= size_.cols || !next || next->ch != kWideTail)) ch = U' ';  // no room
    if (width == 0) {
        text[0] = L'\u00A0';  // a combining mark alone rides on a blank
        text[1] = static_cast<wchar_t>(ch);
    } else {
        text[0] = static_cast<wchar_t>(ch);
    }
    attr_t extra;
    const short pair = pairFor(cell.attr, extra);
    cchar_t cc;
    if (!utf8_ && (ch < 0x20 || ch >= 0x7F)) {
        // No UTF-8: the line-drawing set where the glyph has one (ncurses
        // gives ASCII where the terminal lacks it), else plain ASCII.
        const NarrowGlyph g = narrowGlyph(ch);
        chtype shown = static_cast<unsigned char>(g.ascii);
        if (g.lineDrawing) shown = NCURSES_ACS(g.lineDrawing);
        if (shown == 0) shown = static_cast<unsigned char>(g.ascii);
        const wchar_t narrow[2] = {static_cast<wchar_t>(shown & A_CHARTEXT), 0};
        setcchar(&cc, narrow, extra | (shown & A_ATTRIBUTES), pair, nullptr);
        mvwadd_wch(stdscr, y, x, &cc);
        return;
    }
    setcchar(&cc, text, extra, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
}

void NcursesTerminal::present(const std::vector<Cell>& cells, int cursorX, int cursorY, CursorShape shape) {
    if (suspended_) return;
    const std::size_t total = static_cast<std::size_t>(size_.cols) * static_cast<std::size_t>(size_.rows);
    const bool full = last_.size() != total;
    if (full) {
        last_.assign(total, Cell{0xFFFFFFFE, 0});  // matches no real cell
        clearok(curscr, TRUE);
    }
    const std::size_t n = std::min(cells.size(), total);
    for (std::size_t i = 0; i < n; ++i) {
        const Cell& c = cells[i];
        if (c == last_[i]) continue;
        last_[i] = c;
        if (c.ch == kWideTail && utf8_) continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(size_.cols));
        const int y = static_cast<int>(i / static_cast<std::size_t>(size_.cols));
        drawCell(x, y, c, i + 1 < n ? &cells[i + 1] : nullptr);
    }
    const bool visible = shape != CursorShape::Hidden && cursorX >= 0 && cursorY >= 0 &&
                         cursorX < size_.cols && cursorY < size_.rows;
    if (visible) wmove(stdscr, cursorY, cursorX);
    leaveok(stdscr, visible ? FALSE : TRUE);
    const CursorShape effective = visible ? shape : CursorShape::Hidden;
    if (!shapeKnown_ || effective != shape_) curs_set(visible ? 1 : 0);
    wnoutrefresh(stdscr);
    doupdate();
    if (visible && cursorStyles_ && (!shapeKnown_ || effective != shape_))
        writeRaw(shape == CursorShape::Block ? "\x1B[2 q" : "\x1B[4 q");
    shape_ = effective;
    shapeKnown_ = true;
}

void NcursesTerminal::queue(std::vector<InputEvent> events) {
    for (auto& e : events) events_.push_back(std::move(e));
}

// Returns the first queued event or waits for one. A negative timeoutMs sets no limit; 0 still
// polls once. Each round sleeps until the caller's deadline or the decoder's next expiry,
// whichever is nearer: with timeoutMs 100, 30 ms gone and a lone ESC due in 40 ms, poll() waits 40
// rather than 70.
std::optional<InputEvent> NcursesTerminal::read(int timeoutMs) {
    const std::int64_t start = nowMs();
    for (;;) {
        if (!events_.empty()) {
            InputEvent e = std::move(events_.front());
            events_.pop_front();
            return e;
        }
        const std::int64_t now = nowMs();
        int wait = -1;
        if (timeoutMs >= 0) wait = static_cast<int>(std::max<std::int64_t>(0, start + timeoutMs - now));
        const int decoderWait = decoder_.nextTimeoutMs(now);
        if (decoderWait >= 0 && (wait < 0 || decoderWait < wait)) wait = decoderWait;

        pollfd fds[2] = {{pipe_[0], POLLIN, 0}, {inFd_, POLLIN, 0}};
        const int nfds = inputClosed_ ? 1 : 2;
        const int r = poll(fds, static_cast<nfds_t>(nfds), wait);
        if (r < 0 && errno != EINTR) return std::nullopt;
        if (r > 0 && (fds[0].revents & POLLIN)) {
            char buf[64];
            // Several resizes may have piled up; emptying the pipe turns them into a single Resize
            // event.
            while (::read(pipe_[0], buf, sizeof buf) > 0) {
            }
            if (!suspended_) {
                applyWindowSize();
                InputEvent e;
                e.kind = InputKind::Resize;
                events_.push_back(e);
            }
        }
        if (r > 0 && nfds == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t n = ::read(inFd_, buf, sizeof buf);
            if (n > 0) queue(decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), nowMs()));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN)) inputClosed_ = true;  // the terminal went away
        }
        queue(decoder_.expire(nowMs()));
        if (events_.empty() && timeoutMs >= 0 && nowMs() - start >= timeoutMs) return std::nullopt;
    }
}

void NcursesTerminal::suspend() {
    if (suspended_) return;
    leaveModes();
    curs_set(1);
    endwin();
    suspended_ = true;
}

void NcursesTerminal::resume() {
    if (!suspended_) return;
    suspended_ = false;
    reset_prog_mode();
    raw();
    noecho();
    nonl();
    ::refresh();
    // Held buttons and half-read sequences from before the break no longer match what the user is
    // doing, so they are dropped.
    decoder_.reset();
    applyWindowSize();  // forces a full redraw on the next present()
    shapeKnown_ = false;
    enterModes();
}

void NcursesTerminal::writeBottomLine(std::string_view text, std::uint8_t attr) {
    if (!suspended_) return;
    const int fg = attr & 0x0F, bg = attr >> 4;
    std::string bytes = "\0337\033[" + std::to_string(std::max(1, size_.rows)) + ";1H";
    const ColourMode mode = colourMode();
    const int fgc = terminalColour(mode, fg, false), bgc = terminalColour(mode, bg, true);
    if (colours_ >= 16)
        bytes += "\033[0;" + std::to_string((fgc & 8 ? 90 : 30) + (fgc & 7)) + ";" +
                 std::to_string((bgc & 8 ? 100 : 40) + (bgc & 7)) + "m";
    else if (colours_ == 8)
        bytes += "\033[0;" + std::string(fg & 8 ? "1;" : "") + std::to_string(30 + fgc) + ";" +
                 std::to_string(40 + bgc) + "m";
    else
        bytes += "\033[0;7m";
    // Control bytes would move the cursor: they show as '?'.
    for (char c : text) bytes += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    bytes += "\033[K\033[0m\0338";
    writeRaw(bytes);
}

// Asks with the xterm window sequence and watches the tty size for about 200 ms, since the
// terminal may ignore the request. True if the exact size was reached; any other new size is still
// applied and queued as a Resize.
bool NcursesTerminal::requestSize(ScreenSize wanted) {
    if (suspended_ || wanted.cols <= 0 || wanted.rows <= 0) return false;
    if (wanted == size_) return true;
    writeRaw("\x1B[8;" + std::to_string(wanted.rows) + ";" + std::to_string(wanted.cols) + "t");
    const std::int64_t start = nowMs();
    winsize ws{};
    do {
        poll(nullptr, 0, 20);
        if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col == wanted.cols && ws.ws_row == wanted.rows) break;
    } while (nowMs() - start < 200);
    const ScreenSize before = size_;
    applyWindowSize();
    if (size_ != before) {
        InputEvent e;
        e.kind = InputKind::Resize;
        events_.push_back(e);
    }
    return size_ == wanted;
}

}  // namespace

std::unique_ptr<Terminal> openTerminal() {
    std::string problem;
    return openTerminal(problem);
}

// A null result with text in `problem` means the terminal type was refused; null with an empty one
// means open() failed.
std::unique_ptr<Terminal> openTerminal(std::string& problem) {
    problem.clear();
    const int probe = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
    problem = currentTerminalTypeProblem(probe);
    if (!problem.empty()) return nullptr;
    auto t = std::make_unique<NcursesTerminal>();
    if (!t->open()) return nullptr;
    return t;
}

}  // namespace term
