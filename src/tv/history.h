// Remembered entries of input lines, kept per history id in a HistoryStore
// that the program owns and hands to the dialogs; and the small button
// beside an input line that opens the list of its entries (a click on it,
// or Down while the input line has the focus).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class InputLine;

class HistoryStore {
public:
    explicit HistoryStore(size_t perList = 20) : perList_(perList) {}
    // Puts `entry` first in list `id`, dropping an equal older entry and the
    // oldest one beyond the list's size. Empty entries are not kept.
    void add(std::uint8_t id, const std::string& entry);
    // Newest first.
    const std::vector<std::string>& entries(std::uint8_t id) const;
    void clear() { lists_.clear(); }

private:
    size_t perList_;
    std::map<std::uint8_t, std::vector<std::string>> lists_;
};

class History : public View {
public:
    History(const Rect& bounds, InputLine* link, std::uint8_t id, HistoryStore& store);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    // Opens the list below the input line; on a choice the input line takes it.
    void openList();
    // Stores the input line's text in the list.
    void record();
    std::uint8_t id() const { return id_; }

private:
    InputLine* link_;
    std::uint8_t id_;
    HistoryStore& store_;
};

}  // namespace tv
