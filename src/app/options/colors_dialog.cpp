/*
 * Lets the user edit a copy of the palette, one entry at a time. A move in the group list refills
 * the item list, and a move in the item list loads that entry's attribute into the pickers and the
 * sample. A picker change goes the other way: it is merged into the entry in `palette_`, and the
 * display is then refreshed from there. The caller's palette is replaced only after the dialog has
 * ended, according to the command that ended it.
 */
#include "app/options/colors_dialog.h"

#include <functional>
#include <new>

#include "app/options/color_selector.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace app {

// The sample "Text " in the selected item's attribute.
class ColorSample : public tv::View {
public:
    explicit ColorSample(const tv::Rect& bounds) : View(bounds) {}
    std::uint8_t attr = 0x07;
    void draw() override {
        for (int y = 0; y < size_.y; ++y) {
            tv::DrawBuffer b(size_.x);
            b.moveChar(0, U' ', attr, size_.x);
            // Only whole words are written: a width of 14 holds two copies, at 0 and 5, and leaves
            // four blanks.
            for (int x = 0; x + 5 <= size_.x; x += 5) b.moveStr(x, "Text ", attr);
            writeLine(0, y, size_.x, 1, b);
        }
    }
};

namespace {

// A list box that tells its dialog when the focused line changes.
class FollowingListBox : public tv::ListBox {
public:
    FollowingListBox(const tv::Rect& bounds, tv::ScrollBar* bar) : ListBox(bounds, 1, bar) {}
    std::function<void()> onFocus;
    // The focus is compared before and after the base call, so focusing the same line again does
    // not reload anything, and the callback already sees the new position.
    void focusItem(int item) override {
        const int before = focused();
        ListBox::focusItem(item);
        if (onFocus && focused() != before) onFocus();
    }
};

std::vector<std::string> namesOf(const std::vector<ColorItem>& items) {
    std::vector<std::string> names;
    for (const ColorItem& i : items) names.push_back(i.name);
    return names;
}

}  // namespace

// Entry numbers count from 1, which leaves 0 free to mean "no entry". Two items may share an
// entry: "Text" of the viewer and "Normal" of the Asm syntax both edit 13, so a change under one
// name shows under the other. The table is built on the first call and lives until the program
// ends, so references into it stay valid.
const std::vector<ColorGroup>& colorGroups() {
    static const std::vector<ColorGroup> groups = {
        {"Desktop", {{"Color", 1}}},
        {"Menus",
         {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5}, {"Selected disabled", 6},
          {"Shortcut selected", 7}}},
        {"Dialogs",
         {{"Frame/background", 33}, {"Frame icons", 34},    {"Scroll bar page", 35}, {"Scroll bar icons", 36},
          {"Static text", 37},      {"Label normal", 38},   {"Label selected", 39},  {"Label shortcut", 40},
          {"Button normal", 41},    {"Button default", 42}, {"Button selected", 43}, {"Button disabled", 44},
          {"Button shortcut", 45},  {"Button shadow", 46},  {"Cluster normal", 47},  {"Cluster selected", 48},
          {"Cluster shortcut", 49}, {"Input normal", 50},   {"Input selected", 51},  {"Input arrow", 52},
          {"History button", 53},   {"History sides", 54},  {"History bar page", 55}, {"History bar icons", 56},
          {"List normal", 57},      {"List focused", 58},   {"List selected", 59},   {"List divider", 60},
          {"Information pane", 61}}},
        {"Viewer",
         {{"Frame passive", 8}, {"Frame active", 9}, {"Frame icons", 10}, {"Scroll bar page", 11},
          {"Scroll bar icons", 12}, {"Text", 13}}},
        {"Ascii table",
         {{"Frame passive", 24}, {"Frame active", 25}, {"Frame icons", 26}, {"Scroll bar page", 27},
          {"Scroll bar icons", 28}, {"Text", 29}}},
        {"Help",
         {{"Frame", 65}, {"Frame icons", 66}, {"Scrollbar page", 67}, {"Scrollbar icons", 68},
          {"Normal text", 69}, {"Normal keyword", 70}, {"Highlight keyword", 71}}},
        {"Asm Syntax",
         {{"Operation codes", 72}, {"Operands", 73}, {"Labels", 74}, {"Comments", 75}, {"Directives", 76},
          {"Strings", 77}, {"Memory references", 78}, {"Numbers          ", 79}, {"Registers        ", 80},
          {"Normal", 13}}},
        {"C Syntax",
         {{"Defines", 87}, {"Functions", 88}, {"Keywords", 89}, {"Types", 90}, {"Structures", 91},
          {"Variables", 92}, {"Operators", 93}, {"Strings", 94}, {"Labels", 95}, {"Digits", 96},
          {"Comments", 97}}},
    };
    return groups;
}

