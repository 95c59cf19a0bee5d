/*
 * Turns layout data into a live dialog in three creation passes, then hands the finished views to
 * the dialog. Views wait in a vector indexed like the layout, so a link given as a control number
 * can be resolved to a pointer before anything is inserted. Scroll bars come first because a list
 * box takes its bar on construction, and labels come last because they take the control they point
 * to. Insertion then follows layout order, whatever order the views were made in.
 */
#include "ui/layout_dialog.h"

#include <string>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/scroll_bar.h"

namespace ui {

namespace {

tv::Rect rectOf(const Bounds& b) { return tv::Rect(b.ax, b.ay, b.bx, b.by); }

bool isLinked(const ControlLayout& c) {
    return c.kind == ControlKind::Label || c.kind == ControlKind::VScrollBar;
}

// The scroll bar that serves control `index`, if the layout has one.
tv::ScrollBar* barFor(const DialogLayout& layout, const std::vector<std::unique_ptr<tv::View>>& made,
                      std::size_t index) {
    // Looks from the bar's side: the bar's linkTo names the control it serves. The pointer is good
    // only after the first pass has filled the bars' slots; with two bars for one control the
    // first wins.
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const auto& c = layout.controls[i];
        if (c.kind == ControlKind::VScrollBar && c.linkTo == static_cast<int>(index))
            return static_cast<tv::ScrollBar*>(made[i].get());
    }
    return nullptr;
}

// Gives null for labels and scroll bars, which buildDialog makes itself. A null bar is passed on
// to the list box when the layout has none for it.
std::unique_ptr<tv::View> makeControl(const ControlLayout& c, tv::ScrollBar* bar) {
    const tv::Rect r = rectOf(c.bounds);
    std::unique_ptr<tv::View> v;
    switch (c.kind) {
        case ControlKind::ListBox:
            v = std::make_unique<tv::ListBox>(r, 1, bar);
            break;
        case ControlKind::Button:
            v = std::make_unique<tv::Button>(r, std::string(c.text), tv::CommandCode{c.command},
                                             c.isDefault ? tv::bfDefault : tv::bfNormal);
            break;
        case ControlKind::InputLine:
            v = std::make_unique<tv::InputLine>(r, c.maxLength);
            break;
        case ControlKind::RadioButtons:
            v = std::make_unique<tv::RadioButtons>(r, std::vector<std::string>(c.items.begin(), c.items.end()));
            break;
        case ControlKind::VScrollBar:
        case ControlKind::Label:
            break;  // made in the first pass or tied afterwards
    }
    if (v) v->helpCtx = tv::HelpCtx{c.helpCtx};
    return v;
}

}  // namespace

LaidOutDialog buildDialog(const DialogLayout& layout) {
    LaidOutDialog out;
    out.dialog = std::make_unique<tv::Dialog>(rectOf(layout.bounds), std::string(layout.title));
    const std::size_t n = layout.controls.size();

    // Scroll bars first, so that the lists they serve can be given them;
    // then the other controls; labels last, once their controls exist.
    std::vector<std::unique_ptr<tv::View>> made(n);
    for (std::size_t i = 0; i < n; ++i)
        if (layout.controls[i].kind == ControlKind::VScrollBar)
            made[i] = std::make_unique<tv::ScrollBar>(rectOf(layout.controls[i].bounds));
    for (std::size_t i = 0; i < n; ++i)
        if (!isLinked(layout.controls[i])) made[i] = makeControl(layout.controls[i], barFor(layout, made, i));
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = layout.controls[i];
        if (c.kind != ControlKind::Label) continue;
        // A negative or too large linkTo gives a label tied to nothing. A link to another label
        // works only if that label stands earlier in the layout, since later ones are not made
        // yet.
        tv::View* link = c.linkTo >= 0 && static_cast<std::size_t>(c.linkTo) < n
                             ? made[static_cast<std::size_t>(c.linkTo)].get()
                             : nullptr;
        made[i] = std::make_unique<tv::Label>(rectOf(c.bounds), std::string(c.text), link);
    }

    out.controls.resize(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        // A skipped control keeps a null entry in out.controls, so the other indexes still match
        // the layout.
        if (!made[i]) continue;
        if (layout.controls[i].kind == ControlKind::Button)
            out.dialog->addEndCommand(tv::CommandCode{layout.controls[i].command});
        // Ownership moves to the dialog here; out.controls keeps plain pointers that must not
        // outlive it.
        out.controls[i] = out.dialog->insert(std::move(made[i]));
    }
    // Selecting waits until every control is inserted. A focus out of range, or on an empty slot,
    // leaves the dialog's own choice.
    if (layout.focus >= 0 && static_cast<std::size_t>(layout.focus) < n && out.controls[static_cast<std::size_t>(layout.focus)])
        out.controls[static_cast<std::size_t>(layout.focus)]->select();
    return out;
}

}  // namespace ui
