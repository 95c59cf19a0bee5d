// Dialog layouts as data: controls with their bounds and texts, in insertion
// order (which is also their data and Tab order), for a view layer to build.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

// Column and row relative to the dialog (or the desktop for the dialog
// itself); the second corner is exclusive.
struct Bounds {
    int ax, ay, bx, by;
    constexpr bool operator==(const Bounds&) const = default;
};

enum class ControlKind : std::uint8_t {
    VScrollBar, ListBox, Label, Button, InputLine, RadioButtons,
};

struct ControlLayout {
    ControlKind kind;
    Bounds bounds;
    std::string_view text{};                    // label, button or none
    std::span<const std::string_view> items{};  // radio button texts
    std::uint16_t command = 0;                  // buttons
    bool isDefault = false;                     // the default button
    int maxLength = 0;                          // input lines
    std::uint16_t helpCtx = 0;
    int linkTo = -1;  // labels and scroll bars: index of the control they serve
};

struct DialogLayout {
    std::string_view title;
    Bounds bounds;
    std::span<const ControlLayout> controls;
    int focus;  // index of the control focused first
};

}  // namespace ui
