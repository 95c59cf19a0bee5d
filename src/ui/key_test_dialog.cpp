/*
 * Shows what becomes of each key press: its raw bytes, the key code read from them and its meaning
 * in the program, as text rows in a log inside a modal dialog. The dialog takes key-down events
 * before its base class can act on them, asks the meaning source about the key and passes both to
 * the log. The log formats the row, stores it with any remark below it, drops the oldest rows and
 * redraws. Mouse and command events go the normal way, so the Close button still works.
 */
#include "ui/key_test_dialog.h"

#include <algorithm>
#include <cstdio>

#include "term/keys.h"
#include "tv/button.h"
#include "tv/static_text.h"
#include "ui/key_name_table.h"

namespace ui {

namespace {

constexpr tv::CommandCode cmCloseKeyTest{911};

std::string hex2(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

std::string hex4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

// Each name brings its own "+" and the last one is taken off again: Shift with Ctrl builds
// "Shift+Ctrl+" and returns "Shift+Ctrl". No modifier gives an empty string, which describeKey
// leaves out.
std::string modsText(std::uint8_t mods) {
    std::string s;
    if (mods & term::modShift) s += "Shift+";
    if (mods & term::modCtrl) s += "Ctrl+";
    if (mods & term::modAlt) s += "Alt+";
    if (!s.empty()) s.pop_back();
    return s;
}

}  // namespace

// Blanks separate the bytes, so a space byte itself is written as "20" and not as a character. The
// bytes 1B 5B 41 come out as "ESC [ A".
std::string describeBytes(std::string_view raw) {
    if (raw.empty()) return "(made by Zarn)";
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<unsigned char>(raw[i]);
        if (!out.empty()) out += ' ';
        if (b == 0x1B) out += "ESC";
        else if (b == 0x7F) out += "DEL";
        else if (b > 0x20 && b < 0x7F) out += static_cast<char>(b);
        else out += hex2(b);
    }
    return out;
}

// A name from the table ends the description; the character is added only when no row matches.
// Code 0 is barred from matching, or a row with code 0 would name every key that has no code.
std::string describeKey(const tv::KeyEvent& key) {
    std::string out = hex4(term::value(key.code));
    if (const std::string m = modsText(key.mods); !m.empty()) out += " " + m;
    for (const KeyNameRow& row : keyNameTable())
        if (row.code == term::value(key.code) && row.code != 0) {
            out += " " + std::string(row.name);
            return out;
        }
    if (key.unicode >= 0x20 && key.unicode != 0x7F) out += " char U+" + hex4(static_cast<unsigned>(key.unicode));
    return out;
}

KeyLog::KeyLog(const tv::Rect& bounds) : View(bounds) {}

// The bytes fill 18 columns and the key 24, the spacing of the heading line in the KeyTestDialog
// constructor. A longer text still gets one blank after it, so it pushes the next column right
// instead of running into it.
void KeyLog::add(const tv::KeyEvent& key, const KeyMeaning& meaning) {
    std::string row = describeBytes(key.raw);
    row.resize(std::max<std::size_t>(row.size() + 1, 18), ' ');
    std::string k = describeKey(key);
    k.resize(std::max<std::size_t>(k.size() + 1, 24), ' ');
    // The limit of 200 counts rows, not keys, so trimming can drop a key's row while its remark
    // rows remain.
    rows_.push_back(row + k + meaning.does);
    // The remark, wrapped to the view's width below the key.
    if (!meaning.note.empty())
        for (const tv::TextRow& r : tv::layoutText(meaning.note, std::max(10, size_.x - 2)))
            rows_.push_back("  " + r.text);
    while (rows_.size() > 200) rows_.pop_front();
    drawView();
}

tv::Palette KeyLog::getPalette() const { return tv::Palette("\x06", 1); }

void KeyLog::draw() {
    const std::uint8_t color = getColor(1);
    const int shown = std::min<int>(size_.y, static_cast<int>(rows_.size()));
    const int first = static_cast<int>(rows_.size()) - shown;
    for (int y = 0; y < size_.y; ++y) {
        tv::DrawBuffer b(size_.x);
        b.moveChar(0, U' ', color, size_.x);
        if (y < shown) b.moveStr(0, rows_[static_cast<std::size_t>(first + y)], color, size_.x);
        writeLine(0, y, size_.x, 1, b);
    }
}

// The source is kept by reference and must outlive the dialog.
KeyTestDialog::KeyTestDialog(const tv::Rect& bounds, const KeyMeaningSource& source)
    : Dialog(bounds, "Key test"), source_(source) {
    options |= tv::ofRawKeys;
    const int w = size_.x, h = size_.y;
    add(std::make_unique<tv::StaticText>(
        tv::Rect(2, 1, w - 2, 4),
        "Press keys: each shows the bytes the terminal sent, the key Zarn read and what it does. "
        "Esc twice ends. A key that shows nothing here is kept by the terminal."));
    add(std::make_unique<tv::StaticText>(tv::Rect(2, 4, w - 2, 5), "Bytes             Key                     Zarn"));
    // The dialog owns the log and log_ only points to it. The log ends where the button begins: a
    // dialog 22 high leaves it 14 rows, one 12 high leaves it 4.
    log_ = add(std::make_unique<KeyLog>(tv::Rect(2, 5, w - 2, h - 3)));
    add(std::make_unique<tv::Button>(tv::Rect(w / 2 - 6, h - 3, w / 2 + 6, h - 1), "~C~lose", cmCloseKeyTest,
                                     tv::bfNormal));
    addEndCommand(cmCloseKeyTest);
}

void KeyTestDialog::handleEvent(tv::Event& event) {
    // Every key is the test's: none moves the focus, presses a button or
    // cancels, except Esc pressed twice in a row.
    if (event.what == tv::evKeyDown) {
        // Esc with a modifier is logged like other keys and does not count towards the pair.
        const bool esc = event.key.code == term::kbEsc && event.key.mods == term::modNone;
        if (esc && lastWasEsc_) {
            clearEvent(event);
            endModal(tv::cmCancel);
            return;
        }
        // Another key between two Esc presses starts the count afresh, while a mouse event does
        // not touch the flag.
        lastWasEsc_ = esc;
        log_->add(event.key, source_.meaningOf(event.key));
        clearEvent(event);
        return;
    }
    Dialog::handleEvent(event);
}

// A desktop of 100 x 30 gives a dialog of 78 x 22 at (11, 4). Below 40 x 12 the size stops
// shrinking and the corner stays at 0 instead of going negative.
std::unique_ptr<KeyTestDialog> makeKeyTestDialog(const KeyMeaningSource& source, tv::Point desktopSize) {
    const int w = std::clamp(desktopSize.x, 40, 78), h = std::clamp(desktopSize.y, 12, 22);
    const int x = std::max(0, (desktopSize.x - w) / 2), y = std::max(0, (desktopSize.y - h) / 2);
    return std::make_unique<KeyTestDialog>(tv::Rect(x, y, x + w, y + h), source);
}

}  // namespace ui
