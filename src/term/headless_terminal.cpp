#include "term/headless_terminal.h"

#include "term/unicode.h"

namespace term {

namespace {
// Scan codes of the PC keyboard for the printable ASCII characters, so that
// typed text carries the codes a real keyboard gives.
std::uint8_t scanForAscii(char c) {
    static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') return 0x39;
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c || shifted[r][i] == c) return static_cast<std::uint8_t>(first[r] + i);
    return 0;
}

char32_t decodeOne(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}
}  // namespace

HeadlessTerminal::HeadlessTerminal(ScreenSize size)
    : size_(size), cells_(static_cast<size_t>(size.cols) * static_cast<size_t>(size.rows)) {}

void HeadlessTerminal::present(const std::vector<Cell>& cells, int cursorX, int cursorY, CursorShape shape) {
    if (cells.size() == cells_.size()) cells_ = cells;
    cursorX_ = cursorX;
    cursorY_ = cursorY;
    shape_ = shape;
    ++frames_;
}

std::optional<InputEvent> HeadlessTerminal::read(int) {
    if (queue_.empty()) {
        ++idleReads_;
        return std::nullopt;
    }
    idleReads_ = 0;
    InputEvent e = std::move(queue_.front());
    queue_.pop_front();
    return e;
}

bool HeadlessTerminal::requestSize(ScreenSize wanted) {
    if (!acceptsResize_) return false;
    resize(wanted);
    return true;
}

void HeadlessTerminal::pushKey(KeyCode code, std::uint8_t mods, char32_t unicode) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = {code, mods, unicode};
    push(e);
}

void HeadlessTerminal::pushText(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeOne(utf8, i);
        std::uint16_t code;
        if (cp == '\n' || cp == '\r') code = 0x1C0D;
        else if (cp == '\t') code = 0x0F09;
        else if (cp < 0x80) code = static_cast<std::uint16_t>(scanForAscii(static_cast<char>(cp)) << 8 | cp);
        else code = cp < 0x100 ? static_cast<std::uint16_t>(cp) : 0;
        const bool shifted = cp < 0x80 && ((cp >= 'A' && cp <= 'Z') || std::string("!@#$%^&*()_+{}:\"~|<>?").find(static_cast<char>(cp)) != std::string::npos);
        pushKey(KeyCode{code}, static_cast<std::uint8_t>(shifted ? modShift : modNone), (cp >= 0x20 && cp != 0x7F) ? cp : 0);
    }
}

void HeadlessTerminal::pushMouse(MouseAction action, int x, int y, std::uint8_t buttons, std::uint8_t mods,
                                 bool doubleClick) {
    InputEvent e;
    e.kind = InputKind::Mouse;
    e.mouse.action = action;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.buttons = action == MouseAction::Up ? std::uint8_t{mbNone} : buttons;
    e.mouse.mods = mods;
    e.mouse.doubleClick = doubleClick;
    push(e);
}

void HeadlessTerminal::resize(ScreenSize size) {
    size_ = size;
    cells_.assign(static_cast<size_t>(size.cols) * static_cast<size_t>(size.rows), Cell{});
    InputEvent e;
    e.kind = InputKind::Resize;
    push(e);
}

std::string HeadlessTerminal::line(int row) const {
    std::string out;
    if (row < 0 || row >= size_.rows) return out;
    for (int x = 0; x < size_.cols; ++x) {
        const char32_t ch = cells_[static_cast<size_t>(row) * static_cast<size_t>(size_.cols) + static_cast<size_t>(x)].ch;
        if (ch == kWideTail) continue;
        out += encodeUtf8(ch);
    }
    return out;
}

std::vector<std::string> HeadlessTerminal::lines() const {
    std::vector<std::string> out;
    for (int y = 0; y < size_.rows; ++y) out.push_back(line(y));
    return out;
}

std::string HeadlessTerminal::text() const {
    std::string out;
    for (int y = 0; y < size_.rows; ++y) {
        std::string l = line(y);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out += l;
        if (y + 1 < size_.rows) out += '\n';
    }
    return out;
}

std::uint8_t HeadlessTerminal::attr(int x, int y) const { return cell(x, y).attr; }

const Cell& HeadlessTerminal::cell(int x, int y) const {
    static const Cell blank{};
    if (x < 0 || y < 0 || x >= size_.cols || y >= size_.rows) return blank;
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(size_.cols) + static_cast<size_t>(x)];
}

}  // namespace term
