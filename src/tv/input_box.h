// A one-line question: a dialog with a labelled input line and OK and
// Cancel buttons, centred on the desktop. On OK the string takes the text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/commands.h"
#include "tv/geometry.h"

namespace tv {

class Program;
class HistoryStore;

// Returns cmOK or cmCancel. With a store, the input line gets a history
// list `historyId`.
CommandCode inputBox(Program& program, std::string_view title, std::string_view label, std::string& text,
                     int maxLen, HistoryStore* history = nullptr, std::uint8_t historyId = 0);
CommandCode inputBoxRect(Program& program, const Rect& bounds, std::string_view title, std::string_view label,
                         std::string& text, int maxLen, HistoryStore* history = nullptr,
                         std::uint8_t historyId = 0);

}  // namespace tv
