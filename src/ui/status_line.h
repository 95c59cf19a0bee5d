// The status line's key sets as data, and the clock's text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/status_keys.h"

namespace ui {

// One status item: "~" marks the highlighted part. An item with an empty
// text is not drawn but still answers to its key.
struct StatusItem {
    std::string text;
    KeyCode keyCode{0};
    CommandCode command{0};
    bool operator==(const StatusItem&) const = default;
};

// The keys drawn (and answered) for every help context. Without a language
// file the Save/Open/Assemble/Link items show "F2", "F3", "Alt+F9", "F9" and
// answer only to the mouse. For a C source the assemble item says " Compile".
std::vector<StatusItem> mainStatusItems(const StatusKeys& keys, bool languageFileRead, bool cSource = false);

// The keys drawn while the project window is active (drawn only: the main
// set keeps answering the keys).
std::vector<StatusItem> projectStatusItems(const StatusKeys& keys, bool languageFileRead);

// What the status line shows: the hint (after a bar and a blank) when the
// context has one, else the project or main key set.
struct StatusLineContent {
    std::string hintLine;             // "│ " + hint, empty when the keys are shown
    std::vector<StatusItem> items;    // keys to draw when there is no hint
};
StatusLineContent statusLineContent(HelpCtx context, bool projectKeys, const StatusKeys& keys,
                                    bool languageFileRead, bool cSource = false);

// The clock in the bottom-right corner: 6 columns, refreshed when the
// seconds moved by at least the interval.
struct TimeOfDay {
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
};

struct ClockState {
    static constexpr int kWidth = 6;
    int refreshSeconds = 1;
    // 0xFF at creation, so the first update always redraws.
    std::uint8_t lastHours = 0xFF, lastMinutes = 0xFF, lastSeconds = 0xFF;
    std::string text;  // up to 10 characters
};

// "HH:MM" with leading zeros.
std::string clockText(std::uint8_t hours, std::uint8_t minutes);

// Takes a new reading; true when the text changed and the clock needs drawing.
bool updateClock(ClockState& clock, TimeOfDay now);

}  // namespace ui
