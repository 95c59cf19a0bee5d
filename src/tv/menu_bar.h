// The top line of menu titles. F10 (or cmMenu) highlights the first title,
// Alt+letter drops the box of the title with that letter, a click drops the
// box under the mouse. While the bar is open it is the program's current view
// and runs modally, with the boxes inserted into the program above it.
// Entry hot keys work from anywhere: the bar sees keys before the focused
// view and turns a matching key into the entry's command.
#pragma once
#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

class MenuBox;
struct MenuOutcome;

class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, Menu menu);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    // While the bar is open: the highlighted title's help context.
    HelpCtx getHelpCtx() const override;
    CommandCode execute() override;

    Menu& menu() { return menu_; }
    void setMenu(Menu m);
    // The first enabled entry, in menu order (titles left to right, each box
    // top to bottom, submenus where they stand), whose hot key is `key`.
    const MenuItem* findHotKey(KeyCode key) const;
    // The title whose highlighted letter is `letter` (either case), -1 for none.
    int findTitle(char letter) const;
    // Opens the bar on a title (-1: the first) and runs it; with `dropBox` the
    // title's box opens at once. A chosen entry's command is put into the
    // event queue.
    void activate(int titleIndex = -1, bool dropBox = false);

    bool isOpen() const { return open_; }
    int currentTitle() const { return current_; }
    // First column of title `i` and its width, in bar coordinates.
    int titleX(int i) const;
    int titleWidth(int i) const;
    int titleAt(Point global) const;  // -1 when the point is on no title

private:
    Menu menu_;
    bool open_ = false;        // a session is running
    bool boxWanted_ = false;   // the current title's box is to be shown
    // The session began with a box dropped (Alt+letter, a click): Esc in
    // that box then leaves the menu bar too, so typing reaches the desktop.
    bool escLeaves_ = false;
    int current_ = 0;
    const MenuItem* chosen_ = nullptr;
    bool barInput(Event& e, bool fromOpenBox);  // true when the session ends
    bool handleOutcome(const MenuOutcome& o);
    void moveTitle(int delta);
};

}  // namespace tv