ColorsDialog::ColorsDialog(const tv::Rect& bounds, const Palette& palette)
    : Dialog(bounds, "Colors"), palette_(palette) {
    helpCtx = tv::HelpCtx{kColorsHelpCtx};
    // Both default buttons end the dialog with a command of their own, which `paletteAfterColors`
    // later tells apart from OK and Cancel.
    addEndCommand(kColorsProgramDefault);
    addEndCommand(kColorsStandardDefault);

    auto* groupBar = add(std::make_unique<tv::ScrollBar>(tv::Rect(18, 3, 19, 14)));
    auto groupList = std::make_unique<FollowingListBox>(tv::Rect(3, 3, 18, 14), groupBar);
    // The plain pointer is taken before the move empties `groupList`. It keeps the derived type,
    // because `onFocus` does not exist on the `tv::ListBox` that `groups_` points to.
    FollowingListBox* groups = groupList.get();
    groups_ = add(std::move(groupList));
    add(std::make_unique<tv::Label>(tv::Rect(2, 2, 8, 3), "~G~roup", groups_));

    auto* itemBar = add(std::make_unique<tv::ScrollBar>(tv::Rect(41, 3, 42, 14)));
    auto itemList = std::make_unique<FollowingListBox>(tv::Rect(21, 3, 41, 14), itemBar);
    FollowingListBox* items = itemList.get();
    items_ = add(std::move(itemList));
    add(std::make_unique<tv::Label>(tv::Rect(20, 2, 25, 3), "~I~tem", items_));

    fg_ = add(std::make_unique<ColorSelector>(tv::Rect(45, 3, 57, 7), ColorSelector::Kind::Foreground));
    add(std::make_unique<tv::Label>(tv::Rect(45, 2, 57, 3), "~F~oreground", fg_));
    bg_ = add(std::make_unique<ColorSelector>(tv::Rect(45, 9, 57, 11), ColorSelector::Kind::Background));
    add(std::make_unique<tv::Label>(tv::Rect(45, 8, 57, 9), "~B~ackground", bg_));
    sample_ = add(std::make_unique<ColorSample>(tv::Rect(44, 12, 58, 14)));

    // A terminal always shows colours: the monochrome choice stays hidden.
    auto* mono = add(std::make_unique<tv::RadioButtons>(
        tv::Rect(44, 3, 59, 8), std::vector<std::string>{"Normal", "Highlight", "Underline", "Inverse"}));
    mono->hide();

    add(std::make_unique<tv::Button>(tv::Rect(3, 15, 13, 17), "O~K~", tv::cmOK, tv::bfDefault));
    add(std::make_unique<tv::Button>(tv::Rect(15, 15, 25, 17), "Cancel", tv::cmCancel, tv::bfNormal));
    add(std::make_unique<tv::Button>(tv::Rect(27, 15, 38, 17), "~D~efault", kColorsProgramDefault, tv::bfNormal));
    add(std::make_unique<tv::Button>(tv::Rect(40, 15, 56, 17), "Bor~l~. default", kColorsStandardDefault,
                                     tv::bfNormal));

    // The pickers call these only for a choice made by the user. `itemChanged` sets them through
    // `setColor`, so the refresh after an edit does not come back here.
    fg_->onChange = [this](int c) { setForeground(c); };
    bg_->onChange = [this](int c) { setBackground(c); };
    std::vector<std::string> names;
    for (const ColorGroup& g : colorGroups()) names.push_back(g.name);
    groups->newList(std::move(names));
    // The callbacks are connected after the group names are loaded. The explicit `groupChanged`
    // below then fills the item list, the pickers and the sample for the first time.
    groups->onFocus = [this] { groupChanged(); };
    items->onFocus = [this] { itemChanged(); };
    groupChanged();
    groups_->select();
}

