/*
 * Shows the character grid and its report line in one window and keeps the two in step. Keys and
 * mouse presses in the grid end in setCurrent, which moves the cursor and broadcasts the new code
 * through the owner; the report stores the code from the broadcast and redraws. Ctrl+Alt keys
 * instead queue typed characters and then switch windows. The window itself only builds and places
 * the two views and reports its own destruction.
 */
#include "utils/ascii_table_window.h"

#include "term/cell.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "utils/ascii_chart_text.h"

namespace utils {

namespace {
constexpr std::uint8_t kTextColor = 6;  // the window's normal text
}  // namespace

AsciiGrid::AsciiGrid(const tv::Rect& bounds) : View(bounds) {
    // The grid must be selectable to receive keys, and ofFirstClick lets the click that selects it
    // also pick a character.
    options |= tv::ofSelectable | tv::ofFirstClick;
    showCursor();
    blockCursor();
    setCursor(0, 0);
}

// The cell in row y and column x shows code y * 32 + x, so row 2, column 1 is code 65. Each row is
// blanked first, which also clears rows below the eighth and columns past the grid.
void AsciiGrid::draw() {
    const std::uint8_t color = getColor(kTextColor);
    tv::DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        b.moveChar(0, U' ', color, size_.x);
        if (y < kRows)
            for (int x = 0; x < kColumns && x < size_.x; ++x)
                b.putChar(x, term::cp437ToUnicode(static_cast<std::uint8_t>(y * kColumns + x)));
        writeLine(0, y, size_.x, 1, b);
    }
}

// Codes outside 0..255 are ignored. Code 200 puts the cursor at column 8, row 6, as 6 * 32 + 8 =
// 200. Setting the current code again places the cursor but sends no broadcast.
void AsciiGrid::setCurrent(int code) {
    if (code < 0 || code > 255) return;
    const bool moved = code != current_;
    current_ = static_cast<std::uint8_t>(code);
    setCursor(current_ % kColumns, current_ / kColumns);
    if (!moved) return;
    drawView();
    if (owner()) {
        tv::Event e = tv::Event::broadcast(cmAsciiCharFocused, this);
        e.message.infoLong = current_;
        // The owner is called directly, not through the event queue, so the broadcast is handled
        // before setCurrent returns.
        owner()->handleEvent(e);
    }
}

void AsciiGrid::insertIntoPrevious(std::uint8_t scan) {
    if (const auto what = asciiInsertOfScan(scan))
        for (char32_t ch : asciiInsertText(current_, *what)) putEvent(typedKeyEvent(ch));
    // The previous window becomes active at once, so the queued keys reach it.
    if (tv::Program* p = program())
        if (p->desktop()) View::message(p->desktop(), tv::evCommand, tv::cmPrev, nullptr);
}

void AsciiGrid::handleEvent(tv::Event& event) {
    View::handleEvent(event);
    if (event.what == tv::evMouseDown) {
        // Tracking works on a copy, because mouseEvent overwrites it while the original is still
        // needed for clearEvent.
        tv::Event m = event;
        do {
            const tv::Point p = makeLocal(m.mouse.where);
            // The cursor follows the mouse while the button is held; positions outside the cells
            // are skipped, so it stays on the last valid one.
            if (p.x >= 0 && p.x < kColumns && p.y >= 0 && p.y < kRows) setCurrent(p.y * kColumns + p.x);
        } while (mouseEvent(m, tv::evMouseMove | tv::evMouseAuto));
        clearEvent(event);
        return;
    }
    if (event.what != tv::evKeyDown) return;
    const tv::KeyEvent& k = event.key;
    // This test precedes the navigation keys, so a Ctrl+Alt combination never moves the cursor.
    if ((k.mods & term::modCtrl) && (k.mods & term::modAlt)) {
        clearEvent(event);
        insertIntoPrevious(k.scanCode());
        return;
    }
    // The column and row guard the edges: Left in column 0 does not wrap to the row above. Such a
    // key is still cleared at the end, so it goes no further.
    const int x = current_ % kColumns, y = current_ / kColumns;
    if (k.code == term::kbLeft) { if (x > 0) setCurrent(current_ - 1); }
    else if (k.code == term::kbRight) { if (x < kColumns - 1) setCurrent(current_ + 1); }
    else if (k.code == term::kbUp) { if (y > 0) setCurrent(current_ - kColumns); }
    else if (k.code == term::kbDown) { if (y < kRows - 1) setCurrent(current_ + kColumns); }
    else if (k.code == term::kbHome) setCurrent(0);
    else if (k.code == term::kbEnd) setCurrent(255);
    else if (k.mods & (term::modCtrl | term::modAlt)) return;
    else if (k.unicode >= 0x20) {
        // A typed character goes to its own cell; one the character set
        // lacks is left alone.
        const auto code = cp437OfUnicode(k.unicode);
        // The event is not cleared here, so other views may still use the key.
        if (!code) return;
        setCurrent(*code);
    } else if (k.unicode == 0 && k.charCode() >= 0x20) {
        // Keys without a code point fall back to their character code, which is taken directly as
        // the cell number.
        setCurrent(k.charCode());
    } else {
        return;  // Tab, Enter, Esc and the other keys belong to the window and the desktop
    }
    clearEvent(event);
}

// Without evBroadcast in the mask the grid's notice would not reach this view.
AsciiReport::AsciiReport(const tv::Rect& bounds) : View(bounds) { eventMask |= tv::evBroadcast; }

void AsciiReport::draw() {
    const std::uint8_t color = getColor(kTextColor);
    tv::DrawBuffer b(size_.x);
    b.moveChar(0, U' ', color, size_.x);
    b.moveStr(0, asciiReportText(code_), color, size_.x);
    writeLine(0, 0, size_.x, 1, b);
}

void AsciiReport::handleEvent(tv::Event& event) {
    View::handleEvent(event);
    if (event.what == tv::evBroadcast && event.message.command == cmAsciiCharFocused) {
        code_ = static_cast<std::uint8_t>(event.message.infoLong & 0xFF);
        drawView();
    }
}

AsciiTableWindow::AsciiTableWindow(const tv::Rect& bounds, std::function<void()> onClosed)
    : Window(bounds, "ASCII Chart", tv::wnNoNumber), onClosed_(std::move(onClosed)) {
    flags = tv::wfMove | tv::wfClose;
    paletteKind = tv::WindowPalette::Gray;
    growMode = 0;
    helpCtx = hcAsciiTable;
    // At the standard 34 by 12 size the inside is 32 by 10: the grid fills the first eight rows,
    // the report takes the last, and one row between them stays empty.
    tv::Rect inside = getExtent();
    inside.grow(-1, -1);
    grid_ = add(std::make_unique<AsciiGrid>(tv::Rect(inside.a.x, inside.a.y, inside.b.x, inside.a.y + AsciiGrid::kRows)));
    report_ = add(std::make_unique<AsciiReport>(tv::Rect(inside.a.x, inside.b.y - 1, inside.b.x, inside.b.y)));
    grid_->select();
}

AsciiTableWindow::~AsciiTableWindow() {
    // An empty callback is allowed. It runs before the members and the base window are destroyed.
    if (onClosed_) onClosed_();
}

std::unique_ptr<tv::Window> makeAsciiTableWindow(std::function<void()> onClosed) {
    return std::make_unique<AsciiTableWindow>(tv::Rect(0, 0, AsciiTableWindow::kWidth, AsciiTableWindow::kHeight),
                                              std::move(onClosed));
}

}  // namespace utils
