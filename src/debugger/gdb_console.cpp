/*
 * Turns keys into edits of the typed line and gdb's text into transcript rows. key() only reports
 * Enter; the caller then uses takeLine(), which writes the line through the same append() that
 * takes gdb's text.
 */
#include "debugger/gdb_console.h"

#include "term/keys.h"
#include "text/utf8.h"

namespace debugger {

namespace {
constexpr const char* kPrompt = "(gdb) ";
}  // namespace

GdbConsole::Key GdbConsole::key(const tv::KeyEvent& k) {
    if (k.code == term::kbEnter) return Key::Enter;
    if (k.code == term::kbBack) {
        // One character: all of its UTF-8 bytes.
        while (!input_.empty()) {
            // Continuation bytes are 10xxxxxx: for C3 A9 the loop drops A9, goes on, drops C3 and
            // stops there.
            const auto c = static_cast<unsigned char>(input_.back());
            input_.pop_back();
            if ((c & 0xC0) != 0x80) break;
        }
    } else if (k.code == term::kbUp || k.code == term::kbDown) {
        // Without history the arrows still count as used, so the caller does not pass them on.
        if (history_.empty()) return Key::Edited;
        if (k.code == term::kbUp && historyAt_ > 0) --historyAt_;
        if (k.code == term::kbDown && historyAt_ < history_.size()) ++historyAt_;
        // An index equal to the history's size stands for the new, empty line below the newest
        // entry.
        input_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
    } else if (k.code == term::kbEsc) {
        input_.clear();
    } else if (k.unicode >= 0x20 && k.unicode != 0x7F && !(k.mods & (term::modCtrl | term::modAlt))) {
        input_ += text::encodeUtf8(k.unicode);
    } else {
        return Key::Unused;
    }
    return Key::Edited;
}

std::string GdbConsole::takeLine() {
    std::string line;
    line.swap(input_);
    append(std::string(kPrompt) + line + "\n");
    // A line repeated straight after itself is stored once.
    if (!line.empty() && (history_.empty() || history_.back() != line)) {
        history_.push_back(line);
        if (history_.size() > kMaxHistory) history_.erase(history_.begin());
    }
    historyAt_ = history_.size();
    return line;
}

void GdbConsole::append(const std::string& text) {
    for (const char c : text) {
        if (c == '\n') {
            lines_.push_back(std::move(partial_));
            partial_.clear();
        } else if (c == '\t') {
            // Fills up to the next multiple of eight: 3 bytes so far add 5 spaces, 8 add a full 8.
            partial_.append(8 - partial_.size() % 8, ' ');
        } else if (c != '\r') {
            partial_ += c;
        }
    }
    // Drops the oldest lines: of 503, the first 3 go.
    if (lines_.size() > kMaxRows) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(kMaxRows));
}

std::vector<DebugRow> GdbConsole::rows() const {
    std::vector<DebugRow> rows;
    for (const std::string& l : lines_) rows.push_back(DebugRow{l, 0, 0, false});
    if (!partial_.empty()) rows.push_back(DebugRow{partial_, 0, 0, false});
    rows.push_back(DebugRow{kPrompt + input_ + "_", 0, 0, false});
    return rows;
}

}  // namespace debugger
