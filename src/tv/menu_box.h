// A framed box of menu entries that drops from the menu bar, opens beside a
// box as a submenu, or pops up on its own. It runs modally: execute() ends
// with an outcome that tells the box or bar above it what to do next.
#pragma once
#include <vector>

#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

class Group;
class MenuBar;

struct MenuOutcome {
    enum class Kind : std::uint8_t {
        Close,     // nothing chosen; close every box and the bar
        Chosen,    // `item` was chosen
        Back,      // Esc (or Left in a submenu): back to the box or bar above
        Prev,      // Left: the bar's previous title
        Next,      // Right: the bar's next title
        Switch,    // Alt+letter: the bar's title `title`
        Redirect,  // a mouse action outside the box, for the level above: `event`
    };
    Kind kind = Kind::Close;
    const MenuItem* item = nullptr;
    int title = -1;
    Event event;
};

// True when an entry can be chosen: not a separator, not marked disabled,
// and its command enabled in the program's command set.
bool itemEnabled(const View& v, const MenuItem& item);

class MenuBox : public View {
public:
    // `items` must outlive the box. `bar` is the menu bar the box belongs to
    // (null for a pop-up menu), `parent` the box it opened from.
    MenuBox(const Rect& bounds, const std::vector<MenuItem>& items, MenuBar* bar = nullptr,
            MenuBox* parent = nullptr);

    // Bounds for a box of `items` with its top-left corner at `at`, moved
    // and cut so that it stays within `limits`.
    static Rect boundsFor(const std::vector<MenuItem>& items, Point at, const Rect& limits);

    void draw() override;
    Palette getPalette() const override;
    // The highlighted entry's help context, so the status line shows its hint.
    HelpCtx getHelpCtx() const override;
    void handleEvent(Event& event) override;
    // Runs until an entry is chosen or the box is left; cmOK when chosen.
    CommandCode execute() override;

    const MenuOutcome& outcome() const { return outcome_; }
    int current() const { return current_; }
    void setCurrent(int index);

private:
    const std::vector<MenuItem>& items_;
    MenuBar* bar_;
    MenuBox* parent_;
    int current_ = -1;
    int top_ = 0;  // first entry shown when the box is shorter than its entries
    MenuOutcome outcome_;
    bool input(Event& e);  // true when the box is done (outcome_ set)
    bool choose(bool openSubmenu);
    bool openSubmenu();
    void move(int delta);
    int itemAt(Point global) const;
    int rows() const { return std::max(0, size_.y - 2); }
};

// Shows `menu` in a box at `at` (in `host`'s coordinates), runs it and
// returns the chosen entry's command, cmNone when nothing was chosen.
CommandCode popupMenu(Group& host, Point at, const Menu& menu);

}  // namespace tv