int ColorsDialog::group() const { return groups_->focused(); }
int ColorsDialog::item() const { return items_->focused(); }

void ColorsDialog::selectGroup(int group) { groups_->focusItemNum(group); }
void ColorsDialog::selectItem(int item) { items_->focusItemNum(item); }

// Calls `itemChanged` itself instead of relying on the list's callback, which is silent when the
// line number stays the same. Going from item 0 of one group to item 0 of the next still has to
// load a different palette entry.
void ColorsDialog::groupChanged() {
    const auto& all = colorGroups();
    const int g = group();
    if (g < 0 || g >= static_cast<int>(all.size())) return;
    items_->newList(namesOf(all[static_cast<std::size_t>(g)].items));
    itemChanged();
}

// Both positions are checked because a list can be without a valid focused line. The callers treat
// 0 as "do nothing", which also protects the `e - 1u` index into the palette.
std::uint8_t ColorsDialog::entry() const {
    const auto& all = colorGroups();
    const int g = group(), i = item();
    if (g < 0 || g >= static_cast<int>(all.size())) return 0;
    const auto& items = all[static_cast<std::size_t>(g)].items;
    if (i < 0 || i >= static_cast<int>(items.size())) return 0;
    return items[static_cast<std::size_t>(i)].entry;
}

// Splits the attribute for the two pickers: 0x1E selects foreground 14 and background 1. Bit 7 has
// no place in the background picker and is masked off there, but the sample gets the full
// attribute.
void ColorsDialog::itemChanged() {
    const std::uint8_t e = entry();
    if (e == 0) return;
    const std::uint8_t attr = palette_[e - 1u];
    fg_->setColor(attr & 0x0F);
    bg_->setColor((attr >> 4) & 0x07);
    sample_->attr = attr;
    sample_->drawView();
}

// Every edit of the working copy ends here. Going through `itemChanged` afterwards brings the
// pickers and the sample in line, also when `setForeground` or `setBackground` was called from
// outside and not by a picker.
void ColorsDialog::setAttr(std::uint8_t attr) {
    const std::uint8_t e = entry();
    if (e == 0) return;
    palette_[e - 1u] = attr;
    itemChanged();
}

// Starts from the stored attribute and not from the pickers, so the background and bit 7 survive.
void ColorsDialog::setForeground(int fg) {
    if (const std::uint8_t e = entry()) setAttr(withForeground(palette_[e - 1u], fg));
}

void ColorsDialog::setBackground(int bg) {
    if (const std::uint8_t e = entry()) setAttr(withBackground(palette_[e - 1u], bg));
}

// Both defaults discard the edits. Any ending that is not listed counts as Cancel and gives
// nothing.
std::optional<Palette> paletteAfterColors(tv::CommandCode ending, const Palette& edited) {
    if (ending == tv::cmOK) return edited;
    if (ending == kColorsProgramDefault) return programPalette();
    if (ending == kColorsStandardDefault) return standardPalette();
    return std::nullopt;
}

// The dialog works on its own copy, so `palette` is untouched on Cancel and when memory runs out
// while the dialog is built or run. False covers both cases; only the second one is reported to
// the user.
bool runColorsDialog(tv::Program& program, Palette& palette) {
    try {
        ColorsDialog d(tv::centredOnDesktop(program, kColorsWidth, kColorsHeight), palette);
        const tv::CommandCode c = program.execView(d);
        const std::optional<Palette> after = paletteAfterColors(c, d.palette());
        if (!after) return false;
        palette = *after;
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

}  // namespace app
