/*
 * Builds the status line's contents as plain data and keeps the clock's text, without drawing
 * anything. A hint for the help context takes the whole line; otherwise the project or main key
 * set is built from the language file's keys or the built-in ones. The clock is separate: its
 * caller passes in readings and redraws when told to.
 */
#include "ui/status_line.h"

#include <cstdio>
#include <cstdlib>

#include "ui/hints.h"

namespace ui {

namespace {

// Enter-key arrow of the project set ("◄─┘"); the terminal shows Unicode.
constexpr std::string_view kEnterArrow = "\u25C4\u2500\u2518";

// Once the file has been read its key is taken even if blank. The built-in text comes with key
// code 0, so it is shown without a key bound to it.
StatusKey keyOr(const StatusKey& fromFile, bool languageFileRead, const char* builtinText) {
    if (languageFileRead) return fromFile;
    return {builtinText, KeyCode{0}};
}

// "F2" with " Save" becomes "~F2~ Save".
StatusItem keyed(const StatusKey& k, const char* ending, CommandCode command) {
    return {"~" + k.hotKeyText + "~" + ending, k.keyCode, command};
}

// Unlike keyOr, the fallback here carries a real key code: the item has no text, so a code of 0
// would leave nothing to choose it by.
KeyCode sizeMoveKey(const StatusKeys& keys, bool languageFileRead) {
    return languageFileRead ? keys.windowSizeMove : KeyCode{0x6200};
}

}  // namespace

std::vector<StatusItem> mainStatusItems(const StatusKeys& keys, bool languageFileRead, bool cSource) {
    return {
        {"~F1~ Help", KeyCode{0x3B00}, cmd::Help},
        keyed(keyOr(keys.save, languageFileRead, "F2"), " Save", cmd::SaveFile),
        keyed(keyOr(keys.open, languageFileRead, "F3"), " Open", cmd::OpenFile),
        keyed(keyOr(keys.assemble, languageFileRead, "Alt+F9"), cSource ? " Compile" : " Assemble",
              cmd::AssembleOrCompileFile),
        keyed(keyOr(keys.link, languageFileRead, "F9"), " Link", cmd::Link),
        {"~F10~ Menu", KeyCode{0x4400}, cmd::Menu},
        {"", KeyCode{0x8500}, cmd::HiddenF11},
        {"", KeyCode{0x8600}, cmd::HiddenF12},
        {"", sizeMoveKey(keys, languageFileRead), cmd::WindowSizeMove},
    };
}

// The labels are fixed. Of the drawn items only Options takes its key code from the file, and its
// label stays "^O" whatever that code is.
std::vector<StatusItem> projectStatusItems(const StatusKeys& keys, bool languageFileRead) {
    return {
        {"~F1~ Help", KeyCode{0x3B00}, cmd::Help},
        {"~Ins~ Add", KeyCode{0x5200}, cmd::ProjectAddItem},
        {"~Del~ Delete", KeyCode{0x5300}, cmd::ProjectDeleteItem},
        {"~^O~ Options", languageFileRead ? keys.projectLocalOptions : KeyCode{0}, cmd::ProjectLocalOptions},
        {"~^D~ Descr", KeyCode{0}, cmd::ProjectDescription},
        {"~" + std::string(kEnterArrow) + "~ Edit", KeyCode{0}, cmd::Cancel},
        {"~F10~ Menu", KeyCode{0x4400}, cmd::Menu},
        {"", sizeMoveKey(keys, languageFileRead), cmd::WindowSizeMove},
    };
}

// With a hint the item list stays empty; without one the hint line does.
StatusLineContent statusLineContent(HelpCtx context, bool projectKeys, const StatusKeys& keys,
                                    bool languageFileRead, bool cSource) {
    const auto hint = hintFor(context);
    if (!hint.empty()) return {"\u2502 " + std::string(hint), {}};
    return {{}, projectKeys ? projectStatusItems(keys, languageFileRead)
                            : mainStatusItems(keys, languageFileRead, cSource)};
}

// The remainders hold each number to two digits, so the text needs 6 of the 8 bytes with its
// terminator.
std::string clockText(std::uint8_t hours, std::uint8_t minutes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u:%02u", static_cast<unsigned>(hours % 100),
                  static_cast<unsigned>(minutes % 100));
    return buf;
}

// The result follows the seconds, not the text: 10:05:01 after 10:05:00 returns true though both
// read "10:05". The starting value 255 is at least 196 away from a second of 0 to 59.
bool updateClock(ClockState& clock, TimeOfDay now) {
    if (std::abs(static_cast<int>(now.seconds) - static_cast<int>(clock.lastSeconds)) <
        clock.refreshSeconds)
        return false;
    // The last reading moves only on a refresh, so short steps add up: with an interval of 5,
    // readings at 1 to 4 are compared with 0 and the one at 5 passes.
    clock.lastHours = now.hours;
    clock.lastMinutes = now.minutes;
    clock.lastSeconds = now.seconds;
    clock.text = clockText(now.hours, now.minutes);
    return true;
}

}  // namespace ui
