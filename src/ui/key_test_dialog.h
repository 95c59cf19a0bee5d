// The key test of the Help menu: every key press shows as the bytes the
// terminal sent, the key Zarn read from them and what Zarn does with it,
// with the terminal setting to look at where a key is taken or changed on
// the way. Esc twice in a row (or the Close button) ends it.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "tv/dialog.h"
#include "tv/event.h"

namespace ui {

// What a key does in Zarn, and a remark on the way it came.
struct KeyMeaning {
    std::string does;  // "File|Save (SAVEFILE)", "types "a"", "nothing"
    std::string note;  // empty, or the setting that changes how the key arrives
};

// Who knows what the keys do (the menus, the editor's key maps).
class KeyMeaningSource {
public:
    virtual ~KeyMeaningSource() = default;
    virtual KeyMeaning meaningOf(const tv::KeyEvent& key) const = 0;
};

// "ESC [ 1 ; 5 D", "0x08", "C3 A6": the bytes as a reader sees them;
// "(made by Zarn)" for none.
std::string describeBytes(std::string_view raw);
// The key as read: its code, modifiers and, where the language file has
// one, its key name ("7300 Ctrl CTRLLEFT").
std::string describeKey(const tv::KeyEvent& key);

// The view that lists the keys pressed, newest at the bottom.
class KeyLog : public tv::View {
public:
    explicit KeyLog(const tv::Rect& bounds);
    void add(const tv::KeyEvent& key, const KeyMeaning& meaning);
    // The rows as drawn, oldest first (for tests).
    const std::deque<std::string>& rows() const { return rows_; }
    void draw() override;
    tv::Palette getPalette() const override;

private:
    std::deque<std::string> rows_;
};

class KeyTestDialog : public tv::Dialog {
public:
    KeyTestDialog(const tv::Rect& bounds, const KeyMeaningSource& source);
    void handleEvent(tv::Event& event) override;
    KeyLog& log() { return *log_; }

private:
    const KeyMeaningSource& source_;
    KeyLog* log_ = nullptr;
    bool lastWasEsc_ = false;
};

// The dialog, as large as fits the desktop up to 78 x 22, centred.
std::unique_ptr<KeyTestDialog> makeKeyTestDialog(const KeyMeaningSource& source, tv::Point desktopSize);

}  // namespace ui
