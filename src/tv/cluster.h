// Groups of check boxes and radio buttons. The items stand in columns as
// high as the view; Up and Down move through them, Left and Right go a
// column across, Space (or a click, or an item's shortcut) presses one.
// Single items can be disabled; a disabled item is skipped and not pressed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class Cluster : public View {
public:
    Cluster(const Rect& bounds, std::vector<std::string> items);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    void setState(std::uint16_t flags, bool enable) override;

    int count() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& items() const { return items_; }
    // The item under the cursor.
    int current() const { return sel_; }
    void setCurrent(int item);
    bool itemEnabled(int item) const;
    void setItemEnabled(int item, bool enabled);

    virtual bool mark(int item) const = 0;  // is the item checked or chosen
    virtual void press(int item) = 0;
    // The mark of one item as drawn between the brackets.
    virtual char32_t markChar(int item) const = 0;
    virtual const char* brackets() const = 0;  // e.g. "[ ]"
    // Radio buttons choose the item they move to.
    virtual void movedTo(int) {}

protected:
    std::vector<std::string> items_;
    int sel_ = 0;
    std::uint32_t disabledItems_ = 0;
    int column(int item) const;   // left edge of the item's column
    int row(int item) const;
    int itemAt(Point local) const;  // -1 when none
    int step(int from, int delta) const;  // next enabled item, or from
    void pressItem(int item);
};

// Each item toggles its bit of the value (bit 0 for the first item).
class CheckBoxes : public Cluster {
public:
    using Cluster::Cluster;
    std::uint16_t value() const { return value_; }
    void setValue(std::uint16_t v) { value_ = v; drawView(); }
    bool mark(int item) const override { return item < 16 && (value_ >> item) & 1; }
    void press(int item) override;
    char32_t markChar(int item) const override { return mark(item) ? U'X' : U' '; }
    const char* brackets() const override { return "[ ]"; }

private:
    std::uint16_t value_ = 0;
};

// The value is the index of the chosen item.
class RadioButtons : public Cluster {
public:
    using Cluster::Cluster;
    std::uint16_t value() const { return value_; }
    void setValue(std::uint16_t v);
    bool mark(int item) const override { return item == value_; }
    void press(int item) override;
    void movedTo(int item) override { press(item); }
    char32_t markChar(int item) const override { return mark(item) ? U'\u2022' : U' '; }
    const char* brackets() const override { return "( )"; }

private:
    std::uint16_t value_ = 0;
};

}  // namespace tv
