// The one-row view in the lower left of an edit window's frame: the
// modified mark, insert or overwrite, auto-indent, stream or column mode,
// the ten marks and line:column. A click on one of its fields posts the
// command that changes it (or jumps to the mark).
#pragma once
#include <string>

#include "editor/text_editor.h"
#include "tv/view.h"

namespace editor {

class PositionIndicator : public tv::View, public EditorIndicator {
public:
    // 30 cells wide: the bottom row of the frame from column 1 to 31.
    explicit PositionIndicator(const tv::Rect& bounds);

    // Takes the editor's state and redraws.
    void update(const IndicatorState& state) override;
    const IndicatorState& shown() const { return shown_; }

    void draw() override;
    tv::Palette getPalette() const override;
    void handleEvent(tv::Event& event) override;
    void setState(std::uint16_t flags, bool enable) override;

    // The command a press at column x posts, 0 for none.
    std::uint16_t commandAt(int x) const;

private:
    IndicatorState shown_;
};

// The text of the indicator's row as it is drawn (30 cells), and whether
// each cell is highlighted.
struct IndicatorRow {
    std::u32string text;
    std::string highlighted;  // one '1' or '0' per cell
};
IndicatorRow indicatorRow(const IndicatorState& state, int width);

}  // namespace editor
